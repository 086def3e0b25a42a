// A person at the request screen of the real library, on the demo data,
// picking what the screen must refuse or report: a file that is not a
// regular file (a FIFO with and without a writer, a link to a device), a
// note that carries the accounting marker when the server refuses the save,
// a quantity that its column would store as zero, and a server error told
// in the person's words in a session whose strings do not follow the
// standard.

#include "Modulo.h"
#include "Telas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <stop_token>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace pessoa;
using telas::clicaAba;
using telas::kSolicitacao;
using telas::Recados;
using telas::u;

namespace {

// Frees the screen from a wait that would never end: when it is not
// dismissed within the limit, `destrava` runs on a thread of its own (and
// the test knows the screen hung); a screen still held after a second limit
// ends the program, as the test cannot go on.
class Vigia {
public:
    explicit Vigia(std::function<void()> destrava)
        : m_thread([this, destrava = std::move(destrava)](std::stop_token fim) {
              if (aguarda(fim))
                  return;
              m_disparou = true;
              if (destrava)
                  destrava();
              if (aguarda(fim))
                  return;
              std::fputs("a tela não voltou nem depois de destravada\n", stderr);
              std::abort();
          })
    {
    }
    bool disparou() const { return m_disparou; }

private:
    // True when the watch ended before the limit.
    bool aguarda(const std::stop_token &fim)
    {
        std::unique_lock trava(m_mutex);
        m_cv.wait_for(trava, fim, std::chrono::seconds(30), [] { return false; });
        return fim.stop_requested();
    }

    std::mutex m_mutex;
    std::condition_variable_any m_cv;
    std::atomic<bool> m_disparou{false};
    std::jthread m_thread; // last: ends first
};

// A writer that keeps a FIFO full for as long as it lives.
class Escritor {
public:
    explicit Escritor(const QString &fifo)
        : m_fd(::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK)), m_thread([this](std::stop_token fim) {
              const QByteArray bloco(64 * 1024, 'z');
              while (!fim.stop_requested() && m_fd >= 0) {
                  pollfd p{m_fd, POLLOUT, 0};
                  if (::poll(&p, 1, 50) > 0 && ::write(m_fd, bloco.constData(), size_t(bloco.size())) < 0
                      && errno != EAGAIN)
                      return;
              }
          })
    {
    }
    ~Escritor() { para(); }
    bool aberto() const { return m_fd >= 0; }
    void para()
    {
        m_thread.request_stop();
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }

private:
    int m_fd;
    std::jthread m_thread;
};

// The file dialog answered as a person does: the name typed and Enter.
void escolhe(QWidget *w, const QString &caminho)
{
    auto *nome = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(nome);
    QVERIFY(digita(nome, caminho));
    pressiona(w, Qt::Key_Return);
    QVERIFY(!w->isVisible());
}

const QString kAnexos13
    = QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra_anexos WHERE numero_solicitacao = 13");
const QString kConteudos = QStringLiteral("SELECT count(*) FROM pg_largeobject_metadata");

} // namespace

class TstRecusasPessoa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arquivoQueNaoEhComum_data();
    void arquivoQueNaoEhComum();
    void marcaContabilNaObservacaoNaoEscondeOErro();
    void quantidadeQueArredondaParaZero();
    void mensagemComTextosForaDoPadrao();
};

// --- Attachments --------------------------------------------------------------------

// (A folder never gets this far: the file dialog opens it instead of
// returning it.)
enum class Especial { Fifo, FifoComEscritor, LinkParaDispositivo };

void TstRecusasPessoa::arquivoQueNaoEhComum_data()
{
    QTest::addColumn<Especial>("especial");
    QTest::addColumn<QString>("aviso"); // what the message says of the file
    const QString naoComum = u("é %1, não um arquivo comum");
    QTest::newRow("FIFO") << Especial::Fifo << naoComum.arg(u("um canal de comunicação entre programas (FIFO)"));
    QTest::newRow("FIFO com quem escreva nele")
        << Especial::FifoComEscritor << naoComum.arg(u("um canal de comunicação entre programas (FIFO)"));
    QTest::newRow("link para /dev/zero") << Especial::LinkParaDispositivo << naoComum.arg(u("um dispositivo"));
}

