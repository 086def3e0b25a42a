// Window keys (Enter as Tab, grid columns, memos, Escape, F3), toolbar
// buttons and menu items with shortcuts, in a small real window.
#include "Pessoa.h"
#include "UiFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"

#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace ui;

namespace {

// A real window with one control of each kind the form keys treat differently. The exits and
// lookups counters count clicks of the exit button and of the lookup button, so each test can tell
// which key clicked what.
struct KeyWindow {
    // Declared before the controls so it exists when they are created with it as parent;
    // destroying it deletes them.
    QWidget window;
    DBEdit *edit = new DBEdit(&window);
    QPushButton *lookup = new QPushButton("...", &window);
    DBMemo *memo = new DBMemo(&window);
    DBGrid *grid = new DBGrid(&window);
    SpeedButton *sair = new SpeedButton("B_Sair", &window);
    int exits = 0, lookups = 0;

    explicit KeyWindow(DataSource &source)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(sair);
        layout->addWidget(edit);
        layout->addWidget(lookup);
        layout->addWidget(memo);
        layout->addWidget(grid);
        // With no focus the lookup button drops out of the Tab chain, so Enter in the edit goes
        // straight on to the memo.
        lookup->setFocusPolicy(Qt::NoFocus);
        edit->setDataBinding(&source, "NOME");
        edit->setLookupButton(lookup);
        memo->setDataBinding(&source, "OBS");
        // Three columns, so Enter in the grid walks through columns 0, 1 and 2 and then wraps back
        // to 0.
        for (const char *f : {"ID", "NOME", "VALOR"}) {
            GridColumn c;
            c.fieldName = f;
            c.caption = f;
            grid->addColumn(c);
        }
        grid->setDataSource(&source);
        sair->setText("&Sair");
        QObject::connect(sair, &QAbstractButton::clicked, [this] { ++exits; });
        QObject::connect(lookup, &QAbstractButton::clicked, [this] { ++lookups; });
        // From here on Escape clicks sair and F3 clicks the lookup button of the focused edit, as
        // the tests below check.
        installFormKeys(&window, sair);
    }
};

} // namespace

class TstFormSupport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enterActsAsTabExceptInMemosAndGrids()
    {
        UiFixture f;
        KeyWindow w(f.source);
        QVERIFY(showActive(w.window));
        w.edit->setFocus();
        QTest::keyClick(w.edit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.memo);
        const int lines = w.memo->blockCount();
        // In a memo Return adds a line, one more block, and keeps the focus instead of moving on.
        QTest::keyClick(w.memo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.memo);
        QCOMPARE(w.memo->blockCount(), lines + 1);
        w.grid->view()->setFocus();
        QCOMPARE(w.grid->focusedColumn(), 0);
        // Keypad Enter steps to the next column. After the last column it wraps to the first, and
        // the grid view keeps the focus throughout.
        for (int expected : {1, 2, 0}) {
            QTest::keyClick(w.grid->view(), Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(w.grid->focusedColumn(), expected);
            QCOMPARE(QApplication::focusWidget(), w.grid->view());
        }
        // Wrapping does not move to the next record, and no Enter clicked the exit button.
        QCOMPARE(f.query.recNo(), 0);
        QCOMPARE(w.exits, 0);
    }

    void escapeClicksTheExitButton()
    {
        UiFixture f;
        KeyWindow w(f.source);
        QVERIFY(showActive(w.window));
        w.edit->setFocus();
        QTest::keyClick(w.edit, Qt::Key_Escape);
        QCOMPARE(w.exits, 1);
        w.grid->view()->setFocus();
        QTest::keyClick(w.grid->view(), Qt::Key_Escape);
        QCOMPARE(w.exits, 2);
        // In a cell editor Escape only ends the edit.
        w.grid->setReadOnly(false);
        w.grid->column(1).readOnly = false;
        w.grid->setFocusedColumn(1);
        QTest::keyClicks(w.grid->view(), "X");
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != w.grid->view());
        QTest::keyClick(editor, Qt::Key_Escape);
        // The editor closes after the key, so the focus is polled until it is back on the view.
        QVERIFY(pessoa::espera([&] { return QApplication::focusWidget() == w.grid->view(); }));
        QCOMPARE(QApplication::focusWidget(), w.grid->view());
        QCOMPARE(w.exits, 2);
        // The typed X was dropped: NOME still holds the value it had before the edit.
        QCOMPARE(f.query.fieldByName("NOME").asString(), QString("PARAFUSO"));
        // A disabled exit button is not clicked by Escape.
        w.sair->setEnabled(false);
        QTest::keyClick(w.grid->view(), Qt::Key_Escape);
        QCOMPARE(w.exits, 2);
    }

    void f3ClicksTheEnabledLookupButton()
    {
        UiFixture f;
        KeyWindow w(f.source);
        QVERIFY(showActive(w.window));
        w.edit->setFocus();
        QTest::keyClick(w.edit, Qt::Key_F3);
        QCOMPARE(w.lookups, 1);
        // With the lookup button disabled, F3 clicks nothing.
        w.lookup->setEnabled(false);
        QTest::keyClick(w.edit, Qt::Key_F3);
        QCOMPARE(w.lookups, 1);
        QCOMPARE(f.query.state(), db::State::Browse); // F3 is no typing
    }

    void menuItemShortcutClicksItsEnabledButton()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *grava = new SpeedButton("B_Grava", &window);
        auto *edit = new QLineEdit(&window);
        layout->addWidget(grava);
        layout->addWidget(edit);
        auto *menu = new QMenu(&window);
        int saves = 0;
        QObject::connect(grava, &QAbstractButton::clicked, [&] { ++saves; });
        // The item takes the given name, caption and shortcut, and is tied to grava. Ctrl+S clicks
        // grava even while the focus is in an unrelated line edit.
        QAction *item = addMenuItem(menu, "Grava1", "&Grava", QKeySequence("Ctrl+S"), grava);
        QCOMPARE(item->objectName(), QString("Grava1"));
        QVERIFY(showActive(window));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(saves, 1);
        item->trigger();
        QCOMPARE(saves, 2);
        // Once grava is disabled, neither the shortcut nor triggering the item clicks it, so saves
        // stays at 2.
        grava->setEnabled(false);
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        item->trigger();
        QCOMPARE(saves, 2);
    }

    void speedButtonsLookAlikeAndKeepTheFocus()
    {
        // Every toolbar name here gets a picture, a bold navy caption under it and no focus, so
        // clicking one leaves the focus where it was.
        for (const char *name : {"B_Novo", "B_Altera", "B_Exclui", "B_Grava", "B_Localiza", "B_Filtro", "B_Print",
                                 "B_Sair", "b_detalhe", "b_imprime", "b_grafico"}) {
            SpeedButton b(name);
            QCOMPARE(b.objectName(), QString(name));
            QVERIFY2(!b.icon().isNull(), name);
            QCOMPARE(b.focusPolicy(), Qt::NoFocus);
            QVERIFY(b.font().bold());
            QCOMPARE(b.palette().color(QPalette::ButtonText), QColor(0, 0, 128));
            QCOMPARE(b.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        }
    }
};

QTEST_MAIN(TstFormSupport)
#include "tst_formsupport.moc"
