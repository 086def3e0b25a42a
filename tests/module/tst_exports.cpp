// The real module library, loaded as the host loads it, driven through its
// three exports only.

#include "Pessoa.h"
#include "TestDb.h"
#include "module/Exports.h"

#include <QApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <cstring>
#include <memory>

namespace {

// The library path given by the build; the child processes load the same file.
const char *const kLibrary = SOLICITACAOCOMPRA_LIBRARY;

// The test has no access to the library's globals, so its windows are reached only by object name.
QList<QWidget *> windowsNamed(const QString &name)
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            found << w;
    return found;
}

// Answers the next modal window as soon as it shows: a message box is
// acknowledged (its text kept), any other dialog closed (its name kept).
class ModalAnswer {
public:
    ModalAnswer()
    {
        m_janelas.quando(QString(), [this](QWidget *w) {
            // A message box is clicked on its first button rather than closed, so the call that
            // showed it can return normally.
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                m_boxText = box->text();
                box->buttons().first()->click();
            } else {
                m_dialog = w->objectName();
                m_dialogTitle = w->windowTitle();
                w->close();
            }
        });
    }
    // Public so tests read them directly. An empty value means nothing of that kind appeared.
    QString m_boxText, m_dialog, m_dialogTitle;

private:
    pessoa::Janelas m_janelas;
};

// Child processes: what the module does when it is misused.
int childWithoutLibExit(int argc, char **argv)
{
    // Loads and unloads without LibExit. Exit 3 means the load failed and 4 means the unload
    // failed, so the parent expects 0 plus a message on stderr.
    QApplication app(argc, argv);
    QLibrary lib(QString::fromUtf8(kLibrary));
    if (!lib.load())
        return 3;
    return lib.unload() ? 0 : 4;
}

int childWithoutQApplication(int argc, char **argv)
{
    // Only a QCoreApplication exists here. All three exports get null arguments, and the parent
    // reads the refusals from stderr.
    QCoreApplication app(argc, argv);
    QLibrary lib(QString::fromUtf8(kLibrary));
    if (!lib.load())
        return 3;
    reinterpret_cast<DBSyncFn>(lib.resolve("DBSync"))(nullptr, nullptr, nullptr);
    reinterpret_cast<ExSolicitacaoCompraUsuarioFn>(lib.resolve("ex_solicitacao_compra_usuario"))(nullptr, 1);
    reinterpret_cast<LibExitFn>(lib.resolve("LibExit"))();
    return lib.unload() ? 0 : 4;
}

} // namespace

// The slots run in order over one loaded library. firstScreen survives until
// libExitFreesThenUnloadReleasesTheRest unloads the library, and the last two tests run in child
// processes.
class TstExports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadCreatesHiddenGlobalForms();
    void languageOfOpenScreens_data();
    void languageOfOpenScreens();
    void twoScreens();
    void modalRefusedWhenClocksDiffer();
    void modalOpensAndIsFreed();
    void nonModalIgnoresTheClock();
    void libExitFreesThenUnloadReleasesTheRest();
    void unloadWithoutLibExitIsReported();
    void loadWithoutQApplicationRefusesCalls();

private:
    void writeSettings(const QList<QPair<QString, QString>> &rows);
    void freezeServerClock(const QString &offset);
    std::unique_ptr<TestDb> t;
    QLibrary lib{QString::fromUtf8(kLibrary)};
    DBSyncFn dbSync = nullptr;
    ExSolicitacaoCompraUsuarioFn open = nullptr;
    LibExitFn libExit = nullptr;
    // A QPointer, so the unload test can see the screen deleted.
    QPointer<QWidget> firstScreen;
};

