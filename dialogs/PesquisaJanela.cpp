/*
 * Builds the frame the lookup dialogs share and the helpers their subclasses call to finish it:
 * the dialog owns the query, its data source, the tool bar with OK and Cancel, and the pop-up
 * menu. Menu items run their handlers through ui::guarded, and their shortcuts fire only within an
 * owner widget. colunasDosCampos maps the open query's fields to grid columns, reusing columns
 * already there. larguraPeloConteudo then sizes the columns and, before the dialog is shown, the
 * window. aceitaLinhaUnica accepts a result of exactly one row, and a language change re-runs
 * retranslateUi, which subclasses extend.
 */
#include "PesquisaJanela.h"

#include "LarguraColunas.h"

#include "framework/ToolbarStrip.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <algorithm>

namespace pesquisa {

// The query is closed when the guard leaves scope, whether by a normal return or an exception.
FechaAoSair::~FechaAoSair() { query->close(); }

PesquisaJanela::PesquisaJanela(const QString &objectName, QWidget *parent) : QDialog(parent)
{
    setObjectName(objectName);
    setModal(true);

    // Parented to the dialog, so the query, data source, tool bar and menus are destroyed with it.
    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new ui::DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setDataSet(Query);
    DataSource1->autoEdit = false;

    ToolBar = new framework::ToolbarStrip(this);
    using framework::ToolPicture;
    B_OK = ToolBar->addButton(QStringLiteral("B_OK"), QString(), QString(), ToolPicture::None);
    B_Cancela = ToolBar->addButton(QStringLiteral("B_Cancela"), QString(), QString(), ToolPicture::None);
    connect(B_OK, &QAbstractButton::clicked, this, ui::handler(this, &PesquisaJanela::B_OKClick));
    connect(B_Cancela, &QAbstractButton::clicked, this, ui::handler(this, &PesquisaJanela::B_CancelaClick));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    menuDeContexto(this, PopupMenu1);
    // Enter accepts in the grid only (criaGrade gives it the grid); Escape
    // cancels anywhere in the window.
    OK1 = itemMenu(PopupMenu1, QStringLiteral("OK1"), QKeySequence(Qt::Key_Return), nullptr, [this] { B_OK->click(); });
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = itemMenu(PopupMenu1, QStringLiteral("Cancela1"), QKeySequence(Qt::Key_Escape), this,
                        [this] { B_Cancela->click(); });
}

void PesquisaJanela::B_OKClick() { done(QDialog::Accepted); }

void PesquisaJanela::B_CancelaClick() { done(QDialog::Rejected); }

QAction *PesquisaJanela::itemMenu(QMenu *menu, const QString &name, const QKeySequence &shortcut, QWidget *owner,
                                  std::function<void()> handler)
{
    auto *action = new QAction(menu);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // With this context the shortcut fires only while the focus is in a widget the action was
    // added to, or in one of its children; with a null owner it is added only to the menu.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    menu->addAction(action);
    if (owner)
        owner->addAction(action);
    // The handler is moved into the lambda; ui::guarded runs it each time the item is triggered,
    // by click or by shortcut.
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { ui::guarded(handler); });
    return action;
}

void PesquisaJanela::menuDeContexto(QWidget *w, QMenu *menu)
{
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pops up at the click point mapped to screen coordinates; the menu is the
    // connection's context object, so the connection ends when the menu is destroyed.
    connect(w, &QWidget::customContextMenuRequested, menu,
            [w, menu](const QPoint &pos) { menu->popup(w->mapToGlobal(pos)); });
}

ui::DBGrid *PesquisaJanela::criaGrade(const QString &name)
{
    auto *grid = new ui::DBGrid(this);
    grid->setObjectName(name);
    grid->setReadOnly(true);
    grid->setDataSource(DataSource1);
    // Gives the grid's view the OK1 shortcut, so Return and Enter accept while the focus is in the
    // rows.
    grid->view()->addAction(OK1);
    menuDeContexto(grid->view(), PopupMenu1);
    return grid;
}

namespace {

// Pixels a column needs for the field's usual text and for its title.
int larguraColuna(const db::Field &f, const QFontMetrics &fm)
{
    // Width in characters by type: a sized String is held to 4..40, so size 60 gives 40 and size 2
    // gives 4; an unsized String takes 30.
    int chars = 12;
    switch (f.dataType()) {
    case db::FieldType::String: chars = f.size() > 0 ? std::clamp(f.size(), 4, 40) : 30; break;
    case db::FieldType::Memo:
    case db::FieldType::Unknown: chars = 40; break;
    case db::FieldType::Integer:
    case db::FieldType::Float: chars = 10; break;
    case db::FieldType::Date: chars = 10; break;
    case db::FieldType::DateTime: chars = 19; break;
    default: break;
    }
    const int text = fm.averageCharWidth() * chars;
    const int title = fm.horizontalAdvance(f.displayLabel()) + 16;
    // With an average character width of 7, a String of size 20 needs 140 pixels for its text; a
    // title 150 pixels wide needs 166, so the column gets 174.
    return std::max(text, title) + 8;
}

} // namespace

