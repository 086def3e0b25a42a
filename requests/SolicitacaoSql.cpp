/*
 * Builds the SQL text of the purchase-request screen: statements that take bound parameters come
 * back as lists of lines, and lookup statements come back as one string with numbers already
 * written in as literals. Helpers in the anonymous namespace hold the fragments that several
 * statements share: the company-or-head-company test, the group's configured accounts, the two
 * blocks of allowed accounts behind both verificaContaContabil and pesquisaConta, and the request
 * conditions used by each branch of solicitacoesPendentes. Whatever depends on the database
 * (server time, month arithmetic, session user, binary and blob handling) is asked of
 * db::Dialect::current() at the moment a statement is built. No function keeps state between
 * calls; each returns a freshly built statement.
 */
#include "SolicitacaoSql.h"

#include "platform/db/Dialect.h"

namespace requests::sql {

namespace {

// Writes the value in decimal, e.g. 42 as "42" and -7 as "-7", so it can stand as a numeric
// literal in lookup text that is run without bound parameters.
QString numero(qint64 n) { return QString::number(n); }

// The warehouse the panel works with: the request's, or, for 0, the stock
// row's or else the material's own.
constexpr QLatin1StringView kAlmoxarifadoPainel{
    "CASE CAST(:codigo_almoxarifado AS numeric) WHEN 0 THEN nvl(e.codigo_almoxarifado, m.codigo_almoxarifado)"
    " ELSE CAST(:codigo_almoxarifado AS numeric) END"};

// A company and the companies of which it is a branch; `empresa` is an SQL
// expression (a parameter or a numeric literal), `coluna` the tested column.
QString daEmpresaOuMatriz(const QString &coluna, const QString &empresa)
{
    // The multi-argument arg() fills %1 and %2 in one pass and replaces both occurrences of each,
    // so text inside coluna is never rescanned for placeholders. For coluna "c.codigo_empresa" and
    // empresa ":codigo_empresa" the result is "(c.codigo_empresa = :codigo_empresa OR
    // c.codigo_empresa IN (SELECT ... WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))". The
    // outer parentheses keep the OR enclosed when callers prefix the fragment with AND.
    return QStringLiteral("(%1 = %2 OR %1 IN (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F"
                          " WHERE F.CODIGO_EMPRESA_FILIAL = %2))")
        .arg(coluna, empresa);
}

// The consumption accounts configured for a material group: the group's
// GRUPO_OBJETO_EMPENHO rows and the group's own account.
QString contasDoGrupo(const QString &familia, const QString &grupo)
{
    // Returned as a parenthesised derived table for the caller to alias. The join to EMPENHO keeps
    // only configured rows whose account exists there. UNION, not UNION ALL, lists an account once
    // when it is both configured and the group's own. A group without its own account contributes
    // only its configured rows.
    return QStringLiteral("(SELECT GOE.CODIGO_EMPENHO FROM VELTA_MAT.GRUPO_OBJETO_EMPENHO GOE"
                          " JOIN VELTA_GER.EMPENHO EG ON EG.CODIGO_EMPENHO = GOE.CODIGO_EMPENHO"
                          " WHERE GOE.CODIGO_FAMILIA = %1 AND GOE.CODIGO_GRUPO = %2"
                          " UNION SELECT G.CODIGO_EMPENHO FROM VELTA_MAT.GRUPO G"
                          " WHERE G.CODIGO_FAMILIA = %1 AND G.CODIGO_GRUPO = %2 AND G.CODIGO_EMPENHO IS NOT NULL)")
        .arg(familia, grupo);
}

// The two blocks of allowed accounts. Block "0": every active financial
// leaf account of the company, only while the group has no configured
// account that is a leaf of the guard's company (or of a head company).
// Block "1": the group's accounts that are leaves of the company.
QStringList blocosContas(const QString &empresa, const QString &familia, const QString &grupo,
                         const QString &empresaGuarda, bool comMensagem)
{
    // With comMensagem set, each block tags its rows with a literal '0' or '1' column, so the
    // caller can tell which block a row came from. Both tags are on or off together because UNION
    // needs the same number of columns on both sides.
    const QString msg0 = comMensagem ? QStringLiteral(", '0' mensagem") : QString();
    const QString msg1 = comMensagem ? QStringLiteral(", '1' mensagem") : QString();
    // The result's column names come from the first block's quoted aliases, which UNION applies to
    // the whole result, so the second block needs none. Some lines begin without a space (e.g.
    // "UNION" followed by "SELECT"), so a caller joining them must put a separator between lines.
    return {
        QStringLiteral("SELECT E.DESCRICAO \"DESCRIÇÃO\", E.CODIGO_EMPENHO \"CÓDIGO\"") + msg0,
        QStringLiteral("  FROM VELTA_GER.EMPENHO E"),
        QStringLiteral(" WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM VELTA_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO"),
        QStringLiteral("                  AND ") + daEmpresaOuMatriz(QStringLiteral("C.CODIGO_EMPRESA"), empresa),
        QStringLiteral("                  AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM ") + contasDoGrupo(familia, grupo) + QStringLiteral(" GA"),
        QStringLiteral("                     JOIN VELTA_FIS.CONTA_CONTABIL CC ON CC.CONTA = GA.CODIGO_EMPENHO"),
        QStringLiteral("                    WHERE ((CC.CODIGO_EMPRESA = %1) OR").arg(empresaGuarda),
        QStringLiteral("                          CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F"
                       " WHERE F.CODIGO_EMPRESA_FILIAL = %1))")
            .arg(empresa),
        QStringLiteral("                      AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT E.DESCRICAO, E.CODIGO_EMPENHO") + msg1,
        QStringLiteral("  FROM ") + contasDoGrupo(familia, grupo) + QStringLiteral(" GA"),
        QStringLiteral("  JOIN VELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = GA.CODIGO_EMPENHO"),
        QStringLiteral(" WHERE EXISTS (SELECT 1 FROM VELTA_FIS.CONTA_CONTABIL C WHERE C.CONTA = GA.CODIGO_EMPENHO"),
        QStringLiteral("                  AND ") + daEmpresaOuMatriz(QStringLiteral("C.CODIGO_EMPRESA"), empresa),
        QStringLiteral("                  AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)"),
    };
}

// The conditions on the request that every part of the statement shares,
// each line starting with `margem`.
QStringList condicoesComuns(const QString &margem)
{
    // Every line begins with "and", so the list must follow a WHERE that already has a condition;
    // both callers put the configuration test first. For company and warehouse, a parameter of 0
    // makes DECODE return the column itself. With p_codigo_empresa 0 the test is s.codigo_empresa
    // = s.codigo_empresa, true for any non-null company; with 5 it is s.codigo_empresa = 5. Only
    // requests with aprovado 'S' or 'P' and no linked purchase item are kept.
    QStringList l{
        QStringLiteral("and s.codigo_material = :p_codigo_material"),
        QStringLiteral("and s.codigo_empresa = DECODE(cast(:p_codigo_empresa as numeric), cast(0 as numeric),"
                       " s.codigo_empresa, cast(:p_codigo_empresa as numeric))"),
        QStringLiteral("and s.codigo_almoxarifado = DECODE(cast(:p_codigo_almoxarifado as numeric), cast(0 as numeric),"
                       " s.codigo_almoxarifado, cast(:p_codigo_almoxarifado as numeric))"),
        QStringLiteral("and s.aprovado in ('S','P')"), QStringLiteral("and s.id_item_compra is null"),
        // The request shown is not pending beside itself, in either way of
        // counting (the panel's figure leaves it out too).
        QStringLiteral(
            "and not (s.ano_solicitacao = :p_ano_solicitacao and s.numero_solicitacao = :p_numero_solicitacao)")};
    // The reference lets the margin be prepended in place; it changes only the layout, not the
    // meaning.
    for (QString &linha : l)
        linha.prepend(margem);
    return l;
}

// One side of the write-off count: the requests whose `data` is up to the
// base day, their quantity in the column `quantidades` names.
QStringList ladoDaBaixa(const QString &quantidades, const QString &data)
{
    const QString margem = QStringLiteral("           ");
    // Each side joins the request to its material and to every stock row of that material, so a
    // material stocked in several warehouses would repeat the request; DISTINCT folds those copies
    // into one. The inner join to the stock table is why a material without stock rows lists
    // nothing, and the configuration test switches the side off when write-offs are not in use. On
    // the written-off side data is s.data_baixa, and a NULL there fails the comparison, so
    // requests not yet written off appear only on the other side.
    return QStringList{
               QStringLiteral("select distinct s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,"),
               QStringLiteral("       ") + quantidades,
               QStringLiteral("  from velta_mat.solicitacao_compra s"),
               QStringLiteral("  join velta_mat.material m on m.codigo_material = s.codigo_material"),
               QStringLiteral("  join velta_mat.estoque e on e.codigo_material = m.codigo_material"),
               QStringLiteral("  cross join velta.config_velta c"),
               QStringLiteral(" where c.utiliza_baixa_solicit_compra = 1")}
    + condicoesComuns(QStringLiteral("   "))
        + QStringList{QStringLiteral("   and trunc(%1) <= :p_data_base").arg(data)};
}

} // namespace

// Builds the panel's query for one material. agora is the server's current time as the dialect
// writes it, and inicioMes is the start of its month. The current month's consumption runs from
// inicioMes to agora, and the previous month's from oneMonthBefore(inicioMes) to
// oneSecondBefore(inicioMes), so both windows derive from the same agora expression. Consumption
// is counted for a.codigo_empresa, the company of the material's own warehouse, while the
// pending-request and purchase-order figures take the bound codigo_empresa. The nvl wrappers turn
// a missing pending, order or price figure into 0.
QStringList painelEstoque()
{
    // w repeats the :codigo_almoxarifado placeholder and refers to the aliases e and m, so it is
    // valid only inside this statement's FROM; it feeds current stock and pending requests. With
    // codigo_almoxarifado 9 it is 9; with 0 it is the stock row's warehouse, or the material's
    // when the stock row has none.
    const QString w = kAlmoxarifadoPainel;
    // The casts give the bound values an explicit timestamp and numeric type inside the statement;
    // each expression is reused in several columns.
    const QString data = QStringLiteral("CAST(:data_solicitacao AS timestamp)");
    const QString empresa = QStringLiteral("CAST(:codigo_empresa AS numeric)");
    const db::Dialect &d = db::Dialect::current();
    const QString agora = d.serverDateTime();
    const QString inicioMes = d.startOfMonth(agora);
    // The WHERE treats 0 differently from w: it requires the stock row's warehouse, or the
    // material's when there is no stock row, to equal the material's own warehouse.
    return {
        QStringLiteral(" select /*prg #1597*/ "),
        QStringLiteral("   velta_mat.estoque_atual_almoxarifado(m.codigo_material, %1, %2) estoque_atual,")
            .arg(w, agora),
        QStringLiteral("   nvl(e.estoque_minimo, m.estoque_minimo) estoque_minimo,"),
        QStringLiteral("   nvl(e.estoque_maximo, m.estoque_maximo) estoque_maximo,"),
        QStringLiteral("   velta_mat.saidas(m.codigo_material, %1, %2, a.codigo_empresa) consumo_mes_atual,")
            .arg(inicioMes, agora),
        QStringLiteral("   velta_mat.saidas(m.codigo_material, %1, %2,"
                       " a.codigo_empresa) consumo_mes_anterior,")
            .arg(d.oneMonthBefore(inicioMes), d.oneSecondBefore(inicioMes)),
        QStringLiteral(
            "   nvl(pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, %1, a.codigo_empresa), 0)"
            " consumo_medio_trimestral,")
            .arg(data),
        QStringLiteral(
            "   nvl(pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, %1, %2, %3,"
            " CAST(:ano_solicitacao AS numeric), CAST(:numero_solicitacao AS numeric)), 0) qtde_solicitacao_pendente,")
            .arg(w, empresa, data),
        QStringLiteral("   nvl(pkg_ordem_compra.quantidade_pendente(m.codigo_material, %1), 0) oc_pendente,")
            .arg(empresa),
        QStringLiteral(
            "   nvl(pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material, %1, %2), 0) preco_ultima_compra")
            .arg(data, empresa),
        QStringLiteral("  from velta_mat.material m"),
        QStringLiteral("  left join velta_mat.estoque e on m.codigo_material = e.codigo_material "),
        QStringLiteral("  join velta_mat.almoxarifado a on m.codigo_almoxarifado = a.codigo_almoxarifado "),
        QStringLiteral(" where m.codigo_material = CAST(:codigo_material AS numeric)"),
        QStringLiteral(
            "   and nvl(e.codigo_almoxarifado,m.codigo_almoxarifado) = CASE CAST(:codigo_almoxarifado AS numeric)"
            " WHEN 0 THEN m.codigo_almoxarifado ELSE CAST(:codigo_almoxarifado AS numeric) END "),
        QStringLiteral("   and e.ativo = 1 "),
    };
}

// The fixed part yields one row per warehouse holding the material, within an active group;
// DISTINCT folds the duplicates. The optional filters are appended after it and ORDER BY is added
// last, so any further condition must go before that line. nvl counts a NULL APLICACAO_DIRETA as
// 0, so such a material survives the somenteEstoque filter.
QStringList materialEstoque(bool somenteEstoque, bool porAlmoxarifado)
{
    QStringList s{
        QStringLiteral("SELECT /*PRG #1598*/ DISTINCT M.CODIGO_FAMILIA, M.CODIGO_GRUPO, M.CODIGO_MATERIAL,"),
        QStringLiteral(
            "       A.codigo_almoxarifado, nvl(M.aplicacao_direta,0)aplicacao_direta, M.tipo_material, M.NOME"),
        QStringLiteral("  FROM VELTA_MAT.ESTOQUE E"),
        QStringLiteral("  JOIN VELTA_MAT.ALMOXARIFADO A ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"),
        QStringLiteral("  LEFT JOIN VELTA_MAT.ENDERECO_ALMOXARIFADO EA ON E.ID_ENDERECO_ALMOXARIFADO = "
                       "EA.ID_ENDERECO_ALMOXARIFADO"),
        QStringLiteral("  JOIN VELTA_MAT.MATERIAL M ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL"),
        QStringLiteral(
            "  JOIN VELTA_MAT.GRUPO G ON M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND M.CODIGO_GRUPO = G.CODIGO_GRUPO"),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL = :COD_MATERIAL"),
        QStringLiteral("   AND G.ATIVO = 1"),
    };
    if (somenteEstoque)
        s << QStringLiteral(" AND nvl(M.APLICACAO_DIRETA,0) = 0");
    if (porAlmoxarifado)
        s << QStringLiteral(" AND E.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO");
    s << QStringLiteral(" ORDER BY M.NOME ");
    return s;
}

// Returns the material only if it exists, its group is active, and the session user has a
// GRUPO_USUARIO row for that family and group with SOLICITA_COMPRA = 1; an empty result is how a
// refusal shows. The user expression comes from the dialect and is trimmed before the comparison.
QStringList validacao()
{
    return {
        QStringLiteral("SELECT /*PRG #1597*/ M.CODIGO_MATERIAL"),
        QStringLiteral("  FROM VELTA_MAT.MATERIAL M"),
        QStringLiteral(
            "  JOIN VELTA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"),
        QStringLiteral("  JOIN VELTA_MAT.GRUPO_USUARIO U ON U.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND U.CODIGO_GRUPO = "
                       "M.CODIGO_GRUPO"),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL = :cod_material"),
        QStringLiteral("   AND G.ATIVO = 1"),
        QStringLiteral("   AND U.USUARIO         = TRIM(") + db::Dialect::current().currentUser() + QStringLiteral(")"),
        QStringLiteral("   AND U.SOLICITA_COMPRA = 1 "),
    };
}

// All joins are inner, so a material missing its family, group, unit or identification row returns
// no row at all. GRUPO_ATIVO is returned, not filtered on, which leaves the inactive-group case to
// the caller.
QStringList pesquisaMaterial()
{
    return {
        QStringLiteral("SELECT /*PRG #1598*/ MATERIAL.NOME MATERIAL,"),
        QStringLiteral("       MATERIAL.CODIGO_FAMILIA, MATERIAL.CODIGO_GRUPO, MATERIAL.CODIGO_UNIDADE_MEDIDA,"),
        QStringLiteral("       FAMILIA.NOME FAMILIA,"),
        QStringLiteral("       GRUPO.NOME GRUPO,"),
        QStringLiteral("       GRUPO.ATIVO GRUPO_ATIVO,"),
        QStringLiteral("       UNIDADE_MEDIDA.DESCRICAO UNIDADE_MEDIDA,"),
        QStringLiteral("       IDENTIFICACAO.COMPRA EFETUA_COMPRA"),
        QStringLiteral("  FROM VELTA_MAT.MATERIAL"),
        QStringLiteral("  JOIN VELTA_MAT.FAMILIA ON FAMILIA.CODIGO_FAMILIA = MATERIAL.CODIGO_FAMILIA"),
        QStringLiteral("  JOIN VELTA_MAT.GRUPO ON GRUPO.CODIGO_FAMILIA = MATERIAL.CODIGO_FAMILIA"
                       " AND GRUPO.CODIGO_GRUPO = MATERIAL.CODIGO_GRUPO"),
        QStringLiteral(
            "  JOIN VELTA_MAT.UNIDADE_MEDIDA ON UNIDADE_MEDIDA.CODIGO_UNIDADE_MEDIDA = MATERIAL.CODIGO_UNIDADE_MEDIDA"),
        QStringLiteral(
            "  JOIN VELTA_MAT.IDENTIFICACAO ON IDENTIFICACAO.CODIGO_IDENTIFICACAO = MATERIAL.CODIGO_IDENTIFICACAO"),
        QStringLiteral(" WHERE MATERIAL.CODIGO_MATERIAL = :material"),
    };
}

// NVL reports a material without a lead time as 0; an unknown material returns no row.
QStringList leadTime()
{
    return {QStringLiteral("SELECT /*PRG #1598*/ NVL(LEAD_TIME,0) LEAD_TIME FROM VELTA_MAT.MATERIAL"),
            QStringLiteral(" WHERE CODIGO_MATERIAL = :material")};
}

// There is no WHERE, so the statement returns one row per configuration row.
QStringList utilizaLeadTime()
{
    return {QStringLiteral("SELECT /*PRG #1598*/ UTILIZA_LEAD_TIME FROM VELTA.CONFIG_VELTA")};
}

// A service order counts as open only while both its pre-closing and closing dates are empty; a
// closed or unknown order returns no row.
QStringList ordemServicoAberta()
{
    return {QStringLiteral("SELECT /*PRG #1597*/ os.descricao_ordem_servico FROM velta_man.ordem_servico os"),
            QStringLiteral(" WHERE os.sequencial_ordem_servico = CAST(:sequencial_ordem_servico AS integer)"),
            QStringLiteral("   AND os.data_pre_encerramento IS NULL AND os.data_encerramento IS NULL")};
}

// A NULL APLICACAO_DIRETA is read as 0, as in materialEstoque.
QStringList tipoAplicacao()
{
    return {QStringLiteral(
        "SELECT /*PRG #1598*/ nvl(APLICACAO_DIRETA,0)APLICACAO_DIRETA, TIPO_MATERIAL FROM VELTA_MAT.Material "
        " WHERE codigo_material = :cod_material")};
}

QStringList familiaGrupoMaterial()
{
    return {QStringLiteral("SELECT /*PRG #1598*/ codigo_familia, codigo_grupo FROM VELTA_MAT.Material"),
            QStringLiteral(" WHERE codigo_material = :cod_material")};
}

// Returns a row only when the company exists and the permission function grants it, so an empty
// result covers both an unknown and a forbidden company.
QStringList empresaPermitida()
{
    return {QStringLiteral("select 1 from velta_fis.empresa e where velta.permissao_empresa(e.codigo_empresa) = 1"
                           " and e.codigo_empresa = :p_codigo_empresa")};
}

// The warehouse must belong to the given company and hold at least one stock row; the same EXISTS
// test limits the warehouse lookup in pesquisaAlmoxarifado.
QStringList almoxarifadoEmpresa()
{
    return {
        QStringLiteral("SELECT CODIGO_ALMOXARIFADO, NOME FROM VELTA_MAT.V_ALMOXARIFADO A"),
        QStringLiteral(" WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"),
        QStringLiteral(
            "   AND EXISTS (SELECT 1 FROM VELTA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO )")};
}

// An existence check: the code comes back only for a known employee.
QStringList funcionario()
{
    return {QStringLiteral("SELECT /*PRG #1598*/ Codigo_Funcionario FROM VELTA_RH.Funcionario"),
            QStringLiteral("WHERE Codigo_Funcionario = :funcionario")};
}

// COUNT without GROUP BY always yields exactly one row, with 0 when the group has no configured
// accounts.
QStringList checagem()
{
    return {QStringLiteral("SELECT /*PRG #1598*/ COUNT(*) CONTADOR FROM VELTA_MAT.GRUPO_OBJETO_EMPENHO"),
            QStringLiteral(" WHERE CODIGO_FAMILIA = :familia AND CODIGO_GRUPO = :grupo")};
}

// COUNT(1) OVER() repeats the total number of matching group rows on each row. One read therefore
// gives both the group's own account, which may be NULL, and how many rows matched. An unknown
// group returns no row at all.
QStringList checagem2()
{
    return {QStringLiteral("SELECT /*PRG #1598*/ CODIGO_EMPENHO, COUNT(1) OVER() CONTADOR FROM VELTA_MAT.GRUPO"),
            QStringLiteral(" WHERE CODIGO_FAMILIA = :familia AND CODIGO_GRUPO = :grupo")};
}

// Finds whether one account is configured for the group and, if so, its cost object.
QStringList checagem3()
{
    return {
        QStringLiteral("SELECT /*PRG #1598*/ CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO FROM VELTA_MAT.GRUPO_OBJETO_EMPENHO"),
        QStringLiteral(" WHERE CODIGO_FAMILIA = :familia AND CODIGO_GRUPO = :grupo AND CODIGO_EMPENHO = :empenho")};
}

// The lateral subquery counts the cost objects linked to each chart row, and the cost object is
// named only when exactly one is linked. With 1 link, codigo_objeto_custo and descricao come from
// it. With 0 or 3 links, possui_objeto_custo is 0 or 3, both stay NULL, and the left join keeps
// the row. Chart rows of the company and of its head companies are both admitted, so one account
// can yield several rows.
QStringList contaContabil()
{
    return {
        QStringLiteral("select /*PRG #1598*/ e.codigo_empenho, c.possui_centro_custo,"),
        QStringLiteral("       x.quantidade possui_objeto_custo,"),
        QStringLiteral("       case when x.quantidade = 1 then x.unico end codigo_objeto_custo,"),
        QStringLiteral("       c.codigo_conta_contabil, c.conta, oc.descricao"),
        QStringLiteral("  from velta_ger.empenho e"),
        QStringLiteral("  join velta_fis.conta_contabil c on e.codigo_empenho = c.conta"),
        QStringLiteral("  cross join lateral (select count(*) quantidade, min(co.codigo_objeto_custo) unico"),
        QStringLiteral("                        from velta_fis.conta_contabil_objeto_custo co"),
        QStringLiteral("                       where co.codigo_conta_contabil = c.codigo_conta_contabil) x"),
        QStringLiteral("  left join velta_ger.objeto_custo oc"),
        QStringLiteral("    on oc.codigo_objeto_custo = case when x.quantidade = 1 then x.unico end"),
        QStringLiteral(" where e.codigo_empenho = :codigo_empenho"),
        QStringLiteral("   and ")
            + daEmpresaOuMatriz(QStringLiteral("c.codigo_empresa"), QStringLiteral(":codigo_empresa")),
        // The company's own chart first, then its head companies'.
        QStringLiteral(" order by case when c.codigo_empresa = :codigo_empresa then 0 else 1 end, c.codigo_empresa"),
    };
}

// Wraps the union in a derived table so the filter and the ordering on the quoted "CÓDIGO" apply
// to both blocks at once.
QStringList verificaContaContabil(bool umCodigo)
{
    QStringList s{QStringLiteral("SELECT /*PRG #1598*/ X.* FROM (")};
    // The guard company here is the literal 1. Block 0 is therefore withheld when a configured
    // account of the group is a leaf in company 1 or in a head company of :CODIGO_EMPRESA.
    // pesquisaConta passes the company itself as the guard instead.
    s << blocosContas(QStringLiteral(":CODIGO_EMPRESA"), QStringLiteral(":CODIGO_FAMILIA"),
                      QStringLiteral(":CODIGO_GRUPO"), QStringLiteral("1"), true);
    s << QStringLiteral(") X");
    // Appending an empty line instead of nothing keeps the list's length fixed, so the ORDER BY
    // line stays last in both cases.
    s << (umCodigo ? QStringLiteral("WHERE X.\"CÓDIGO\" = :CODIGO_EMPENHO") : QString());
    // A fixed order, so that the account proposed from the list is always the same.
    s << QStringLiteral("ORDER BY X.\"CÓDIGO\"");
    return s;
}

// ativo is returned, not filtered on, so an inactive account can be told apart from an unknown
// one, which returns no row.
QStringList empenho()
{
    return {QStringLiteral("SELECT /*PRG #1598*/ Codigo_Empenho, ativo FROM VELTA_GER.Empenho"),
            QStringLiteral("WHERE Codigo_Empenho = :empenho")};
}

// Same pattern as empenho, for cost objects: an inactive object still returns its row with ativo.
QStringList objetoCusto()
{
    return {QStringLiteral("SELECT /*PRG #1598*/ Codigo_Objeto_Custo, ativo FROM VELTA_GER.Objeto_Custo"),
            QStringLiteral("WHERE Codigo_Objeto_Custo = :objeto")};
}

// UPPER on both sides makes the username match case-insensitive; the quoted alias keeps the column
// name "Empenho" in mixed case.
QStringList alteraEmpenho()
{
    return {
        QStringLiteral("SELECT /*PRG #1598*/ f.alterar_empenho_solicit_compra \"Empenho\" FROM velta_rh.funcionario f"),
        QStringLiteral(" WHERE UPPER(f.Username) = UPPER(:username)")};
}

// The quoted aliases give the lookup its column headings; only companies that the permission
// function grants are listed.
QString pesquisaEmpresa()
{
    return QStringLiteral("select empresa.codigo_empresa \"Código\", empresa.razao_social \"Razão Social\""
                          " from velta_fis.empresa empresa"
                          " where velta.permissao_empresa(empresa.codigo_empresa) = 1");
}

// The company goes in as a literal through numero. Only warehouses with at least one stock row are
// offered, as in almoxarifadoEmpresa.
QString pesquisaAlmoxarifado(qint64 empresa)
{
    return QStringLiteral(
               "SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\" FROM VELTA_MAT.V_ALMOXARIFADO A"
               " WHERE A.CODIGO_EMPRESA = ")
        + numero(empresa)
        + QStringLiteral(
               " AND EXISTS (SELECT 1 FROM VELTA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO )");
}

// Every employee is listed, with no filter.
QString pesquisaFuncionario()
{
    return QStringLiteral("select codigo_funcionario \"Código\", nome \"Nome\" from velta_rh.funcionario");
}

// Only open orders are listed, newest opening date first.
QString pesquisaOrdemServico()
{
    return QStringLiteral(
        "Select /*PRG #1597*/os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data Abertura\","
        " os.descricao_ordem_servico \"Descrição\" from velta_man.ordem_servico os"
        " where os.data_pre_encerramento is null and os.data_encerramento is null"
        " order by os.data_abertura desc");
}

// The statement is built in order: a base FROM over stock rows or over materials, then the joins
// and filters that both share, then the optional filters, and ORDER BY last. The stock-row base
// needs DISTINCT because one material can have several stock rows.
QString pesquisaMaterialLookup(bool porEstoque, bool somenteEstoque, std::optional<qint64> almoxarifado)
{
    // The dialect's session-user expression is written into the text and trimmed in SQL before the
    // comparison.
    const QString usuario = db::Dialect::current().currentUser();
    // Not blocked: the material's latest block entry (by date, then by
    // entry) is not 'B'. The blocked materials are gathered once and looked
    // up by hash, instead of reading each listed material's history in turn
    // (the same rows: a material without entries counts as released, and
    // codigo_material is never NULL).
    const QString naoBloqueado = QStringLiteral(
        " AND M.CODIGO_MATERIAL NOT IN (select b.codigo_material from (select distinct on (h1.codigo_material)"
        " h1.codigo_material, h1.tipo from velta_mat.historico_bloqueio_material h1"
        " order by h1.codigo_material, h1.data desc, h1.id_historico_bloqueio_material desc) b"
        " where b.tipo = 'B')");
    // In the block filter, a material whose entries are, oldest first, 'B' and then another type
    // is listed, while one whose newest entry is 'B' is left out. Two entries on the same date are
    // ranked by the higher id_historico_bloqueio_material.
    QString s;
    if (porEstoque) {
        s = QStringLiteral(
            "SELECT /*PRG #1598*/ DISTINCT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\""
            " FROM VELTA_MAT.ESTOQUE E"
            " JOIN VELTA_MAT.ALMOXARIFADO A ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
            " LEFT JOIN VELTA_MAT.ENDERECO_ALMOXARIFADO EA ON E.ID_ENDERECO_ALMOXARIFADO = EA.ID_ENDERECO_ALMOXARIFADO"
            " JOIN VELTA_MAT.MATERIAL M ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL");
    } else {
        s = QStringLiteral("SELECT /*PRG #1598*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\""
                           " FROM VELTA_MAT.MATERIAL M");
    }
    // The shared part opens the WHERE, so it must follow either base. Every later piece begins
    // with " AND" or " ORDER BY" and relies on that WHERE; naoBloqueado comes right after it.
    s += QStringLiteral(
             " JOIN VELTA_MAT.GRUPO G ON M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND M.CODIGO_GRUPO = G.CODIGO_GRUPO"
             " JOIN VELTA_MAT.GRUPO_USUARIO U ON U.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND U.CODIGO_GRUPO = "
             "M.CODIGO_GRUPO"
             " WHERE G.ATIVO = 1 AND U.USUARIO = TRIM(")
        + usuario + QStringLiteral(") AND U.SOLICITA_COMPRA = 1") + naoBloqueado;
    if (somenteEstoque)
        s += QStringLiteral(" AND nvl(M.APLICACAO_DIRETA,0) = 0");
    // With no warehouse the test becomes E.CODIGO_ALMOXARIFADO = NULL, which SQL never evaluates
    // as true. When porEstoque is false, the warehouse argument is ignored.
    if (porEstoque) // without a warehouse nothing matches
        s += QStringLiteral(" AND E.CODIGO_ALMOXARIFADO = ")
            + (almoxarifado ? numero(*almoxarifado) : QStringLiteral("NULL"));
    s += QStringLiteral(" ORDER BY M.NOME ");
    return s;
}

// Without unificado the list holds every active financial account. With it, the codes are
// restricted to the union built by blocosContas from literals: for empresa 3, familia 10 and grupo
// 2 the fragment compares against 3, 10 and 2, and company 3 is also the guard company.
// comMensagem is false, so the inner result has only the description and "CÓDIGO" columns.
QString pesquisaConta(bool unificado, qint64 empresa, qint64 familia, qint64 grupo)
{
    QString s
        = QStringLiteral("SELECT /*PRG #1598*/ * FROM (SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\""
                         " FROM VELTA_GER.EMPENHO E WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
    if (unificado) {
        const QString emp = numero(empresa);
        // The fragment lines are joined with spaces because some begin without one; "UNION" and
        // "SELECT" would otherwise fuse.
        s += QStringLiteral(" AND E.CODIGO_EMPENHO IN (SELECT \"CÓDIGO\" FROM (")
            + blocosContas(emp, numero(familia), numero(grupo), emp, false).join(QLatin1Char(' '))
            + QStringLiteral(") B)");
    }
    s += QStringLiteral(" )x");
    return s;
}

// Lists the active cost objects tied to the session user, either through objeto_custo_funcionario
// or as the cost object on the user's employee row. UNION and the outer DISTINCT leave each object
// once, and the user expression fills both %1 placeholders. With contaContabil set, the EXISTS
// keeps only objects linked to that chart account, written in as a literal; without it, nothing
// more is appended.
QString pesquisaObjetoCusto(std::optional<qint64> contaContabil)
{
    const QString usuario = db::Dialect::current().currentUser();
    QString s = QStringLiteral("select distinct x.\"Código\", x.\"Descrição\" from ("
                               " select oc.codigo_objeto_custo \"Código\", oc.descricao \"Descrição\""
                               "   from velta_ger.objeto_custo_funcionario ocf"
                               "   join velta_ger.objeto_custo oc on oc.codigo_objeto_custo = ocf.codigo_objeto_custo"
                               "   join velta_rh.funcionario f on f.codigo_funcionario = ocf.codigo_funcionario"
                               "  where oc.ativo = 1 and f.username = %1"
                               " union"
                               " select oc.codigo_objeto_custo, oc.descricao"
                               "   from velta_rh.funcionario f"
                               "   join velta_ger.objeto_custo oc on oc.codigo_objeto_custo = f.codigo_objeto_custo"
                               "  where oc.ativo = 1 and f.username = %1) x")
                    .arg(usuario);
    if (contaContabil)
        s += QStringLiteral("   where exists (select 1 from velta_fis.conta_contabil_objeto_custo co "
                            " where co.codigo_conta_contabil = ")
            + numero(*contaContabil) + QStringLiteral(" and co.codigo_objeto_custo = x.\"Código\")");
    return s;
}

// coalesce turns a NULL content into 0, so an attachment row without content reports size 0; an
// unknown id returns no row.
QStringList tamanhoAnexo()
{
    return {
        QStringLiteral("select coalesce(%1, 0)").arg(db::Dialect::current().binaryLength(QStringLiteral("a.anexo"))),
        QStringLiteral("  from velta_mat.solicitacao_compra_anexos a"),
        QStringLiteral(" where a.id_solicitacao_compra_anexos = :id_solicitacao_compra_anexos")};
}

// The dialect builds the slice expression. Offsets count bytes from 1, so a 2500-byte content read
// in 1000-byte slices asks for inicio 1, 1001 and 2001.
QStringList fatiaAnexo()
{
    return {QStringLiteral("select ")
                + db::Dialect::current().binarySlice(QStringLiteral("a.anexo"),
                                                     QStringLiteral("cast(:inicio as integer)"),
                                                     QStringLiteral("cast(:tamanho as integer)")),
            QStringLiteral("  from velta_mat.solicitacao_compra_anexos a"),
            QStringLiteral(" where a.id_solicitacao_compra_anexos = :id_solicitacao_compra_anexos")};
}

// The content column is left out, so listing a request's attachments does not read the files
// themselves.
QStringList anexos()
{
    return {QStringLiteral("select a.id_solicitacao_compra_anexos, a.ano_solicitacao, a.numero_solicitacao,"),
            QStringLiteral("       a.nome_arquivo, a.observacao, a.enviar_fornecedor, a.usuario, a.data"),
            QStringLiteral("  from velta_mat.solicitacao_compra_anexos a"),
            QStringLiteral(" where a.ano_solicitacao = :ano_solicitacao"),
            QStringLiteral("   and a.numero_solicitacao = :numero_solicitacao")};
}

// Only the description and the supplier flag change; the other columns, including the content, are
// left as stored.
QStringList alteraAnexo()
{
    return {QStringLiteral("update velta_mat.solicitacao_compra_anexos"),
            QStringLiteral("   set OBSERVACAO = :OBSERVACAO,"),
            QStringLiteral("       ENVIAR_FORNECEDOR = :ENVIAR_FORNECEDOR"),
            QStringLiteral(" where ID_SOLICITACAO_COMPRA_ANEXOS = :OLD_ID_SOLICITACAO_COMPRA_ANEXOS")};
}

// Deletes the attachment row with the given id, content included.
QStringList excluiAnexo()
{
    return {QStringLiteral("delete from velta_mat.solicitacao_compra_anexos"),
            QStringLiteral(" where ID_SOLICITACAO_COMPRA_ANEXOS = :OLD_ID_SOLICITACAO_COMPRA_ANEXOS")};
}

// The content column is not in the column list, so a row inserted this way has no content written;
// insereArquivoAnexo is the variant that stores one.
QStringList insereAnexo()
{
    return {
        QStringLiteral("insert into velta_mat.solicitacao_compra_anexos"),
        QStringLiteral("  (ID_SOLICITACAO_COMPRA_ANEXOS, ANO_SOLICITACAO, NUMERO_SOLICITACAO, NOME_ARQUIVO,"),
        QStringLiteral("   OBSERVACAO, ENVIAR_FORNECEDOR, USUARIO, DATA)"),
        QStringLiteral("values (:ID_SOLICITACAO_COMPRA_ANEXOS, :ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :NOME_ARQUIVO,"),
        QStringLiteral("   :OBSERVACAO, :ENVIAR_FORNECEDOR, :USUARIO, :DATA)")};
}

// The content is built first: criaConteudoAnexo makes it from the first slice, and
// escreveConteudoAnexo adds each further slice. This insert then reads the content through the
// dialect by the handle :anexo, and descartaConteudoAnexo drops the handle afterwards. Unlike
// insereAnexo, it writes no OBSERVACAO.
QStringList insereArquivoAnexo()
{
    return {QStringLiteral("insert into velta_mat.solicitacao_compra_anexos"),
            QStringLiteral("  (id_solicitacao_compra_anexos, ano_solicitacao, numero_solicitacao, nome_arquivo,"),
            QStringLiteral("   anexo, enviar_fornecedor, usuario, data)"),
            QStringLiteral("values (:id_solicitacao_compra_anexos, :ano_solicitacao, :numero_solicitacao,"),
            QStringLiteral("   :nome_arquivo, ") + db::Dialect::current().blobContent(QStringLiteral(":anexo"))
                + QStringLiteral(", :enviar_fornecedor, :usuario, :data)")};
}

// Each of the three content statements is a single line produced entirely by the dialect, so its
// form follows the database in use.
QStringList criaConteudoAnexo() { return {db::Dialect::current().blobCreate(QStringLiteral(":fatia"))}; }

QStringList escreveConteudoAnexo()
{
    return {db::Dialect::current().blobWrite(QStringLiteral(":anexo"), QStringLiteral(":inicio"),
                                             QStringLiteral(":fatia"))};
}

QStringList descartaConteudoAnexo() { return {db::Dialect::current().blobDrop(QStringLiteral(":anexo"))}; }

// Both ways of counting are joined by UNION ALL, and only the branch whose configuration test
// holds returns rows. In the first branch each request appears once per side. It contributes its
// quantity to quantidade_sem_baixar when dated up to the base day, and to quantidade_baixada when
// written off up to it; the sums are then subtracted. A request of 10 written off before the base
// day gives 10 - 10 = 0 and is still listed, while one not yet written off gives 10 - 0 = 10, with
// nvl turning the missing side into 0.
QStringList solicitacoesPendentes()
{
    QStringList l{
        QStringLiteral("select p.codigo_empresa, p.data, p.ano_solicitacao, p.numero_solicitacao,"),
        QStringLiteral("       sum(nvl(p.quantidade_sem_baixar,0)) - sum(nvl(p.quantidade_baixada,0)) quantidade"),
        QStringLiteral("  from (")};
    QStringList semBaixar
        = ladoDaBaixa(QStringLiteral("s.quantidade quantidade_sem_baixar, cast(null as numeric) quantidade_baixada"),
                      QStringLiteral("s.data"));
    QStringList baixadas
        = ladoDaBaixa(QStringLiteral("cast(null as numeric) quantidade_sem_baixar, s.quantidade quantidade_baixada"),
                      QStringLiteral("s.data_baixa"));
    // takeFirst moves the first select line onto "  from (" so the derived table opens on that
    // line; the remaining lines follow with an eight-space indent.
    l.last() += semBaixar.takeFirst();
    for (const QString &linha : semBaixar)
        l << QStringLiteral("        ") + linha;
    l << QStringLiteral("        union all");
    for (const QString &linha : baixadas)
        l << QStringLiteral("        ") + linha;
    // The closing parenthesis and alias go on the last line of the second side, which ends the
    // derived table before GROUP BY.
    l.last() += QStringLiteral(") p");
    // Grouping includes p.data, which both sides take from s.data, so the two rows of one request
    // fall into one group. The second branch must list its columns in the same order as the first
    // branch's outer select (company, date, year, number, quantity), because UNION ALL matches
    // columns by position.
    l << QStringLiteral(" group by p.codigo_empresa, p.numero_solicitacao, p.ano_solicitacao, p.data")
      << QStringLiteral("union all")
      << QStringLiteral(
             "select distinct s.codigo_empresa, s.data, s.ano_solicitacao, s.numero_solicitacao, s.quantidade")
      << QStringLiteral("  from velta_mat.solicitacao_compra s") << QStringLiteral("  cross join velta.config_velta c")
      << QStringLiteral(" where c.utiliza_baixa_solicit_compra = 0");
    // A request whose process numbers are NULL matches no purchase order and so stays in. The
    // final ORDER BY applies to the whole union and uses positions: company, date, number, then
    // year.
    l << condicoesComuns(QStringLiteral("   ")) << QStringLiteral("   and trunc(s.data) <= :p_data_base")
      << QStringLiteral("   and not exists (select 1 from velta_mat.ordem_compra o")
      << QStringLiteral("                    where o.ano_ordem_compra    = s.ano_processo")
      << QStringLiteral("                      and o.numero_ordem_compra = s.numero_processo)")
      << QStringLiteral(" order by 1, 2, 4, 3");
    return l;
}

} // namespace requests::sql
