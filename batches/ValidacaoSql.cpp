/*
 * Builds, as lists of SQL lines, the statements that a batch request's save checks and the batch
 * screens run. Each function returns a fresh list that the caller sets on a query and binds,
 * except the two rule kinds, which are built once and shared. The approval-authority statements
 * are assembled from a TipoDeRegra, so one text serves both the cost-object rules and the
 * family-and-group rules. regraDiverge pairs two copies of the rule select with except. Where the
 * session user matters, its name comes from the current dialect's expression rather than from a
 * bound parameter.
 */
#include "ValidacaoSql.h"

#include "platform/db/Dialect.h"

namespace batches {

namespace {

// Wraps the dialect's current-user expression in TRIM so that surrounding spaces do not stop a
// match with U.USUARIO. The text is spliced into the SQL, so no parameter needs binding for it.
QString usuarioDaSessao() { return QStringLiteral("TRIM(") + db::Dialect::current().currentUser() + QLatin1Char(')'); }

// The account of the request belongs to its company or to a company of
// which the request's company is a branch, and takes no sub-accounts.
const char *const kContaDaEmpresa = "   and ((cc.codigo_empresa = :codigo_empresa) OR"
                                    "        cc.codigo_empresa in (select f.codigo_empresa from velta_fis.filial f"
                                    "                               where f.codigo_empresa_filial = :codigo_empresa))"
                                    "   and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0";

} // namespace

const TipoDeRegra &ValidacaoSql::regraPorObjetoCusto()
{
    // A function-local static, built on the first call and returned by reference afterwards. Its
    // single key, codigo_objeto_custo, becomes one equality per statement in regraExiste and
    // regraDiverge.
    static const TipoDeRegra r{QStringLiteral("velta_ger.alcada_wf_custo"),
                               QStringLiteral("velta_ger.alcada_wf_custo_valor"),
                               QStringLiteral("v.id_alcada_wf_custo  = a.id_alcada_wf_custo"),
                               {QStringLiteral("codigo_objeto_custo")}};
    return r;
}

const TipoDeRegra &ValidacaoSql::regraPorGrupo()
{
    // Two keys, so the rule statements built from it filter on both codigo_familia and
    // codigo_grupo.
    static const TipoDeRegra r{QStringLiteral("velta_ger.alcada_wf_grupo"),
                               QStringLiteral("velta_ger.alcada_wf_grupo_valor"),
                               QStringLiteral("v.id_alcada_wf_grupo = a.id_alcada_wf_grupo"),
                               {QStringLiteral("codigo_familia"), QStringLiteral("codigo_grupo")}};
    return r;
}

QStringList ValidacaoSql::primeiroItemIncluido()
{
    // Has no ordering, so any stored request of the batch may come back. The nvl columns come
    // before s.*, so a request without a budget cost object, family or group reads 0 instead of
    // NULL.
    return {QStringLiteral("select nvl(s.codigo_objeto_custo_orcamento,0) codigo_objeto_custo_orcamento,"),
            QStringLiteral("       nvl(m.codigo_familia,0) codigo_familia, nvl(m.codigo_grupo,0) codigo_grupo, s.*"),
            QStringLiteral("  from velta_mat.solicitacao_compra s, velta_mat.material m"),
            QStringLiteral(" where m.codigo_material = s.codigo_material"),
            QStringLiteral("   and s.id_solicitacao_lote = :id_solicitacao_lote")};
}

QStringList ValidacaoSql::funcionarioDoUsuario(const QString &programa)
{
    // `programa` is placed only inside the SQL comment. The username match is case-insensitive on
    // both sides.
    return {QStringLiteral("SELECT /*PRG# %1*/ codigo_objeto_custo, codigo_funcionario FROM VELTA_RH.Funcionario")
                .arg(programa),
            QStringLiteral(" WHERE UPPER(username) = UPPER(:username) ")};
}

QStringList ValidacaoSql::regraExiste(const TipoDeRegra &regra)
{
    QStringList l{QStringLiteral("select a.alcada_valor, a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 "),
                  QStringLiteral("  from ") + regra.tabela + QStringLiteral(" a, velta_ger.alcada_wf w "),
                  QStringLiteral(" where w.id_alcada_wf = a.id_alcada_wf"),
                  QStringLiteral("   and w.codigo_empresa = :codigo_empresa")};
    // One equality per key, and each parameter is named after its column. For regraPorGrupo this
    // adds "a.codigo_familia = :codigo_familia" and "a.codigo_grupo = :codigo_grupo".
    for (const QString &chave : regra.chaves)
        l << QStringLiteral("   and a.%1 = :%1 ").arg(chave);
    return l;
}

QStringList ValidacaoSql::regraDiverge(const TipoDeRegra &regra, bool porValor)
{
    QStringList l;
    // Side 1 selects the new item's rule rows and side 2 the reference item's. Because the two are
    // joined by except, the result holds the rows of side 1 that side 2 lacks. An empty result
    // means every row of the new item also exists for the reference item; rows that only the
    // reference item has do not show.
    for (int lado = 1; lado <= 2; ++lado) {
        if (lado == 2)
            l << QStringLiteral("except");
        // By value, the compared rows are the value bands of tabelaValor, joined to their rule
        // through ligacaoValor. Otherwise, the rows are the four fixed levels of the rule itself.
        if (porValor) {
            l << QStringLiteral("select v.alcada_valor, v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4")
              << QStringLiteral("  from ") + regra.tabelaValor + QStringLiteral(" v, ") + regra.tabela
                    + QStringLiteral(" a, velta_ger.alcada_wf w")
              << QStringLiteral(" where ") + regra.ligacaoValor
              << QStringLiteral("   and a.id_alcada_wf        = w.id_alcada_wf");
        } else {
            l << QStringLiteral("select a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4")
              << QStringLiteral("  from ") + regra.tabela + QStringLiteral(" a, velta_ger.alcada_wf w")
              << QStringLiteral(" where w.id_alcada_wf = a.id_alcada_wf");
        }
        // Both sides bind the same :codigo_empresa. Only the key parameters differ between them.
        l << QStringLiteral("   and w.codigo_empresa = :codigo_empresa");
        for (const QString &chave : regra.chaves)
            l << QStringLiteral("   and a.%1 = :%1_%2").arg(chave).arg(lado);
        // Keeps each side to rules of the kind being compared: 1 for rules by value, 0 for fixed
        // levels.
        l << QStringLiteral("   and a.alcada_valor = ") + (porValor ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return l;
}

QStringList ValidacaoSql::materialNoAlmoxarifado(bool soEstoque)
{
    // DISTINCT collapses several stock rows of the material in the same warehouse, for instance at
    // different addresses, into one row. No row comes back when the user's group grant lacks
    // SOLICITA_COMPRA or the group is inactive.
    QStringList l{
        QStringLiteral("SELECT /*PRG# 0000*/ DISTINCT M.codigo_familia, M.codigo_grupo, M.codigo_material,"),
        QStringLiteral(
            "       E.codigo_almoxarifado, nvl(M.aplicacao_direta,0)aplicacao_direta, M.tipo_material, M.NOME"),
        QStringLiteral("  FROM VELTA_MAT.ESTOQUE E"),
        QStringLiteral("  JOIN VELTA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO"),
        QStringLiteral("  LEFT JOIN VELTA_MAT.ENDERECO_ALMOXARIFADO EA"
                       " ON EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO,"),
        QStringLiteral("       VELTA_MAT.GRUPO G, VELTA_MAT.GRUPO_USUARIO U, VELTA_MAT.MATERIAL M"),
        QStringLiteral(" WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL"),
        QStringLiteral("   AND M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND M.CODIGO_GRUPO = G.CODIGO_GRUPO"),
        QStringLiteral("   AND U.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND U.CODIGO_GRUPO = G.CODIGO_GRUPO"),
        QStringLiteral("   AND U.USUARIO = ") + usuarioDaSessao(),
        QStringLiteral("   AND U.SOLICITA_COMPRA = 1"),
        QStringLiteral("   AND G.ATIVO = 1"),
        QStringLiteral("   AND M.CODIGO_MATERIAL = :COD_MATERIAL")};
    // Leaves out materials whose aplicacao_direta is set; a NULL counts as 0, which means stock.
    if (soEstoque)
        l << QStringLiteral(" AND nvl(M.APLICACAO_DIRETA,0) = 0");
    // Only kinds M and S pass. The warehouse is bound as :codigo_almoxarifado.
    l << QStringLiteral(" AND (M.TIPO_MATERIAL = 'M' OR  M.TIPO_MATERIAL = 'S')"
                        " AND E.CODIGO_ALMOXARIFADO = :codigo_almoxarifado")
      << QStringLiteral(" ORDER BY M.NOME ");
    return l;
}

QStringList ValidacaoSql::parametroAlcadas()
{
    // The flag comes back under the alias ativar_alcadas_compra, without the final s, and a NULL
    // reads 0. No row comes back when the company has no parameter record.
    return {QStringLiteral("select nvl(ativar_alcadas_compras,0) ativar_alcadas_compra "),
            QStringLiteral("  from velta_mat.parametro_materiais"),
            QStringLiteral(" where codigo_empresa = :codigo_empresa")};
}

QStringList ValidacaoSql::materialPermitido()
{
    // G.ATIVO is not filtered here. The group's active flag is returned instead, so a caller can
    // tell an inactive group apart from a group the user may not request; the latter gives no row.
    return {QStringLiteral("SELECT /*PRG# 0000*/ m.nome nome_material, m.codigo_familia, f.nome familia,"
                           " m.codigo_grupo, g.nome grupo, g.ativo grupo_ativo"),
            QStringLiteral(
                "  FROM VELTA_MAT.FAMILIA F, VELTA_MAT.GRUPO G, VELTA_MAT.MATERIAL M, VELTA_MAT.GRUPO_USUARIO U"),
            QStringLiteral(" WHERE F.CODIGO_FAMILIA   = M.CODIGO_FAMILIA"),
            QStringLiteral("   AND G.CODIGO_FAMILIA   = M.CODIGO_FAMILIA"),
            QStringLiteral("   AND G.CODIGO_GRUPO     = M.CODIGO_GRUPO"),
            QStringLiteral("   AND U.CODIGO_FAMILIA   = M.CODIGO_FAMILIA"),
            QStringLiteral("   AND U.CODIGO_GRUPO     = M.CODIGO_GRUPO"),
            QStringLiteral("   AND U.USUARIO        = ") + usuarioDaSessao(),
            QStringLiteral("   AND U.SOLICITA_COMPRA = 1"),
            QStringLiteral("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL")};
}

QStringList ValidacaoSql::materialProduto()
{
    // Any row means the material's kind is P.
    return {QStringLiteral("SELECT /*PRG# 0000*/ * FROM VELTA_MAT.Material "),
            QStringLiteral(" WHERE (codigo_material = :material"), QStringLiteral("   AND tipo_material = 'P')")};
}

QStringList ValidacaoSql::materialTipo()
{
    // aplicacao_direta and tipo_material are returned as stored, with no nvl.
    return {QStringLiteral("SELECT /*PRG# 0000*/ codigo_familia, codigo_grupo, codigo_material, aplicacao_direta,"
                           " tipo_material FROM VELTA_MAT.Material"),
            QStringLiteral("WHERE codigo_material = :cod_material")};
}

QStringList ValidacaoSql::unidadePadrao()
{
    // The conversion row marked unidade_default = 1 is returned under the alias unidade_medida. No
    // row comes back when the material has no default.
    return {QStringLiteral(
                "SELECT /*PRG# 0000*/ unidade_medida_conversao unidade_medida FROM VELTA_MAT.Conversao_Unidade "),
            QStringLiteral("WHERE (codigo_material = :material"), QStringLiteral("  AND  unidade_default = 1)")};
}

QStringList ValidacaoSql::liberacaoParaCompra()
{
    // The dialect's server date-time expression becomes Data_Aprovacao, so the clock is the
    // server's and not the client's. DUAL adds no rows. The inner join with Identificacao means a
    // material without an identification gives no row.
    return {QStringLiteral("SELECT /*PRG# 0000*/ ") + db::Dialect::current().serverDateTime()
                + QStringLiteral(" Data_Aprovacao,NVL(I.CONFIRMA,0) CONFIRMA_COMPRA, NVL(I.COMPRA,0) EFETUA_COMPRA,"
                                 " M.Data_visto FROM VELTA_MAT.Material M, VELTA_MAT.Identificacao I, DUAL"),
            QStringLiteral("WHERE (I.Codigo_Identificacao = M.Codigo_Identificacao)"),
            QStringLiteral("  AND (M.Codigo_Material=:material)")};
}

QStringList ValidacaoSql::grupoAtivo()
{
    // No row comes back when the group is inactive or the material does not exist. The family and
    // group names come back for the message.
    return {QStringLiteral("SELECT /*PRG# 0000*/ m.codigo_familia, f.nome familia, m.codigo_grupo, g.nome grupo"
                           " FROM VELTA_MAT.FAMILIA F, VELTA_MAT.GRUPO G, VELTA_MAT.MATERIAL M"),
            QStringLiteral(" WHERE F.CODIGO_FAMILIA   = M.CODIGO_FAMILIA"),
            QStringLiteral("   AND G.CODIGO_FAMILIA   = M.CODIGO_FAMILIA"),
            QStringLiteral("   AND G.CODIGO_GRUPO     = M.CODIGO_GRUPO"),
            QStringLiteral("   AND G.ATIVO          = 1"),
            QStringLiteral("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL")};
}

QStringList ValidacaoSql::contaExigeObjetoCusto()
{
    // The account is reached through the commitment code, which must equal conta_contabil.conta.
    return {QStringLiteral("select cc.possui_centro_custo"),
            QStringLiteral("  from velta_ger.empenho e, velta_fis.conta_contabil cc"),
            QStringLiteral(" where e.codigo_empenho = cc.conta and e.codigo_empenho = :codigo_empenho"),
            QString::fromLatin1(kContaDaEmpresa)};
}

QStringList ValidacaoSql::objetoCustoDoUsuario()
{
    // A row comes back when the cost object is granted to the user's employee, or when it is the
    // employee's own. :username and :Codigo_Objeto_Custo each appear in both branches. If both
    // branches hold, two rows come back.
    return {QStringLiteral("SELECT /*PRG# 0000*/ O.Codigo_Objeto_Custo "),
            QStringLiteral("  FROM VELTA_GER.Objeto_Custo_Funcionario O, VELTA_RH.Funcionario F"),
            QStringLiteral(" WHERE F.Codigo_Funcionario = O.Codigo_Funcionario "),
            QStringLiteral("   AND O.Codigo_Objeto_Custo = :Codigo_Objeto_Custo "),
            QStringLiteral("   AND UPPER(F.UserName) = UPPER(:username) "),
            QStringLiteral("UNION ALL "),
            QStringLiteral("SELECT U.codigo_objeto_custo FROM VELTA_RH.Funcionario U"),
            QStringLiteral(" WHERE UPPER(U.username) = UPPER(:username) "),
            QStringLiteral("   AND U.Codigo_Objeto_Custo = :Codigo_Objeto_Custo ")};
}

QStringList ValidacaoSql::objetoCustoDaConta()
{
    // The aliases are display captions. Only an active cost object that is linked to the account
    // in conta_contabil_objeto_custo matches.
    return {QStringLiteral("SELECT /*PRG# 2076*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\""
                           " FROM VELTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "),
            QStringLiteral("   AND EXISTS (SELECT 1 FROM velta_fis.conta_contabil_objeto_custo co"),
            QStringLiteral("                WHERE co.codigo_objeto_custo = o.codigo_objeto_custo"),
            QStringLiteral("                  AND co.codigo_conta_contabil = :codigo_conta_contabil)"),
            QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo")};
}

QStringList ValidacaoSql::contaVisivelNoFinanceiro()
{
    // Applies the same company and leaf-account filter as kContaDaEmpresa, plus an active
    // commitment with TIPO_EMPENHO_FINANCEIRO = 1.
    return {QStringLiteral(" SELECT /*PRG #2076*/ E.CODIGO_EMPENHO "),
            QStringLiteral("   FROM VELTA_GER.EMPENHO E, VELTA_FIS.CONTA_CONTABIL CC"),
            QStringLiteral("  WHERE E.ATIVO                   = 1"),
            QStringLiteral("    AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
            QStringLiteral("    AND E.CODIGO_EMPENHO = CC.CONTA"),
            QStringLiteral("    AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR"),
            QStringLiteral("         CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F"),
            QStringLiteral("                                WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"),
            QStringLiteral("    AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"),
            QStringLiteral("    AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO")};
}

QStringList ValidacaoSql::contaDoEstoque()
{
    // The config_velta flag picks the branch. When utiliza_grupo_contas is 0, the account is the
    // group's own conta_contabil.
    return {QStringLiteral(" SELECT /*PRG# 0000*/ g.conta_contabil codigo_conta_contabil "),
            QStringLiteral("   FROM velta.config_velta c, velta_mat.grupo g, velta_mat.material m"),
            QStringLiteral("  WHERE g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo"),
            QStringLiteral("    AND m.codigo_material = :codigo_material"),
            QStringLiteral("    AND c.utiliza_grupo_contas = 0"),
            QStringLiteral(" UNION ALL "),
            QStringLiteral(" SELECT /*PRG# 0000*/ cc.conta codigo_conta_contabil  "),
            QStringLiteral("   FROM velta.config_velta c, velta_mat.grupo_conta_contabil gc,"
                           " velta_fis.conta_contabil cc, velta_mat.material m"),
            QStringLiteral("  WHERE gc.codigo_familia = m.codigo_familia AND gc.codigo_grupo = m.codigo_grupo"),
            QStringLiteral("    AND gc.conta_estoque = cc.codigo_conta_contabil"),
            QStringLiteral("    AND m.codigo_material = :codigo_material"),
            QStringLiteral("    AND (gc.codigo_empresa = :codigo_empresa OR"),
            QStringLiteral("         :codigo_empresa IN (SELECT f.codigo_empresa_filial FROM velta_fis.filial f"),
            QStringLiteral("                              WHERE f.codigo_empresa = gc.codigo_empresa))"),
            QStringLiteral("    AND c.utiliza_grupo_contas = 1")};
}

QStringList ValidacaoSql::objetoCustoDoAlmoxarifado()
{
    // Read from the warehouse view, keyed by the bound warehouse.
    return {QStringLiteral(" SELECT /*PRG# 2076*/ codigo_objeto_custo "),
            QStringLiteral("  FROM velta_mat.v_almoxarifado "),
            QStringLiteral(" WHERE codigo_almoxarifado = :codigo_almoxarifado ")};
}

QStringList ValidacaoSql::estoqueCadastrado()
{
    // A row of 1 means the material has a stock record in the warehouse.
    return {QStringLiteral(" SELECT 1 FROM VELTA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"
                           " AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL ")};
}

} // namespace batches
