// Which controls HabilitaControles locks, and how.

#include "data/U_Rotinas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Checks how HabilitaControles(panel, flag) locks and unlocks the controls beneath a panel. Plain
// line edits become read-only but stay enabled, most other input controls are disabled, and labels
// and spin boxes keep their state. Container frames stay enabled while their contents are handled.
// Each slot builds a QFrame that owns its children, calls HabilitaControles with false and
// sometimes true, then checks enabled and readOnly state. Further slots show that a
// "habilitaControles" property on a widget overrides the choice made from its class, that the
// inner parts of compound controls are not touched, and that the pages of a tab widget are
// reached.
class TstHabilitaControles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void panelWithEditButtonAndInnerPanel();
    void controlKinds_data();
    void controlKinds();
    void innerPartsOfCompoundControlsAreLeftAlone();
    void declaredControlClassWins();
    void pagesOfATabWidgetAreVisited();
};

// A panel holding a data-aware edit, a button and a panel with a check box.
void TstHabilitaControles::panelWithEditButtonAndInnerPanel()
{
    QFrame panel;
    auto *edit = new QLineEdit(&panel);
    auto *button = new QPushButton(&panel);
    auto *inner = new QFrame(&panel);
    auto *check = new QCheckBox(inner);

    // Locking goes through the inner frame, which is a container, down to the check box it holds.
    HabilitaControles(&panel, false);
    QVERIFY(edit->isReadOnly());
    QVERIFY(edit->isEnabled()); // text can still be selected and copied
    QVERIFY(!button->isEnabled());
    QVERIFY(!check->isEnabled());
    // Qt disables children along with a disabled parent. Since the inner frame stays enabled, the
    // check box above must have been disabled on its own.
    QVERIFY(inner->isEnabled());
    QVERIFY(panel.isEnabled());

    // Unlocking must undo each change made by the call with false: read-only is cleared and the
    // disabled widgets are enabled again.
    HabilitaControles(&panel, true);
    QVERIFY(!edit->isReadOnly());
    QVERIFY(button->isEnabled());
    QVERIFY(check->isEnabled());
}

// Unchanged means the widget stays enabled and, if it has a readOnly property, is not read-only.
enum class Expect { ReadOnly, Disabled, Unchanged };
Q_DECLARE_METATYPE(Expect)

void TstHabilitaControles::controlKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Expect>("expect");
    QTest::newRow("line edit") << "QLineEdit" << Expect::ReadOnly;
    // An input mask moves a line edit from the read-only case to the disabled case.
    QTest::newRow("masked edit") << "masked" << Expect::Disabled;
    QTest::newRow("memo") << "QPlainTextEdit" << Expect::Disabled;
    QTest::newRow("push button") << "QPushButton" << Expect::Disabled;
    QTest::newRow("speed button") << "QToolButton" << Expect::Disabled;
    QTest::newRow("radio button") << "QRadioButton" << Expect::Disabled;
    QTest::newRow("date entry") << "QDateEdit" << Expect::Disabled;
    QTest::newRow("lookup combo") << "QComboBox" << Expect::Disabled;
    QTest::newRow("grid") << "QTableView" << Expect::Disabled;
    QTest::newRow("label") << "QLabel" << Expect::Unchanged;
    // QSpinBox and QDateEdit both derive from QAbstractSpinBox, yet they expect different results,
    // so the choice depends on the concrete class.
    QTest::newRow("spin edit") << "QSpinBox" << Expect::Unchanged;
}

