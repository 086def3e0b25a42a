// The list base form through a small list of items: permissions read at each
// show, buttons in step with the rows, the filter criteria kept between uses
// of the filter dialog, and the re-sorts.

#include "ItemFixture.h"
#include "Pessoa.h"
#include "framework/C_EntryGrid5.h"
#include "framework/ListDialogs.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A list of items whose SQL is split into lines, with a WHERE marker line after the filter line.
// The constructor's `where` fills the filter, so "1 = 0" gives an empty list.
class ItemList : public TF_EntryGrid5 {
public:
    ui::DBGrid *G_Itens;
    explicit ItemList(const QString &where = QStringLiteral("1 = 1"))
    {
        setWindowTitle(QStringLiteral("Itens"));
        MainTable.setSql({QStringLiteral("select codigo, nome from velta.tst_item"), QStringLiteral("where ") + where,
                          QStringLiteral("/* Clausula WHERE */")});
        // Gives the update object an insert statement, so a post on `MainTable` can write a row.
        UPD_MainTable.insertSql = {QStringLiteral("insert into velta.tst_item (codigo, nome) values (:CODIGO, :NOME)")};
        G_Itens = new ui::DBGrid(clientArea());
        G_Itens->setObjectName(QStringLiteral("G_Itens"));
        for (const char *f : {"CODIGO", "NOME"}) {
            ui::GridColumn c;
            c.fieldName = QString::fromLatin1(f);
            c.caption = c.fieldName;
            G_Itens->addColumn(c);
        }
        G_Itens->setDataSource(&DS_MainTable);
        (new QVBoxLayout(clientArea()))->addWidget(G_Itens);
        // `Grid` is one of the grids that printing and the title sorts look for.
        // `printListsTheSetGrid` clears it to leave none set.
        Grid = G_Itens;
    }
};

// A snapshot of the four toolbar buttons and their four menu items. `estado` reads them in the
// same order as the fields.
struct Estado {
    bool novo, altera, exclui, print, novo1, altera1, exclui1, imprime1;
};

Estado estado(const ItemList &l)
{
    return {l.B_Novo->isEnabled(), l.B_Altera->isEnabled(), l.B_Exclui->isEnabled(), l.B_Print->isEnabled(),
            l.Novo1->isEnabled(),  l.Altera1->isEnabled(),  l.Exclui1->isEnabled(),  l.Imprime1->isEnabled()};
}

// A filter dialog that applies (or not) criteria the test gives it.
class FiltroDeTeste : public framework::FilterDialog {
public:
    // A five-column criteria query with no rows and cached updates, so criteria appended by the
    // test stay in memory.
    db::Query criterios;
    bool ok = false;
    QStringList received;                  // criteria the list handed over
    std::function<void(db::Query &)> edit; // what the "user" does
    // Points at the live dialog and is cleared by the destructor, which lets a test check that the
    // list released the dialog.
    static inline FiltroDeTeste *last = nullptr;

    FiltroDeTeste()
    {
        criterios.setDatabaseName(QStringLiteral("Data_Base"));
        criterios.setSql({QStringLiteral("select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador,"),
                          QStringLiteral("rpad(' ',40) valor1, rpad(' ',40) valor2 from dual where 1 = 0")});
        criterios.setCachedUpdates(true);
        last = this;
    }
    ~FiltroDeTeste() override { last = nullptr; }
    db::Query &Q_Criterio() override { return criterios; }
    // Records the trimmed field name of each criterion the list passed in, then lets the test add
    // its own.
    void Filtro(db::Query &) override
    {
        for (criterios.first(); !criterios.eof(); criterios.next())
            received << criterios.fieldByName(QStringLiteral("campo")).asString().trimmed();
        if (edit)
            edit(criterios);
    }
    bool OK() const override { return ok; }
};

} // namespace

class TstEntryGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { fx.setUp(); }
    void cleanupTestCase() { fx.tearDown(); }
    void init() { fx.reset(); }

    void buttonsFollowRowsAndPermissions_data();
    void buttonsFollowRowsAndPermissions();
    void emptyListComesBackAfterAPost();
    void hiddenPrintButtonKeepsItsState();
    void filterCriteriaKeptBetweenUses();
    void titleClickResorts();
    void designAndTexts();
    void enterAndEscape();
    void printListsTheSetGrid();

private:
    ItemFixture fx;
};