void TstExports::writeSettings(const QList<QPair<QString, QString>> &rows)
{
    QSqlQuery q(t->db());
    int n = 0;
    for (const auto &[name, value] : rows) {
        QVERIFY(q.prepare(QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values (?, ?, ?)")));
        q.bindValue(0, QString(QStringLiteral("*BDE*") + name));
        q.bindValue(1, value);
        q.bindValue(2, ++n);
        QVERIFY(q.exec());
    }
}

// An empty offset drops the function. Otherwise the server runs ahead of local by the interval,
// e.g. "1 day" is 24 hours, well past the three-hour limit.
void TstExports::freezeServerClock(const QString &offset)
{
    if (offset.isEmpty())
        t->exec(QStringLiteral("drop function if exists public.sysdate()"));
    else
        t->exec(QStringLiteral("create or replace function public.sysdate() returns timestamp(0) language sql "
                               "as $$ select localtimestamp(0) + interval '%1' $$")
                    .arg(offset));
}

void TstExports::initTestCase()
{
    t = std::make_unique<TestDb>(QStringLiteral("ANA"));
    // Loading alone creates the hidden global forms that the next test finds.
    QVERIFY2(lib.load(), qPrintable(lib.errorString()));
    dbSync = reinterpret_cast<DBSyncFn>(lib.resolve("DBSync"));
    open = reinterpret_cast<ExSolicitacaoCompraUsuarioFn>(lib.resolve("ex_solicitacao_compra_usuario"));
    libExit = reinterpret_cast<LibExitFn>(lib.resolve("LibExit"));
    QVERIFY(dbSync && open && libExit);
}

void TstExports::loadCreatesHiddenGlobalForms()
{
    // Each global form exists exactly once and is hidden, and no batch screen exists yet.
    for (const char *name :
         {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report", "F_Erro"}) {
        const auto found = windowsNamed(QString::fromLatin1(name));
        QVERIFY2(found.size() == 1, name);
        QVERIFY(!found[0]->isVisible());
    }
    QVERIFY(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).isEmpty());
}

void TstExports::languageOfOpenScreens_data()
{
    QTest::addColumn<QString>("language"); // "-": no LANGUAGE row
    QTest::addColumn<QString>("title");
    // The rows reuse one screen in order, so each row proves a switch from the title before it.
    QTest::newRow("spanish") << "2"
                             << "Solicitud de Compra";
    QTest::newRow("english") << "3"
                             << "Purchase Request";
    QTest::newRow("not a number") << "x1" << QString::fromUtf8("Solicitação de Compra");
    QTest::newRow("spanish again") << "2"
                                   << "Solicitud de Compra";
    QTest::newRow("missing") << "-" << QString::fromUtf8("Solicitação de Compra");
}

// A screen opened once stays open while DBSync switches the language; the
// settings rows are consumed by each DBSync.
void TstExports::languageOfOpenScreens()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    // Only the first row syncs and opens the screen; later rows reuse it, and it becomes null if
    // deleted.
    if (!firstScreen) {
        dbSync(nullptr, &t->db(), nullptr);
        open(nullptr, 0);
        const auto screens = windowsNamed(QStringLiteral("F_SolicitacaoCompraLote"));
        QCOMPARE(screens.size(), 1);
        firstScreen = screens[0];
    }
    if (language != QLatin1String("-"))
        writeSettings({{"DEFAULT COMPANY", "1"}, {"LANGUAGE", language}});
    dbSync(nullptr, &t->db(), nullptr);
    // Each dbSync leaves velta_session_dados empty.
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from velta.velta_session_dados")).toInt(), 0);
    QVERIFY(firstScreen);
    QCOMPARE(firstScreen->windowTitle(), title);
}

void TstExports::twoScreens()
{
    // Screens from earlier tests stay open, so counts are relative.
    const int before = int(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).size());
    open(nullptr, 0);
    open(nullptr, 0);
    const auto screens = windowsNamed(QStringLiteral("F_SolicitacaoCompraLote"));
    QCOMPARE(int(screens.size()), before + 2);
    for (QWidget *w : screens)
        QVERIFY(w->isVisible());
}

