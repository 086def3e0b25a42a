/*
 * Builds SQL texts as lists of lines for the batch list and the batch record. The list query
 * unions loose requests with one row per batch, each row carrying six 0/1 situation columns. The
 * other texts check that a batch exists, count a batch's requests by situation, read a loose
 * request, write the batch row and copy a batch's header onto its requests. The situation rules
 * and colunasSituacao share index order, so the loops pair rule i with column name i. Callers bind
 * :utiliza_baixa, :codigo_empresa, the period dates and the filter flags.
 */
#include "ListaLoteSql.h"

namespace batches {

namespace {

// A request counts in the batch situations only while it is live: always
// when write-offs are not in use, otherwise until it is written off.
QString ativa(const QString &alias)
{
    // With :utiliza_baixa bound to 1, a request with a data_baixa is not live. With 0, every
    // request is live. Any other value makes every request not live.
    return QStringLiteral("((:utiliza_baixa = 1 AND %1.data_baixa IS NULL) OR (:utiliza_baixa = 0))").arg(alias);
}

// Batch situation rules on one request (alias), each giving 1 or 0.
QStringList situacoesLote(const QString &a)
{
    // The rules come in the order of colunasSituacao. The last rule ignores liveness, since it
    // counts exactly the written-off requests.
    const QString at = ativa(a);
    return {
        QStringLiteral("case when %1.aprovado = 'P' and %2 then 1 else 0 end").arg(a, at),
        QStringLiteral("case when %1.aprovado = 'S' and nvl(%1.numero_processo,0) = 0 and %2 then 1 else 0 end")
            .arg(a, at),
        QStringLiteral("case when %1.aprovado = 'N' and %2 then 1 else 0 end").arg(a, at),
        QStringLiteral("case when nvl(%1.numero_processo,0) <> 0 and %1.ordem_compra = 0 and %1.aprovado <> 'N' and %2 "
                       "then 1 else 0 end")
            .arg(a, at),
        QStringLiteral("case when %1.ordem_compra > 0 and %2 then 1 else 0 end").arg(a, at),
        QStringLiteral("case when :utiliza_baixa = 1 and %1.data_baixa is not null then 1 else 0 end").arg(a),
    };
}

// This order must match situacoesLote and the loose-request list built in mainTable, because each
// rule is named by the column at its own index.
const QStringList &colunasSituacao()
{
    static const QStringList c{
        QStringLiteral("aguardando_aprovacao"), QStringLiteral("aprovadas"), QStringLiteral("reprovadas"),
        QStringLiteral("em_compras"),           QStringLiteral("compradas"), QStringLiteral("baixadas")};
    return c;
}

// Loose-request rules as the list row shows them.
constexpr QLatin1StringView avulsaAguardando{"s.aprovado = 'P' and s.data_aprovacao is null"};
// Unlike the batch rule, a loose request counts as approved only once it also has an approval
// date.
constexpr QLatin1StringView avulsaAprovada{
    "s.aprovado = 'S' and nvl(s.numero_processo,0) = 0 and s.data_aprovacao is not null"};
// This tests data_baixa directly, whatever :utiliza_baixa is bound to.
constexpr QLatin1StringView avulsaNaoAprovada{"s.aprovado = 'N' and s.data_baixa is null"};
constexpr QLatin1StringView avulsaEmCompra{"nvl(s.numero_processo,0) <> 0 and s.ordem_compra = 0"};
constexpr QLatin1StringView avulsaComprada{"s.ordem_compra > 0"};
constexpr QLatin1StringView avulsaBaixada{":utiliza_baixa = 1 and s.data_baixa is not null"};

// %1 is the qualified tipo column, and any tipo other than 1 or 2 gives null. The trailing comma
// is there because more select columns follow.
constexpr QStringView descTipo = u"case %1 when 1 then 'Estoque' when 2 then 'Aplicação Direta' end desc_tipo,";
// Adds 0.99999 of a day (about 23:59:59) to the final date, so rows of the final day are kept
// whatever their time.
constexpr QLatin1StringView periodo{
    "BETWEEN CAST(:data_inicial AS timestamp) and CAST(:data_final AS timestamp) + 0.99999"};
// The company filter: the rows of the one company chosen in the list. No
// code stands for every company: a user who may see no company binds 0,
// which no company has, and is shown nothing.
constexpr QLatin1StringView empresa{"%1.codigo_empresa = CAST(:codigo_empresa AS numeric)"};

// "where" lines keeping the rows of the company and period: alias.data
// is the row's date column.
QStringList daEmpresaNoPeriodo(const QString &alias, const QString &data)
{
    // Gives two lines; the first opens the where clause, so callers append "and ..." lines after
    // it. With alias "l" and data "data_solicitacao" it yields "where l.codigo_empresa =
    // CAST(...)" and "and l.data_solicitacao BETWEEN ...". The trailing space in the second line
    // separates the column from the period text.
    return {QStringLiteral("where ") + empresa.arg(alias), QStringLiteral("and %1.%2 ").arg(alias, data) + periodo};
}

} // namespace

// Both branches of the UNION ALL must list the same columns in the same order. Loose rows fill the
// batch-only columns with null, and each batch row takes its approval, order, process and
// write-off from one representative request.
QStringList ListaLoteSql::mainTable()
{
    QStringList l;
    // Loose requests.
    l << QStringLiteral(
        "select /*prg# 2073*/ null id_solicitacao_lote, s.codigo_empresa, s.id_solicitacao_compra chave_solicitacao,")
      << QStringLiteral("s.ano_solicitacao, s.numero_solicitacao, s.data data_solicitacao, null descricao, s.origem,")
      << QStringLiteral("case when s.origem = 'P' then 'Padrão' else 'Console' end desc_origem, s.tipo,")
      << descTipo.arg(QStringLiteral("s.tipo")) << QStringLiteral("s.codigo_material||'-'||s.material materiais,")
      << QStringLiteral(
             "null data_fechamento, null usuario_fechamento, s.data_aprovacao, s.autorizante usuario_aprovacao,")
      << QStringLiteral("null data_criacao, null usuario_criacao, s.ordem_compra, nvl(s.aprovado,'I') aprovado,")
      << QStringLiteral("s.data_baixa, s.numero_processo, e.razao_social, s.codigo_almoxarifado,")
      << QStringLiteral("a.nome descricao_almoxarifado, s.codigo_funcionario, f.nome nome_funcionario,")
      << QStringLiteral("s.sequencial_ordem_servico, s.uso_interno, 1 quantidade_solicitacao,");
    // Each rule becomes "case when ... then 1 else 0 end name,", with the comma because
    // descricao_empresa and more columns follow.
    const QStringList avulsas{avulsaAguardando, avulsaAprovada, avulsaNaoAprovada,
                              avulsaEmCompra,   avulsaComprada, avulsaBaixada};
    for (int i = 0; i < avulsas.size(); ++i)
        l << QStringLiteral("case when %1 then 1 else 0 end %2,").arg(avulsas[i], colunasSituacao()[i]);
    l << QStringLiteral("s.codigo_empresa||' - '||e.razao_social descricao_empresa, s.prioridade,")
      << QStringLiteral("s.id_solicitacao_compra, null situacao_fechamento")
      << QStringLiteral("from velta_mat.v_solicitacao_compra_usuario s")
      << QStringLiteral("left join velta_fis.empresa e on e.codigo_empresa = s.codigo_empresa")
      << QStringLiteral("left join velta_mat.almoxarifado a on a.codigo_almoxarifado = s.codigo_almoxarifado")
      << QStringLiteral("left join velta_rh.funcionario f on f.codigo_funcionario = s.codigo_funcionario")
      << daEmpresaNoPeriodo(QStringLiteral("s"), QStringLiteral("data"))
      << QStringLiteral("and s.id_solicitacao_lote is null") << QStringLiteral("and s.origem in ('C','P')")
      << QStringLiteral("and ((:aguardando = 'S' and %1)").arg(avulsaAguardando)
      << QStringLiteral("or (:aprovada = 'S' and %1)").arg(avulsaAprovada)
      << QStringLiteral("or (:nao_aprovada = 'S' and %1)").arg(avulsaNaoAprovada)
      << QStringLiteral("or (:em_compra = 'S' and %1)").arg(avulsaEmCompra)
      << QStringLiteral("or (:comprada = 'S' and %1))").arg(avulsaComprada)
      << QStringLiteral("UNION ALL")
      // Batches.
      << QStringLiteral("select sl.id_solicitacao_lote, sl.codigo_empresa, sl.id_solicitacao_lote chave_solicitacao,")
      << QStringLiteral(
             "extract(year from sl.data_solicitacao) ano_solicitacao, sl.id_solicitacao_lote numero_solicitacao,")
      << QStringLiteral("sl.data_solicitacao, sl.descricao, sl.origem, 'Lote' desc_origem, sl.tipo,")
      << descTipo.arg(QStringLiteral("sl.tipo")) << QStringLiteral("mt.materiais,")
      << QStringLiteral(
             "sl.data_fechamento, sl.usuario_fechamento, sc.data_aprovacao, sc.autorizante usuario_aprovacao,")
      << QStringLiteral("sl.data_criacao, sl.usuario_criacao, sc.ordem_compra, nvl(sc.aprovado,'I') aprovado,")
      << QStringLiteral("sc.data_baixa, sc.numero_processo, e.razao_social, sl.codigo_almoxarifado,")
      << QStringLiteral("a.nome descricao_almoxarifado, sl.codigo_funcionario, f.nome nome_funcionario,")
      << QStringLiteral(
             "sl.sequencial_ordem_servico, sl.uso_interno, nvl(sc.quantidade_solicitacao,0) quantidade_solicitacao,");
    // A batch with no requests has no sc row through the left join, so nvl shows 0 in each
    // situation column instead of null.
    for (const QString &c : colunasSituacao())
        l << QStringLiteral("nvl(sc.%1,0) %1,").arg(c);
    // The list shows a batch as 'FECHADA' only when both closing columns are set; a user with a
    // null date shows 'ABERTA'. The company is an inner join, so a batch whose company row is
    // missing is left out.
    l << QStringLiteral("sl.codigo_empresa||' - '||e.razao_social descricao_empresa, sl.prioridade,")
      << QStringLiteral("null id_solicitacao_compra,")
      << QStringLiteral("case when sl.usuario_fechamento is not null and sl.data_fechamento is not null then 'FECHADA' "
                        "else 'ABERTA' end situacao_fechamento")
      << QStringLiteral("from velta_mat.solicitacao_lote sl")
      << QStringLiteral("join velta_fis.empresa e on sl.codigo_empresa = e.codigo_empresa")
      << QStringLiteral("left join velta_mat.almoxarifado a on a.codigo_almoxarifado = sl.codigo_almoxarifado and "
                        "a.codigo_empresa = sl.codigo_empresa")
      << QStringLiteral("left join velta_rh.funcionario f on f.codigo_funcionario = sl.codigo_funcionario")
      // The materials of each batch of the company and period, gathered in
      // one pass over their requests, in the order they were made, rather
      // than by a subquery run once per batch.
      << QStringLiteral("left join (select s.id_solicitacao_lote,")
      << QStringLiteral("replace(cast(wm_concat(m.codigo_material||'-'||m.nome||';'||chr(13) order by "
                        "s.id_solicitacao_compra) AS varchar(2000)),',','') materiais")
      << QStringLiteral("from velta_mat.solicitacao_lote l")
      << QStringLiteral("join velta_mat.solicitacao_compra s on s.id_solicitacao_lote = l.id_solicitacao_lote")
      << QStringLiteral("join velta_mat.material m on m.codigo_material = s.codigo_material")
      << daEmpresaNoPeriodo(QStringLiteral("l"), QStringLiteral("data_solicitacao"))
      << QStringLiteral("group by s.id_solicitacao_lote) mt on mt.id_solicitacao_lote = sl.id_solicitacao_lote")
      << QStringLiteral("left join (select * from (")
      << QStringLiteral("select s.id_solicitacao_lote, s.aprovado, s.ordem_compra, s.data_baixa, s.numero_processo,")
      << QStringLiteral("s.data_aprovacao, s.autorizante,")
      // The representative request is the batch's first one (lowest key),
      // whatever order the server reads the requests in.
      << QStringLiteral("row_number() over(partition by s.id_solicitacao_lote order by s.id_solicitacao_lote, "
                        "s.id_solicitacao_compra) linha,")
      << QStringLiteral("count(1) over(partition by s.id_solicitacao_lote) quantidade_solicitacao,");
    // Window sums are computed before the outer "linha = 1" filter, so the one kept row per batch
    // carries totals over all its requests. For example, a batch with three requests, two of them
    // pending and live, gets aguardando_aprovacao 2. The last sum gets no comma because "from"
    // follows.
    const QStringList lote = situacoesLote(QStringLiteral("s"));
    for (int i = 0; i < lote.size(); ++i)
        l << QStringLiteral("sum(%1) over(partition by s.id_solicitacao_lote) %2%3")
                 .arg(lote[i], colunasSituacao()[i], i + 1 < lote.size() ? QStringLiteral(",") : QString());
    // Only the requests of the batches of the company and period are
    // counted, read batch by batch (a join on the batch key, which is
    // unique, keeps the same rows as "id_solicitacao_lote in (...)"). Every
    // request names an existing material (a required column with a foreign
    // key), so the material table is not read to count them.
    l << QStringLiteral("from velta_mat.solicitacao_lote l")
      << QStringLiteral(
             "join velta_mat.v_solicitacao_compra_usuario s on s.id_solicitacao_lote = l.id_solicitacao_lote")
      << daEmpresaNoPeriodo(QStringLiteral("l"), QStringLiteral("data_solicitacao"))
      << QStringLiteral(") numeradas where linha = 1) sc on sc.id_solicitacao_lote = sl.id_solicitacao_lote")
      << daEmpresaNoPeriodo(QStringLiteral("sl"), QStringLiteral("data_solicitacao"));
    // The batch filter tests only the representative request's situation, not the sums. The
    // incompleta flag matches a batch whose first request has a null aprovado, and also a batch
    // with no requests, where sc.aprovado is null.
    const QString at = ativa(QStringLiteral("sc"));
    l << QStringLiteral("and ((:aguardando = 'S' and sc.aprovado = 'P' and %1)").arg(at)
      << QStringLiteral("or (:aprovada = 'S' and sc.aprovado = 'S' and nvl(sc.numero_processo,0) = 0 and %1)").arg(at)
      << QStringLiteral("or (:nao_aprovada = 'S' and sc.aprovado = 'N' and %1)").arg(at)
      << QStringLiteral("or (:em_compra = 'S' and nvl(sc.numero_processo,0) <> 0 and sc.ordem_compra = 0 and "
                        "sc.aprovado <> 'N' and %1)")
             .arg(at)
      << QStringLiteral("or (:comprada = 'S' and sc.ordem_compra > 0 and %1)").arg(at)
      << QStringLiteral("or (:incompleta = 'S' and nvl(sc.aprovado, 'I') = 'I'))")
      << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY 5 desc");
    // The list is sorted by the fifth select column, numero_solicitacao, descending, so reordering
    // the select lists changes the sort.
    return l;
}

// Lists only the companies for which the permission function returns 1. Each label starts with the
// code formatted to two digits in parentheses, and ordering by that label sorts by code first.
QStringList ListaLoteSql::empresas()
{
    return {QStringLiteral("select /*PRG# 2076*/ * from(select codigo_empresa, '('||to_char(codigo_empresa,'09')||') "
                           "'||razao_social razao_social"),
            QStringLiteral("from velta_fis.empresa where velta.permissao_empresa(empresa.codigo_empresa) = 1)empresas"),
            QStringLiteral("order by razao_social")};
}

// Returns one row when the batch id exists and none otherwise.
QStringList ListaLoteSql::loteExiste()
{
    return {QStringLiteral("select /*prg# 2073*/ 1 from velta_mat.solicitacao_lote"),
            QStringLiteral("where id_solicitacao_lote = :id_solicitacao_lote")};
}

// An aggregate without group by always returns one row. For a batch with no requests, COUNT gives
// 0 and the outer nvl turns each null sum into 0.
QStringList ListaLoteSql::solicitacaoRelacionada()
{
    // COUNT over the request key counts each request of the batch once.
    QStringList l{QStringLiteral("SELECT COUNT(tmp.id_solicitacao_compra) quantidade_solicitacao")};
    for (const QString &c : colunasSituacao())
        l << QStringLiteral(", nvl(sum(nvl(tmp.%1,0)),0) %1").arg(c);
    l << QStringLiteral("FROM (SELECT sc.id_solicitacao_compra");
    const QStringList lote = situacoesLote(QStringLiteral("sc"));
    for (int i = 0; i < lote.size(); ++i)
        l << QStringLiteral(", %1 %2").arg(lote[i], colunasSituacao()[i]);
    l << QStringLiteral(
        "FROM velta_mat.v_solicitacao_compra_usuario sc WHERE sc.id_solicitacao_lote = :id_solicitacao_lote) tmp");
    return l;
}

// Reads one request by its key together with the names of its company, cost object, commitment,
// employee and warehouse. The left joins keep the request when any of those rows is missing.
QStringList ListaLoteSql::solicitacaoCompraPadrao()
{
    return {
        QStringLiteral(
            "SELECT s.*, emp.razao_social, oc.descricao desc_objeto_custo_orcamento, e.descricao descricao_empenho,"),
        QStringLiteral("func.nome nome_funcionario, alm.nome nome_almoxarifado"),
        QStringLiteral("FROM velta_mat.v_solicitacao_compra_aberto s"),
        QStringLiteral("LEFT JOIN velta_fis.empresa emp ON emp.codigo_empresa = s.codigo_empresa"),
        QStringLiteral(
            "LEFT JOIN velta_ger.objeto_custo oc ON oc.codigo_objeto_custo = s.codigo_objeto_custo_orcamento"),
        QStringLiteral("LEFT JOIN velta_ger.empenho e ON e.codigo_empenho = s.codigo_empenho"),
        QStringLiteral("LEFT JOIN velta_rh.funcionario func ON func.codigo_funcionario = s.codigo_funcionario"),
        QStringLiteral("LEFT JOIN velta_mat.almoxarifado alm ON alm.codigo_almoxarifado = s.codigo_almoxarifado"),
        QStringLiteral("WHERE s.id_solicitacao_compra = :id_solicitacao_compra")};
}

// TRUNC stores only the date part of the request date. The closing columns are not in this list.
QStringList ListaLoteSql::loteInsert()
{
    return {
        QStringLiteral("insert into velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, "
                       "descricao,"),
        QStringLiteral("data_criacao, usuario_criacao, origem, tipo, codigo_almoxarifado, codigo_funcionario,"),
        QStringLiteral("sequencial_ordem_servico, prioridade, uso_interno)"),
        QStringLiteral("values (:ID_SOLICITACAO_LOTE, :CODIGO_EMPRESA, TRUNC(:DATA_SOLICITACAO), :DESCRICAO,"),
        QStringLiteral(":DATA_CRIACAO, :USUARIO_CRIACAO, :ORIGEM, :TIPO, :CODIGO_ALMOXARIFADO, :CODIGO_FUNCIONARIO,"),
        QStringLiteral(":SEQUENCIAL_ORDEM_SERVICO, :PRIORIDADE, :USO_INTERNO)")};
}

// Rewrites every listed column, including both closing columns, on the row found by the old key. A
// modify issued while the closing values are null therefore clears them.
QStringList ListaLoteSql::loteModify()
{
    return {
        QStringLiteral("update velta_mat.solicitacao_lote set codigo_empresa = :CODIGO_EMPRESA,"),
        QStringLiteral(
            "data_solicitacao = TRUNC(:DATA_SOLICITACAO), descricao = :DESCRICAO, data_criacao = :DATA_CRIACAO,"),
        QStringLiteral("usuario_criacao = :USUARIO_CRIACAO, origem = :ORIGEM, tipo = :TIPO,"),
        QStringLiteral("codigo_almoxarifado = :CODIGO_ALMOXARIFADO, codigo_funcionario = :CODIGO_FUNCIONARIO,"),
        QStringLiteral("sequencial_ordem_servico = :SEQUENCIAL_ORDEM_SERVICO, prioridade = :PRIORIDADE,"),
        QStringLiteral(
            "uso_interno = :USO_INTERNO, data_fechamento = :DATA_FECHAMENTO, usuario_fechamento = :USUARIO_FECHAMENTO"),
        QStringLiteral("where id_solicitacao_lote = :OLD_ID_SOLICITACAO_LOTE")};
}

// Deletes by the old key, as loaded before any edit.
QStringList ListaLoteSql::loteDelete()
{
    return {
        QStringLiteral("delete from velta_mat.solicitacao_lote where id_solicitacao_lote = :OLD_ID_SOLICITACAO_LOTE")};
}

// Copies the batch header onto its requests, except those approved, in a purchase process, on an
// order or written off. A null aprovado counts as 'P', and a rejected 'N' request is updated. Of
// the columns in colunasCopiadas, only origem is not copied.
QStringList ListaLoteSql::copiaCabecalho()
{
    return {QStringLiteral("update velta_mat.solicitacao_compra set codigo_funcionario = :codigo_funcionario,"),
            QStringLiteral("codigo_almoxarifado = :codigo_almoxarifado, prioridade = :prioridade,"),
            QStringLiteral(
                "sequencial_ordem_servico = :sequencial_ordem_servico, tipo = :tipo, uso_interno = :uso_interno"),
            QStringLiteral("where id_solicitacao_lote = :id_solicitacao_lote"),
            QStringLiteral("and not (nvl(aprovado, 'P') = 'S' or nvl(numero_processo, 0) <> 0"),
            QStringLiteral("         or nvl(ordem_compra, 0) > 0 or data_baixa is not null)")};
}

} // namespace batches
