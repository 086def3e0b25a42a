// erp-host's command line and start-up failures: one clear line on stderr
// and a non-zero exit.

#include "TestDb.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Qt Test object that starts the built erp-host binary as a child process. One data-driven test
// checks that each bad invocation exits non-zero with a single prefixed line on stderr. The other
// checks that a good invocation drives the library named by BIBLIOTECA_REGISTRO and prints the
// expected trace on stdout. Both read t, so initTestCase must run first.
class TstHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void failsWithOneLine_data();
    void failsWithOneLine();
    void drivesTheLibrary_data();
    void drivesTheLibrary();

private:
    // Starts the host with a scrubbed environment and returns the running process. The caller owns
    // it and must wait on it. extraEnv is applied last, so a row can put back a variable the scrub
    // removed.
    QProcess *run(const QStringList &args, const QMap<QString, QString> &extraEnv = {});
    // The database fixture, made in initTestCase and reset in cleanupTestCase. Its name replaces
    // @DB@ in the rows and names the database in the expected session rows.
    std::unique_ptr<TestDb> t;
    // Handed to every child as XDG_RUNTIME_DIR. It lives as long as the test object, so all runs
    // share one directory.
    QTemporaryDir runtimeDir;
};

// A database the host can open but the module cannot work in: cloned from
// the template without the configuration step, so the module's first
// statement fails inside DBSync.
namespace {
// The one name used both to create and to drop the copy, so the two steps always agree.
QString bareDatabase() { return QStringLiteral("erp_host_sem_configuracao"); }
} // namespace

void TstHost::initTestCase()
{
    t = std::make_unique<TestDb>();
    // Dropping first means a copy left by a run that stopped before cleanupTestCase cannot make
    // the CREATE below fail.
    t->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(bareDatabase()));
    // TEMPLATE copies the template database as it stands; the row "module fails in DBSync" points
    // the host at this copy.
    t->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(bareDatabase(), TestDb::templateName()));
}

void TstHost::cleanupTestCase()
{
    // The guard skips the drop when t was never created.
    if (t)
        t->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(bareDatabase()));
    // Reset only after the drop, since the drop runs through this fixture.
    t.reset();
}

void TstHost::failsWithOneLine_data()
{
    // Options that reach the test cluster as ANA; @DB@ is swapped for the fixture's database name
    // in failsWithOneLine.
    const QStringList reachable{QStringLiteral("--host"),        TestDb::socketDir(),        QStringLiteral("--port"),
                                QString::number(TestDb::port()), QStringLiteral("--dbname"), QStringLiteral("@DB@"),
                                QStringLiteral("--user"),        QStringLiteral("ANA")};
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("environment"); // NAME=value, or empty
    // These rows give no connection options and run() removes the PG variables, so the expected
    // text must come from parsing the arguments.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << QString::fromUtf8("opção desconhecida: --bogus")
                                    << QString();
    QTest::newRow("language 4") << QStringList{"--language", "4"} << "--language deve ser 1, 2 ou 3" << QString();
    QTest::newRow("language missing value")
        << QStringList{"--language"} << "--language precisa de um valor" << QString();
    // The check is contains(), so the prefix "--company deve ser" covers both the non-number here
    // and the zero below.
    QTest::newRow("company not a number") << QStringList{"--company=abc"} << "--company deve ser" << QString();
    QTest::newRow("company zero") << QStringList{"--company", "0"} << "--company deve ser" << QString();
    QTest::newRow("bad port") << QStringList{"--port", "x"} << QString::fromUtf8("porta inválida") << QString();
    // The password is refused as an option; drivesTheLibrary supplies it only through PGPASSWORD.
    QTest::newRow("password is no option")
        << QStringList{"--password", "segredo"} << QString::fromUtf8("opção desconhecida: --password") << QString();
    // A socket directory that does not exist and port 1 make the connection fail.
    QTest::newRow("unreachable database") << QStringList{"--host", "/nonexistent-socket-dir", "--port", "1"}
                                          << QString::fromUtf8("não foi possível conectar ao banco") << QString();
    // The connection options reach the database, so only the library path is left to fail.
    QTest::newRow("missing library") << (reachable + QStringList{"--library", "/nonexistent/libx.so"})
                                     << QString::fromUtf8("a biblioteca /nonexistent/libx.so não existe") << QString();
    // The message names the three exports the host looks up, in the order the trace in
    // drivesTheLibrary shows them called.
    QTest::newRow("library without the exports")
        << (reachable + QStringList{"--library", BIBLIOTECA_SEM_EXPORTS})
        << QString::fromUtf8("não exporta DBSync, ex_solicitacao_compra_usuario, LibExit") << QString();
    // The module's error outlives the library the host unloads on its way
    // out: the host says it in one line instead of crashing.
    QTest::newRow("module fails in DBSync")
        << QStringList{QStringLiteral("--host"),        TestDb::socketDir(),        QStringLiteral("--port"),
                       QString::number(TestDb::port()), QStringLiteral("--dbname"), bareDatabase(),
                       QStringLiteral("--user"),        QStringLiteral("ANA")}
        << QString::fromUtf8("relation \"dual\" does not exist") << QString();
    QTest::newRow("statement timeout negative")
        << QStringList{"--statement-timeout", "-1"}
        << QString::fromUtf8("--statement-timeout deve ser um número de segundos") << QString();
    // 86401 is one second over a day of 86400 seconds, and the message quotes the rejected value.
    QTest::newRow("statement timeout over a day")
        << QStringList{"--statement-timeout=86401"} << QString::fromUtf8("não \"86401\"") << QString();
    // No arguments: the bad value "1m" comes only from the environment, and its unit suffix makes
    // it not a number.
    QTest::newRow("statement timeout from the environment not a number")
        << QStringList{} << QString::fromUtf8("ERP_STATEMENT_TIMEOUT deve ser um número de segundos")
        << QStringLiteral("ERP_STATEMENT_TIMEOUT=1m");
    // Nothing said about the port: the client library's 5432, not a
    // cluster the build knows.
    QTest::newRow("server from the environment, its default port")
        << QStringList{} << QString::fromUtf8("em /nonexistent-socket-dir:5432 como")
        << QStringLiteral("PGHOST=/nonexistent-socket-dir");
}

