// The module's life in one process: load, DBSync, the batch screen with the
// clock check, LibExit and unload, driven through the application object.

#include "Pessoa.h"
#include "TestDb.h"
#include "batches/U_SolicitacaoCompraLote.h"
#include "data/FormatSettings.h"
#include "data/LocalClock.h"
#include "data/U_Datamodule_Library.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "dialogs/C_PesquisaGlobal5Report.h"
#include "errors/U_Erro.h"
#include "module/ModuleApplication.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using module::ModuleApplication;

namespace {

// Fixed server instant for modalClockCheck. The server's sysdate() returns exactly this value and
// the local clock returns it plus the row's offset, so their difference is exactly
// localMinusServerSecs.
const QDateTime serverTime(QDate(2026, 6, 15), QTime(12, 0, 0));

// Counting these windows before and after a call shows whether a refused or closed modal screen
// left anything behind.
QList<QWidget *> batchScreens()
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_SolicitacaoCompraLote"))
            found << w;
    return found;
}

// Closes the next modal dialog as soon as it shows; remembers its name.
class ModalCloser {
public:
    ModalCloser()
    {
        m_janelas.quando(QString(), [this](QWidget *w) {
            // The name is copied before close(), because modalClockCheck later expects the closed
            // modal screen to be gone.
            m_seen = w->objectName();
            w->close();
        });
    }
    QString seen() const { return m_seen; }

private:
    pessoa::Janelas m_janelas;
    QString m_seen;
};

} // namespace

// QtTest runs the private slots in declaration order over one ModuleApplication, so each test
// inherits the state of the one before. dbSync tests follow load, screen tests follow a dbSync,
// and libExitThenUnload must come last because it ends the module.
class TstCiclo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadCreatesTheGlobals();
    void dbSyncAdoptsTheSettings();
    void dbSyncTwiceClosesDataSetsAndForgetsTheSettings();
    void errorsReachTheErrorDialogAfterDbSync();
    void language_data();
    void language();
    void modalClockCheck_data();
    void modalClockCheck();
    void nonModalSkipsTheClockCheck();
    void brokenConnectionFailsBeforeAnyWindow();
    void libExitThenUnload();

private:
    void writeSettings(const QList<QPair<QString, QString>> &rows);
    std::unique_ptr<TestDb> t;
    // Comes from load() and is never deleted here. After ModuleApplication::unload(), instance()
    // is null, so app is unusable past libExitThenUnload.
    ModuleApplication *app = nullptr;
};