void TstExports::modalRefusedWhenClocksDiffer()
{
    // The server is a day ahead; a modal open must give only the warning and no screen.
    freezeServerClock(QStringLiteral("1 day"));
    const int before = int(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).size());
    ModalAnswer answer;
    open(nullptr, 1);
    // Restored before comparing, so a failure does not leave the function behind.
    freezeServerClock({});
    QCOMPARE(answer.m_boxText, QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."));
    QCOMPARE(answer.m_dialog, QString());
    QCOMPARE(int(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).size()), before);
}

void TstExports::modalOpensAndIsFreed()
{
    writeSettings({{"LANGUAGE", "3"}});
    dbSync(nullptr, &t->db(), nullptr);
    const int before = int(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).size());
    ModalAnswer answer;
    // The byte 0x80 shows that modality is any non-zero value, not only 1.
    open(nullptr, 0x80); // any non-zero byte is modal
    QCOMPARE(answer.m_dialog, QStringLiteral("F_SolicitacaoCompraLote"));
    // English because LANGUAGE 3 was synced just before.
    QCOMPARE(answer.m_dialogTitle, QStringLiteral("Purchase Request"));
    QCOMPARE(answer.m_boxText, QString());
    QCOMPARE(int(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).size()), before);
}

void TstExports::nonModalIgnoresTheClock()
{
    freezeServerClock(QStringLiteral("-1 day"));
    const int before = int(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).size());
    open(nullptr, 0);
    freezeServerClock({});
    // No modal widget remains: a non-modal screen opens without blocking, even with the server a
    // day behind.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(int(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).size()), before + 1);
}

void TstExports::libExitFreesThenUnloadReleasesTheRest()
{
    // Four global forms go, while the report form and firstScreen survive until unload.
    libExit();
    for (const char *name : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro"})
        QVERIFY2(windowsNamed(QString::fromLatin1(name)).isEmpty(), name);
    QCOMPARE(windowsNamed(QStringLiteral("F_PesquisaGlobal5Report")).size(), 1);
    QVERIFY(firstScreen);

    // Nothing of the module may be called any more: refused, no window.
    const int screens = int(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).size());
    // Refused after libExit: the screen count stays the same.
    open(nullptr, 0);
    QCOMPARE(int(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).size()), screens);

    // The unload removes what libExit left.
    QVERIFY(lib.unload());
    QVERIFY(windowsNamed(QStringLiteral("F_PesquisaGlobal5Report")).isEmpty());
    QVERIFY(windowsNamed(QStringLiteral("F_SolicitacaoCompraLote")).isEmpty());
    QVERIFY(!firstScreen);
}

void TstExports::unloadWithoutLibExitIsReported()
{
    QProcess child;
    // Reruns this executable with the flag so that main dispatches to the child. The misuse then
    // happens in its own process, waited on for up to 60 seconds.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho-sem-libexit")});
    QVERIFY(child.waitForFinished(60000));
    const QString err = QString::fromUtf8(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Exit code 0 means both load and unload worked despite the missing LibExit.
    QVERIFY2(err.contains(QString::fromUtf8("LibExit não foi chamado antes de descarregar a biblioteca")),
             qPrintable(err));
}

void TstExports::loadWithoutQApplicationRefusesCalls()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho-sem-qapplication")});
    QVERIFY(child.waitForFinished(60000));
    const QString err = QString::fromUtf8(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(err.contains(QStringLiteral("nenhuma QApplication")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("DBSync recusado")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("ex_solicitacao_compra_usuario recusado")), qPrintable(err));
}

int main(int argc, char **argv)
{
    // The flags are checked before any application object exists, because each child builds its
    // own and a process may hold only one.
    if (argc > 1 && std::strcmp(argv[1], "--filho-sem-libexit") == 0)
        return childWithoutLibExit(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--filho-sem-qapplication") == 0)
        return childWithoutQApplication(argc, argv);
    QApplication app(argc, argv);
    TstExports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exports.moc"
