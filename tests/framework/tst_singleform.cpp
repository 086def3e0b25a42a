// The single and consultation windows: Enter as Tab, Escape through the exit
// button, the locate button, and the re-sort's SQL edits.

#include "ItemFixture.h"
#include "Pessoa.h"
#include "QuandoModal.h"
#include "framework/C_Consult_Form5.h"
#include "framework/ReordenaSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A consultation window over velta.tst_item with two line edits, a plain text edit and a grid. It
// is used to check Enter handling, the exit path and the grid's title-click re-sort. sairClicks
// counts the calls of the overridden B_SairClick, so a test can tell whether Escape or the pop-up
// menu item went through the exit button.
class ItemConsult : public TF_Consult_Form5 {
public:
    db::Query Q_Item;
    ui::DataSource DS_Item;
    QLineEdit *E_Um, *E_Dois;
    QPlainTextEdit *M_Obs;
    ui::DBGrid *G_Itens;
    // Raised before the base handler runs, so it counts every exit even though the base then hides
    // the window.
    int sairClicks = 0;

    ItemConsult()
    {
        // The query finds its connection by this name; resortSql uses the same name for its own
        // query.
        Q_Item.setDatabaseName(QStringLiteral("Data_Base"));
        Q_Item.setSql({QStringLiteral("select codigo, nome from velta.tst_item")});
        DS_Item.setDataSet(&Q_Item);
        auto *lay = new QVBoxLayout(clientArea());
        E_Um = new QLineEdit(clientArea());
        E_Dois = new QLineEdit(clientArea());
        M_Obs = new QPlainTextEdit(clientArea());
        G_Itens = new ui::DBGrid(clientArea());
        // CODIGO is column 0 and NOME is column 1. titleClickOnTheGrid relies on this order:
        // titleClicked(1) must sort by "nome".
        for (const char *f : {"CODIGO", "NOME"}) {
            ui::GridColumn c;
            c.fieldName = QString::fromLatin1(f);
            c.caption = c.fieldName;
            G_Itens->addColumn(c);
        }
        G_Itens->setDataSource(&DS_Item);
        for (QWidget *w : {static_cast<QWidget *>(E_Um), static_cast<QWidget *>(E_Dois), static_cast<QWidget *>(M_Obs),
                           static_cast<QWidget *>(G_Itens)})
            lay->addWidget(w);
        // The re-sort runs inside ui::guarded. titleClickOnTheGrid expects fx.errors to stay empty
        // after the click.
        connect(G_Itens, &ui::DBGrid::titleClicked, this,
                [this](int column) { ui::guarded([&] { CliqueTitulo(G_Itens, column); }); });
        // Opened here so the grid has rows and the re-sort works on an active query.
        Q_Item.open();
        resize(500, 400);
    }
    void B_SairClick() override
    {
        ++sairClicks;
        // The base call is what hides the window; both exit checks expect !isVisible() afterwards.
        TF_Consult_Form5::B_SairClick();
    }
};

} // namespace

class TstSingleForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { fx.setUp(); }
    void cleanupTestCase() { fx.tearDown(); }
    // The fixture is set up once for the class and only reset before each test.
    void init() { fx.reset(); }

    void enterMovesLikeTab();
    void escapeClosesThroughTheExitButton();
    void locateTakesTheFocusAway();
    void resortSql_data();
    void resortSql();
    void titleClickOnTheGrid();
    void design();

private:
    ItemFixture fx;
};

// Return in a line edit moves the focus to the next edit. In the plain text edit it stays a line
// break, so "a", Return, "b" gives "a\nb" and the focus does not move. In the grid it moves to the
// next column and wraps from the last column back to the first. In none of these cases does Return
// close the window.
void TstSingleForm::enterMovesLikeTab()
{
    ItemConsult form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.E_Um->setFocus();
    // Waits until the edit really holds the focus; a key sent before that would not test the move.
    QVERIFY(pessoa::espera([&] { return form.E_Um->hasFocus(); }));
    QTest::keyClick(form.E_Um, Qt::Key_Return);
    QVERIFY(form.E_Dois->hasFocus());

    form.M_Obs->setFocus();
    QTest::keyClicks(form.M_Obs, QStringLiteral("a"));
    QTest::keyClick(form.M_Obs, Qt::Key_Return);
    QTest::keyClicks(form.M_Obs, QStringLiteral("b"));
    QVERIFY(form.M_Obs->hasFocus());
    QCOMPARE(form.M_Obs->toPlainText(), QStringLiteral("a\nb"));

    // In a grid: the next column, from the last back to the first.
    form.G_Itens->view()->setFocus();
    // Starting in the last column (1) makes the first Return show the wrap to column 0; the second
    // Return goes back to 1.
    form.G_Itens->setFocusedColumn(1);
    QTest::keyClick(form.G_Itens->view(), Qt::Key_Return);
    QCOMPARE(form.G_Itens->focusedColumn(), 0);
    QTest::keyClick(form.G_Itens->view(), Qt::Key_Return);
    QCOMPARE(form.G_Itens->focusedColumn(), 1);
    QVERIFY(form.isVisible());
    form.close();
}

// exec() blocks while the window is modal, so the keystroke is sent from the QuandoModal step once
// the window shows. Escape in E_Dois must reach B_SairClick exactly once and close the window,
// which ends exec().
void TstSingleForm::escapeClosesThroughTheExitButton()
{
    ItemConsult form;
    QuandoModal step([&](QWidget *) {
        form.activateWindow();
        form.E_Dois->setFocus();
        QTest::keyClick(form.E_Dois, Qt::Key_Escape);
    });
    form.exec();
    QVERIFY(step.ran() && !step.timedOut());
    QCOMPARE(form.sairClicks, 1);
    QVERIFY(!form.isVisible());

    // The pop-up menu's item clicks the button as well.
    form.show();
    // The Sair1 action goes through the same handler, so the count reaches 2; design checks that
    // its shortcut is Escape.
    form.Sair1->trigger();
    QCOMPARE(form.sairClicks, 2);
    QVERIFY(!form.isVisible());
}

