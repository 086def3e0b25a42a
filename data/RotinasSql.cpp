/*
 * Builds the text of each statement the shared routines run, as a list of lines made from fixed
 * literals, identifiers the callers pass and the current dialect's fragments for the user,
 * sequences, server time and procedure calls. Values travel only as named bindings such as
 * :empresa, :1 and :prova. Nothing here executes or checks anything, and each call returns a fresh
 * list that callers may extend.
 */
#include "RotinasSql.h"

#include "platform/db/Dialect.h"

namespace rotinas_sql {

QStringList nomeEmpresa()
{
    return {QStringLiteral("select RAZAO_SOCIAL NOME from VELTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")};
}

QStringList logotipoEmpresa()
{
    // Binds nothing: the row is the one whose code the session's package function returns.
    return {QStringLiteral("SELECT LOGOTIPO FROM VELTA_FIS.EMPRESA"),
            QStringLiteral(" WHERE CODIGO_EMPRESA = PKG_VELTA.GET_EMPRESA()")};
}

QStringList usuario()
{
    return {QStringLiteral("select ") + db::Dialect::current().currentUser() + QStringLiteral(" \"USER\" from dual")};
}

QStringList buscaValor(const QString &tabela, const QString &campo, const QString &campoChave,
                       const QString &condicaoExtra)
{
    // campo, tabela and campoChave go into the text as they are. With condicaoExtra "ATIVO='S'"
    // the list gets a second line, "AND (ATIVO='S')", and the parentheses keep any OR terms of the
    // extra condition inside the key match.
    QStringList l{QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ")
                  + campoChave + QStringLiteral(" = :1")};
    if (!condicaoExtra.isEmpty())
        l << QStringLiteral("AND (") + condicaoExtra + QStringLiteral(")");
    return l;
}

QStringList configuracao(const QString &coluna)
{
    return {QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM VELTA.CONFIG_VELTA")};
}

QStringList empresaAtual() { return {QStringLiteral("select PKG_VELTA.Get_Empresa() EMPRESA from dual")}; }

QStringList proximoSequencial(const QString &sequencia)
{
    return {QStringLiteral("SELECT ") + db::Dialect::current().nextSequenceValue(sequencia)
            + QStringLiteral(" SEQUENCIAL FROM DUAL")};
}

QStringList dataHoraServidor()
{
    return {QStringLiteral("select ") + db::Dialect::current().serverDateTime()
            + QStringLiteral(" \"Data\" from dual")};
}

QStringList parametrosSessao()
{
    // The pattern keeps only rows written with the *BDE* prefix, and n_value puts them back in the
    // order they were written.
    return {QStringLiteral("select * from velta.velta_session where name like '*BDE*%' order by n_value")};
}

QStringList apagaParametrosSessao()
{
    return {QStringLiteral("delete from velta.velta_session where name like '*BDE*%'")};
}

QStringList gravaParametroSessao()
{
    return {
        QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values (:nome, :valor, :posicao)")};
}

QStringList materialBloqueado()
{
    // The first branch gives the type of the material's latest blocking-history row (highest id).
    // The second gives the material's own situation only when it has no history at all. The two
    // branches exclude each other, and the one :CODIGO_MATERIAL binding serves all four places.
    return {QStringLiteral("SELECT H.TIPO FROM VELTA_MAT.HISTORICO_BLOQUEIO_MATERIAL H"),
            QStringLiteral(" WHERE H.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
            QStringLiteral("   AND H.ID_HISTORICO_BLOQUEIO_MATERIAL = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO_MATERIAL)"),
            QStringLiteral(
                "         FROM VELTA_MAT.HISTORICO_BLOQUEIO_MATERIAL H2 WHERE H2.CODIGO_MATERIAL = :CODIGO_MATERIAL)"),
            QStringLiteral("UNION ALL"),
            QStringLiteral("SELECT M.SITUACAO TIPO FROM VELTA_MAT.MATERIAL M"),
            QStringLiteral(" WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
            QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.HISTORICO_BLOQUEIO_MATERIAL H3 WHERE "
                           "H3.CODIGO_MATERIAL = :CODIGO_MATERIAL)")};
}

QStringList defineEmpresa()
{
    return {
        db::Dialect::current().callProcedure(QStringLiteral("pkg_velta.set_empresa"), {QStringLiteral(":empresa")})};
}

QStringList desafioPapel()
{
    // A set-returning function in the from clause; habilitaPapel decodes its hexadecimal columns.
    return {QStringLiteral("select SAL, ITERACOES, NONCE from velta.desafio_role_velta_user()")};
}

QStringList habilitaPapel()
{
    return {db::Dialect::current().callProcedure(QStringLiteral("velta.habilita_role_velta_user"),
                                                 {QStringLiteral(":prova")})};
}

QStringList parametrosNls()
{
    return {db::Dialect::current().callProcedure(QStringLiteral("velta.set_nls_parameters"))};
}

} // namespace rotinas_sql