void TstHost::failsWithOneLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    QFETCH(QString, environment);
    // replaceInStrings rewrites the placeholder inside every element; rows without @DB@ are left
    // unchanged.
    args.replaceInStrings(QStringLiteral("@DB@"), t->name());
    QMap<QString, QString> env;
    // section() splits on the first '=': "ERP_STATEMENT_TIMEOUT=1m" gives the name
    // ERP_STATEMENT_TIMEOUT and the value "1m". Section 1 runs to the end, so a value may itself
    // hold '='.
    if (!environment.isEmpty())
        env.insert(environment.section(QLatin1Char('='), 0, 0), environment.section(QLatin1Char('='), 1));
    // The unique_ptr takes the process run() allocated and deletes it even when a QVERIFY below
    // returns early.
    std::unique_ptr<QProcess> host(run(args, env));
    // 60 seconds in milliseconds; a host that hangs fails the row instead of blocking the suite.
    QVERIFY(host->waitForFinished(60000));
    // NormalExit rules out a crash, which would also give a non-zero code.
    QCOMPARE(host->exitStatus(), QProcess::NormalExit);
    QVERIFY(host->exitCode() != 0);
    const QString err = QString::fromUtf8(host->readAllStandardError());
    // Exactly one newline, and it at the end. "erp-host: x\n" passes, while "a\nb\n" counts two
    // and fails.
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    // contains() lets each row give only the fragment of the message it cares about.
    QVERIFY2(err.startsWith(QStringLiteral("erp-host: ")) && err.contains(says), qPrintable(err));
}

QProcess *TstHost::run(const QStringList &args, const QMap<QString, QString> &extraEnv)
{
    auto *host = new QProcess;
    // Starts from the runner's environment so paths and library lookup stay as they are for the
    // test itself.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The runner's own connection and timeout variables must not choose a server or a timeout for
    // the host; rows that need them add them back through extraEnv.
    for (const char *name :
         {"PGHOST", "PGPORT", "PGDATABASE", "PGUSER", "PGSERVICE", "PGSERVICEFILE", "ERP_STATEMENT_TIMEOUT"})
        env.remove(QString::fromLatin1(name));
    // The offscreen platform lets the host create its windows with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path()); // keeps Qt's own notice off stderr
    // Inserted after the removals, so a row's variables always win.
    for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it)
        env.insert(it.key(), it.value());
    host->setProcessEnvironment(env);
    // start() does not wait; the caller calls waitForFinished.
    host->start(QStringLiteral(ERP_HOST_BINARY), args);
    return host;
}

void TstHost::drivesTheLibrary_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("connection");  // options, environment, service: how the server is named
    QTest::addColumn<QString>("environment"); // NAME=value, or empty
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("company");
    // 1 by default; the --non-modal row expects 0 in the ex_solicitacao_compra_usuario line.
    QTest::addColumn<int>("modal");
    QTest::addColumn<QString>("timeout"); // the STATEMENT TIMEOUT row's value, empty: no row
    // With no options the trace expects language 1, company 1, the modal call and no timeout row.
    QTest::newRow("defaults") << QStringList{} << "options" << QString() << "1"
                              << "1" << 1 << QString();
    QTest::newRow("options") << QStringList{"--language", "3", "--company=7", "--non-modal"} << "options" << QString()
                             << "3"
                             << "7" << 0 << QString();
    QTest::newRow("connection from the environment")
        << QStringList{"--language", "2"} << "environment" << QString() << "2"
        << "1" << 1 << QString();
    QTest::newRow("connection from the service file") << QStringList{} << "service" << QString() << "1"
                                                      << "1" << 1 << QString();
    // ERP_STATEMENT_TIMEOUT=9 is set, yet 2.5 is expected, so the option takes precedence over the
    // environment.
    QTest::newRow("statement timeout option")
        << QStringList{"--statement-timeout", "2.5"} << "options" << QStringLiteral("ERP_STATEMENT_TIMEOUT=9") << "1"
        << "1" << 1 << "2.5";
    // A zero still produces a timeout row, so 0 is kept as a value and not treated as absent.
    QTest::newRow("statement timeout from the environment")
        << QStringList{} << "environment" << QStringLiteral("ERP_STATEMENT_TIMEOUT=0") << "1"
        << "1" << 1 << "0";
}