void TstSingleForm::locateTakesTheFocusAway()
{
    ItemConsult form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.E_Um->setFocus();
    QVERIFY(pessoa::espera([&] { return form.E_Um->hasFocus(); }));
    QTest::mouseClick(form.B_Localiza, Qt::LeftButton);
    QVERIFY(!form.E_Um->hasFocus());
    // No widget in the form may keep the focus: focusWidget() is either null or no longer has the
    // focus.
    QVERIFY(!form.focusWidget() || !form.focusWidget()->hasFocus());
    form.close();
}

// Each row holds the starting SQL lines, the marker rule (SemOrderBy for a consultation,
// SemMarcador for a list), the field names re-sorted in order, and the lines expected afterwards.
void TstSingleForm::resortSql_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<int>("rule"); // framework::MarcadorWhere
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("expected");
    const QString base = QStringLiteral("select codigo, nome from velta.tst_item");
    const QString where = QStringLiteral("/* Clausula WHERE */");
    const QString order = QStringLiteral("/* Clausula ORDER BY */");
    const int consulta = int(framework::MarcadorWhere::SemOrderBy);
    const int lista = int(framework::MarcadorWhere::SemMarcador);

    // With no markers, both markers are appended after the statement, followed by the ORDER BY
    // line with the field name in double quotes.
    QTest::newRow("no markers") << QStringList{base} << consulta << QStringList{QStringLiteral("nome")}
                                << QStringList{base, where, order, QStringLiteral("ORDER BY \"nome\"")};
    QTest::newRow("twice, second column wins")
        << QStringList{base} << consulta << QStringList{QStringLiteral("nome"), QStringLiteral("codigo")}
        << QStringList{base, where, order, QStringLiteral("ORDER BY \"codigo\"")};
    // With only the WHERE marker present, the consultation rule still appends a second WHERE
    // marker before the sort section. The list rule in the next row adds none.
    QTest::newRow("consultation: WHERE marker without a sort section gets another")
        << QStringList{base, where} << consulta << QStringList{QStringLiteral("nome")}
        << QStringList{base, where, where, order, QStringLiteral("ORDER BY \"nome\"")};
    QTest::newRow("list: WHERE marker present, none added")
        << QStringList{base, where} << lista << QStringList{QStringLiteral("nome")}
        << QStringList{base, where, order, QStringLiteral("ORDER BY \"nome\"")};
    // Everything from the ORDER BY marker to the end is replaced, the trailing comment included.
    // The lines before it stay as they were, and "CODIGO" is written as "codigo".
    QTest::newRow("old sort section replaced up to the end")
        << QStringList{base,
                       QStringLiteral("where 1 = 1"),
                       where,
                       QStringLiteral("and 2 = 2"),
                       order,
                       QStringLiteral("ORDER BY 2"),
                       QStringLiteral("-- trailing")}
        << consulta << QStringList{QStringLiteral("CODIGO")}
        << QStringList{base,  QStringLiteral("where 1 = 1"),        where, QStringLiteral("and 2 = 2"),
                       order, QStringLiteral("ORDER BY \"codigo\"")};
}

void TstSingleForm::resortSql()
{
    QFETCH(QStringList, sql);
    QFETCH(int, rule);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, expected);
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(sql);
    q.open();
    for (const QString &f : fields)
        framework::reordenaSql(q, f, QString(), framework::MarcadorWhere(rule));
    QCOMPARE(q.sql(), expected);
    QVERIFY(q.isActive());
}

void TstSingleForm::titleClickOnTheGrid()
{
    ItemConsult form;
    form.show();
    // Emitting the signal directly exercises the connection made in the constructor without
    // clicking the header. Column 1 is NOME, hence ORDER BY "nome".
    Q_EMIT form.G_Itens->titleClicked(1);
    QCOMPARE(fx.errors, QStringList());
    QCOMPARE(form.Q_Item.sql().last(), QStringLiteral("ORDER BY \"nome\""));
    form.Q_Item.first();
    QCOMPARE(form.Q_Item.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Arruela"));
    // An embedded double quote is doubled and the whole name is enclosed in double quotes: a"b
    // becomes "a""b".
    QCOMPARE(framework::identificadorCitado(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    form.close();
}

// Default texts and sizes of the single window and of the consultation window. The two exit
// tooltips differ. The button positions are compared only after show(), when the layout has been
// applied.
void TstSingleForm::design()
{
    TF_Single_Form5 single;
    QCOMPARE(single.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    QCOMPARE(single.B_Sair->size(), QSize(65, 28));
    QCOMPARE(single.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    QCOMPARE(single.windowTitle(), QString::fromUtf8("<Inserir um Título>"));
    ItemConsult consult;
    QCOMPARE(consult.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    QVERIFY(consult.b_grafico->isHidden());
    QCOMPARE(consult.B_Localiza->text(), QStringLiteral("&Localizar"));
    QCOMPARE(consult.b_detalhe->toolTip(), QStringLiteral("Exibir detalhes do item selecionado"));
    consult.show();
    QVERIFY(consult.B_Localiza->x() > consult.B_Sair->x());
    consult.close();
}

QTEST_MAIN(TstSingleForm)
#include "tst_singleform.moc"
