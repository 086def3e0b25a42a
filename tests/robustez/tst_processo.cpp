// The process that loads the module, as a host that leaves the connection
// password and the role password in its environment: once the module has
// its connection, neither is in the environment any more, so a program it
// starts (the one an attachment opens with) never inherits them, and the
// process cannot be dumped or read by a debugger while they are in memory.
#include "TestDb.h"
#include "host/ModuleLibrary.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <sys/prctl.h>

namespace {

// What the system says of the process: 1 while it may be dumped.
int dumpable() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0); }

} // namespace

class TstProcesso : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void segredosSaemDoAmbiente();
};

void TstProcesso::segredosSaemDoAmbiente()
{
    const QByteArray conexao = "CONEXAO-3F8K2M7Q9Z";
    const QByteArray papel = "PAPEL-6T1W4R8Y2U";
    TestDb banco(QStringLiteral("ANA"));
    QCOMPARE(dumpable(), 1);
    qputenv("PGPASSWORD", conexao);
    qputenv("ERP_VELTA_USER_PASSWORD", papel);

    auto modulo = std::make_unique<ModuleLibrary>(QStringLiteral(SOLICITACAOCOMPRA_LIBRARY));
    modulo->dbSync(&banco.db());

    QVERIFY(!qEnvironmentVariableIsSet("PGPASSWORD"));
    QVERIFY(!qEnvironmentVariableIsSet("ERP_VELTA_USER_PASSWORD"));
    QCOMPARE(dumpable(), 0);
    QProcess filho;
    filho.start(QStringLiteral("/usr/bin/env"), {});
    QVERIFY(filho.waitForFinished());
    const QByteArray ambiente = filho.readAllStandardOutput();
    QVERIFY(ambiente.contains("PATH="));
    for (const QByteArray &proibido : {QByteArray("PGPASSWORD"), QByteArray("ERP_VELTA_USER_PASSWORD"), conexao, papel})
        QVERIFY2(!ambiente.contains(proibido), proibido.constData());

    // The host's connection is still the module's to use.
    QVERIFY(banco.db().isOpen());
    modulo.reset();
}

QTEST_MAIN(TstProcesso)
#include "tst_processo.moc"
