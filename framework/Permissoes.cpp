#include "Permissoes.h"

#include "platform/db/TempQuery.h"

namespace framework {

Permissoes lePermissoes()
{
    db::TempQuery q;
    q->addSql(QStringLiteral("SELECT NVL(pkg_velta.get_no_insert(),0) NO_INSERT, "
                             "NVL(pkg_velta.get_no_update(),0) NO_UPDATE, "
                             "NVL(pkg_velta.get_no_delete(),0) NO_DELETE from DUAL"));
    q->open();
    Permissoes p;
    p.noInsert = q->fieldByName(QStringLiteral("NO_INSERT")).asInteger() == 1;
    p.noUpdate = q->fieldByName(QStringLiteral("NO_UPDATE")).asInteger() == 1;
    p.noDelete = q->fieldByName(QStringLiteral("NO_DELETE")).asInteger() == 1;
    return p;
}

} // namespace framework