// Loose request 13, "Anexos", "Adiciona Anexo" and the special file picked
// in the file dialog: the screen answers at once with a message that says
// what is wrong with the file, nothing is stored, and a regular file picked
// next is attached on the same screen.
void TstRecusasPessoa::arquivoQueNaoEhComum()
{
    QFETCH(Especial, especial);
    QFETCH(QString, aviso);
    telas::Arredores arredores;
    QVERIFY(arredores.pronto());
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("cotacao-especial.pdf"));
    std::unique_ptr<Escritor> escritor;
    switch (especial) {
    case Especial::Fifo: QCOMPARE(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0); break;
    case Especial::FifoComEscritor:
        QCOMPARE(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0);
        escritor = std::make_unique<Escritor>(caminho);
        QVERIFY(escritor->aberto());
        break;
    case Especial::LinkParaDispositivo: QVERIFY(QFile::link(QStringLiteral("/dev/zero"), caminho)); break;
    }
    // What frees a screen that waits for the file forever: a FIFO gets a
    // writer that ends at once, a writer stops.
    auto destrava = [&] {
        if (especial == Especial::Fifo) {
            const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        } else if (escritor) {
            escritor->para();
        }
    };

    Modulo m;
    const int anexos = m.valor(kAnexos13).toInt();
    const int conteudos = m.valor(kConteudos).toInt();
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, QStringLiteral("OK"));
    bool pendurou = false;
    QStringList recusa;
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(clicaAba(s, QStringLiteral("Anexos")));
        {
            Vigia vigia(destrava);
            QVERIFY(clica(controle(s, QStringLiteral("B_AdicionaAnexo"))));
            pendurou = vigia.disparou();
        }
        QVERIFY2(!pendurou, "a tela ficou esperando pelo arquivo");
        recusa = recados.textos + recados.erros;
        QTableView *grade = gradeDe(s, QStringLiteral("cxGrid5"));
        QVERIFY(grade);
        QCOMPARE(grade->model()->rowCount(), anexos);
        QVERIFY(clica(controle(s, QStringLiteral("B_AdicionaAnexo"))));
        QCOMPARE(grade->model()->rowCount(), anexos + 1);
        QVERIFY(linhaCom(grade, QStringLiteral("Nome Arquivo"), QStringLiteral("cotacao.txt")) >= 0);
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    j.quando(QStringLiteral("OD_Anexos"), [&](QWidget *w) { escolhe(w, caminho); });
    j.quando(QStringLiteral("OD_Anexos"), [&](QWidget *w) { escolhe(w, arredores.arquivo()); });
    QVERIFY(alteraNaLista(lista, 13, false));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));

    QVERIFY2(recusa.size() == 1 && recados.erros.isEmpty(), qPrintable(recusa.join(QLatin1String(" | "))));
    QVERIFY2(recusa.first().contains(u("\"%1\"").arg(caminho)) && recusa.first().contains(aviso),
             qPrintable(recusa.first()));
    // Only the regular file was kept, and no content was left behind.
    QCOMPARE(m.valor(kAnexos13).toInt(), anexos + 1);
    QCOMPARE(m.valor(kConteudos).toInt(), conteudos);
    QCOMPARE(m.valor(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra_anexos"
                                    " WHERE nome_arquivo = '%1'")
                         .arg(QFileInfo(caminho).fileName()))
                 .toInt(),
             0);
}

// --- The accounting marker and the save ----------------------------------------------

