/*
 * lePermissoes reads the session's insert, update and delete restrictions with one statement on a
 * temporary query.
 */
#include "Permissoes.h"

#include "FormularioSql.h"

#include "platform/db/TempQuery.h"

namespace framework {

void preparaPermissoes(db::Query &q) { q.setSql(sql::permissoes()); }

Permissoes lePermissoes()
{
    db::TempQuery q;
    preparaPermissoes(*q);
    q->open();
    Permissoes p;
    // Only a value of exactly 1 counts as a restriction.
    p.noInsert = q->fieldByName(QStringLiteral("NO_INSERT")).asInteger() == 1;
    p.noUpdate = q->fieldByName(QStringLiteral("NO_UPDATE")).asInteger() == 1;
    p.noDelete = q->fieldByName(QStringLiteral("NO_DELETE")).asInteger() == 1;
    return p;
}

} // namespace framework
