/*
 * Drives the batch list, the batch detail and the request detail screens the way a user would,
 * timing their actions and counting the statements and round trips they send on the bench
 * connection. Each scenario reaches a batch's detail screen through noDetalheDoLote, which selects
 * the batch in the list and opens it. A click that opens a modal window blocks until that window
 * closes, so the work inside the window is handed to a NaJanelaModal that is built before the
 * click and checked with confere after it. A message-box script is set up at the start of each
 * scenario, and in the saving scenarios any new message shown during a save counts as a refusal.
 * New requests are deleted afterwards by removeNovas on a separate owner connection, and changed
 * quantities are reset with an update.
 */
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
#include <QHash>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <ctime>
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
        // The timer polls every 10 ms because the opening click blocks until the window closes;
        // the timer's ticks still run inside the window's own event loop. So the object must exist
        // before that click, and times taken inside the step can be up to one interval late.
        m_timer.setInterval(10);
        // A tick that finds no visible modal window does nothing. The first tick that finds one
        // stops the timer, so the step runs only once.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            m_timer.stop();
            m_rodou = true;
            // The exception is stored rather than left to unwind through Qt's event handling. The
            // window is closed either way, which ends its loop and lets the opening click return.
            try {
                m_passo(w);
            } catch (...) {
                m_erro = std::current_exception();
            }
            w->close();
        });
        m_timer.start();
    }
    // Call this after the opening click has returned. A stored exception is rethrown first. A
    // window that never showed is always reported as the batch detail screen not opening,
    // whichever window was expected.
    void confere()
    {
        if (m_erro)
            std::rethrow_exception(m_erro);
        if (!m_rodou)
            throw std::runtime_error("the batch detail screen did not open");
    }

private:
    std::function<void(QWidget *)> m_passo;
    // The timer is held by value, so destroying this object stops any polling still pending, for
    // example when no window ever appeared.
    QTimer m_timer;
    bool m_rodou = false;
    std::exception_ptr m_erro;
};

// The batch list on the batch's day with every situation wanted, its row
// selected.
void abreListaNoLote(TF_SolicitacaoCompraLote &lista, const Ambiente &a, double lote)
{
    lista.show();
    // Lets pending events run so the list's show-time work is finished before the filters are
    // filled in.
    QApplication::processEvents();
    // The dates are typed as text in day/month/year form, the same way as in the edit fields.
    const QString hoje = a.hoje.toString(QStringLiteral("dd/MM/yyyy"));
    lista.edtDataInicial->setText(hoje);
    lista.edtDataFinal->setText(hoje);
    for (QCheckBox *c : {lista.chkAguardaAprovacao, lista.chkAprovadas, lista.chkNaoAprovadas, lista.chkEmCompras,
                         lista.chkCompradas, lista.chkIncompletas})
        c->setChecked(true);
    // Runs the same search as the search button, with the filters typed above.
    lista.B_LocalizaClick();
    // Matches the batch key and the origin "L" together. If no row matches, the scenario stops
    // here instead of opening some other row.
    if (!lista.MainTable.locate(QStringLiteral("chave_solicitacao;origem"), {lote, QStringLiteral("L")}))
        throw std::runtime_error("a bench batch is not in the batch list");
}

// Runs a one-value query and returns its first column as a number. It returns 0 when no row comes
// back.
double escalar(db::Database &base, const QString &sql)
{
    db::Query q;
    q.setDatabase(&base);
    q.setSql({sql});
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asFloat();
}

// A stock material held in the saving batch's warehouse.
QString materialDeEstoque(const Ambiente &a)
{
    // The qint64 cast keeps a long code from being printed in exponent form, which QString::number
    // gives for a double with more than six digits. If no material is found, the result is "0".
    return QString::number(
        qint64(escalar(*a.base,
                       QStringLiteral("select min(m.codigo_material) from velta_mat.material m join velta_mat.estoque e"
                                      " on e.codigo_material = m.codigo_material and e.codigo_almoxarifado = 1001"
                                      " where m.codigo_material > 100000 and nvl(m.aplicacao_direta, 0) = 0"))));
}