// Loose request 13 with "CTB_ONLINE" typed as its note and a quantity the
// server refuses (a rule of the database that the screen does not know):
// the marker in the row the server quotes is no accounting error, and the
// person is told why the save failed.
void TstRecusasPessoa::marcaContabilNaObservacaoNaoEscondeOErro()
{
    Modulo m;
    m.banco().exec(QStringLiteral("ALTER TABLE velta_mat.solicitacao_compra ADD CONSTRAINT quantidade_vetada"
                                  " CHECK (quantidade <> 7) NOT VALID"));
    const QString observacao = QStringLiteral(
        "SELECT coalesce(observacao, '') FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 13");
    const QString antes = m.valor(observacao).toString();
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, u("Não"));
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(digita(controle(s, QStringLiteral("DBMemo1")), QStringLiteral("CTB_ONLINE")));
        QVERIFY(digita(controle(s, QStringLiteral("DBEdit3")), QStringLiteral("7")));
        QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
        QVERIFY(s->isVisible());
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 13, false));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QVERIFY2(recados.erros.size() == 1, qPrintable(recados.erros.join(QLatin1String(" | "))));
    QVERIFY2(recados.erros.first().contains(QStringLiteral("quantidade_vetada")), qPrintable(recados.erros.first()));
    QVERIFY2(!j.vistas().contains(QStringLiteral("F_ProcessarContabilizacaoInconsistencia")),
             qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(observacao).toString(), antes);
}

// Loose request 13 with the note "CTB_ONLINE" and the quantity "0,00001"
// (numeric(15,4): it would be stored as 0), saved with the mouse: refused
// at the entry in the person's words, the focus kept there, nothing written.
void TstRecusasPessoa::quantidadeQueArredondaParaZero()
{
    Modulo m;
    const QString quantidade
        = QStringLiteral("SELECT quantidade::text FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 13");
    const QString antes = m.valor(quantidade).toString();
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, u("Não"));
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(digita(controle(s, QStringLiteral("DBMemo1")), QStringLiteral("CTB_ONLINE")));
        QWidget *qtde = controle(s, QStringLiteral("DBEdit3"));
        QVERIFY(digita(qtde, QStringLiteral("0,00001")));
        QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
        QVERIFY(s->isVisible());
        QCOMPARE(s->focusWidget(), qtde);
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 13, false));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QVERIFY2(recados.erros.isEmpty(), qPrintable(recados.erros.join(QLatin1String(" | "))));
    QVERIFY2(!recados.textos.isEmpty(), "nenhuma mensagem");
    const QString aviso = recados.textos.first();
    QVERIFY2(aviso.contains(QStringLiteral("0,00001")) && aviso.contains(QStringLiteral("zero"))
                 && aviso.contains(QStringLiteral("0,0001")),
             qPrintable(aviso));
    QCOMPARE(m.valor(quantidade).toString(), antes);
}

// --- A session whose strings do not follow the standard -------------------------------

// The module's session with standard_conforming_strings off; in loose
// request 13 the person types a description longer than its column (500)
// into the attachment's row and leaves: the server's refusal is told in
// Portuguese, with the column's size.
void TstRecusasPessoa::mensagemComTextosForaDoPadrao()
{
    Modulo m;
    {
        QSqlQuery q(m.conexaoDoModulo());
        QVERIFY2(q.exec(QStringLiteral("SET standard_conforming_strings = off")), qPrintable(q.lastError().text()));
    }
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, u("Não"));
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(clicaAba(s, QStringLiteral("Anexos")));
        QTableView *grade = gradeDe(s, QStringLiteral("cxGrid5"));
        QVERIFY(grade && grade->model()->rowCount() > 0);
        QVERIFY(clicaCelula(grade, 0, colunaDe(grade, u("Descrição")), true));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grade);
        teclas(editor, QString(501, QLatin1Char('d')));
        pressiona(s, Qt::Key_Tab);
        // The row is written as the screen closes; refused, the screen stays
        // with the row as the table holds it, and closes the second time.
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
        QCOMPARE(recados.erros.size(), 1);
        QVERIFY(s->isVisible());
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 13, false));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QVERIFY2(recados.erros.size() == 1, qPrintable(recados.erros.join(QLatin1String(" | "))));
    QCOMPARE(recados.erros.first(),
             u("O valor informado é maior do que o tamanho permitido para o campo (500 caracteres)."));
}

QTEST_MAIN(TstRecusasPessoa)
#include "tst_recusas_pessoa.moc"
