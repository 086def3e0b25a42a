// One user of the load test: a process of its own (widgets live in the main
// thread only) that connects to the test database as its own database user,
// opens the batch list and works through the real screens, and writes what
// it did as JSON: the requests it saved with their numbers, the batches it
// closed and reopened, the headers it saved and every refusal with its
// message.
//
// A user that the connection fails (an action found it lost, or something
// stopped the user) says so on standard error and ends with code 5.
//
//   erp-carga-usuario --banco DB --papel ROLE --saida FILE
//       carga: --proprios ID,ID --compartilhado ID --operacoes N [--fecha-compartilhado K] [--fecha-no-fim]
//       one header save: --cabecalho ID --uso TEXT [--pronto FILE --espera FILE]
//       one request save: --lote ID --solicitacao NUMBER --quantidade Q [--pronto FILE --espera FILE]

#include "Digitacao.h"
#include "Pessoa.h"
#include "TestDb.h"
#include "batches/U_SolicitacaoCompraLote.h"
#include "batches/U_SolicitacaoCompraLoteDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"
#include "requests/U_Detalhe_Solicitacao_Compra_Usuario.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>

using Lote = TF_SolicitacaoCompraLoteDetalhe;
using Pedido = TF_Detalhe_Solicitacao_Compra_Usuario;

namespace {

// The material every request asks for: a stock item of the maintenance
// family with a stock record in both warehouses the headers switch between,
// whose identification waits for approval (so closed batches can reopen).
const QString kMaterial = QStringLiteral("1004");

// Runs the step inside the next modal window of type W as soon as it shows
// (the caller's click runs that window's event loop). No time limit: a hung
// user is ended by the driver.
template <class W>
class QuandoAbrir {
public:
    explicit QuandoAbrir(std::function<void(W *)> step)
    {
        m_janelas.quando([](QWidget *w) { return qobject_cast<W *>(w) != nullptr; },
                         [this, step = std::move(step)](QWidget *w) {
                             m_ran = true;
                             // Nothing may leave through the window's event
                             // loop: kept, the window closed, and thrown
                             // again once the loop is left.
                             try {
                                 step(qobject_cast<W *>(w));
                             } catch (...) {
                                 m_falha = std::current_exception();
                                 w->close();
                             }
                         });
    }
    bool ran() const
    {
        if (m_falha)
            std::rethrow_exception(std::exchange(m_falha, nullptr));
        return m_ran;
    }

private:
    pessoa::Janelas m_janelas;
    bool m_ran = false;
    mutable std::exception_ptr m_falha;
};

// Closes a detail screen, discarding what a refused save left pending.
void fechaDescartando(QWidget *w, ui::SpeedButton *sair)
{
    ui::MessageBoxScript naoGrava;
    naoGrava.answer(ui::MsgAnswer::No);
    sair->click();
    if (w->isVisible())
        w->close();
}

class Usuario {
public:
    explicit Usuario(QString papel) : m_papel(std::move(papel))
    {
        ui::setExceptionHandler([this](const std::exception &e) {
            const auto *dbe = dynamic_cast<const db::Error *>(&e);
            m_erros << (dbe ? dbe->message() : QString::fromUtf8(e.what()));
            if (const auto *perda = dynamic_cast<const db::DatabaseError *>(&e); perda && perda->connectionLost())
                ++m_perdas;
        });
        m_lista.show();
        if (!QTest::qWaitForWindowExposed(&m_lista))
            qFatal("the batch list did not show");
        for (QCheckBox *c : {m_lista.chkAguardaAprovacao, m_lista.chkAprovadas, m_lista.chkNaoAprovadas,
                             m_lista.chkEmCompras, m_lista.chkCompradas, m_lista.chkIncompletas})
            c->setChecked(true);
    }
    ~Usuario() { ui::setExceptionHandler({}); }

    // Opens the batch from the re-read list and runs acao in its detail
    // screen, which acao leaves open or closes; false when the batch could
    // not be opened.
    bool noLote(int id, const std::function<void(Lote *)> &acao)
    {
        QTest::mouseClick(m_lista.B_Localiza, Qt::LeftButton);
        if (!m_lista.MainTable.locate(QStringLiteral("chave_solicitacao;origem"), {id, QStringLiteral("L")})) {
            recusa(QStringLiteral("abrir"), id, QStringLiteral("lote fora da lista"));
            return false;
        }
        QuandoAbrir<Lote> passo([&](Lote *d) {
            QApplication::setActiveWindow(d);
            QApplication::processEvents();
            acao(d);
            if (d->isVisible())
                fechaDescartando(d, d->B_Sair);
        });
        QTest::mouseClick(m_lista.B_Altera, Qt::LeftButton);
        return passo.ran();
    }

