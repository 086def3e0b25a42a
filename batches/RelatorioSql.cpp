/*
 * Builds the SQL of a batch's closing report and of its stored copy, each as a list of text lines.
 * relatorio gathers every request of the batch with its company, warehouse and requester names in
 * c_dados. c_estoque then adds stock levels, consumption, pending quantities, classification and
 * prices, and the final select orders the rows by material. The server's current date-time
 * expression comes from the active db::Dialect and is pasted into the text wherever stock,
 * consumption and cost are measured. gravaRelatorio and limpaRelatorio set or clear
 * RELATORIO_APROVACAO on the batch row.
 */
#include "RelatorioSql.h"

#include "platform/db/Dialect.h"

namespace batches {

// The dialect is asked on every call, so the text follows whichever database is current.
QStringList RelatorioSql::relatorio()
{
    // Prices and average costs keep two decimals whatever their size: a cast
    // to a fixed precision would refuse a price of 10.000,00 or more and make
    // the report of a batch already closed fail.
    const db::Dialect &d = db::Dialect::current();
    // agora is SQL text, not a value: each %1 and each concatenation inserts the server's
    // date-time expression, which the server evaluates when the statement runs.
    const QString agora = d.serverDateTime();
    // The current month's consumption runs from the first instant of the month to now. The
    // previous month's runs from its first instant to one second before the current month starts,
    // so in mid-month it covers the whole of last month. Minimum and maximum stock prefer the
    // warehouse's stock record and fall back to the material's own figures. Consumption is summed
    // for the company of the material's warehouse, while pending requests and prices use the
    // request's company. Dates of the batch are truncated to the day.
    return {
        QStringLiteral("WITH c_dados AS ("),
        QStringLiteral("  SELECT s.id_solicitacao_lote chave_lote,"),
        QStringLiteral("         s.ano_solicitacao||'/'||s.id_solicitacao_lote numero,"),
        QStringLiteral("         emp.codigo_empresa,"),
        QStringLiteral("         '('||emp.codigo_empresa||') '||emp.razao_social empresa,"),
        QStringLiteral("         trunc(s.data) data,"),
        QStringLiteral("         s.descricao_ordem_servico descricao,"),
        QStringLiteral("         s.tipo,"),
        QStringLiteral("         alm.codigo_almoxarifado,"),
        QStringLiteral("         alm.codigo_almoxarifado||' - '||alm.nome almoxarifado,"),
        QStringLiteral("         func.codigo_funcionario||' - '||func.nome solicitante,"),
        QStringLiteral("         s.sequencial_ordem_servico ordem_servico,"),
        QStringLiteral("         s.prioridade prioridade_compra,"),
        QStringLiteral("         s.uso_interno,"),
        QStringLiteral("         s.id_solicitacao_compra chave_solicitacao,"),
        QStringLiteral("         s.ano_solicitacao,"),
        QStringLiteral("         s.numero_solicitacao,"),
        QStringLiteral("         s.ano_solicitacao||'/'||s.numero_solicitacao solicitacao,"),
        QStringLiteral("         s.codigo_material,"),
        QStringLiteral("         s.material descricao_material,"),
        QStringLiteral("         s.marca,"),
        QStringLiteral("         s.quantidade,"),
        QStringLiteral("         s.unidade_medida,"),
        QStringLiteral("         s.observacao"),
        QStringLiteral("    FROM velta_mat.v_solicitacao_compra_usuario s"),
        QStringLiteral("    LEFT JOIN velta_fis.empresa emp ON s.codigo_empresa = emp.codigo_empresa"),
        QStringLiteral("    LEFT JOIN velta_rh.funcionario func ON s.codigo_funcionario = func.codigo_funcionario"),
        QStringLiteral("    LEFT JOIN velta_mat.almoxarifado alm ON s.codigo_almoxarifado = alm.codigo_almoxarifado"),
        QStringLiteral("   WHERE s.id_solicitacao_lote = :id_solicitacao_lote"),
        QStringLiteral("), c_estoque AS ("),
        QStringLiteral("  SELECT c.*,"),
        QStringLiteral("         velta_mat.estoque_atual_almoxarifado(m.codigo_material,c.codigo_almoxarifado, ")
            + agora + QStringLiteral(") estoque_atual,"),
        QStringLiteral("         nvl(e.estoque_minimo, m.estoque_minimo) estoque_minimo,"),
        QStringLiteral("         nvl(e.estoque_maximo, m.estoque_maximo) estoque_maximo,"),
        QStringLiteral("         velta_mat.saidas(m.codigo_material, trunc(%1, 'MONTH'), %1, "
                       "a.codigo_empresa) consumo_mes_atual,")
            .arg(agora),
        // The previous month to the end of its last day, as the request
        // screen's panel counts it.
        QStringLiteral("         velta_mat.saidas(m.codigo_material, add_months(trunc(%1, 'MONTH'), - 1),").arg(agora),
        QStringLiteral("                          ")
            + d.oneSecondBefore(QStringLiteral("trunc(%1, 'MONTH')").arg(agora))
            + QStringLiteral(", a.codigo_empresa) consumo_mes_anterior,"),
        QStringLiteral("         nvl(pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, c.data, "
                       "a.codigo_empresa),0) consumo_medio_trimestral,"),
        QStringLiteral("         nvl(pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, "
                       "c.codigo_almoxarifado, c.codigo_empresa,"),
        QStringLiteral("                                                          c.data, c.ano_solicitacao, "
                       "c.numero_solicitacao),0) qtde_solicitacao_pendente,"),
        QStringLiteral(
            "         nvl(pkg_ordem_compra.quantidade_pendente(m.codigo_material, c.codigo_empresa),0) oc_pendente,"),
        QStringLiteral("         ")
            + d.asNumeric(
                QStringLiteral("round(nvl(pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material,c.data, "
                               "c.codigo_empresa),0), 2)"))
            + QStringLiteral(" preco_ultima_compra,"),
        QStringLiteral("         ")
            + d.asNumeric(
                QStringLiteral("round(velta_mat.custo_medio(m.codigo_material, %1, c.codigo_empresa), 2)").arg(agora))
            + QStringLiteral(" custo_medio,"),
        QStringLiteral("         m.xyz classificacao"),
        QStringLiteral("    FROM c_dados c"),
        QStringLiteral("    JOIN velta_mat.material m ON m.codigo_material = c.codigo_material"),
        QStringLiteral("    JOIN velta_mat.almoxarifado a ON m.codigo_almoxarifado = a.codigo_almoxarifado"),
        QStringLiteral("    LEFT JOIN velta_mat.estoque e ON m.codigo_material = e.codigo_material"),
        // The active-record condition makes the stock record required: a
        // request without one in its warehouse is left out of the report.
        QStringLiteral("   WHERE nvl(e.codigo_almoxarifado,m.codigo_almoxarifado) = c.codigo_almoxarifado"),
        QStringLiteral("     AND e.ativo = 1"),
        QStringLiteral(")"),
        QStringLiteral("select e.* from c_estoque e order by e.codigo_material"),
    };
}

QStringList RelatorioSql::gravaRelatorio()
{
    // The caller binds RELATORIO_APROVACAO with the report's content and ID_SOLICITACAO_LOTE with
    // the batch key.
    return {QStringLiteral("UPDATE VELTA_MAT.SOLICITACAO_LOTE                  "),
            QStringLiteral("   SET RELATORIO_APROVACAO = :RELATORIO_APROVACAO  "),
            QStringLiteral(" WHERE ID_SOLICITACAO_LOTE = :ID_SOLICITACAO_LOTE  ")};
}

QStringList RelatorioSql::limpaRelatorio()
{
    // Setting the column to NULL removes the stored report; only the batch key is bound.
    return {QStringLiteral("UPDATE VELTA_MAT.SOLICITACAO_LOTE                  "),
            QStringLiteral("   SET RELATORIO_APROVACAO = NULL                  "),
            QStringLiteral(" WHERE ID_SOLICITACAO_LOTE = :ID_SOLICITACAO_LOTE  ")};
}

} // namespace batches
