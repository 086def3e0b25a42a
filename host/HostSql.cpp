/*
 * Returns the texts of the statements the host runs. Every value is a positional "?" that the
 * caller binds, except in defineEmpresa, which writes the company number into the text because a
 * procedure call is not prepared.
 */
#include "HostSql.h"

namespace host::sql {

QString gravaParametroSessao()
{
    return QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values (?, ?, ?)");
}

QString parametrosNls() { return QStringLiteral("CALL velta.set_nls_parameters()"); }

QString defineEmpresa(int empresa) { return QStringLiteral("CALL pkg_velta.set_empresa(%1)").arg(empresa); }

QString loteDoPasseio()
{
    // max gives the newest batch when several share the description, and null when there is none.
    return QStringLiteral("select max(id_solicitacao_lote) from velta_mat.solicitacao_lote where descricao = ?");
}

QString relatorioGuardado()
{
    // Answers only whether a report is stored, without fetching its contents.
    return QStringLiteral("select relatorio_aprovacao is not null from velta_mat.solicitacao_lote"
                          " where id_solicitacao_lote = ?");
}

QString relatorioDoLote()
{
    return QStringLiteral("select relatorio_aprovacao from velta_mat.solicitacao_lote where id_solicitacao_lote = ?");
}

QString excluiLote() { return QStringLiteral("delete from velta_mat.solicitacao_lote where id_solicitacao_lote = ?"); }

} // namespace host::sql