    // Adds one request of the material to the batch shown in d.
    void adiciona(Lote *d, int lote)
    {
        const qsizetype antes = m_erros.size();
        bool abriu = false;
        QuandoAbrir<Pedido> passo([&](Pedido *r) {
            abriu = true;
            ativa(r);
            digitaESai(r->DBEdit2, kMaterial, r->DBEdit5);
            digitaESai(r->DBEdit3, QString::number(1 + m_operacao % 9), r->DBEdit5);
            const int ano = r->MainTable->fieldByName(QStringLiteral("ANO_SOLICITACAO")).asInteger();
            const int numero = r->MainTable->fieldByName(QStringLiteral("NUMERO_SOLICITACAO")).asInteger();
            if (gravaPedido(r, QStringLiteral("adiciona"), lote, antes))
                m_salvas.append(QJsonObject{
                    {QStringLiteral("ano"), ano}, {QStringLiteral("numero"), numero}, {QStringLiteral("lote"), lote}});
        });
        const qsizetype mensagens = m_script.shown().size();
        d->btnAdicionarSolicitacao->click();
        passo.ran();
        if (!abriu) // the header save before the request screen was refused, or the batch is closed
            recusa(QStringLiteral("adiciona"), lote,
                   d->btnAdicionarSolicitacao->isEnabled() ? novasMensagens(antes, mensagens)
                                                           : QStringLiteral("lote fechado na tela"));
    }

    // Changes the header's warehouse, priority and internal-use note and
    // saves it with Grava.
    void cabecalho(Lote *d, int lote, const QString &uso, const std::function<void()> &antesDeGravar = {})
    {
        if (!d->dbmmUsoInterno->isEnabled()) {
            recusa(QStringLiteral("cabecalho"), lote, QStringLiteral("lote fechado na tela"));
            return;
        }
        const int almoxarifado
            = d->MainTable->fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).asInteger() == 1 ? 2 : 1;
        digitaESai(d->dbedtAlmoxarifado, QString::number(almoxarifado), d->edtDescricao);
        d->dbchkPrioridadeCompra->click();
        d->dbmmUsoInterno->setFocus();
        d->dbmmUsoInterno->selectAll();
        QTest::keyClick(d->dbmmUsoInterno, Qt::Key_Backspace);
        QTest::keyClicks(d->dbmmUsoInterno, uso);
        d->edtDescricao->setFocus();
        QApplication::processEvents();
        if (antesDeGravar)
            antesDeGravar();
        const qsizetype antes = m_erros.size(), mensagens = m_script.shown().size();
        d->B_Grava->click();
        if (d->isVisible())
            recusa(QStringLiteral("cabecalho"), lote, novasMensagens(antes, mensagens));
        else
            m_cabecalhos.append(QJsonObject{{QStringLiteral("lote"), lote}, {QStringLiteral("uso"), uso}});
    }

    // Changes the quantity of the batch's request `numero` and saves it.
    void altera(Lote *d, int lote, int numero, const QString &quantidade, const std::function<void()> &antesDeGravar)
    {
        if (!d->Q_SolicitacaoCompra.locate(QStringLiteral("NUMERO_SOLICITACAO"), {numero})) {
            recusa(QStringLiteral("altera"), lote, QStringLiteral("solicitação fora do lote"));
            return;
        }
        const qsizetype antes = m_erros.size(), mensagensAntes = m_script.shown().size();
        bool abriu = false;
        QuandoAbrir<Pedido> passo([&](Pedido *r) {
            abriu = true;
            ativa(r);
            digitaESai(r->DBEdit3, quantidade, r->DBEdit5);
            if (antesDeGravar)
                antesDeGravar();
            if (gravaPedido(r, QStringLiteral("altera"), lote, m_erros.size()))
                m_alteradas.append(QJsonObject{{QStringLiteral("lote"), lote},
                                               {QStringLiteral("numero"), numero},
                                               {QStringLiteral("quantidade"), quantidade}});
        });
        d->btnModificaSolicitacao->click();
        passo.ran();
        if (!abriu)
            recusa(QStringLiteral("altera"), lote, novasMensagens(antes, mensagensAntes));
    }

