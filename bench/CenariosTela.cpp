#include "CenariosTela.h"

#include "batches/U_SolicitacaoCompraLote.h"
#include "batches/U_SolicitacaoCompraLoteDetalhe.h"
#include "host/UserScript.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/MessageBox.h"
#include "requests/U_Detalhe_Solicitacao_Compra_Usuario.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <exception>
#include <stdexcept>

namespace bench {

namespace {

// Runs `passo` inside the next modal window once it shows, then closes the
// window. Nothing thrown by the step crosses the window's event loop: it is
// kept and thrown again by rethrow() once the window is gone.
class NaJanelaModal {
public:
    explicit NaJanelaModal(std::function<void(QWidget *)> passo) : m_passo(std::move(passo))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            m_timer.stop();
            m_rodou = true;
            try {
                m_passo(w);
            } catch (...) {
                m_erro = std::current_exception();
            }
            w->close();
        });
        m_timer.start();
    }
    void confere()
    {
        if (m_erro)
            std::rethrow_exception(m_erro);
        if (!m_rodou)
            throw std::runtime_error("the batch detail screen did not open");
    }

private:
    std::function<void(QWidget *)> m_passo;
    QTimer m_timer;
    bool m_rodou = false;
    std::exception_ptr m_erro;
};

// The batch list on the batch's day with every situation wanted, its row
// selected.
void abreListaNoLote(TF_SolicitacaoCompraLote &lista, const Ambiente &a, double lote)
{
    lista.show();
    QApplication::processEvents();
    const QString hoje = a.hoje.toString(QStringLiteral("dd/MM/yyyy"));
    lista.edtDataInicial->setText(hoje);
    lista.edtDataFinal->setText(hoje);
    for (QCheckBox *c : {lista.chkAguardaAprovacao, lista.chkAprovadas, lista.chkNaoAprovadas, lista.chkEmCompras,
                         lista.chkCompradas, lista.chkIncompletas})
        c->setChecked(true);
    lista.B_LocalizaClick();
    if (!lista.MainTable.locate(QStringLiteral("chave_solicitacao;origem"), {lote, QStringLiteral("L")}))
        throw std::runtime_error("a bench batch is not in the batch list");
}

double escalar(db::Database &base, const QString &sql)
{
    db::Query q;
    q.setDatabase(&base);
    q.setSql({sql});
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asFloat();
}

// Statements and round trips on the bench connection since the last mark.
class Contagem {
public:
    explicit Contagem(db::Connection &c) : m_c(c) { marca(); }
    void marca()
    {
        m_comandos = m_c.statementCount();
        m_idas = m_c.roundTripCount();
    }
    // The action's two figures, named after it; the mark moves on.
    void registra(Figuras &figuras, const Ambiente &a, const QString &acao, std::optional<double> meta)
    {
        auto figura = [&](const QString &sufixo, const QString &unidade, double valor) {
            Figura f;
            f.nome = acao + sufixo;
            f.escala = a.escala;
            f.valor = {valor, valor, valor};
            f.unidade = unidade;
            return f;
        };
        Figura idas
            = figura(QStringLiteral("_idas"), QStringLiteral("round trips"), double(m_c.roundTripCount() - m_idas));
        idas.meta = meta;
        figuras << idas
                << figura(QStringLiteral("_comandos"), QStringLiteral("statements"),
                          double(m_c.statementCount() - m_comandos));
        marca();
    }

private:
    db::Connection &m_c;
    quint64 m_comandos = 0, m_idas = 0;
};

} // namespace