void PesquisaJanela::colunasDosCampos(ui::DBGrid *grid, const std::function<bool(const QString &)> &oculta)
{
    // A closed query, for instance after a failed open, leaves the columns as they are.
    if (!Query->isActive())
        return;
    const int n = Query->fieldCount();
    bool mudou = false;
    for (int i = 0; i < n; ++i) {
        const db::Field &f = Query->field(i);
        // This method only adds columns; columns already there are reused by position.
        if (i >= grid->columnCount()) {
            ui::GridColumn c;
            c.name = grid->objectName() + QString::number(i);
            grid->addColumn(c);
        }
        ui::GridColumn &c = grid->column(i);
        // Caption, width and alignment are reset only when the column's field changes, so a reopen
        // with the same fields leaves them untouched.
        if (c.fieldName != f.fieldName()) {
            c.fieldName = f.fieldName();
            c.caption = f.displayLabel();
            c.width = larguraColuna(f, grid->fontMetrics());
            c.alignment = f.dataType() == db::FieldType::Integer || f.dataType() == db::FieldType::Float
                ? Qt::AlignRight | Qt::AlignVCenter
                : Qt::AlignLeft | Qt::AlignVCenter;
            grid->setColumnCaption(i, c.caption);
            mudou = true;
        }
        const bool visivel = !(oculta && oculta(f.fieldName()));
        // Once any column has changed, each later column has its visibility set again, even when
        // it is unchanged.
        if (c.visible != visivel || mudou)
            grid->setColumnVisible(i, visivel);
    }
    // Columns past the last field, left over from a wider earlier statement, lose their field and
    // are hidden.
    for (int i = n; i < grid->columnCount(); ++i) {
        if (!grid->column(i).fieldName.isEmpty() || grid->column(i).visible) {
            grid->column(i).fieldName.clear();
            grid->setColumnVisible(i, false);
            mudou = true;
        }
    }
    // The model maps columns to fields again when it gets its source anew.
    if (mudou)
        grid->setDataSource(DataSource1);
    larguraPeloConteudo(grid);
}

void PesquisaJanela::larguraPeloConteudo(ui::DBGrid *grid)
{
    // One LarguraColunas per grid: made as a direct child on the first call and found again on
    // later ones.
    auto *larguras = grid->findChild<LarguraColunas *>(QString(), Qt::FindDirectChildrenOnly);
    if (!larguras)
        larguras = new LarguraColunas(grid);
    larguras->ajusta();
    if (isVisible())
        return; // the person's size stays while searching
    // Opening: wide enough for what it lists, within the screen.
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    // The upper bound is nine tenths of the screen's available width, but never below the usual
    // width. On a 1920-pixel screen with the usual 540 it is 1728; with no screen it is 540, which
    // fixes the width.
    const int limite = std::max(m_tamanhoInicial.width(), tela ? tela->availableGeometry().width() * 9 / 10 : 0);
    // A need of 2000 gives 1728 and a need of 300 gives 540; the height is always the usual one.
    resize(std::clamp(larguras->larguraNecessaria(), m_tamanhoInicial.width(), limite), m_tamanhoInicial.height());
}

void PesquisaJanela::tamanhoInicial(const QSize &tamanho)
{
    m_tamanhoInicial = tamanho;
    // Stores the size for later openings and applies it at once.
    resize(tamanho);
}

void PesquisaJanela::aceitaLinhaUnica()
{
    if (!Query->isActive() || Query->isEmpty())
        return;
    // Stepping to the second row and checking eof tells one row from several without counting
    // them; first() again leaves the first row current either way.
    Query->first();
    Query->next();
    const bool umaSo = Query->eof();
    Query->first();
    // Thrown before B_OK is clicked, so with several rows the dialog is not accepted.
    if (!umaSo)
        throw Abort();
    B_OK->click();
}

void PesquisaJanela::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
}

void PesquisaJanela::changeEvent(QEvent *e)
{
    // The texts are re-applied before the base class handles the event; retranslateUi is virtual,
    // so the subclasses' texts follow too.
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

} // namespace pesquisa
