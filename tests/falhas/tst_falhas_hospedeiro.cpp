// The real library, loaded by a host process as the ERP loads it, loses its
// connection while closing a batch: the host process is this program started
// again with --hospedeiro, which loads the library, runs DBSync and the
// batch list, and lets a scripted user close demo batch 1, read the error
// dialog and leave; then LibExit and the unload. Meanwhile this process holds
// the lock the closing waits for and ends the host's session on the server.
// The host must end by itself with exit code 0, the batch must be as before,
// and the user must have read the lost connection in Portuguese.

#include "Falhas.h"
#include "host/ModuleLibrary.h"
#include "host/UserScript.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <cstdio>

using namespace host;

namespace {

// Demo batch 1, whose full state is taken before the host starts and compared again once the lock
// is released.
constexpr int kLote = 1;
// Advisory lock key shared by the trigger that makes the closing wait and by the Trava this
// process holds.
constexpr int kChave = 4343;
// Object names the scripted user looks for to find the list and batch detail windows.
const QString kList = QStringLiteral("F_SolicitacaoCompraLote");
const QString kBatch = QStringLiteral("F_SolicitacaoCompraLoteDetalhe");
// The script finds the batch by this text in column kColunaDescricao of the list's grid, not by
// its key.
const QString kDescricao = QString::fromUtf8("MATERIAIS DE ESCRITÓRIO - ADMINISTRAÇÃO"); // demo batch 1
constexpr int kColunaDescricao = 5;

// Escapes a text so it fits in one tab-separated stdout line. Backslashes are doubled first so the
// escapes added for CR and LF stay distinct; for example, a, LF, b becomes a\nb.
QString linha(const QString &texto)
{
    QString s = texto;
    return s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// Reverses linha: a backslash followed by n or r gives LF or CR, and one followed by any other
// character gives that character. For example, x\\n becomes x\n, a literal backslash and n. A lone
// trailing backslash is kept as it is.
QString desfaz(const QString &texto)
{
    QString s;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('\\') && i + 1 < texto.size()) {
            const QChar c = texto[++i];
            s += c == QLatin1Char('n')  ? QChar(QLatin1Char('\n'))
                : c == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                        : c;
        } else {
            s += texto[i];
        }
    }
    return s;
}

