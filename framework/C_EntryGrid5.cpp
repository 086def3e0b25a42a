/*
 * Base list window for data entry screens. It builds a toolbar and a mirroring popup menu, a
 * cached-update main query behind DS_MainTable, and an in-memory criteria table used by the filter
 * dialog. FormShow reopens the criteria, reads the permissions into the NO_ flags, opens MainTable
 * and sets the button states. After that, the query's open, post and delete hooks recompute the
 * button states. The filter dialog and the listing report come from factories in listDialogMakers,
 * and each action does nothing when its factory is absent. Enter moves between grid columns or
 * controls, and column-title clicks re-sort the query's SQL.
 */
#include "C_EntryGrid5.h"

#include "FormularioSql.h"
#include "ListDialogs.h"
#include "Permissoes.h"
#include "ReordenaSql.h"
#include "data/U_Rotinas.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <utility>

namespace {

// Copies every row of from into to (reopened empty first), field by position.
void copiaCriterios(db::Query &from, db::Query &to)
{
    // Reopening empties to before the copy; if from is inactive, to is left open and empty.
    to.close();
    to.open();
    if (!from.isActive())
        return;
    // Values are copied by position up to the shorter field list: a 5-field source into a 4-field
    // target copies fields 0 to 3.
    const int fields = std::min(from.fieldCount(), to.fieldCount());
    // Each row is appended and posted in turn, which leaves from positioned at its end.
    from.first();
    while (!from.eof()) {
        to.append();
        for (int i = 0; i < fields; ++i)
            to.field(i).setValue(from.field(i).value());
        to.post();
        from.next();
    }
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent)
    : ModuleForm(parent),
      MainTable(this),
      DS_MainTable(this),
      UPD_MainTable(this),
      Q_Criterio_Filtro2(this),
      Upd_Criterio(this)
{
    using framework::ToolPicture;
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Template_Panel1 = new QWidget(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    // The toolbar panel has a fixed height of 41, with a 4-pixel bottom margin under the strip.
    Template_Panel1->setFixedHeight(41);
    auto *top = new QVBoxLayout(Template_Panel1);
    top->setContentsMargins(0, 0, 0, 4);
    Panel_ToolBar = new framework::ToolbarStrip(Template_Panel1);
    top->addWidget(Panel_ToolBar);
    column->addWidget(Template_Panel1);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    // Stretch factor 1 gives the client area all the height the toolbar does not use.
    column->addWidget(m_client, 1);

    framework::ToolbarStrip &bar = *Panel_ToolBar;
    Template_Separator1 = bar.addSeparator(QStringLiteral("Template_Separator1"), 5);
    // The buttons start without text; retranslateUi sets it, so the buttons and menu items share
    // one translated string.
    B_Novo = bar.addButton(QStringLiteral("B_Novo"), QString(), QStringLiteral("Cria um novo registro"),
                           ToolPicture::Above);
    B_Altera = bar.addButton(QStringLiteral("B_Altera"), QString(), QStringLiteral("Altera o registro corrente"),
                             ToolPicture::Above);
    B_Exclui = bar.addButton(QStringLiteral("B_Exclui"), QString(), QStringLiteral("Exclui o registro corrente"),
                             ToolPicture::Above);
    Template_Separator2 = bar.addDivider(QStringLiteral("Template_Separator2"));
    B_Localiza = bar.addButton(QStringLiteral("B_Localiza"), QString(), QStringLiteral("Localiza um registro"),
                               ToolPicture::Above);
    B_Pesquisa_Principal = bar.addButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"),
                                         QStringLiteral("Localiza um registro"), ToolPicture::Above);
    // The search button stays hidden until a descendant shows it.
    B_Pesquisa_Principal->hide();
    B_Filtro
        = bar.addButton(QStringLiteral("B_Filtro"), QString(), QStringLiteral("Filtra os dados"), ToolPicture::Above);
    B_Print = bar.addButton(QStringLiteral("B_Print"), QString(), QStringLiteral("Imprime relatório de conferência"),
                            ToolPicture::Above);
    Template_Separator3 = bar.addDivider(QStringLiteral("Template_Separator3"));
    B_Sair = bar.addButton(QStringLiteral("B_Sair"), QString(), QStringLiteral("Fechar a janela"), ToolPicture::Above);

    connect(B_Altera, &QAbstractButton::clicked, this, ui::handler(this, &TF_EntryGrid5::B_AlteraClick));
    connect(B_Exclui, &QAbstractButton::clicked, this, ui::handler(this, &TF_EntryGrid5::B_ExcluiClick));
    connect(B_Localiza, &QAbstractButton::clicked, this, ui::handler(this, &TF_EntryGrid5::B_LocalizaClick));
    connect(B_Filtro, &QAbstractButton::clicked, this, ui::handler(this, &TF_EntryGrid5::B_FiltroClick));
    connect(B_Print, &QAbstractButton::clicked, this, ui::handler(this, &TF_EntryGrid5::B_PrintClick));
    connect(B_Sair, &QAbstractButton::clicked, this, ui::handler(this, &TF_EntryGrid5::B_SairClick));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QString(), QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Altera1"), QString(), QKeySequence(Qt::ALT | Qt::Key_Return),
                              B_Altera);
    Exclui1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Exclui1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                              B_Exclui);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Filtro1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Filtro1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_F),
                              B_Filtro);
    Imprime1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Imprime1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_P),
                               B_Print);
    N2 = PopupMenu1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    Sair1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QString(), QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    // Each item, and its shortcut, can be chosen exactly while its button
    // can be clicked: a hidden or disabled button's item is disabled.
    const std::pair<QAction *, QAbstractButton *> itens[]{{Novo1, B_Novo},     {Altera1, B_Altera}, {Exclui1, B_Exclui},
                                                          {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    for (const auto &[item, botao] : itens)
        framework::itemSegueBotao(item, botao);
    setFormPopupMenu(PopupMenu1);
    // No key preview: only the keys no control takes reach the window
    // (FormKeyPress).

    MainTable.setObjectName(QStringLiteral("MainTable"));
    MainTable.setDatabaseName(QStringLiteral("Data_Base"));
    // Edits to the main query are cached and applied through UPD_MainTable.
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    // Each of these hooks recomputes the button states, so they follow the row count as rows are
    // opened, posted or deleted.
    MainTable.afterOpen = [this](db::Query &) { MainTableAfterOpen(); };
    MainTable.afterPost = [this](db::Query &) { MainTableAfterPost(); };
    MainTable.afterDelete = [this](db::Query &) { MainTableAfterDelete(); };
    DS_MainTable.setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable.setDataSet(&MainTable);
    UPD_MainTable.setObjectName(QStringLiteral("UPD_MainTable"));

    // The filter criteria: an in-memory table that never reaches the server.
    Q_Criterio_Filtro2.setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2.setDatabaseName(QStringLiteral("Data_base"));
    Q_Criterio_Filtro2.setCachedUpdates(true);
    Q_Criterio_Filtro2.setUpdateObject(&Upd_Criterio);
    Q_Criterio_Filtro2.setSql(framework::sql::criteriosFiltro());
    Upd_Criterio.setObjectName(QStringLiteral("Upd_Criterio"));
    // Each update statement is only an SQL comment, so the criteria can be inserted, changed and
    // deleted without any statement reaching the server.
    Upd_Criterio.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};

    retranslateUi();
    // The window is resized after the texts are set; descendants can resize again.
    resize(619, 323);
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // FormDestroy: the main query goes with the window.
    MainTable.close();
}