void TstEntryGrid::buttonsFollowRowsAndPermissions_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("novo");
    QTest::addColumn<bool>("altera");
    QTest::addColumn<bool>("exclui");
    QTest::addColumn<bool>("print");
    // Each row gives a role to connect as (empty means the fixture's own connection), a WHERE
    // clause, and the expected state of new, edit, delete and print. With rows present, a role
    // forbidden all writes still gets edit and print; an empty list disables every row-dependent
    // button.
    QTest::newRow("no restriction, rows") << ""
                                          << "1 = 1" << true << true << true << true;
    QTest::newRow("no restriction, empty") << ""
                                           << "1 = 0" << true << false << false << false;
    QTest::newRow("delete forbidden (BRUNO)") << "BRUNO"
                                              << "1 = 1" << true << true << false << true;
    QTest::newRow("all forbidden (FABIO)") << "FABIO"
                                           << "1 = 1" << false << true << false << true;
    QTest::newRow("all forbidden, empty") << "FABIO"
                                          << "1 = 0" << false << false << false << false;
}

void TstEntryGrid::buttonsFollowRowsAndPermissions()
{
    QFETCH(QString, role);
    QFETCH(QString, where);
    QFETCH(bool, novo);
    QFETCH(bool, altera);
    QFETCH(bool, exclui);
    QFETCH(bool, print);

    // Stays closed when no role is given, so the close at the end affects only a connection this
    // test opened.
    QSqlDatabase other;
    if (!role.isEmpty()) {
        other = fx.t->connectAs(role, QStringLiteral("outro"));
        fx.database->setHandle(&other);
    }
    {
        ItemList list(where);
        list.show();
        const Estado e = estado(list);
        list.close();
        // The normal handle is restored before any check, so a failing check cannot leave the
        // application on the restricted connection.
        if (!role.isEmpty())
            fx.database->setHandle(&fx.t->db());
        QCOMPARE(fx.errors, QStringList());
        QCOMPARE(e.novo, novo);
        QCOMPARE(e.altera, altera);
        QCOMPARE(e.exclui, exclui);
        QCOMPARE(e.print, print);
        QCOMPARE(e.novo1, novo);
        QCOMPARE(e.altera1, altera);
        QCOMPARE(e.exclui1, exclui);
        QCOMPARE(e.imprime1, print);
        // `NO_Insert` follows the new button: it is set whenever new is disabled.
        QCOMPARE(list.NO_Insert, !novo);
    }
    if (other.isOpen())
        other.close();
}

void TstEntryGrid::emptyListComesBackAfterAPost()
{
    // No fixture row has a code above 100, so the list starts empty with edit disabled.
    ItemList list(QStringLiteral("codigo > 100"));
    list.show();
    QVERIFY(!list.B_Altera->isEnabled());
    list.MainTable.append();
    list.MainTable.fieldByName(QStringLiteral("CODIGO")).setAsInteger(200);
    list.MainTable.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Novo"));
    // The post makes the list recompute its buttons, so edit, delete and print come on now that a
    // row exists.
    list.MainTable.post();
    const Estado e = estado(list);
    QVERIFY(e.altera && e.exclui && e.print && e.altera1 && e.exclui1 && e.imprime1);
    list.MainTable.deleteRecord(); // after-delete recomputes as well
    QVERIFY(!list.B_Altera->isEnabled() && !list.Exclui1->isEnabled());
    list.close();
}

void TstEntryGrid::hiddenPrintButtonKeepsItsState()
{
    // An empty list, so a visible print button would be disabled at show.
    ItemList list(QStringLiteral("1 = 0"));
    list.B_Print->hide();
    list.B_Print->setEnabled(true);
    list.show();
    QVERIFY(list.B_Print->isHidden());
    QVERIFY(list.B_Print->isEnabled());   // not touched
    QVERIFY(!list.Imprime1->isEnabled()); // a hidden button cannot be clicked
    list.B_Print->show();
    QVERIFY(list.Imprime1->isEnabled()); // follows the button
    QVERIFY(!list.B_Altera->isEnabled());
    list.close();
}

