#pragma once
// The user's restrictions on inserting, altering and deleting rows, as the
// server reports them for the session's database user.

namespace db {
class Query;
}

namespace framework {

struct Permissoes {
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};

// One statement on a temporary query; errors reach the caller.
Permissoes lePermissoes();
// The statement lePermissoes runs, set on `q`.
void preparaPermissoes(db::Query &q);

} // namespace framework