// The session rows come first, in order and without the password, and the
// chosen company is the session's current one; the process cannot be dumped
// and the connection's password is out of its environment, so a program
// the module starts does not inherit it; then the three exports in order,
// LibExit before the library is unloaded. The server named by the client
// library's environment or its service file is the one the rows name.
void TstHost::drivesTheLibrary()
{
    QFETCH(QStringList, args);
    QFETCH(QString, connection);
    QFETCH(QString, environment);
    QFETCH(QString, language);
    QFETCH(QString, company);
    QFETCH(int, modal);
    QFETCH(QString, timeout);
    const QString sock = TestDb::socketDir();
    const QString port = QString::number(TestDb::port());
    // Set in every row with a distinctive value, so the checks that it stays out of the rows and
    // out of a child's environment have something to miss.
    QMap<QString, QString> env{{QStringLiteral("PGPASSWORD"), QStringLiteral("segredo-que-nao-vai-para-a-tabela")}};
    if (!environment.isEmpty())
        env.insert(environment.section(QLatin1Char('='), 0, 0), environment.section(QLatin1Char('='), 1));
    // Declared outside the branch so the service file outlives the host process.
    QTemporaryDir serviceDir;
    // The three ways of naming the server; "options" falls to the last branch.
    if (connection == QLatin1String("environment")) {
        env.insert(QStringLiteral("PGHOST"), sock);
        env.insert(QStringLiteral("PGPORT"), port);
        env.insert(QStringLiteral("PGDATABASE"), t->name());
        env.insert(QStringLiteral("PGUSER"), QStringLiteral("ANA"));
    } else if (connection == QLatin1String("service")) {
        // A service file holds one [erp] section. PGSERVICEFILE points at the file and PGSERVICE
        // picks the section.
        QFile file(serviceDir.filePath(QStringLiteral("pg_service.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral("[erp]\nhost=%1\nport=%2\ndbname=%3\nuser=ANA\n").arg(sock, port, t->name()).toUtf8());
        file.close();
        env.insert(QStringLiteral("PGSERVICEFILE"), file.fileName());
        env.insert(QStringLiteral("PGSERVICE"), QStringLiteral("erp"));
    } else {
        // Appended after the row's own arguments.
        args << QStringList{"--host", sock, "--port", port, "--dbname", t->name(), "--user", "ANA"};
    }
    args << QStringList{"--library", BIBLIOTECA_REGISTRO};
    std::unique_ptr<QProcess> host(run(args, env));
    QVERIFY(host->waitForFinished(60000));
    // Stderr is compared before the exit code, so a failing run shows its message.
    QCOMPARE(QString::fromUtf8(host->readAllStandardError()), QString());
    QCOMPARE(host->exitCode(), 0);
    // SkipEmptyParts drops the empty piece after the final newline.
    const QStringList lines
        = QString::fromUtf8(host->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // In all three connection modes the server name expected is the socket directory, so
    // environment and service file must resolve to the same server as the options.
    QStringList expected{
        QStringLiteral("DBSync 0 open 0"),
        QStringLiteral("*BDE*LANGUAGE=%1@1").arg(language),
        QStringLiteral("*BDE*DEFAULT COMPANY=%1@2").arg(company),
        QStringLiteral("*BDE*SERVER NAME=%1@3").arg(sock),
        QStringLiteral("*BDE*USER NAME=ANA@4"),
        QStringLiteral("*BDE*DATABASE NAME=%1@5").arg(t->name()),
    };
    // The sixth session row appears only when a timeout was given.
    if (!timeout.isEmpty())
        expected << QStringLiteral("*BDE*STATEMENT TIMEOUT=%1@6").arg(timeout);
    expected << QStringList{
        QStringLiteral("current company %1").arg(company),
        QStringLiteral("dumpable 0"),
        QStringLiteral("child environment: read, PGPASSWORD not set"),
        QStringLiteral("ex_solicitacao_compra_usuario %1").arg(modal),
        // The name the desktop shows, in the session's language.
        QStringLiteral("windows: %1 (solicitacaocompra), icon 16 32 48 64 128 256")
            .arg(language == QLatin1String("2")       ? QStringLiteral("Solicitud de Compra")
                     : language == QLatin1String("3") ? QStringLiteral("Purchase Request")
                                                      : QString::fromUtf8("Solicitação de Compra")),
        QStringLiteral("LibExit"),
        QStringLiteral("unload"),
    };
    // QCOMPARE on lists fails on any missing, extra or reordered line.
    QCOMPARE(lines, expected);
}

// A main with no GUI application; the windows exist only in the child.
QTEST_GUILESS_MAIN(TstHost)
#include "tst_host.moc"