void TstEntryGrid::filterCriteriaKeptBetweenUses()
{
    // The list builds its filter dialog through this registry. The `Unregister` guard clears the
    // factory at scope exit, even after a failed check.
    auto &makers = framework::listDialogMakers();
    bool applyNext = true;
    QString campoNext;
    makers.filtro = [&](QWidget *) {
        auto dialog = std::make_unique<FiltroDeTeste>();
        // `applyNext` and `campoNext` are read through the captured references when each dialog is
        // built or edited, so later changes affect the next use.
        dialog->ok = applyNext;
        dialog->edit = [&](db::Query &c) {
            c.append();
            c.fieldByName(QStringLiteral("campo")).setAsString(campoNext);
            c.fieldByName(QStringLiteral("operador")).setAsString(QStringLiteral("="));
            c.post();
        };
        return dialog;
    };
    struct Unregister {
        ~Unregister() { framework::listDialogMakers().filtro = nullptr; }
    } unregister;

    ItemList list;
    list.show();
    campoNext = QStringLiteral("NOME");
    QTest::mouseClick(list.B_Filtro, Qt::LeftButton);
    QVERIFY(!FiltroDeTeste::last && !list.F_FiltroGlobal2); // released
    // After an OK, the list keeps the single NOME criterion in its own query.
    QCOMPARE(list.Q_Criterio_Filtro2.recordCount(), 1);

    // Reopened: the previous criteria come in; cancelling keeps them.
    QStringList received;
    applyNext = false;
    campoNext = QStringLiteral("CODIGO");
    // Wraps the first factory, captured by value as `inner`, so the dialog keeps its `ok` setting.
    // It also copies what the list handed over before appending CODIGO.
    makers.filtro = [&, inner = makers.filtro](QWidget *owner) {
        auto d = inner(owner);
        auto *raw = static_cast<FiltroDeTeste *>(d.get());
        raw->edit = [&, raw](db::Query &c) {
            received = raw->received;
            c.append();
            c.fieldByName(QStringLiteral("campo")).setAsString(campoNext);
            c.post();
        };
        return d;
    };
    list.Filtro1->trigger();
    // The list handed over only the earlier NOME criterion. The dialog was not OK, so the appended
    // CODIGO criterion was dropped and the list still holds one row.
    QCOMPARE(received, QStringList{QStringLiteral("NOME")});
    QCOMPARE(list.Q_Criterio_Filtro2.recordCount(), 1);
    list.Q_Criterio_Filtro2.first();
    QCOMPARE(list.Q_Criterio_Filtro2.fieldByName(QStringLiteral("campo")).asString().trimmed(), QStringLiteral("NOME"));

    // Closing forgets them; the next show starts empty.
    list.close();
    QVERIFY(!list.Q_Criterio_Filtro2.isActive());
    list.show();
    QCOMPARE(list.Q_Criterio_Filtro2.recordCount(), 0);
    list.close();
    QCOMPARE(fx.errors, QStringList());
}