// Each pair is stored as '*BDE*'+name, with n_value counting from 1 in list order.
// dbSyncAdoptsTheSettings expects params() back in that same order.
void TstCiclo::writeSettings(const QList<QPair<QString, QString>> &rows)
{
    QSqlQuery q(t->db());
    int n = 0;
    for (const auto &[name, value] : rows) {
        // QVERIFY returns only from this helper. A failed insert skips the remaining rows, but the
        // calling test goes on with the failure recorded.
        QVERIFY(q.prepare(QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values (?, ?, ?)")));
        q.bindValue(0, QString(QStringLiteral("*BDE*") + name));
        q.bindValue(1, value);
        q.bindValue(2, ++n);
        QVERIFY(q.exec());
    }
}

void TstCiclo::initTestCase()
{
    // The database exists before load(), yet load itself does not connect: loadCreatesTheGlobals
    // sees Database1 disconnected.
    t = std::make_unique<TestDb>(QStringLiteral("ANA"));
    app = ModuleApplication::load();
    QVERIFY(app);
}

void TstCiclo::loadCreatesTheGlobals()
{
    QCOMPARE(app->state(), ModuleApplication::State::Loaded);
    QVERIFY(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report && F_Erro);
    QVERIFY(DataModule_Library);
    QVERIFY(!F_PesquisaGlobal->isVisible());
    QVERIFY(!DataModule_Library->Database1->connected());
    // The date format is already set at load, before any settings have been read.
    QCOMPARE(fmt::shortDateFormat(), QStringLiteral("dd/MM/yyyy"));
    // The exception handler appears only with dbSync, as dbSyncAdoptsTheSettings checks.
    QVERIFY(!ui::hasExceptionHandler());
}

void TstCiclo::dbSyncAdoptsTheSettings()
{
    writeSettings({{"LANGUAGE", "1"}, {"DEFAULT COMPANY", "2"}, {"MAX ROWS", "-1"}});
    app->dbSync(&t->db());
    QCOMPARE(app->state(), ModuleApplication::State::Synchronised);
    QVERIFY(ui::hasExceptionHandler());
    db::Database &d = *DataModule_Library->Database1;
    // Compared by address: the module uses the host's own QSqlDatabase object rather than a
    // connection of its own.
    QCOMPARE(d.handle(), &t->db());
    QCOMPARE(d.params(), QStringList({"LANGUAGE=1", "DEFAULT COMPANY=2", "MAX ROWS=-1"}));
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from velta.velta_session_dados")).toInt(), 0);
}

void TstCiclo::dbSyncTwiceClosesDataSetsAndForgetsTheSettings()
{
    writeSettings({{"LANGUAGE", "3"}});
    app->dbSync(&t->db());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 3);

    db::Query open;
    open.setDatabase(DataModule_Library->Database1);
    open.setSqlText(QStringLiteral("select codigo_empresa from velta_fis.empresa"));
    open.open();
    QVERIFY(open.isActive());

    // Nothing from the previous call is kept. Open datasets close, params() empties and the
    // language falls back to 1.
    app->dbSync(&t->db()); // no new rows
    QVERIFY(!open.isActive());
    QVERIFY(DataModule_Library->Database1->params().isEmpty());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    // Reopening works, so only the dataset was closed, not the connection.
    open.open(); // the connection works again
    QVERIFY(!open.isEmpty());
}

// From DBSync on, an error handed to the event guards' handler is shown in
// the error dialog with the message the database makes of it; Abort stays
// silent.
void TstCiclo::errorsReachTheErrorDialogAfterDbSync()
{
    // Both are set up before the errors are raised. The closer catches F_Erro, and boxes must
    // record no message box for either error.
    ui::MessageBoxScript boxes;
    ModalCloser closer;
    ui::handleException(db::DatabaseError(QStringLiteral(
        "ERROR:  null value in column \"descricao\" of relation \"solicitacao_lote\" violates not-null constraint")));
    // Abort is raised after the database error. Any window it produced would replace closer.seen()
    // or add to boxes.
    ui::handleException(Abort());
    QCOMPARE(closer.seen(), QStringLiteral("F_Erro"));
    QCOMPARE(F_Erro->Memo1->toPlainText(),
             QString::fromUtf8("O campo DESCRICAO é de preenchimento obrigatório (tabela SOLICITACAO_LOTE)."));
    QCOMPARE(boxes.shown().size(), 0);
}

void TstCiclo::language_data()
{
    // For "-", the second dbSync finds no LANGUAGE row. Any value that is not 2 or 3 after
    // trimming gives 1: "", "abc" and "9" all do.
    QTest::addColumn<QString>("value"); // "-": no LANGUAGE row
    QTest::addColumn<int>("language");
    QTest::newRow("spanish") << "2" << 2;
    QTest::newRow("english") << "3" << 3;
    QTest::newRow("blanks around") << " 2 " << 2;
    QTest::newRow("missing") << "-" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("not a number") << "abc" << 1;
    QTest::newRow("out of range") << "9" << 1;
}

void TstCiclo::language()
{
    QFETCH(QString, value);
    QFETCH(int, language);
    // Start elsewhere, so that the row is a real switch.
    writeSettings({{"LANGUAGE", language == 3 ? "2" : "3"}});
    app->dbSync(&t->db());
    if (value != QLatin1String("-"))
        writeSettings({{"DEFAULT COMPANY", "1"}, {"LANGUAGE", value}});
    app->dbSync(&t->db());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), language);
}

void TstCiclo::modalClockCheck_data()
{
    // Signed seconds, local minus server. Rows at 10800 open and rows at 10801 do not, in both
    // directions, so the limit is inclusive at three hours.
    QTest::addColumn<qint64>("localMinusServerSecs");
    QTest::addColumn<bool>("opens");
    QTest::newRow("same time") << qint64(0) << true;
    QTest::newRow("local 3h ahead") << qint64(3 * 3600) << true;
    QTest::newRow("local 3h behind") << qint64(-3 * 3600) << true;
    QTest::newRow("local 3h+1s ahead") << qint64(3 * 3600 + 1) << false;
    QTest::newRow("local 3h+1s behind") << qint64(-3 * 3600 - 1) << false;
}