Figuras medeViagens(const Ambiente &a)
{
    ui::MessageBoxScript respostas;
    requests::registraDetalheSolicitacao();
    db::Connection &conexao = a.base->connection();
    const QString material = QString::number(
        qint64(escalar(*a.base,
                       QStringLiteral("select min(m.codigo_material) from velta_mat.material m join velta_mat.estoque e"
                                      " on e.codigo_material = m.codigo_material and e.codigo_almoxarifado = 1001"
                                      " where m.codigo_material > 100000 and nvl(m.aplicacao_direta, 0) = 0"))));
    Figuras figuras;
    for (int passagem = 0; passagem < 2; ++passagem) {
        figuras.clear();
        Contagem conta(conexao);
        TF_SolicitacaoCompraLote lista;
        lista.show();
        QApplication::processEvents();
        conta.registra(figuras, a, QStringLiteral("abre_lista"), 3.0);
        lista.edtDataInicial->setText(a.hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
        lista.edtDataFinal->setText(a.hoje.toString(QStringLiteral("dd/MM/yyyy")));
        for (QCheckBox *c : {lista.chkAguardaAprovacao, lista.chkAprovadas, lista.chkNaoAprovadas, lista.chkEmCompras,
                             lista.chkCompradas, lista.chkIncompletas})
            c->setChecked(true);
        conta.marca();
        lista.B_LocalizaClick();
        conta.registra(figuras, a, QStringLiteral("localiza_30_dias"), std::nullopt);
        lista.close();

        auto noLote = [&](double lote, const std::function<void(TF_SolicitacaoCompraLoteDetalhe &)> &passo) {
            TF_SolicitacaoCompraLote l;
            abreListaNoLote(l, a, lote);
            NaJanelaModal naTela([&](QWidget *w) {
                auto *d = qobject_cast<TF_SolicitacaoCompraLoteDetalhe *>(w);
                if (!d)
                    throw std::runtime_error("the batch detail screen did not open");
                passo(*d);
            });
            conta.marca();
            l.B_AlteraClick();
            naTela.confere();
            l.close();
        };
        noLote(a.loteDetalhe, [&](TF_SolicitacaoCompraLoteDetalhe &) {
            conta.registra(figuras, a, QStringLiteral("abre_lote_500"), {});
        });
        noLote(a.loteGravacao, [&](TF_SolicitacaoCompraLoteDetalhe &d) {
            NaJanelaModal naSolicitacao([&](QWidget *s) {
                conta.registra(figuras, a, QStringLiteral("abre_solicitacao"), 4.0);
                host::type(s, QStringLiteral("DBEdit2"), material);
                conta.registra(figuras, a, QStringLiteral("sai_material"), std::nullopt);
                host::type(s, QStringLiteral("DBEdit3"), QStringLiteral("%1").arg(2 + passagem));
                conta.marca();
                host::click(s, QStringLiteral("B_Grava"));
                conta.registra(figuras, a, QStringLiteral("grava_solicitacao"), 4.0);
            });
            const qsizetype mensagens = respostas.shown().size();
            d.Q_SolicitacaoCompra.first();
            conta.marca();
            d.btnModificaSolicitacaoClick();
            naSolicitacao.confere();
            if (respostas.shown().size() > mensagens)
                throw std::runtime_error("the request was refused: " + respostas.shown().last().text.toStdString());
        });
        noLote(a.loteFechamento, [&](TF_SolicitacaoCompraLoteDetalhe &d) {
            conta.marca();
            d.btnFecharReabrirClick();
            conta.registra(figuras, a, QStringLiteral("fecha_lote_1000"), std::nullopt);
            if (d.SituacaoLote() != QLatin1String("F"))
                throw std::runtime_error("the batch did not close");
            d.btnFecharReabrirClick();
        });
    }
    return figuras;
}

Figuras medeGravacao(const Ambiente &a)
{
    ui::MessageBoxScript respostas;
    requests::registraDetalheSolicitacao();
    db::Database &base = *a.base;
    const double antes = escalar(
        base, QStringLiteral("select coalesce(max(id_solicitacao_compra), 0) from velta_mat.solicitacao_compra"));
    // A stock material held in the batch's warehouse.
    const QString material = QString::number(
        qint64(escalar(base,
                       QStringLiteral("select min(m.codigo_material) from velta_mat.material m join velta_mat.estoque e"
                                      " on e.codigo_material = m.codigo_material and e.codigo_almoxarifado = 1001"
                                      " where m.codigo_material > 100000 and nvl(m.aplicacao_direta, 0) = 0"))));

    QVector<double> tempos, comandos;
    TF_SolicitacaoCompraLote lista;
    abreListaNoLote(lista, a, a.loteGravacao);
    NaJanelaModal naTela([&](QWidget *w) {
        auto *d = qobject_cast<TF_SolicitacaoCompraLoteDetalhe *>(w);
        if (!d)
            throw std::runtime_error("the batch detail screen did not open");
        for (int i = 0; i < a.repeticoes.aquecimento + std::max(1, a.repeticoes.medidas); ++i) {
            double ms = 0, enviados = 0;
            NaJanelaModal naSolicitacao([&](QWidget *s) {
                host::type(s, QStringLiteral("DBEdit2"), material);
                host::type(s, QStringLiteral("DBEdit3"), QStringLiteral("2"));
                const quint64 inicio = base.connection().statementCount();
                QElapsedTimer t;
                t.start();
                host::click(s, QStringLiteral("B_Grava"));
                ms = double(t.nsecsElapsed()) / 1e6;
                enviados = double(base.connection().statementCount() - inicio);
            });
            const qsizetype mensagens = respostas.shown().size();
            d->btnAdicionarSolicitacaoClick();
            naSolicitacao.confere();
            if (respostas.shown().size() > mensagens)
                throw std::runtime_error("the request was refused: " + respostas.shown().last().text.toStdString());
            if (i >= a.repeticoes.aquecimento) {
                tempos << ms;
                comandos << enviados;
            }
        }
    });
    lista.B_AlteraClick();
    naTela.confere();
    lista.close();

    const double gravadas = escalar(base,
                                    QStringLiteral("select count(*) from velta_mat.solicitacao_compra"
                                                   " where id_solicitacao_compra > %1 and id_solicitacao_lote = %2")
                                        .arg(qint64(antes))
                                        .arg(qint64(a.loteGravacao)));
    {
        db::TempQuery limpa;
        limpa->setDatabase(&base);
        limpa->setSql({QStringLiteral("delete from velta_mat.solicitacao_compra where id_solicitacao_compra > :antes"
                                      " and id_solicitacao_lote = :lote")});
        limpa->paramByName(QStringLiteral("antes")).setAsFloat(antes);
        limpa->paramByName(QStringLiteral("lote")).setAsFloat(a.loteGravacao);
        limpa->execSql();
    }
    if (qint64(gravadas) != a.repeticoes.aquecimento + std::max(1, a.repeticoes.medidas))
        throw std::runtime_error("not every request was saved");

    Figura tempo;
    tempo.nome = QStringLiteral("gravacao_solicitacao");
    tempo.escala = a.escala;
    tempo.valor = resume(tempos);
    tempo.unidade = QStringLiteral("ms");
    tempo.meta = 30.0;
    tempo.nota = QStringLiteral("\"Grava\" of a new request of a batch of 10");
    Figura enviados;
    enviados.nome = QStringLiteral("gravacao_solicitacao_comandos");
    enviados.escala = a.escala;
    enviados.valor = resume(comandos);
    enviados.unidade = QStringLiteral("statements");
    return {tempo, enviados};
}

Figura medeFechamento(const Ambiente &a)
{
    // Every question ("Deseja fechar ...?", "Deseja reabrir ...?") answered
    // with its first button, Yes.
    ui::MessageBoxScript respostas;

    TF_SolicitacaoCompraLote lista;
    abreListaNoLote(lista, a, a.loteFechamento);

    Figura fig;
    fig.nome = QStringLiteral("fechamento_lote_1000");
    fig.escala = a.escala;
    fig.unidade = QStringLiteral("ms");
    fig.meta = 2000.0;
    NaJanelaModal naTela([&](QWidget *w) {
        auto *d = qobject_cast<TF_SolicitacaoCompraLoteDetalhe *>(w);
        if (!d)
            throw std::runtime_error("the batch detail screen did not open");
        auto reabre = [d] {
            if (d->SituacaoLote() == QLatin1String("F"))
                d->btnFecharReabrirClick();
        };
        fig.valor = mede(a.repeticoes, reabre, [d] { d->btnFecharReabrirClick(); });
        if (d->SituacaoLote() != QLatin1String("F"))
            throw std::runtime_error("the batch did not close");
        fig.linhas = d->Q_SolicitacaoCompra.recordCount();
        reabre();
    });
    lista.B_AlteraClick();
    naTela.confere();
    lista.close();

    db::Query varredura;
    varredura.setDatabase(a.base);
    varredura.setSql({QStringLiteral("select * from velta_mat.solicitacao_compra where id_solicitacao_lote = :id")});
    varredura.paramByName(QStringLiteral("id")).setAsFloat(a.loteFechamento);
    fig.base = mede(
                   a.repeticoes, [&] { varredura.close(); }, [&] { varredura.open(); })
                   .mediana;
    return fig;
}

} // namespace bench
