#include "CenariosLeitura.h"

#include "SqlBench.h"
#include "batches/ListaLoteSql.h"
#include "batches/SolicitacoesLoteSql.h"
#include "dialogs/PesquisaSql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "requests/SolicitacaoSql.h"

namespace bench {

namespace {

// Opens a query and leaves every row buffered; the caller closes it.
void abre(db::Query &q)
{
    q.close();
    q.open();
}

// The median of the bare scan, in the same unit as the figure.
double mediaBase(const Ambiente &a, const std::function<void()> &varredura)
{
    return mede(a.repeticoes, {}, varredura).mediana;
}

} // namespace

Figura medeListaLotes(const Ambiente &a, const QString &nome, int dias, std::optional<double> meta,
                      std::optional<double> multiploBase)
{
    const QDate inicio = a.hoje.addDays(-dias);
    const int utilizaBaixa = utilizaBaixaSolicitCompra(*a.base);

    // As the list screen binds its parameters when it re-reads the list.
    db::Query lista;
    lista.setDatabase(a.base);
    lista.setSql(batches::ListaLoteSql::mainTable());
    lista.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(a.empresa);
    lista.paramByName(QStringLiteral("UTILIZA_BAIXA")).setAsInteger(utilizaBaixa);
    lista.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(inicio);
    lista.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(a.hoje);
    for (const char *f : {"aguardando", "aprovada", "nao_aprovada", "em_compra", "comprada", "incompleta"})
        lista.paramByName(QString::fromLatin1(f)).setAsString(QStringLiteral("S"));

    Figura fig;
    fig.nome = nome;
    fig.escala = a.escala;
    fig.unidade = QStringLiteral("ms");
    fig.meta = meta;
    fig.multiploBase = multiploBase;
    fig.valor = mede(
        a.repeticoes, [&] { lista.close(); }, [&] { lista.open(); });
    fig.linhas = lista.recordCount();
    lista.close();

    VarreduraLista varredura(*a.base, a.empresa, inicio, a.hoje);
    fig.base = mediaBase(a, [&] { varredura.executa(); });
    return fig;
}

Figura medeDetalheLote(const Ambiente &a)
{
    // As the batch detail reads its requests when it is shown.
    db::Query solicitacoes;
    solicitacoes.setDatabase(a.base);
    solicitacoes.setSql(batches::sqlSolicitacoesDoLote());
    solicitacoes.paramByName(QStringLiteral("id_solicitacao_lote")).setAsFloat(a.loteDetalhe);

    Figura fig;
    fig.nome = QStringLiteral("detalhe_lote_500");
    fig.escala = a.escala;
    fig.unidade = QStringLiteral("ms");
    fig.valor = mede(
        a.repeticoes, [&] { solicitacoes.close(); }, [&] { solicitacoes.open(); });
    fig.linhas = solicitacoes.recordCount();
    solicitacoes.close();

    db::Query varredura;
    varredura.setDatabase(a.base);
    varredura.setSql({QStringLiteral("select * from velta_mat.solicitacao_compra where id_solicitacao_lote = :id")});
    varredura.paramByName(QStringLiteral("id")).setAsFloat(a.loteDetalhe);
    fig.base = mediaBase(a, [&] { abre(varredura); });
    return fig;
}

Figura medePesquisaMaterial(const Ambiente &a, const QString &nome, const QString &operador, const QString &palavra,
                            double meta)
{
    // As the generation-5 lookup searches: the material lookup of a stock
    // request without write-offs (every material the user may request)
    // wrapped, and the WHERE line for its "Descrição" column in upper case.
    const QString coluna = QStringLiteral("Descrição");
    QStringList linhas = pesquisa::envolve(requests::sql::pesquisaMaterialLookup(false, true, std::nullopt));
    pesquisa::aplicaWhere(
        linhas,
        pesquisa::linhaWhere(coluna, db::FieldType::String, pesquisa::ModoCaixa::Maiusculas, operador, palavra));
    db::Query busca;
    busca.setDatabase(a.base);
    busca.setSql(linhas);

    Figura fig;
    fig.nome = nome;
    fig.escala = a.escala;
    fig.unidade = QStringLiteral("ms");
    fig.meta = meta;
    fig.valor = mede(
        a.repeticoes, [&] { busca.close(); }, [&] { busca.open(); });
    fig.linhas = busca.recordCount();
    busca.close();

    // The same comparison straight on the materials.
    const QString predicado = pesquisa::Predicado(operador, palavra.toUpper());
    db::Query varredura;
    varredura.setDatabase(a.base);
    varredura.setSql(
        {QStringLiteral("select codigo_material, nome from velta_mat.material where upper(nome) ") + predicado});
    fig.base = mediaBase(a, [&] { abre(varredura); });
    return fig;
}

} // namespace bench