// The last request's identifier: the bench's own come after it.
double ultimaSolicitacao(const Ambiente &a)
{
    // coalesce makes an empty table give 0, so every request counts as new to removeNovas. The
    // value must be read before the first save.
    return escalar(*a.base,
                   QStringLiteral("select coalesce(max(id_solicitacao_compra), 0) from velta_mat.solicitacao_compra"));
}

// Opens `lote` from the batch list in its detail screen (`antes` runs just
// before the click that opens it), runs `passo` there and closes both.
void noDetalheDoLote(const Ambiente &a, double lote,
                     const std::function<void(TF_SolicitacaoCompraLoteDetalhe &)> &passo,
                     const std::function<void()> &antes = {})
{
    TF_SolicitacaoCompraLote lista;
    abreListaNoLote(lista, a, lote);
    // Built before B_AlteraClick because that click blocks while the detail screen is open. The
    // step runs inside that screen.
    NaJanelaModal naTela([&](QWidget *w) {
        auto *d = qobject_cast<TF_SolicitacaoCompraLoteDetalhe *>(w);
        if (!d)
            throw std::runtime_error("the batch detail screen did not open");
        passo(*d);
    });
    // Runs right before the click, so a counter mark taken here times only the opening of the
    // detail screen.
    if (antes)
        antes();
    lista.B_AlteraClick();
    // Rethrows whatever the step threw, but only after the detail window has closed.
    naTela.confere();
    lista.close();
}