// The host: one line per error dialog ("erro\t<shown>\t<copied technical
// information>"), "situacao\t<situation shown after the error>", and
// "fim" after the unload.
int hospedeiro(int argc, char **argv)
{
    QApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("hospedeiro"));
    db.setHostName(TestDb::socketDir());
    db.setPort(TestDb::port());
    // argv[2] is the database name; main only calls this function when argc is at least 3.
    db.setDatabaseName(QString::fromLocal8Bit(argv[2]));
    db.setUserName(QStringLiteral("ANA"));
    if (!db.open()) {
        std::fprintf(stderr, "sem conexão: %s\n", qPrintable(db.lastError().text()));
        // Exit code 3 marks a setup failure and 4 a stopped script; the test accepts only 0.
        return 3;
    }
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values"
                                   " ('*BDE*LANGUAGE', '1', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"))) {
            std::fprintf(stderr, "sessão: %s\n", qPrintable(q.lastError().text()));
            return 3;
        }
    }
    QString situacao;
    {
        // The block ends before "fim" is printed, so "fim" appears only after the library object
        // is destroyed.
        ModuleLibrary biblioteca(QStringLiteral(SOLICITACAOCOMPRA_LIBRARY));
        biblioteca.dbSync(&db);
        // The error dialog's texts as the user copies them.
        FechaErros erros([](QWidget *w) {
            auto *copia = w->findChild<QAction *>(QStringLiteral("Copiarinformaestcnicas1"));
            if (!copia)
                return QString();
            copia->trigger();
            return QApplication::clipboard()->text();
        });
        UserScript s;
        s.step(
            QStringLiteral("a lista abre"), [] { return visibleWindow(kList) && !QApplication::activeModalWidget(); },
            [] {
                QWidget *lista = visibleWindow(kList);
                auto *g = control(lista, QStringLiteral("cxGridPrincipal"))->findChild<QTableView *>();
                if (!g)
                    throw ScriptError(QStringLiteral("a lista não tem grade"));
                int r = 0;
                // Scans the rows until the description column matches. If none matches, r ends
                // equal to rowCount and the script fails.
                while (r < g->model()->rowCount()
                       && g->model()->index(r, kColunaDescricao).data().toString() != kDescricao)
                    ++r;
                if (r == g->model()->rowCount())
                    throw ScriptError(QStringLiteral("o lote não está na lista"));
                g->setCurrentIndex(g->model()->index(r, kColunaDescricao));
                click(lista, QStringLiteral("B_Altera"));
            });
        s.inModal(kBatch, QStringLiteral("Fechar"),
                  [] { click(visibleWindow(kBatch), QStringLiteral("btnFecharReabrir")); });
        // Yes starts the closing. Its UPDATE then waits on kChave until the Terminador in the test
        // process ends this session.
        s.step(
            QStringLiteral("pergunta de fechamento"), [] { return activeMessageBox() != nullptr; },
            [] { answer(activeMessageBox(), QMessageBox::YesRole); });
        s.step(
            QStringLiteral("o erro foi mostrado"),
            [&erros] { return !erros.erros().isEmpty() && isActiveModal(kBatch); },
            [&situacao] {
                QWidget *w = visibleWindow(kBatch);
                // Read after the error is shown; the test expects "ABERTA", meaning the batch was
                // not closed.
                situacao = control<QLabel>(w, QStringLiteral("txtSituacao"))->text();
                click(w, QStringLiteral("B_Sair"));
            });
        // The closing left the record in edit: leaving asks, and No leaves.
        s.step(
            QStringLiteral("sair sem gravar"), [] { return activeMessageBox() || !visibleWindow(kBatch); },
            [] {
                if (QMessageBox *b = activeMessageBox())
                    answer(b, QMessageBox::NoRole);
            });
        s.step(
            QStringLiteral("a lista fecha"), [] { return visibleWindow(kList) && !QApplication::activeModalWidget(); },
            [] { click(visibleWindow(kList), QStringLiteral("B_Sair")); });
        // Queued, so quit is posted to the event loop instead of running inside the finished
        // emission.
        QObject::connect(&s, &UserScript::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        biblioteca.openScreen(false);
        s.start();
        app.exec();
        // The errors and situation are printed even when the script failed, so the test can show
        // them in its failure message.
        for (const FechaErros::Erro &e : erros.erros())
            std::printf("erro\t%s\t%s\n", qPrintable(linha(e.mensagem)), qPrintable(linha(e.tecnica)));
        std::printf("situacao\t%s\n", qPrintable(situacao));
        if (s.failed()) {
            std::fprintf(stderr, "o roteiro parou: %s\n", qPrintable(s.failure()));
            return 4;
        }
        // Skipped when the script failed, since that path returns 4 first.
        biblioteca.libExit();
    } // unloads
    std::printf("fim\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

class TstFalhasHospedeiro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conexaoEncerradaNoFechamento()
    {
        TestDb t(QStringLiteral("ANA"));
        // Any UPDATE that sets usuario_fechamento on a batch row blocks on kChave, leaving the
        // closing's earlier writes pending.
        escritaEsperaPor(t, QStringLiteral("UPDATE"), QStringLiteral("velta_mat.solicitacao_lote"),
                         QStringLiteral("OLD.usuario_fechamento IS NULL AND NEW.usuario_fechamento IS NOT NULL"),
                         kChave);
        const QString antes = estadoDoLote(t, kLote);
        // Taken before the host starts, so the host's closing UPDATE is sure to block. Reset rolls
        // back and frees it.
        auto bloqueio = std::make_unique<Trava>(t, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kChave));
        // Polls for up to 120 s, as long as the host is awaited. It ends the first other session
        // in this database found waiting on a lock.
        Terminador terminador(t.name(), 120000);

        QProcess host;
        // Starts this same executable; main routes the --hospedeiro argument and database name to
        // hospedeiro.
        host.setProgram(QCoreApplication::applicationFilePath());
        host.setArguments({QStringLiteral("--hospedeiro"), t.name()});
        host.start();
        QVERIFY(host.waitForStarted());
        const bool terminou = host.waitForFinished(120000);
        // Kills and reaps a host that hangs, so it does not outlive the test; the verdict on
        // terminou comes after the output is read.
        if (!terminou) {
            host.kill();
            host.waitForFinished();
        }
        // pare stops the polling if no session was found yet; without it, espera could block until
        // the 120 s limit.
        terminador.pare();
        terminador.espera();
        const QString saida = QString::fromUtf8(host.readAllStandardOutput());
        const QString erros = QString::fromUtf8(host.readAllStandardError());
        QVERIFY2(terminou, "the host hangs");
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0,
                 qPrintable(QStringLiteral("exit %1\n%2\n%3").arg(host.exitCode()).arg(saida, erros)));
        // A nonzero pid shows the host's session was really ended, and comando shows it was
        // waiting in the closing UPDATE.
        QVERIFY2(terminador.pid() != 0, qPrintable(terminador.falha()));
        QVERIFY2(terminador.comando().contains(QStringLiteral("USUARIO_FECHAMENTO ="), Qt::CaseInsensitive),
                 qPrintable(terminador.comando()));
        bloqueio.reset();
        QCOMPARE(estadoDoLote(t, kLote), antes);

        qInfo("%s", qPrintable(saida));
        const QStringList linhas = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // "fim" as the last line shows the host got past libExit and the unload.
        QCOMPARE(linhas.last(), QStringLiteral("fim"));
        QVERIFY(linhas.contains(QStringLiteral("situacao\tABERTA")));
        QStringList mostradas, tecnicas;
        for (const QString &l : linhas)
            if (l.startsWith(QLatin1String("erro\t"))) {
                // Field 1 is the shown message and field 2 the copied technical text, both
                // unescaped by desfaz.
                mostradas << desfaz(l.section(QLatin1Char('\t'), 1, 1));
                tecnicas << desfaz(l.section(QLatin1Char('\t'), 2, 2));
            }
        QVERIFY2(!mostradas.isEmpty(), qPrintable(saida));
        for (const QString &m : mostradas)
            QCOMPARE(m, mensagemConexaoPerdida());
        // "Copiar informações técnicas": the message shown, then the
        // technical text with the server's own words below ours.
        const QString tecnica = tecnicas.first();
        const QString marca = QString::fromUtf8("****** Mensagem Técnica ******\r\n");
        QVERIFY2(tecnica.startsWith(QString::fromUtf8("****** Mensagem Exibida ******\r\n")), qPrintable(tecnica));
        // Takes the text after the technical marker. It must start with our message and a newline
        // and be more than 10 characters longer, which leaves room for the server's own words.
        const QString depois = tecnica.mid(tecnica.indexOf(marca) + marca.size()).trimmed();
        QVERIFY2(tecnica.contains(marca) && depois.startsWith(mensagemConexaoPerdida() + QLatin1Char('\n'))
                     && depois.size() > mensagemConexaoPerdida().size() + 10,
                 qPrintable(tecnica));
    }
};

int main(int argc, char **argv)
{
    // Host mode needs the flag plus the database name; any other argument list runs the QTest
    // object.
    if (argc >= 3 && qstrcmp(argv[1], "--hospedeiro") == 0)
        return hospedeiro(argc, argv);
    QApplication app(argc, argv);
    TstFalhasHospedeiro teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_falhas_hospedeiro.moc"
