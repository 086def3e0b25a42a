// erp-host's --help and its start-up failures in the language --language
// chooses (Portuguese when none is given), from the real binary.

#include "TestDb.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Qt Test object that runs erp-host with --language placed in different positions. Each row checks
// the exit code, how the first output line begins, and that the text each translation replaces is
// absent.
class TstHostIdioma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Made once; its database name fills @DB@ in alcancavel.
    void initTestCase() { t = std::make_unique<TestDb>(); }
    void cleanupTestCase() { t.reset(); }
    void falaOIdioma_data();
    void falaOIdioma();

private:
    std::unique_ptr<TestDb> t;
    // Given to the child as XDG_RUNTIME_DIR, as in tst_host.
    QTemporaryDir runtimeDir;
};

void TstHostIdioma::falaOIdioma_data()
{
    const QStringList alcancavel{QStringLiteral("--host"),        TestDb::socketDir(),        QStringLiteral("--port"),
                                 QString::number(TestDb::port()), QStringLiteral("--dbname"), QStringLiteral("@DB@"),
                                 QStringLiteral("--user"),        QStringLiteral("ANA")};
    // A missing socket directory and port 1 make the connection fail; erp_demo, the socket
    // directory and port appear in the expected message.
    const QStringList inalcancavel{QStringLiteral("--host"),   QStringLiteral("/nonexistent-socket-dir"),
                                   QStringLiteral("--port"),   QStringLiteral("1"),
                                   QStringLiteral("--dbname"), QStringLiteral("erp_demo"),
                                   QStringLiteral("--user"),   QStringLiteral("ANA")};
    // Reachable connection, so only the library path fails.
    const QStringList semBiblioteca = alcancavel + QStringList{"--library", "/nonexistent/libx.so"};
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("saida");      // exit code
    QTest::addColumn<QString>("diz");    // the first line, on stdout for --help, on stderr otherwise
    QTest::addColumn<QString>("naoDiz"); // the Portuguese text it replaces
    // Shorthand that decodes the accented literals as UTF-8.
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    // No --language, so the help is expected in Portuguese.
    QTest::newRow("ajuda em português") << QStringList{"--help"} << 0
                                        << u("uso: erp-host [--host H] [--port N] [--dbname D] [--user PAPEL]")
                                        << u("usage:");
    QTest::newRow("ajuda em espanhol") << QStringList{"--language", "2", "--help"} << 0
                                       << u("uso: erp-host [--host H] [--port N] [--dbname D] [--user ROL]")
                                       << u("PAPEL");
    // --language comes after --help here, yet the row expects English help.
    QTest::newRow("ajuda em inglês") << QStringList{"--help", "--language=3"} << 0
                                     << u("usage: erp-host [--host H] [--port N] [--dbname D] [--user ROLE]")
                                     << u("uso:");
    QTest::newRow("opção desconhecida em inglês")
        << QStringList{"--language=3", "--bogus"} << 2 << u("erp-host: unknown option: --bogus") << u("desconhecida");
    // The language follows the bad option, yet the row expects the message in Spanish.
    QTest::newRow("opção desconhecida em espanhol, antes do idioma")
        << QStringList{"--bogus", "--language", "2"} << 2 << u("erp-host: opción desconocida: --bogus")
        << u("desconhecida");
    // An invalid language leaves the message in Portuguese.
    QTest::newRow("idioma inválido, em português")
        << QStringList{"--language", "9"} << 2 << u("erp-host: --language deve ser 1, 2 ou 3, não \"9\"")
        << u("must be");
    QTest::newRow("porta inválida em inglês")
        << QStringList{"--language", "3", "--port", "x"} << 2 << u("erp-host: invalid port: \"x\"") << u("inválida");
    // The expected text stops at ": ", where the server's own reason follows; startsWith leaves
    // that part unchecked.
    QTest::newRow("conexão recusada em espanhol")
        << (inalcancavel + QStringList{"--language", "2"}) << 2
        << u("erp-host: no se pudo conectar a la base de datos erp_demo en /nonexistent-socket-dir:1 como ANA: ")
        << u("não foi possível");
    QTest::newRow("conexão recusada em inglês")
        << (inalcancavel + QStringList{"--language", "3"}) << 2
        << u("erp-host: could not connect to the database erp_demo on /nonexistent-socket-dir:1 as ANA: ")
        << u("não foi possível");
    QTest::newRow("biblioteca ausente em inglês")
        << (semBiblioteca + QStringList{"--language", "3"}) << 2
        << u("erp-host: the library /nonexistent/libx.so does not exist") << u("não existe");
    QTest::newRow("biblioteca ausente em espanhol")
        << (semBiblioteca + QStringList{"--language", "2"}) << 2
        << u("erp-host: la biblioteca /nonexistent/libx.so no existe") << u("não existe");
}

void TstHostIdioma::falaOIdioma()
{
    QFETCH(QStringList, args);
    QFETCH(int, saida);
    QFETCH(QString, diz);
    QFETCH(QString, naoDiz);
    args.replaceInStrings(QStringLiteral("@DB@"), t->name());
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing the locale variables leaves --language as the only thing that picks the host's
    // language.
    for (const char *name : {"PGHOST", "PGPORT", "PGDATABASE", "PGUSER", "LANG", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(ERP_HOST_BINARY), args);
    QVERIFY(host.waitForFinished(60000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), saida);
    // Exit code 0 is the help case, read from stdout; every failure is read from stderr.
    const QString texto = QString::fromUtf8(saida == 0 ? host.readAllStandardOutput() : host.readAllStandardError());
    QVERIFY2(texto.startsWith(diz), qPrintable(texto));
    // naoDiz catches the Portuguese text appearing alongside the translation.
    QVERIFY2(!texto.contains(naoDiz), qPrintable(texto));
}

QTEST_GUILESS_MAIN(TstHostIdioma)
#include "tst_host_idioma.moc"
