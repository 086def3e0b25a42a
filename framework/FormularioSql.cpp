/*
 * Returns the statements the form bases run, each as a list of lines.
 */
#include "FormularioSql.h"

namespace framework::sql {

QStringList permissoes()
{
    // NVL turns a null from the server into 0, which is read as no restriction.
    return {QStringLiteral("SELECT NVL(pkg_velta.get_no_insert(),0) NO_INSERT, "
                           "NVL(pkg_velta.get_no_update(),0) NO_UPDATE, "
                           "NVL(pkg_velta.get_no_delete(),0) NO_DELETE from DUAL")};
}

QStringList criteriosFiltro()
{
    // "where 1 = 0" returns no rows; the rpad widths set the columns: connector 2, field 30,
    // operator 15, and each value 40.
    return {QStringLiteral("select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador,"),
            QStringLiteral("       rpad(' ',40) valor1, rpad(' ',40) valor2"), QStringLiteral("from dual"),
            QStringLiteral("where 1 = 0")};
}

} // namespace framework::sql
