/*
 * Builds the SQL for the requests inside a batch: the query that reads them, the insert, modify
 * and delete of one request, and the lookup queries of the batch detail's code fields.
 * configuraUpdSolicitacaoCompra derives all three writes from one shared column list, so insert
 * and modify name the same columns in the same order. Each column is bound to a parameter of the
 * same name, with one mapped exception, and modify and delete find the row by the key as it was
 * read. The lookup builders paste the company code into the text as a number.
 */
#include "SolicitacoesLoteSql.h"

#include "platform/db/UpdateSql.h"

namespace batches {

namespace {

// The columns both insert and modify write, in the order of the statements.
const QStringList &colunasComuns()
{
    // Built once. The order is the order of the insert's column and value lists, which must stay
    // parallel.
    static const QStringList colunas{QStringLiteral("ANO_SOLICITACAO"),
                                     QStringLiteral("NUMERO_SOLICITACAO"),
                                     QStringLiteral("CODIGO_OBJETO_CUSTO"),
                                     QStringLiteral("CODIGO_MATERIAL"),
                                     QStringLiteral("ANO_PROCESSO"),
                                     QStringLiteral("NUMERO_PROCESSO"),
                                     QStringLiteral("DATA"),
                                     QStringLiteral("QUANTIDADE"),
                                     QStringLiteral("PREVISAO_ENTREGA"),
                                     QStringLiteral("APROVADO"),
                                     QStringLiteral("AUTORIZANTE"),
                                     QStringLiteral("MARCA"),
                                     QStringLiteral("CODIGO_USUARIO"),
                                     QStringLiteral("TIPO"),
                                     QStringLiteral("FORMA"),
                                     QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"),
                                     QStringLiteral("CODIGO_EMPENHO"),
                                     QStringLiteral("OBSERVACAO"),
                                     QStringLiteral("CODIGO_FUNCIONARIO"),
                                     QStringLiteral("USO_INTERNO"),
                                     QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                                     QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("PRIORIDADE"),
                                     QStringLiteral("CODIGO_ALMOXARIFADO"),
                                     QStringLiteral("SEQUENCIAL_ORDEM_SERVICO")};
    // 25 columns; insert adds two or three more after them.
    return colunas;
}

// CODIGO_OBJETO_CUSTO is always written with the cost object the request
// is charged to.
QString parametroDe(const QString &coluna)
{
    // For example, QUANTIDADE gives :QUANTIDADE, but CODIGO_OBJETO_CUSTO gives
    // :CODIGO_OBJETO_CUSTO_ORCAMENTO, so both columns receive the same value.
    return QLatin1Char(':')
        + (coluna == QLatin1String("CODIGO_OBJETO_CUSTO") ? QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO") : coluna);
}

// The OLD_ parameters carry the key as it was read, so a request whose year or number was edited
// is still found under its stored key.
constexpr QLatin1StringView kChaveAntiga{"where ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO"
                                         " and NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO"};

} // namespace

// One row per request of the batch. LEFT JOINs keep a request even when its company, cost object,
// commitment, employee or warehouse has no match, leaving those names null.
QStringList sqlSolicitacoesDoLote()
{
    return {
        QStringLiteral("SELECT s.*, emp.razao_social, oc.descricao desc_objeto_custo_orcamento,"),
        QStringLiteral("       e.descricao descricao_empenho, func.nome nome_funcionario, alm.nome nome_almoxarifado"),
        QStringLiteral("  FROM velta_mat.v_solicitacao_compra_usuario s"),
        QStringLiteral("  LEFT JOIN velta_fis.empresa emp ON s.codigo_empresa = emp.codigo_empresa"),
        QStringLiteral(
            "  LEFT JOIN velta_ger.objeto_custo oc ON s.codigo_objeto_custo_orcamento = oc.codigo_objeto_custo"),
        QStringLiteral("  LEFT JOIN velta_ger.empenho e ON s.codigo_empenho = e.codigo_empenho"),
        QStringLiteral("  LEFT JOIN velta_rh.funcionario func ON s.codigo_funcionario = func.codigo_funcionario"),
        QStringLiteral("  LEFT JOIN velta_mat.almoxarifado alm ON s.codigo_almoxarifado = alm.codigo_almoxarifado"),
        QStringLiteral(" WHERE s.id_solicitacao_lote = :id_solicitacao_lote")};
}

void configuraUpdSolicitacaoCompra(db::UpdateSql &upd, bool comOrigem)
{
    // A copy of the shared list, so the extra insert-only columns never reach the static list used
    // by modify.
    QStringList insere = colunasComuns();
    insere << QStringLiteral("DATA_APROVACAO") << QStringLiteral("ID_SOLICITACAO_LOTE");
    if (comOrigem)
        insere << QStringLiteral("ORIGEM");
    // Built from the same list in the same loop order, so the i-th value parameter always matches
    // the i-th column.
    QStringList valores;
    for (const QString &c : insere)
        valores << parametroDe(c);
    // With comOrigem the insert names 25 + 3 = 28 columns, and 27 without it.
    upd.insertSql = {QStringLiteral("insert into /*PRG# 2076*/ VELTA_MAT.SOLICITACAO_COMPRA"),
                     QLatin1Char('(') + insere.join(QStringLiteral(", ")) + QLatin1Char(')'), QStringLiteral("values"),
                     QLatin1Char('(') + valores.join(QStringLiteral(", ")) + QLatin1Char(')')};

    // Modify sets only the shared columns. DATA_APROVACAO, the batch id and ORIGEM are written at
    // insert and never changed afterwards by this statement.
    QStringList atribuicoes;
    for (const QString &c : colunasComuns())
        atribuicoes << c + QStringLiteral(" = ") + parametroDe(c);
    upd.modifySql = {QStringLiteral("update /*PRG# 2076*/ VELTA_MAT.SOLICITACAO_COMPRA"),
                     QStringLiteral("set ") + atribuicoes.join(QStringLiteral(", ")), kChaveAntiga};
    upd.deleteSql = {QStringLiteral("delete from /*PRG# 2076*/ VELTA_MAT.SOLICITACAO_COMPRA"), kChaveAntiga};
}

// QString::number turns the code into plain digits, so nothing but a number is pasted into the
// condition.
QString pesquisaAlmoxarifados(qint64 empresa)
{
    return QStringLiteral("SELECT RV.CODIGO_ALMOXARIFADO AS \"Código\", RV.NOME AS \"Nome\""
                          " FROM VELTA_MAT.ALMOXARIFADO RV WHERE RV.CODIGO_EMPRESA = ")
        + QString::number(empresa);
}

QString pesquisaSolicitantes()
{
    return QStringLiteral("SELECT RV.CODIGO_FUNCIONARIO AS \"Código\", RV.NOME AS \"Nome\""
                          " FROM VELTA_RH.FUNCIONARIO RV");
}

// Only service orders of the company with neither a pre-closing nor a closing date, newest first.
QString pesquisaOrdensServico(qint64 empresa)
{
    return QStringLiteral("SELECT /*PRG #1597*/ os.sequencial_ordem_servico AS \"Código\","
                          " os.data_abertura AS \"Data Abertura\","
                          " os.descricao_ordem_servico AS \"Descrição\""
                          " FROM velta_man.ordem_servico os"
                          " WHERE os.data_pre_encerramento IS NULL AND  os.data_encerramento IS NULL"
                          " AND os.codigo_empresa = ")
        + QString::number(empresa) + QStringLiteral(" ORDER BY os.data_abertura desc");
}

// A bare condition fragment with no WHERE, for the code lookups to add to their own query.
QString condicaoEmpresa(qint64 empresa) { return QStringLiteral("CODIGO_EMPRESA = ") + QString::number(empresa); }

} // namespace batches