void TF_EntryGrid5::retranslateUi()
{
    setWindowTitle(tr("EntryGrid5"));
    // Each translated text is fetched once and given to both the button and its menu item, so the
    // two always read the same.
    const QString novo = tr("&Novo"), altera = tr("&Altera"), exclui = tr("&Exclui"), filtro = tr("&Filtro"),
                  imprime = tr("&Imprime"), sair = tr("&Sair");
    B_Novo->setText(novo);
    Novo1->setText(novo);
    B_Altera->setText(altera);
    Altera1->setText(altera);
    B_Exclui->setText(exclui);
    Exclui1->setText(exclui);
    B_Localiza->setText(tr("&Localiza"));
    B_Filtro->setText(filtro);
    Filtro1->setText(filtro);
    B_Print->setText(imprime);
    Imprime1->setText(imprime);
    B_Sair->setText(sair);
    Sair1->setText(sair);
}

void TF_EntryGrid5::FormShow(QObject *)
{
    // Closing and reopening starts each showing from the criteria table's SQL, and FormClose
    // closes the table again.
    Q_Criterio_Filtro2.close();
    Q_Criterio_Filtro2.open();
    // The window paints before the queries run.
    QCoreApplication::processEvents();
    // Permissions are read before MainTable opens, so the afterOpen hook's button update already
    // sees the current flags.
    const framework::Permissoes p = framework::lePermissoes();
    NO_Insert = p.noInsert;
    NO_Update = p.noUpdate;
    NO_Delete = p.noDelete;
    MainTable.open();
    // Called again after open, so the buttons are set even without the afterOpen hook firing.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(bool &)
{
    // The filter criteria are forgotten when the window closes.
    Q_Criterio_Filtro2.close();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // The insert button depends only on permission, so it stays usable when the query is empty.
    B_Novo->setEnabled(!NO_Insert);
    // Example: an open query with zero rows disables Altera, Exclui and Print, whatever the
    // permissions say.
    const bool temRegistro = MainTable.isActive() && !MainTable.isEmpty();
    // Hidden buttons keep whatever state they have.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(temRegistro);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(temRegistro && !NO_Delete);
    if (!B_Print->isHidden())
        B_Print->setEnabled(temRegistro);
}

void TF_EntryGrid5::MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::B_SairClick() { close(); }

void TF_EntryGrid5::B_LocalizaClick()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick()
{
    const auto &make = framework::listDialogMakers().filtro;
    if (!make)
        return; // the filter dialog is not part of this build
    // The dialog is owned here and is destroyed when this method returns.
    std::unique_ptr<framework::FilterDialog> dialog = make(this);
    struct Forget {
        TF_EntryGrid5 *form;
        // forget is declared after dialog, so it is destroyed first: F_FiltroGlobal2 is cleared
        // before the dialog is deleted, on every way out, including exceptions.
        ~Forget() { form->F_FiltroGlobal2 = nullptr; }
    } forget{this};
    F_FiltroGlobal2 = dialog.get();
    // The dialog starts from the window's saved criteria; only OK copies the edited criteria back,
    // and cancelling leaves them as they were.
    copiaCriterios(Q_Criterio_Filtro2, dialog->Q_Criterio());
    dialog->Filtro(MainTable);
    if (dialog->OK())
        copiaCriterios(dialog->Q_Criterio(), Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick()
{
    // The first non-null of Grid, cxGridTV and cxGridBandTV is printed; with none of them set,
    // nothing happens.
    ui::DBGrid *grid = Grid ? Grid : cxGridTV ? cxGridTV : cxGridBandTV;
    if (!grid)
        return;
    const auto &make = framework::listDialogMakers().listagem;
    if (!make)
        return; // the listing report is not part of this build
    std::unique_ptr<framework::ListingReport> listagem = make();
    listagem->CriaRelatorio(grid);
    // The listing title is "Listagem " followed by the window title.
    listagem->setTitulo(tr("Listagem ") + windowTitle());
    listagem->preview();
}

void TF_EntryGrid5::FormKeyPress(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // A bare Escape is accepted and dropped, so it never reaches ModuleForm's handling.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    // Enter from the numeric keypad counts as plain Enter, but Shift+Enter or Ctrl+Enter, like any
    // other key, goes to ModuleForm.
    if (!enter || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        ModuleForm::keyPressEvent(e);
        return;
    }
    e->accept();
    // The walk goes from the focused widget up its parents to see whether the focus is inside a
    // DBGrid; there Enter moves to the next column, and anywhere else it moves to the next
    // control.
    for (QWidget *w = focusWidget(); w && w != this; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<ui::DBGrid *>(w)) {
            grid->focusNextColumn();
            return;
        }
    }
    focusNextChild();
}

void TF_EntryGrid5::CliqueTitulo(ui::DBGrid *grid, int column)
{
    // The query is re-sorted with the SemMarcador mode, unlike the SemOrderBy used by the
    // consultation and detail forms.
    if (grid)
        framework::cliqueTitulo(*grid, column, framework::MarcadorWhere::SemMarcador);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::DBGrid *pGrid, int Column)
{
    if (!pGrid)
        return;
    // The wait cursor lasts until this method returns.
    ui::WaitCursor wait;
    // The column whose title the person clicked; its sort order is the one
    // the click just set.
    const int coluna = Column >= 0 && Column < pGrid->columnCount() ? Column : pGrid->focusedColumn();
    ui::DataSource *source = pGrid->dataSource();
    // Stops without a usable column or with no dataset behind the grid.
    if (coluna < 0 || !source || !source->dataSet())
        return;
    const ui::GridColumn &col = pGrid->column(coluna);
    // An ascending column gives "ASC"; any other sort order gives "DESC".
    const QString direcao
        = Escolhe(col.sortOrder == Qt::AscendingOrder, QStringLiteral("ASC"), QStringLiteral("DESC")).toString();
    // Rewrites the SQL of the dataset behind the grid to sort by this field in the chosen
    // direction.
    framework::reordenaSql(*source->dataSet(), col.fieldName, direcao, framework::MarcadorWhere::SemMarcador);
}
