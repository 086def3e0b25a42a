/*
 * SQL for the error dialog and the accounting inconsistencies, as lists of lines. The procedure
 * calls come from the current dialect. zeraInconsistencias puts its call and the table's DELETE in
 * one anonymous block.
 */
#include "ErroSql.h"

#include "platform/db/Dialect.h"

namespace erro_sql {

// The :1 placeholder is bound by the name "1".
QStringList mensagemErro() { return {QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem from dual")}; }

QStringList gravaInconsistencia()
{
    return {db::Dialect::current().callProcedure(QStringLiteral("pkg_inconsistencia_contabil.grava_inconsistencia"))};
}

QStringList zeraInconsistencias()
{
    const db::Dialect &d = db::Dialect::current();
    return d.anonymousBlock({d.callProcedure(QStringLiteral("pkg_inconsistencia_contabil.zera_inconsistencia")),
                             QStringLiteral("DELETE FROM velta_fis.inconsistencia_contabilizacao")});
}

QStringList inconsistencias()
{
    // The description is cut to 250 characters.
    return {QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao"),
            QStringLiteral("from velta_fis.inconsistencia_contabilizacao i"),
            QStringLiteral("order by i.data, i.especie")};
}

} // namespace erro_sql