    // Closes an open batch or reopens a closed one; true when it changed.
    bool fechaOuReabre(Lote *d, int lote)
    {
        const bool fechando = d->SituacaoLote() == QLatin1String("A");
        const qsizetype antes = m_erros.size(), mensagens = m_script.shown().size();
        d->btnFecharReabrir->click();
        const bool mudou = (d->SituacaoLote() == QLatin1String("A")) != fechando;
        // The confirmation question is no refusal.
        QStringList outras;
        for (qsizetype i = mensagens; i < m_script.shown().size(); ++i)
            if (m_script.shown()[i].type != ui::MsgType::Confirmation)
                outras << m_script.shown()[i].text;
        if (mudou && outras.isEmpty() && m_erros.size() == antes)
            (fechando ? m_fechados : m_reabertos).append(lote);
        else
            recusa(fechando ? QStringLiteral("fecha") : QStringLiteral("reabre"), lote,
                   (m_erros.mid(antes) + outras).join(QLatin1Char('\n')));
        return mudou;
    }

    QJsonObject resultado() const
    {
        QJsonArray fechados, reabertos;
        for (int l : m_fechados)
            fechados.append(l);
        for (int l : m_reabertos)
            reabertos.append(l);
        return {{QStringLiteral("papel"), m_papel},           {QStringLiteral("salvas"), m_salvas},
                {QStringLiteral("fechados"), fechados},       {QStringLiteral("reabertos"), reabertos},
                {QStringLiteral("cabecalhos"), m_cabecalhos}, {QStringLiteral("alteradas"), m_alteradas},
                {QStringLiteral("recusas"), m_recusas}};
    }

    int m_operacao = 0;
    // How many times an action found the connection lost.
    int perdas() const { return m_perdas; }

private:
    // Lets the request screen become the active window, with the focus on
    // an entry, before anything is typed into it.
    static void ativa(Pedido *r)
    {
        QApplication::processEvents();
        r->DBEdit5->setFocus();
        QApplication::processEvents();
    }

    // Presses "Grava" on the request screen: true when the screen closed on
    // a saved request; otherwise the refusal is noted, with the messages
    // shown since, and the screen is closed without saving.
    bool gravaPedido(Pedido *r, const QString &operacao, int lote, qsizetype erros)
    {
        const qsizetype mensagens = m_script.shown().size();
        r->B_Grava->click();
        if (!r->isVisible())
            return true;
        recusa(operacao, lote, novasMensagens(erros, mensagens));
        fechaDescartando(r, r->B_Sair);
        return false;
    }

    QString novasMensagens(qsizetype erros, qsizetype mensagens) const
    {
        QStringList l = m_erros.mid(erros);
        for (qsizetype i = mensagens; i < m_script.shown().size(); ++i)
            l << m_script.shown()[i].text;
        return l.isEmpty() ? QStringLiteral("sem mensagem") : l.join(QLatin1Char('\n'));
    }
    void recusa(const QString &operacao, int lote, const QString &mensagem)
    {
        m_recusas.append(QJsonObject{{QStringLiteral("operacao"), operacao},
                                     {QStringLiteral("lote"), lote},
                                     {QStringLiteral("mensagem"), mensagem}});
    }

    QString m_papel;
    ui::MessageBoxScript m_script; // every question answered with its first button
    QStringList m_erros;
    TF_SolicitacaoCompraLote m_lista;
    QJsonArray m_salvas, m_cabecalhos, m_alteradas, m_recusas;
    QList<int> m_fechados, m_reabertos;
    int m_perdas = 0;
};