void TstHabilitaControles::controlKinds()
{
    QFETCH(QString, kind);
    QFETCH(Expect, expect);
    QFrame panel;
    QWidget *w = nullptr;
    if (kind == QLatin1String("QLineEdit"))
        w = new QLineEdit(&panel);
    else if (kind == QLatin1String("masked")) {
        auto *e = new QLineEdit(&panel);
        e->setInputMask(QStringLiteral("99/99/9999"));
        w = e;
    } else if (kind == QLatin1String("QPlainTextEdit"))
        w = new QPlainTextEdit(&panel);
    else if (kind == QLatin1String("QPushButton"))
        w = new QPushButton(&panel);
    else if (kind == QLatin1String("QToolButton"))
        w = new QToolButton(&panel);
    else if (kind == QLatin1String("QRadioButton"))
        w = new QRadioButton(&panel);
    else if (kind == QLatin1String("QDateEdit"))
        w = new QDateEdit(&panel);
    else if (kind == QLatin1String("QComboBox"))
        w = new QComboBox(&panel);
    else if (kind == QLatin1String("QTableView"))
        w = new QTableView(&panel);
    else if (kind == QLatin1String("QLabel"))
        w = new QLabel(&panel);
    else if (kind == QLatin1String("QSpinBox"))
        w = new QSpinBox(&panel);
    // An unknown kind leaves w null and fails the row here.
    QVERIFY(w);

    HabilitaControles(&panel, false);
    // Only the Disabled rows expect the widget to lose its enabled state.
    QCOMPARE(w->isEnabled(), expect != Expect::Disabled);
    // Widgets without a readOnly property, such as buttons and labels, return an invalid QVariant,
    // so the read-only check is skipped for them.
    const QVariant ro = w->property("readOnly");
    if (expect == Expect::ReadOnly)
        QCOMPARE(ro.toBool(), true);
    else if (ro.isValid())
        QCOMPARE(ro.toBool(), false);
}

// A date entry's own line edit is part of the date entry, not a control of
// the panel: it must not be made read-only.
void TstHabilitaControles::innerPartsOfCompoundControlsAreLeftAlone()
{
    QFrame panel;
    auto *date = new QDateEdit(&panel);
    auto *combo = new QComboBox(&panel);
    combo->setEditable(true);
    HabilitaControles(&panel, false);
    // Locking and then unlocking must leave both compound controls editable.
    HabilitaControles(&panel, true);
    QVERIFY(date->isEnabled());
    QVERIFY(!date->isReadOnly());
    QVERIFY(combo->isEnabled());
    // The editable combo's line edit is a child QLineEdit of the panel. If it were handled as a
    // panel control, it would be left read-only.
    QVERIFY(!combo->lineEdit()->isReadOnly());
}

void TstHabilitaControles::declaredControlClassWins()
{
    QFrame panel;
    auto *toolkitEdit = new QLineEdit(&panel);
    // The property value "unchanged" keeps a control as it is, even one whose class would normally
    // be locked.
    toolkitEdit->setProperty("habilitaControles", QStringLiteral("unchanged"));
    auto *plainGrid = new QTableView(&panel);
    plainGrid->setProperty("habilitaControles", QStringLiteral("unchanged"));
    auto *radioGroup = new QFrame(&panel);
    // The value "enabled" makes a frame be disabled along with the controls, although frames are
    // normally skipped.
    radioGroup->setProperty("habilitaControles", QStringLiteral("enabled"));

    HabilitaControles(&panel, false);
    QVERIFY(!toolkitEdit->isReadOnly());
    QVERIFY(toolkitEdit->isEnabled());
    QVERIFY(plainGrid->isEnabled());
    QVERIFY(!radioGroup->isEnabled());
}

void TstHabilitaControles::pagesOfATabWidgetAreVisited()
{
    QFrame panel;
    auto *tabs = new QTabWidget(&panel);
    // The page has no parent until addTab moves it inside the tab widget, so reaching the edit
    // means descending through the tab widget's own children.
    auto *page = new QWidget;
    auto *edit = new QLineEdit(page);
    tabs->addTab(page, QStringLiteral("Anexos"));
    HabilitaControles(&panel, false);
    QVERIFY(edit->isReadOnly());
    // The tab widget is handled as a container and stays enabled.
    QVERIFY(tabs->isEnabled());
}

QTEST_MAIN(TstHabilitaControles)
#include "tst_habilitacontroles.moc"