void TstCiclo::modalClockCheck()
{
    QFETCH(qint64, localMinusServerSecs);
    QFETCH(bool, opens);
    // Resynced for each row so every row starts from a synchronised module whatever the previous
    // row left.
    app->dbSync(&t->db());
    t->exec(QStringLiteral("create or replace function public.sysdate() returns timestamp(0) language sql "
                           "as $$ select timestamp '%1' $$")
                .arg(serverTime.toString(Qt::ISODate)));
    // Captures localMinusServerSecs by reference; this is valid because the clock is reset before
    // the function returns.
    local_clock::setForTesting([&] { return serverTime.addSecs(localMinusServerSecs); });
    const int screensBefore = int(batchScreens().size());

    ui::MessageBoxScript boxes;
    ModalCloser closer;
    // With modal true, the call returns only once the dialog has gone, so the checks below see the
    // outcome.
    app->openBatchScreen(true);

    // Restored before any comparison. A failed QCOMPARE returns at once and would otherwise leave
    // the fake clock and function for later tests.
    local_clock::setForTesting({});
    t->exec(QStringLiteral("drop function public.sysdate()"));
    if (opens) {
        QCOMPARE(closer.seen(), QStringLiteral("F_SolicitacaoCompraLote"));
        QVERIFY(boxes.shown().isEmpty());
    } else {
        QCOMPARE(closer.seen(), QString());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text,
                 QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."));
        QCOMPARE(boxes.shown()[0].type, ui::MsgType::Warning);
        QCOMPARE(boxes.shown()[0].buttons, ui::MsgButtons::Ok);
    }
    // Freed in both cases.
    QCOMPARE(int(batchScreens().size()), screensBefore);
    QVERIFY(!F_SolicitacaoCompraLote);
}

void TstCiclo::nonModalSkipsTheClockCheck()
{
    // A clock a day ahead would refuse a modal screen. Non-modal screens must open with no box at
    // all.
    local_clock::setForTesting([] { return QDateTime::currentDateTime().addDays(1); });
    ui::MessageBoxScript boxes;
    app->openBatchScreen(false);
    // Each non-modal call creates a new screen and repoints F_SolicitacaoCompraLote at it, so
    // first keeps the older one.
    TF_SolicitacaoCompraLote *first = F_SolicitacaoCompraLote;
    app->openBatchScreen(false);
    local_clock::setForTesting({});

    QVERIFY(boxes.shown().isEmpty());
    QVERIFY(first && F_SolicitacaoCompraLote && first != F_SolicitacaoCompraLote);
    QVERIFY(first->isVisible());
    QVERIFY(F_SolicitacaoCompraLote->isVisible());
    // Closing only hides a non-modal screen.
    QPointer<QWidget> closed(first);
    first->close();
    QVERIFY(closed);
}

void TstCiclo::brokenConnectionFailsBeforeAnyWindow()
{
    // A second connection for the same user. It is closed after being handed over, so the module
    // holds a dead connection.
    QSqlDatabase other = t->connectAs(QStringLiteral("ANA"), QStringLiteral("ciclo_outra"));
    app->dbSync(&other);
    other.close();
    const int screensBefore = int(batchScreens().size());
    for (bool modal : {true, false}) {
        // Both modes must throw before any window is created.
        QVERIFY_THROWS_EXCEPTION(std::exception, app->openBatchScreen(modal));
        QCOMPARE(int(batchScreens().size()), screensBefore);
    }
    QVERIFY_THROWS_EXCEPTION(db::Error, app->dbSync(nullptr)); // no handle: refused
    app->dbSync(&t->db());
    // The copy is released before removeDatabase, since Qt warns when a connection is removed
    // while still referenced.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ciclo_outra"));
}

void TstCiclo::libExitThenUnload()
{
    QPointer<QObject> report(F_PesquisaGlobal5Report);
    QPointer<QObject> erro(F_Erro);
    QPointer<QObject> dm(DataModule_Library);
    // The non-modal screens from nonModalSkipsTheClockCheck are still open, which is why this test
    // must run after it.
    QVERIFY(!batchScreens().isEmpty()); // the non-modal screens
    QPointer<QObject> screen(batchScreens().first());

    app->libExit();
    QCOMPARE(app->state(), ModuleApplication::State::Finalised);
    QVERIFY(!F_PesquisaGlobal && !F_PesquisaGlobal2 && !F_PesquisaGlobal5 && !F_Erro && !DataModule_Library);
    QVERIFY(!erro && !dm);
    QVERIFY(report); // goes with the application object at unload
    QVERIFY(screen);
    QVERIFY(!ui::hasExceptionHandler());
    // A null result means entry calls are refused after libExit.
    QVERIFY(!ModuleApplication::forCall("ex_solicitacao_compra_usuario"));

    // Unload deletes the application object, taking the report form and the open screens with it.
    ModuleApplication::unload();
    QVERIFY(!ModuleApplication::instance());
    QVERIFY(!report);
    QVERIFY(!screen);
    QVERIFY(batchScreens().isEmpty());
}

QTEST_MAIN(TstCiclo)
#include "tst_ciclo.moc"