QList<int> numeros(const QString &lista)
{
    QList<int> l;
    for (const QString &s : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        l << s.toInt();
    return l;
}

// The load: adds to its own first batch and to the shared one, changes both
// headers, closes and reopens its second batch in turns and, when asked,
// closes the shared batch after operation K while the others go on.
void carga(Usuario &u, const QList<int> &proprios, int compartilhado, int operacoes, int fechaCompartilhado,
           bool fechaNoFim, const QString &papel)
{
    for (int i = 0; i < operacoes; ++i) {
        u.m_operacao = i;
        const QString uso = QStringLiteral("%1 OP %2").arg(papel).arg(i);
        switch (i % 6) {
        case 0:
        case 3: u.noLote(proprios[0], [&](Lote *d) { u.adiciona(d, proprios[0]); }); break;
        case 1:
        case 4: u.noLote(compartilhado, [&](Lote *d) { u.adiciona(d, compartilhado); }); break;
        case 2:
            u.noLote(i % 12 == 2 ? proprios[0] : compartilhado,
                     [&](Lote *d) { u.cabecalho(d, i % 12 == 2 ? proprios[0] : compartilhado, uso); });
            break;
        case 5:
            // The second batch gets a request while open, then closes or reopens.
            u.noLote(proprios[1], [&](Lote *d) {
                if (d->SituacaoLote() == QLatin1String("A"))
                    u.adiciona(d, proprios[1]);
                u.fechaOuReabre(d, proprios[1]);
            });
            break;
        }
        // Refused when another user saved the header since the screen read
        // it: the user opens the batch again and closes it again.
        bool fechado = i != fechaCompartilhado;
        for (int tentativa = 0; !fechado && tentativa < 20; ++tentativa)
            u.noLote(compartilhado, [&](Lote *d) {
                fechado = d->SituacaoLote() != QLatin1String("A") || u.fechaOuReabre(d, compartilhado);
            });
    }
    if (fechaNoFim)
        u.noLote(proprios[1], [&](Lote *d) {
            if (d->SituacaoLote() == QLatin1String("A"))
                u.fechaOuReabre(d, proprios[1]);
        });
}

// Waits, keeping the screens alive, until the file exists: the folder's
// change wakes the wait.
bool esperaArquivo(const QString &arquivo)
{
    QFileSystemWatcher pasta({QFileInfo(arquivo).absolutePath()});
    return pessoa::espera([&] { return QFile::exists(arquivo); }, 60000);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    for (const char *o : {"banco", "papel", "saida", "proprios", "compartilhado", "operacoes", "fecha-compartilhado",
                          "cabecalho", "uso", "pronto", "espera", "solicitacao", "lote", "quantidade"})
        p.addOption(QCommandLineOption(QString::fromLatin1(o), QString(), QStringLiteral("valor")));
    p.addOption(QCommandLineOption(QStringLiteral("fecha-no-fim")));
    p.process(app);

    QSqlDatabase conexao = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("carga"));
    conexao.setHostName(TestDb::socketDir());
    conexao.setPort(TestDb::port());
    conexao.setDatabaseName(p.value(QStringLiteral("banco")));
    conexao.setUserName(p.value(QStringLiteral("papel")));
    if (!conexao.open()) {
        qCritical("cannot connect: %s", qPrintable(conexao.lastError().text()));
        return 2;
    }
    int rc = 0;
    QJsonObject resultado;
    {
        db::Database database;
        database.setHandle(&conexao);
        requests::registraDetalheSolicitacao();
        const QString papel = p.value(QStringLiteral("papel"));
        Usuario u(papel);
        // Whatever stops the user is told on a line of its own, and what it
        // did up to then is still written.
        try {
            const QString pronto = p.value(QStringLiteral("pronto")), espera = p.value(QStringLiteral("espera"));
            // Tells the driver the record is loaded and changed, then waits for its go.
            auto sincroniza = [&] {
                if (pronto.isEmpty())
                    return;
                QFile f(pronto);
                f.open(QIODevice::WriteOnly);
                f.close();
                if (!esperaArquivo(espera))
                    rc = 3;
            };
            if (p.isSet(QStringLiteral("cabecalho"))) {
                const int lote = p.value(QStringLiteral("cabecalho")).toInt();
                u.noLote(lote, [&](Lote *d) { u.cabecalho(d, lote, p.value(QStringLiteral("uso")), sincroniza); });
            } else if (p.isSet(QStringLiteral("solicitacao"))) {
                const int lote = p.value(QStringLiteral("lote")).toInt();
                u.noLote(lote, [&](Lote *d) {
                    u.altera(d, lote, p.value(QStringLiteral("solicitacao")).toInt(),
                             p.value(QStringLiteral("quantidade")), sincroniza);
                });
            } else {
                const QList<int> proprios = numeros(p.value(QStringLiteral("proprios")));
                if (proprios.size() != 2) {
                    throw std::invalid_argument("--proprios needs two batches");
                }
                carga(u, proprios, p.value(QStringLiteral("compartilhado")).toInt(),
                      p.value(QStringLiteral("operacoes")).toInt(),
                      p.isSet(QStringLiteral("fecha-compartilhado"))
                          ? p.value(QStringLiteral("fecha-compartilhado")).toInt()
                          : -1,
                      p.isSet(QStringLiteral("fecha-no-fim")), papel);
            }
        } catch (const std::exception &e) {
            const auto *dbe = dynamic_cast<const db::Error *>(&e);
            std::fprintf(stderr, "erp-carga-usuario %s: parou: %s\n", qPrintable(papel),
                         qPrintable(dbe ? dbe->message() : QString::fromUtf8(e.what())));
            rc = 5;
        }
        if (u.perdas() > 0) {
            std::fprintf(stderr,
                         "erp-carga-usuario %s: a conexão com o banco de dados foi perdida em %d ações; "
                         "elas estão entre as recusas\n",
                         qPrintable(papel), u.perdas());
            rc = 5;
        }
        resultado = u.resultado();
        batches::registraDetalheSolicitacaoLote({});
    }
    QFile saida(p.value(QStringLiteral("saida")));
    if (!saida.open(QIODevice::WriteOnly) || saida.write(QJsonDocument(resultado).toJson()) < 0)
        return 2;
    return rc;
}
