// The server ends or stops answering the module's session while a screen is
// open, at the real library loaded as the host loads it, on a real X server
// (Xvfb, started here), on a cluster of this test's own that it restarts and
// stops: the next action connects again and what the person typed is saved;
// a server that stops answering holds the screen a few seconds at most; and
// the ERP keeps running.

#include "Falhas.h"
#include "host/HostSession.h"
#include "host/ModuleLibrary.h"
#include "host/UserScript.h"
#include "platform/db/Connection.h"
#include "tests/pessoa/Modulo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pessoa;

namespace {

const QString kSolicitacao = QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario");
constexpr int kSolta = 13; // demo loose request 13, 12 units of material 1001

// A value read through a connection opened for it: the test's own
// connection does not outlive a restart either.
QVariant valorNovo(const QString &banco, const QString &sql)
{
    static int contador = 0;
    const QString nome = QStringLiteral("leitura_%1").arg(++contador);
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(TestDb::socketDir());
        db.setPort(TestDb::port());
        db.setDatabaseName(banco);
        db.setUserName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
            else
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        } else {
            qWarning("sem conexão: %s", qPrintable(db.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return v;
}

QString quantidadeDaSolta(const QString &banco)
{
    return valorNovo(banco,
                     QStringLiteral("SELECT quantidade::text FROM velta_mat.solicitacao_compra"
                                    " WHERE numero_solicitacao = %1")
                         .arg(kSolta))
        .toString();
}

// The cluster script on this test's cluster.
bool cluster(const QStringList &argumentos)
{
    return QProcess::execute(qEnvironmentVariable("ERP_PGCLUSTER"), argumentos) == 0;
}

bool reiniciaServidor()
{
    const QString dados = qEnvironmentVariable("ERP_SESSAO_PGDATA");
    return cluster({QStringLiteral("stop"), dados})
        && cluster({QStringLiteral("start"), dados, TestDb::socketDir(), QString::number(TestDb::port()),
                    QStringLiteral("--fast")});
}

// The postmaster's process (first line of its pid file).
pid_t postmaster()
{
    QFile f(qEnvironmentVariable("ERP_SESSAO_PGDATA") + QStringLiteral("/postmaster.pid"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(f.readLine().trimmed().toLongLong());
}

// The module's server processes (the user ANA's sessions).
QList<pid_t> sessoesDoModulo(const QString &banco)
{
    QList<pid_t> pids;
    const QString lista = valorNovo(banco,
                                    QStringLiteral("SELECT string_agg(pid::text, ',') FROM pg_stat_activity"
                                                   " WHERE datname = current_database() AND usename = 'ANA'"))
                              .toString();
    for (const QString &p : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        pids << pid_t(p.toLongLong());
    return pids;
}

// Ends the module's sessions on the server and waits until their processes
// are gone (their sockets closed: the module's end of the link has the
// server's last word and the end of the stream to read).
bool encerraSessoes(const QString &banco)
{
    const QList<pid_t> sessoes = sessoesDoModulo(banco);
    for (pid_t p : sessoes)
        if (!valorNovo(banco, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(p)).toBool())
            return false;
    return !sessoes.isEmpty() && espera([&] {
        for (pid_t p : sessoes)
            if (!QDir(QStringLiteral("/proc/%1/fd").arg(p))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                     .isEmpty())
                return false;
        return true;
    });
}

// Stops processes with SIGSTOP while it lives.
class Parados {
public:
    explicit Parados(QList<pid_t> pids) : m_pids(std::move(pids))
    {
        for (pid_t p : m_pids)
            ::kill(p, SIGSTOP);
    }
    ~Parados() { continua(); }
    void continua()
    {
        for (pid_t p : std::exchange(m_pids, {}))
            ::kill(p, SIGCONT);
    }

private:
    QList<pid_t> m_pids;
};

// The error dialog's message each time it shows; pressed OK.
struct Erros {
    explicit Erros(Janelas &j)
    {
        j.sempreQue([](QWidget *w) { return w->objectName() == QLatin1String("F_Erro"); },
                    [this](QWidget *w) {
                        auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
                        mensagens << (memo ? memo->toPlainText() : QString());
                        if (relogio.isValid() && primeiroMs < 0)
                            primeiroMs = relogio.elapsed();
                        QVERIFY(clica(controle(w, QStringLiteral("SpeedButton1"))));
                    });
    }
    QStringList mensagens;
    QElapsedTimer relogio;
    qint64 primeiroMs = -1;
};

QLineEdit *entrada(QWidget *janela, const char *nome)
{
    return qobject_cast<QLineEdit *>(controle(janela, QString::fromLatin1(nome)));
}

// The ERP: this program started again with --hospedeiro DB, on the same X
// server. It opens the batch list modally as the host does; a scripted
// person opens loose request 13, types a quantity, the session is ended on
// the server, then "Grava", and "Sair" ("Não" to a question), and leaves
// the list. Prints "fim" after the unload.
int hospedeiro(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString banco = QString::fromLocal8Bit(argv[2]);
    HostOptions o;
    o.host = TestDb::socketDir();
    o.port = TestDb::port();
    o.dbname = banco;
    o.user = QStringLiteral("ANA");
    HostSession sessao(o);
    sessao.open();
    sessao.setCurrentCompany();
    sessao.writeSessionSettings();
    const QString kLista = QStringLiteral("F_SolicitacaoCompraLote");
    {
        ModuleLibrary biblioteca(QStringLiteral(SOLICITACAOCOMPRA_LIBRARY));
        biblioteca.dbSync(&sessao.database());
        FechaErros erros;
        host::UserScript s;
        s.step(
            QStringLiteral("a lista abre"), [&] { return host::isActiveModal(kLista); },
            [&] {
                QWidget *lista = host::visibleWindow(kLista);
                QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
                const int linha = grade ? linhaDaLista(grade, kSolta, false) : -1;
                if (linha < 0)
                    throw host::ScriptError(QStringLiteral("a solicitação não está na lista"));
                grade->setCurrentIndex(grade->model()->index(linha, 0));
                host::click(lista, QStringLiteral("B_Altera"));
            });
        s.inModal(kSolicitacao, QStringLiteral("digita, a sessão acaba, Grava"), [&] {
            QWidget *tela = host::visibleWindow(kSolicitacao);
            host::type(tela, QStringLiteral("DBEdit3"), QStringLiteral("41"), false);
            for (pid_t p : sessoesDoModulo(banco))
                valorNovo(banco, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(p));
            if (!espera([&] { return sessoesDoModulo(banco).isEmpty(); }))
                throw host::ScriptError(QStringLiteral("a sessão não acabou"));
            host::click(tela, QStringLiteral("B_Grava"));
        });
        s.step(
            QStringLiteral("Sair"), [&] { return host::isActiveModal(kSolicitacao) || host::isActiveModal(kLista); },
            [&] {
                if (QWidget *tela = host::visibleWindow(kSolicitacao))
                    host::click(tela, QStringLiteral("B_Sair"));
            });
        s.step(
            QStringLiteral("Não"), [&] { return host::activeMessageBox() || host::isActiveModal(kLista); },
            [&] {
                if (QMessageBox *b = host::activeMessageBox())
                    host::answer(b, QMessageBox::NoRole);
            });
        s.step(
            QStringLiteral("a lista fecha"), [&] { return host::isActiveModal(kLista); },
            [&] { host::click(host::visibleWindow(kLista), QStringLiteral("B_Sair")); });
        s.start();
        biblioteca.openScreen(true);
        for (const FechaErros::Erro &e : erros.erros())
            std::printf("erro\t%s\n", qPrintable(QString(e.mensagem).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        if (s.failed()) {
            std::fprintf(stderr, "o roteiro parou: %s\n", qPrintable(s.failure()));
            return 4;
        }
        biblioteca.libExit();
    }
    std::printf("fim\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

class TstFalhasSessao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The server restarts while loose request 13 is open with a quantity
    // typed: "Grava" stores the typed quantity on a new session, with no
    // message, and the screen leaves without asking.
    void servidorReiniciadoComATelaAberta()
    {
        Modulo m;
        QWidget *lista = m.abreLista();
        QVERIFY(lista);
        const QString banco = m.banco().name();
        Janelas j;
        Erros erros(j);
        j.quando(kSolicitacao, [&](QWidget *s) {
            QVERIFY(digita(entrada(s, "DBEdit3"), QStringLiteral("37")));
            QVERIFY(reiniciaServidor());
            QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
            QCOMPARE(erros.mensagens, QStringList());
            QCOMPARE(quantidadeDaSolta(banco), QStringLiteral("37.0000"));
            // Saved, the screen closes by itself.
            QVERIFY(espera([s] { return !s->isVisible(); }));
        });
        QVERIFY(alteraNaLista(lista, kSolta, false));
        QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
        // The list reads on the new session, in the company it showed.
        QVERIFY(clica(controle(lista, QStringLiteral("B_Localiza"))));
        QCOMPARE(erros.mensagens, QStringList());
        QVERIFY(linhaDaLista(gradeDe(lista, QStringLiteral("cxGridPrincipal")), kSolta, false) >= 0);
    }

    // The module's session ended by the server (an administrator) with a
    // quantity typed, then "Grava" and "Sair": the ERP goes on running on
    // its display, and the quantity is stored.
    void sessaoEncerradaGravaESai()
    {
        Modulo m;
        QWidget *lista = m.abreLista();
        QVERIFY(lista);
        const QString banco = m.banco().name();
        Janelas j;
        Erros erros(j);
        QStringList perguntas;
        j.sempreQue([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                    [&perguntas](QWidget *w) {
                        auto *caixa = qobject_cast<QMessageBox *>(w);
                        perguntas << caixa->text();
                        QVERIFY(responde(caixa, QStringLiteral("Não")));
                    });
        j.quando(kSolicitacao, [&](QWidget *s) {
            QVERIFY(digita(entrada(s, "DBEdit3"), QStringLiteral("41")));
            QVERIFY(encerraSessoes(banco));
            QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
            // Saved, the screen closes; else "Sair" asks, and "Não" leaves.
            if (s->isVisible())
                QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
        });
        QVERIFY(alteraNaLista(lista, kSolta, false));
        assenta();
        QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
        QVERIFY(lista->isVisible());
        QCOMPARE(erros.mensagens, QStringList());
        QCOMPARE(perguntas, QStringList());
        QCOMPARE(quantidadeDaSolta(banco), QStringLiteral("41.0000"));
        QVERIFY(clica(controle(lista, QStringLiteral("B_Localiza"))));
        QCOMPARE(erros.mensagens, QStringList());
    }

    // The answer to the save's COMMIT is lost (the session ended while the
    // COMMIT waits): the person is told what the database has. Held after
    // the commit record was written (a synchronous standby that never
    // answers), the save stands: no message, the screen closes, the
    // quantity is stored. Held before (a deferred check waiting for a
    // lock), it is reported as not saved and nothing changed.
    void commitSemResposta_data()
    {
        QTest::addColumn<bool>("gravado");
        QTest::newRow("o servidor gravou") << true;
        QTest::newRow("o servidor desfez") << false;
    }
    void commitSemResposta()
    {
        QFETCH(bool, gravado);
        constexpr int kChave = 4545;
        Modulo m;
        QWidget *lista = m.abreLista();
        QVERIFY(lista);
        TestDb &t = m.banco();
        const QString banco = t.name();
        std::unique_ptr<Trava> bloqueio;
        if (gravado) {
            t.exec(QStringLiteral("ALTER SYSTEM SET synchronous_standby_names = 'ninguem'"));
            t.exec(QStringLiteral("ALTER SYSTEM SET synchronous_commit = on"));
            t.exec(QStringLiteral("SELECT pg_reload_conf()"));
        } else {
            t.exec(
                QStringLiteral("CREATE FUNCTION velta_mat.espera_commit() RETURNS trigger LANGUAGE plpgsql AS $$"
                               " BEGIN PERFORM pg_advisory_xact_lock(%1); RETURN NULL; END $$;"
                               "CREATE CONSTRAINT TRIGGER espera_commit AFTER UPDATE ON velta_mat.solicitacao_compra"
                               " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION velta_mat.espera_commit()")
                    .arg(kChave));
            bloqueio = std::make_unique<Trava>(t, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kChave));
        }
        // Ended while waiting; a standby that is no longer wanted lets the
        // new session's writes go on.
        auto desfazEspera = [](QSqlQuery &q) {
            q.exec(QStringLiteral("ALTER SYSTEM RESET synchronous_standby_names"));
            q.exec(QStringLiteral("ALTER SYSTEM RESET synchronous_commit"));
            q.exec(QStringLiteral("SELECT pg_reload_conf()"));
        };
        std::unique_ptr<Terminador> terminador;
        Janelas j;
        Erros erros(j);
        QStringList perguntas;
        j.sempreQue([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                    [&perguntas](QWidget *w) {
                        auto *caixa = qobject_cast<QMessageBox *>(w);
                        perguntas << caixa->text();
                        QVERIFY(responde(caixa, QStringLiteral("Não")));
                    });
        bool ficouAberta = false;
        j.quando(kSolicitacao, [&](QWidget *s) {
            QVERIFY(digita(entrada(s, "DBEdit3"), QStringLiteral("43")));
            terminador = gravado
                ? std::make_unique<Terminador>(banco, 30000, QStringLiteral("wait_event = 'SyncRep'"), desfazEspera)
                : std::make_unique<Terminador>(banco);
            QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
            ficouAberta = s->isVisible();
            if (ficouAberta)
                QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
        });
        QVERIFY(alteraNaLista(lista, kSolta, false));
        QVERIFY(terminador);
        terminador->espera();
        bloqueio.reset();
        QVERIFY2(terminador->pid() != 0, qPrintable(terminador->falha()));
        QVERIFY2(terminador->comando().contains(QLatin1String("COMMIT"), Qt::CaseInsensitive),
                 qPrintable(terminador->comando()));
        QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
        QCOMPARE(quantidadeDaSolta(banco), gravado ? QStringLiteral("43.0000") : QStringLiteral("12.0000"));
        QCOMPARE(ficouAberta, !gravado);
        QCOMPARE(erros.mensagens, gravado ? QStringList() : QStringList{mensagemConexaoPerdida()});
    }

    // The same through the ERP's own process, with its screens modal: the
    // ERP ends by itself when the person leaves, never on a broken display,
    // and the typed quantity is stored.
    void sessaoEncerradaNoHospedeiro()
    {
        TestDb t(QStringLiteral("ANA"));
        QProcess erp;
        erp.setProgram(QCoreApplication::applicationFilePath());
        erp.setArguments({QStringLiteral("--hospedeiro"), t.name()});
        erp.start();
        QVERIFY(erp.waitForStarted());
        const bool terminou = erp.waitForFinished(120000);
        if (!terminou) {
            erp.kill();
            erp.waitForFinished();
        }
        const QString saida = QString::fromUtf8(erp.readAllStandardOutput());
        const QString erros = QString::fromUtf8(erp.readAllStandardError());
        QVERIFY2(terminou, "the ERP hangs");
        QVERIFY2(erp.exitStatus() == QProcess::NormalExit && erp.exitCode() == 0,
                 qPrintable(QStringLiteral("exit %1\n%2\n%3").arg(erp.exitCode()).arg(saida, erros)));
        QVERIFY2(!erros.contains(QLatin1String("X11")), qPrintable(erros));
        QCOMPARE(saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList{QStringLiteral("fim")});
        QCOMPARE(quantidadeDaSolta(t.name()), QStringLiteral("41.0000"));
    }

    // The postmaster and the module's server process stopped (SIGSTOP):
    // "Localiza" answers within the statement limit and a few seconds, as a
    // lost connection; once the server runs again, "Localiza" reads.
    void servidorParadoResponde()
    {
        qputenv("ERP_STATEMENT_TIMEOUT", "2");
        Modulo m;
        QWidget *lista = m.abreLista();
        QVERIFY(lista);
        const QString banco = m.banco().name();
        const QList<pid_t> sessoes = sessoesDoModulo(banco);
        const pid_t principal = postmaster();
        QVERIFY(principal > 0 && !sessoes.isEmpty());
        Janelas j;
        Erros erros(j);
        {
            Parados parados(QList<pid_t>{principal} + sessoes);
            erros.relogio.start();
            QVERIFY(clica(controle(lista, QStringLiteral("B_Localiza"))));
            QVERIFY(espera([&] { return !erros.mensagens.isEmpty(); }, 60000));
        }
        qunsetenv("ERP_STATEMENT_TIMEOUT");
        QVERIFY2(erros.primeiroMs >= 2000 && erros.primeiroMs < 2000 + db::Connection::cancelSendMs + 3000,
                 qPrintable(QString::number(erros.primeiroMs)));
        QCOMPARE(erros.mensagens, QStringList{mensagemConexaoPerdida()});
        QVERIFY(clica(controle(lista, QStringLiteral("B_Localiza"))));
        QCOMPARE(erros.mensagens.size(), 1);
        QVERIFY(linhaDaLista(gradeDe(lista, QStringLiteral("cxGridPrincipal")), kSolta, false) >= 0);
    }
};

// The whole test runs on a real X server of its own.
int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--hospedeiro") == 0)
        return hospedeiro(argc, argv);
    int canal[2];
    if (::pipe(canal) != 0)
        return 3;
    const std::string fd = std::to_string(canal[1]);
    const char *const argumentos[]
        = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24", nullptr};
    // The X server ends with this process, however it ends, and keeps none
    // of its outputs open (ctest waits for them).
    const pid_t pai = ::getpid();
    const pid_t xvfb = ::fork();
    if (xvfb == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != pai)
            ::_exit(1);
        const int nulo = ::open("/dev/null", O_RDWR);
        ::dup2(nulo, 0);
        ::dup2(nulo, 1);
        ::dup2(nulo, 2);
        ::execvp("Xvfb", const_cast<char *const *>(argumentos));
        ::_exit(127);
    }
    if (xvfb < 0) {
        std::fputs("Xvfb não pôde ser iniciado\n", stderr);
        return 3;
    }
    ::close(canal[1]);
    char numero[32] = {};
    const ssize_t lidos = ::read(canal[0], numero, sizeof numero - 1);
    ::close(canal[0]);
    if (lidos <= 0) {
        std::fputs("o Xvfb não informou o seu display (scripts/install-deps.sh instala o pacote xvfb)\n", stderr);
        return 3;
    }
    qputenv("DISPLAY", QByteArray(":") + QByteArray(numero, int(lidos)).trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int rc;
    {
        QApplication app(argc, argv);
        TstFalhasSessao teste;
        rc = QTest::qExec(&teste, argc, argv);
    }
    ::kill(xvfb, SIGTERM);
    ::waitpid(xvfb, nullptr, 0);
    return rc;
}

#include "tst_falhas_sessao.moc"