// Removes the requests the bench added to the saving batch after `antes`.
// The save approves some at once, and no user of the module may delete an
// approved request: the database's owner removes them, on a connection of
// its own.
void removeNovas(const Ambiente &a, double antes)
{
    // A separately named connection leaves the bench connection untouched.
    const QString nome = QStringLiteral("bench_limpeza");
    {
        // cloneDatabase copies the driver and connection settings of the bench connection; only
        // the user name is replaced.
        QSqlDatabase dono = QSqlDatabase::cloneDatabase(*a.base->handle(), nome);
        dono.setUserName(QStringLiteral("postgres"));
        if (!dono.open())
            throw std::runtime_error("cannot connect as the database owner: " + dono.lastError().text().toStdString());
        QSqlQuery limpa(dono);
        // Both conditions limit the delete to rows newer than `antes` in the saving batch, so
        // requests in other batches stay.
        limpa.prepare(QStringLiteral("delete from velta_mat.solicitacao_compra where id_solicitacao_compra > ?"
                                     " and id_solicitacao_lote = ?"));
        limpa.addBindValue(antes);
        limpa.addBindValue(a.loteGravacao);
        if (!limpa.exec())
            throw std::runtime_error("cannot remove the bench's requests: " + limpa.lastError().text().toStdString());
        dono.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// Statements, round trips and milliseconds on the bench connection since
// the last mark, kept per action over the passes.
class Contagem {
public:
    // Marks at construction, so a registra call with no earlier mark still measures from here.
    explicit Contagem(db::Connection &c) : m_c(c) { marca(); }
    void marca()
    {
        m_comandos = m_c.statementCount();
        m_idas = m_c.roundTripCount();
        m_relogio.start();
    }
    void registra(const QString &acao)
    {
        // Times are appended so that warm-up passes can be dropped later. The counts are
        // overwritten, so they are always those of the last pass.
        const double ms = double(m_relogio.nsecsElapsed()) / 1e6;
        Acao &a = acao_(acao);
        a.ms << ms;
        a.idas = double(m_c.roundTripCount() - m_idas);
        a.comandos = double(m_c.statementCount() - m_comandos);
        // Marking again makes back-to-back registra calls measure adjoining spans.
        marca();
    }
    // Per action: its time, and when `contagens` its last pass's counts.
    // Targets: `metasMs` and `metasIdas` by action.
    Figuras figuras(const Ambiente &a, const QString &sufixo, bool contagens, const QHash<QString, double> &metasMs,
                    const QHash<QString, double> &metasIdas, int descartadas) const
    {
        Figuras out;
        for (const auto &[nome, acao] : m_acoes) {
            Figura ms;
            ms.nome = nome + QStringLiteral("_ms") + sufixo;
            ms.escala = a.escala;
            // Drops the first `descartadas` passes but always keeps the last one. For example,
            // with 2 passes and 3 to drop, mid(1) keeps one sample.
            ms.valor = resume(acao.ms.mid(std::min<qsizetype>(descartadas, acao.ms.size() - 1)));
            ms.unidade = QStringLiteral("ms");
            if (metasMs.contains(nome))
                ms.meta = metasMs.value(nome);
            ms.nota = QStringLiteral("%1 round trips, %2 statements").arg(acao.idas).arg(acao.comandos);
            out << ms;
            if (!contagens)
                continue;
            auto conta = [&](const QString &s, const QString &unidade, double valor) {
                Figura f;
                f.nome = nome + s;
                f.escala = a.escala;
                // A count has no spread, so all three summary values take the same number.
                f.valor = {valor, valor, valor};
                f.unidade = unidade;
                return f;
            };
            Figura idas = conta(QStringLiteral("_idas"), QStringLiteral("round trips"), acao.idas);
            if (metasIdas.contains(nome))
                idas.meta = metasIdas.value(nome);
            out << idas << conta(QStringLiteral("_comandos"), QStringLiteral("statements"), acao.comandos);
        }
        return out;
    }

private:
    struct Acao {
        QVector<double> ms;
        double idas = 0, comandos = 0;
    };
    // A linear search over a short list that stays in first-taken order, which is also the order
    // figuras reports in.
    Acao &acao_(const QString &nome)
    {
        for (auto &[n, a] : m_acoes)
            if (n == nome)
                return a;
        // emplace_back returns the new pair (C++17), so a new action is added and returned in one
        // step.
        return m_acoes.emplace_back(nome, Acao{}).second;
    }
    db::Connection &m_c;
    quint64 m_comandos = 0, m_idas = 0;
    QElapsedTimer m_relogio;
    std::vector<std::pair<QString, Acao>> m_acoes; // in the order they were first taken
};

} // namespace

// Each pass repeats the whole walk with fresh screens. Only the spans between a marca and a
// registra are timed, so typing dates or ticking boxes is never counted.
Figuras medeViagens(const Ambiente &a, const QString &sufixo, bool contagens)
{
    // Records every message box shown. If its list grows during a save, the save was refused.
    ui::MessageBoxScript respostas;
    requests::registraDetalheSolicitacao();
    const QString material = materialDeEstoque(a);
    // Read before any save, so every request the passes add has a larger identifier.
    const double antes = ultimaSolicitacao(a);
    Contagem conta(a.base->connection());
    // Always at least one measured pass: 2 warm-up passes and 0 measured passes give 3 passes.
    const int passagens = a.repeticoes.aquecimento + std::max(1, a.repeticoes.medidas);
    for (int passagem = 0; passagem < passagens; ++passagem) {
        TF_SolicitacaoCompraLote lista;
        conta.marca();
        lista.show();
        QApplication::processEvents();
        conta.registra(QStringLiteral("abre_lista"));
        lista.edtDataInicial->setText(a.hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
        lista.edtDataFinal->setText(a.hoje.toString(QStringLiteral("dd/MM/yyyy")));
        for (QCheckBox *c : {lista.chkAguardaAprovacao, lista.chkAprovadas, lista.chkNaoAprovadas, lista.chkEmCompras,
                             lista.chkCompradas, lista.chkIncompletas})
            c->setChecked(true);
        // Marked after the filters are filled in, so localiza_30_dias times only the search.
        conta.marca();
        lista.B_LocalizaClick();
        conta.registra(QStringLiteral("localiza_30_dias"));
        lista.close();

        auto noLote = [&](double lote, const std::function<void(TF_SolicitacaoCompraLoteDetalhe &)> &passo) {
            // The mark falls just before B_AlteraClick, so abre_lote_500 covers the click until
            // the detail window shows.
            noDetalheDoLote(a, lote, passo, [&] { conta.marca(); });
        };
        noLote(a.loteDetalhe,
               [&](TF_SolicitacaoCompraLoteDetalhe &) { conta.registra(QStringLiteral("abre_lote_500")); });
        noLote(a.loteGravacao, [&](TF_SolicitacaoCompraLoteDetalhe &d) {
            // A stored request opened for change, and closed.
            NaJanelaModal abre([&](QWidget *) { conta.registra(QStringLiteral("abre_solicitacao")); });
            // The first stored request of the saving batch is the one opened for change.
            d.Q_SolicitacaoCompra.first();
            conta.marca();
            d.btnModificaSolicitacaoClick();
            abre.confere();
            // A new request: its material typed and left, then saved.
            NaJanelaModal nova([&](QWidget *s) {
                conta.marca();
                // sai_material spans the typing of the material code into its field.
                host::type(s, QStringLiteral("DBEdit2"), material);
                conta.registra(QStringLiteral("sai_material"));
                // The quantity is typed between two spans, so it is not measured.
                host::type(s, QStringLiteral("DBEdit3"), QStringLiteral("2"));
                conta.marca();
                host::click(s, QStringLiteral("B_Grava"));
                conta.registra(QStringLiteral("grava_solicitacao"));
            });
            // The message count is taken before the click; any message shown while the new request
            // is open means it was refused.
            const qsizetype mensagens = respostas.shown().size();
            d.btnAdicionarSolicitacaoClick();
            nova.confere();
            if (respostas.shown().size() > mensagens)
                throw std::runtime_error("the request was refused: " + respostas.shown().last().text.toStdString());
        });
        noLote(a.loteFechamento, [&](TF_SolicitacaoCompraLoteDetalhe &d) {
            conta.marca();
            d.btnFecharReabrirClick();
            conta.registra(QStringLiteral("fecha_lote_1000"));
            if (d.SituacaoLote() != QLatin1String("F"))
                throw std::runtime_error("the batch did not close");
            // The batch is reopened unmeasured so that the next pass finds it open again.
            d.btnFecharReabrirClick();
        });
    }
    // Deletes every request the passes added, warm-up passes included.
    removeNovas(a, antes);
    // A non-empty suffix gets the time targets. The round-trip targets apply either way, but they
    // are reported only with `contagens`.
    const bool distante = !sufixo.isEmpty();
    const QHash<QString, double> metasMs = distante
        ? QHash<QString, double>{{QStringLiteral("abre_solicitacao"), 200.0},
                                 {QStringLiteral("grava_solicitacao"), 200.0},
                                 {QStringLiteral("localiza_30_dias"), 400.0}}
        : QHash<QString, double>{};
    const QHash<QString, double> metasIdas{{QStringLiteral("abre_solicitacao"), 4.0},
                                           {QStringLiteral("grava_solicitacao"), 4.0},
                                           {QStringLiteral("localiza_30_dias"), 3.0}};
    // The warm-up passes are the ones discarded from each time.
    return conta.figuras(a, sufixo, contagens, metasMs, metasIdas, a.repeticoes.aquecimento);
}

// Unlike medeViagens, the detail screen opens once and every save happens in that one session.
// Only the B_Grava click is timed and counted; typing the material and the quantity is not.
Figuras medeGravacao(const Ambiente &a)
{
    ui::MessageBoxScript respostas;
    requests::registraDetalheSolicitacao();
    db::Database &base = *a.base;
    const double antes = ultimaSolicitacao(a);
    const QString material = materialDeEstoque(a);

    QVector<double> tempos, comandos;
    noDetalheDoLote(a, a.loteGravacao, [&](TF_SolicitacaoCompraLoteDetalhe &detalhe) {
        TF_SolicitacaoCompraLoteDetalhe *d = &detalhe;
        for (int i = 0; i < a.repeticoes.aquecimento + std::max(1, a.repeticoes.medidas); ++i) {
            double ms = 0, enviados = 0;
            NaJanelaModal naSolicitacao([&](QWidget *s) {
                host::type(s, QStringLiteral("DBEdit2"), material);
                host::type(s, QStringLiteral("DBEdit3"), QStringLiteral("2"));
                // The statements sent by the save are the change in the connection's counter
                // around the click.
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
            // Warm-up saves are done, and checked for refusal, but their numbers are not kept.
            if (i >= a.repeticoes.aquecimento) {
                tempos << ms;
                comandos << enviados;
            }
        }
    });

    // The identifiers are cast to qint64 so they go into the SQL text without a fraction.
    const double gravadas = escalar(base,
                                    QStringLiteral("select count(*) from velta_mat.solicitacao_compra"
                                                   " where id_solicitacao_compra > %1 and id_solicitacao_lote = %2")
                                        .arg(qint64(antes))
                                        .arg(qint64(a.loteGravacao)));
    // The rows are removed before the check, so even a wrong count leaves no bench rows behind.
    removeNovas(a, antes);
    // Every pass, warm-up included, must have saved exactly one request: 2 warm-up and 5 measured
    // passes expect 7 rows.
    if (qint64(gravadas) != a.repeticoes.aquecimento + std::max(1, a.repeticoes.medidas))
        throw std::runtime_error("not every request was saved");

    Figura tempo;
    tempo.nome = QStringLiteral("gravacao_solicitacao");
    tempo.escala = a.escala;
    tempo.valor = resume(tempos);
    tempo.unidade = QStringLiteral("ms");
    // Because the unit is ms, the median must stay strictly below 30.
    tempo.meta = 30.0;
    tempo.nota = QStringLiteral("\"Grava\" of a new request of a batch of 10");
    Figura enviados;
    enviados.nome = QStringLiteral("gravacao_solicitacao_comandos");
    enviados.escala = a.escala;
    enviados.valor = resume(comandos);
    enviados.unidade = QStringLiteral("statements");
    return {tempo, enviados};
}

namespace {

// Milliseconds of processor the process has used.
double cpuDoProcesso()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // For example, 2 s and 500,000,000 ns give 2,500 ms.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The median: a cycle that met a busy machine does not move it.
double mediana(const QVector<double> &v) { return v.isEmpty() ? 0 : resume(v).mediana; }

} // namespace

Figuras medeDiaNaMesa(const Ambiente &a, int ciclos)
{
    ui::MessageBoxScript respostas;
    requests::registraDetalheSolicitacao();
    // For example, 500 cycles give 50, and any count under 20 gives 1.
    const int decimo = std::max(1, ciclos / 10);
    QVector<double> tempos, cpus;
    qint64 memoriaNoDecimo = 0, memoriaNoFim = 0;
    // The batch of 1,000: each cycle changes another request, as a day's
    // work spreads over many (the same few rows written over and over would
    // measure the server's cleaning up after them).
    noDetalheDoLote(a, a.loteFechamento, [&](TF_SolicitacaoCompraLoteDetalhe &d) {
        // The number of rows the detail screen loaded for the batch, used to cycle through them.
        const int solicitacoes = d.Q_SolicitacaoCompra.recordCount();
        if (solicitacoes == 0)
            throw std::runtime_error("the batch of 1,000 has no request");
        for (int i = 0; i < ciclos; ++i) {
            d.Q_SolicitacaoCompra.setRecNo(i % solicitacoes);
            // With 1,000 requests, cycles 0 to 999 write 2, cycles 1000 to 1999 write 3, and then
            // 2 again. Each write differs from what the previous sweep left, and the first sweep
            // differs from the 1 the reset writes.
            const QString quantidade = QString::number(2 + (i / solicitacoes) % 2); // always a change
            const qsizetype mensagens = respostas.shown().size();
            QElapsedTimer relogio;
            // The wall clock and the processor time cover the whole cycle, including opening and
            // closing the window.
            const double cpuAntes = cpuDoProcesso();
            relogio.start();
            NaJanelaModal altera([&](QWidget *s) {
                host::type(s, QStringLiteral("DBEdit3"), quantidade);
                host::click(s, QStringLiteral("B_Grava"));
                if (s->isVisible()) // refused: closing discards the change
                    respostas.answer(ui::MsgAnswer::No);
            });
            d.btnModificaSolicitacaoClick();
            altera.confere();
            tempos << double(relogio.nsecsElapsed()) / 1e6;
            cpus << cpuDoProcesso() - cpuAntes;
            if (respostas.shown().size() > mensagens)
                throw std::runtime_error("a change was refused: " + respostas.shown().last().text.toStdString());
            // Taken after the first `decimo` cycles, for example after index 49 of 500.
            if (i + 1 == decimo)
                memoriaNoDecimo = statusProcesso("VmRSS");
        }
        memoriaNoFim = statusProcesso("VmRSS");
    });
    // One update sets every quantity of the batch back to 1.
    db::TempQuery repoe;
    repoe->setDatabase(a.base);
    repoe->setSql(
        {QStringLiteral("update velta_mat.solicitacao_compra set quantidade = 1 where id_solicitacao_lote = :lote")});
    repoe->paramByName(QStringLiteral("lote")).setAsFloat(a.loteFechamento);
    repoe->execSql();

    constexpr double kMB = 1024.0 * 1024.0;
    Figura memoria;
    memoria.nome = QStringLiteral("dia_na_mesa_memoria");
    memoria.escala = a.escala;
    // Gives 0 instead of dividing when the first reading is missing or zero.
    const double razaoMemoria = memoriaNoDecimo > 0 ? double(memoriaNoFim) / double(memoriaNoDecimo) : 0;
    memoria.valor = {razaoMemoria, razaoMemoria, razaoMemoria};
    memoria.unidade = QStringLiteral("ratio");
    // Because the unit is ratio, the limit is included: 1.1 itself passes.
    memoria.meta = 1.1;
    memoria.nota = QStringLiteral("resident %1 MB after %2 cycles, %3 MB after %4")
                       .arg(double(memoriaNoDecimo) / kMB, 0, 'f', 1)
                       .arg(decimo)
                       .arg(double(memoriaNoFim) / kMB, 0, 'f', 1)
                       .arg(ciclos);
    // The time of a cycle, and the processor the module used in it: the
    // time also holds the server's work and whatever else the machine does.
    auto razaoDoCiclo = [&](const QString &nome, const QVector<double> &amostras, const QString &oQue) {
        // Compares the first and last `decimo` samples. With 200 cycles, samples 0 to 19 are
        // compared with 180 to 199; a last median of 21 ms over a first of 20 ms gives 1.05,
        // within 1.1. With no samples, both medians are 0 and the ratio is 0.
        const double primeiros = mediana(amostras.mid(0, decimo));
        const double ultimos = mediana(amostras.mid(amostras.size() - decimo));
        const double razao = primeiros > 0 ? ultimos / primeiros : 0;
        Figura f;
        f.nome = nome;
        f.escala = a.escala;
        f.valor = {razao, razao, razao};
        f.unidade = QStringLiteral("ratio");
        f.meta = 1.1;
        f.nota = QStringLiteral("median %1 of a cycle (open, change, save): first %2 %3 ms, last %2 %4 ms")
                     .arg(oQue)
                     .arg(decimo)
                     .arg(primeiros, 0, 'f', 1)
                     .arg(ultimos, 0, 'f', 1);
        return f;
    };
    return {memoria, razaoDoCiclo(QStringLiteral("dia_na_mesa_tempo"), tempos, QStringLiteral("time")),
            razaoDoCiclo(QStringLiteral("dia_na_mesa_cpu"), cpus, QStringLiteral("processor time"))};
}

Figura medeFechamento(const Ambiente &a)
{
    // Every question ("Deseja fechar ...?", "Deseja reabrir ...?") answered
    // with its first button, Yes.
    ui::MessageBoxScript respostas;

    Figura fig;
    fig.nome = QStringLiteral("fechamento_lote_1000");
    fig.escala = a.escala;
    fig.unidade = QStringLiteral("ms");
    fig.meta = 2000.0;
    noDetalheDoLote(a, a.loteFechamento, [&](TF_SolicitacaoCompraLoteDetalhe &detalhe) {
        TF_SolicitacaoCompraLoteDetalhe *d = &detalhe;
        // Reopens only when the batch is closed, so it does nothing on an open batch. It runs
        // unmeasured before each timed closing.
        auto reabre = [d] {
            if (d->SituacaoLote() == QLatin1String("F"))
                d->btnFecharReabrirClick();
        };
        fig.valor = mede(a.repeticoes, reabre, [d] { d->btnFecharReabrirClick(); });
        // After the last timed closing, the batch must be closed.
        if (d->SituacaoLote() != QLatin1String("F"))
            throw std::runtime_error("the batch did not close");
        fig.linhas = d->Q_SolicitacaoCompra.recordCount();
        // Leaves the batch open for the scenarios that follow.
        reabre();
    });

    db::Query varredura;
    varredura.setDatabase(a.base);
    varredura.setSql({QStringLiteral("select * from velta_mat.solicitacao_compra where id_solicitacao_lote = :id")});
    varredura.paramByName(QStringLiteral("id")).setAsFloat(a.loteFechamento);
    // The plain scan of the same batch's requests, closed before each open; only its median is
    // kept.
    fig.base = mede(
                   a.repeticoes, [&] { varredura.close(); }, [&] { varredura.open(); })
                   .mediana;
    return fig;
}

} // namespace bench