void TstEntryGrid::titleClickResorts()
{
    ItemList list;
    list.show();
    // After two clicks on column 1, the SQL holds one ORDER BY marker and one ascending clause on
    // "nome". The reopened query starts at "Arruela".
    list.CliqueTitulo(list.G_Itens, 1);
    list.CliqueTitulo(list.G_Itens, 1);
    QCOMPARE(list.MainTable.sql(),
             (QStringList{QStringLiteral("select codigo, nome from velta.tst_item"), QStringLiteral("where 1 = 1"),
                          QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                          QStringLiteral("ORDER BY \"nome\"")}));
    QVERIFY(list.MainTable.isActive());
    list.MainTable.first();
    QCOMPARE(list.MainTable.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Arruela"));

    // The table-view variant: the focused column, in its sort direction.
    list.G_Itens->setFocusedColumn(0);
    list.G_Itens->column(0).sortOrder = Qt::DescendingOrder;
    list.CliqueTituloCxGrid(list.G_Itens, 0);
    QCOMPARE(list.MainTable.sql().last(), QStringLiteral("ORDER BY \"codigo\" DESC"));
    QCOMPARE(list.MainTable.sql().count(QStringLiteral("/* Clausula WHERE */")), 1);
    list.MainTable.first();
    QCOMPARE(list.MainTable.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    list.close();
    QCOMPARE(fx.errors, QStringList());
}

void TstEntryGrid::designAndTexts()
{
    ItemList list;
    // The toolbar buttons must lie strictly left to right in this order, each the same size.
    const QStringList order{QStringLiteral("B_Novo"),     QStringLiteral("B_Altera"), QStringLiteral("B_Exclui"),
                            QStringLiteral("B_Localiza"), QStringLiteral("B_Filtro"), QStringLiteral("B_Print"),
                            QStringLiteral("B_Sair")};
    list.show();
    int lastX = -1;
    for (const QString &name : order) {
        auto *b = list.findChild<ui::SpeedButton *>(name);
        QVERIFY2(b, qPrintable(name));
        QVERIFY2(b->x() > lastX, qPrintable(name));
        QCOMPARE(b->size(), QSize(65, 28));
        lastX = b->x();
    }
    QVERIFY(list.B_Pesquisa_Principal->isHidden());
    QCOMPARE(list.B_Print->toolTip(), QString::fromUtf8("Imprime relatório de conferência"));
    QCOMPARE(list.B_Sair->text(), QStringLiteral("&Sair"));
    QCOMPARE(list.Sair1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    QCOMPARE(list.Altera1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    QCOMPARE(list.Panel_ToolBar->height(), 37);
    QCOMPARE(list.findChild<QWidget *>(QStringLiteral("Bevel_Panel"))->height(), 3);

    // A menu item only clicks its button.
    int alteraClicks = 0;
    // Counts clicks on `B_Altera` to show that the menu item only clicks the button.
    QObject::connect(list.B_Altera, &QAbstractButton::clicked, [&] { ++alteraClicks; });
    list.Altera1->trigger();
    QCOMPARE(alteraClicks, 1);
    list.close();
}

void TstEntryGrid::enterAndEscape()
{
    // Without key preview, Enter reaches the window only when the control
    // does not take it: from a line edit to the next control; in the grid
    // to the next column.
    ItemList list;
    // The line edits go into the layout that `ItemList` created on its client area, with `first`
    // before `second` in the tab order.
    auto *first = new QLineEdit(list.clientArea());
    auto *second = new QLineEdit(list.clientArea());
    list.clientArea()->layout()->addWidget(first);
    list.clientArea()->layout()->addWidget(second);
    QWidget::setTabOrder(first, second);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    first->setFocus();
    QVERIFY(pessoa::espera([&] { return first->hasFocus(); }));
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(second->hasFocus());

    list.G_Itens->view()->setFocus();
    // The grid has two columns, so Enter from column 1 moves the focus to column 0.
    list.G_Itens->setFocusedColumn(1);
    QTest::keyClick(list.G_Itens->view(), Qt::Key_Return);
    QCOMPARE(list.G_Itens->focusedColumn(), 0);

    // Escape in a line edit leaves the list open. Only `close` hides it.
    QTest::keyClick(second, Qt::Key_Escape);
    QVERIFY(list.isVisible());
    list.close();
    QVERIFY(!list.isVisible());
}

namespace {

struct ListagemDeTeste : framework::ListingReport {
    // References to the test's own lists. Every report built during the test records into them, so
    // the counts survive the report's release.
    QList<ui::DBGrid *> &grids;
    QStringList &titles;
    int &previews;
    ListagemDeTeste(QList<ui::DBGrid *> &g, QStringList &t, int &p) : grids(g), titles(t), previews(p) { }
    void CriaRelatorio(ui::DBGrid *grid) override { grids << grid; }
    void setTitulo(const QString &title) override { titles << title; }
    void preview() override { ++previews; }
};

} // namespace

void TstEntryGrid::printListsTheSetGrid()
{
    QList<ui::DBGrid *> grids;
    QStringList titles;
    int previews = 0;
    // The print action builds its listing through this factory. The guard below clears the factory
    // at scope exit.
    framework::listDialogMakers().listagem = [&] { return std::make_unique<ListagemDeTeste>(grids, titles, previews); };
    struct Unregister {
        ~Unregister() { framework::listDialogMakers().listagem = nullptr; }
    } unregister;

    ItemList list;
    list.show();
    list.Grid = nullptr; // none of the three set: nothing happens
    list.Imprime1->trigger();
    QCOMPARE(grids.size(), 0);

    // With the table-view grid set, printing lists that grid, titled with "Listagem " and the
    // window title "Itens", and previews it once.
    list.cxGridBandTV = list.G_Itens;
    QTest::mouseClick(list.B_Print, Qt::LeftButton);
    QCOMPARE(grids, QList<ui::DBGrid *>{list.G_Itens});
    QCOMPARE(titles, QStringList{QStringLiteral("Listagem Itens")});
    QCOMPARE(previews, 1);
    list.close();
}

QTEST_MAIN(TstEntryGrid)
#include "tst_entrygrid.moc"
