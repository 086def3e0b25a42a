/*
 * Opens a caller's statement wrapped as an inline view, lists it in DBGrid1 and, in word-search
 * style, lets Panel1 narrow it with a WHERE line while the column titles re-sort it. The
 * constructor wires the grid, the query's after-open callback and the F3 item. A subclass then
 * calls montaJanela to lay out the window and bind Enter to its search, and abre to open the
 * statement. Every reopen, whether from abre, a search or a title click, runs QueryAfterOpen,
 * which rebuilds the grid columns.
 */
#include "PesquisaEnvolvida.h"

#include "PainelPesquisa.h"
#include "PesquisaSql.h"
#include "framework/ToolbarStrip.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace pesquisa {

PesquisaEnvolvida::PesquisaEnvolvida(const QString &objectName, const QStringList &operadores, QWidget *parent)
    : PesquisaJanela(objectName, parent)
{
    Panel1 = new PainelPesquisa(operadores, this);
    // Word_Search points at the panel's own edit field, so shortcuts and menus set on it act on
    // that field.
    Word_Search = Panel1->Word_Search;

    DBGrid1 = criaGrade(QStringLiteral("DBGrid1"));
    connect(DBGrid1, &ui::DBGrid::titleClicked, this,
            [this](int column) { ui::guarded([&] { DBGrid1TitleClick(column); }); });
    // A double-click on a row accepts the dialog through B_OK, the same path the OK button takes.
    connect(DBGrid1, &ui::DBGrid::cellDoubleClicked, this, [this] { B_OK->click(); });
    // Runs after each open, so the columns follow the fields of whatever statement is open now.
    Query->afterOpen = [this](db::Query &) { QueryAfterOpen(); };

    // F3 searches from anywhere in the window, also while the search
    // button is disabled.
    Pesquisar1 = itemMenu(PopupMenu1, QStringLiteral("Pesquisar1"), QKeySequence(Qt::Key_F3), this,
                          [this] { buscaDoBotao(); });
    // itemMenu appended the item at the end; moving it in front of OK1 makes it the first entry of
    // the pop-up menu.
    PopupMenu1->removeAction(Pesquisar1);
    PopupMenu1->insertAction(OK1, Pesquisar1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
}

void PesquisaEnvolvida::montaJanela(QAbstractButton *botaoBusca, const QString &localizarOwnerName)
{
    m_botaoBusca = botaoBusca;
    // Enter searches only while the focus is inside the chosen owner; with the panel as owner it
    // also works from the field and operator lists.
    QWidget *owner = localizarOwnerName == QLatin1String("Panel1") ? static_cast<QWidget *>(Panel1)
                                                                   : static_cast<QWidget *>(Word_Search);
    Localizar1 = itemMenu(PopupMenu2, QStringLiteral("Localizar1"), QKeySequence(Qt::Key_Return), owner,
                          [this] { buscaDoMenu(); });
    Localizar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    menuDeContexto(owner, PopupMenu2);
    // When the panel owns the item, the word field also gets the search menu, in place of its own
    // right-click menu.
    if (owner != Word_Search)
        menuDeContexto(Word_Search, PopupMenu2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
}

bool PesquisaEnvolvida::abre(const QString &sql, const QString &orderField, pgStyle style, int defaultField,
                             int defaultOperator, const std::function<bool(const QString &)> &semCampo)
{
    Query->close();
    Query->setSql(envolve(sql, orderField));
    // A freshly opened statement is in orderField order, not a clicked column's order, so the
    // indicator is hidden.
    DBGrid1->view()->horizontalHeader()->setSortIndicatorShown(false);
    Query->open();

    const bool busca = style == pgWordSearch;
    if (m_botaoBusca)
        m_botaoBusca->setVisible(busca);
    Panel1->setVisible(busca);
    Pesquisar1->setEnabled(busca);
    if (!busca)
        return false;
    Panel1->preencheCampos(*Query);
    QComboBox *campos = Panel1->ComboBox1;
    int removido = -1;
    // Keeps the last matching field. setCurrentIndex runs before the removal, so defaultField
    // counts positions in the full list.
    for (int i = 0; semCampo && i < campos->count(); ++i)
        if (semCampo(campos->itemText(i)))
            removido = i;
    campos->setCurrentIndex(defaultField - 1);
    if (removido >= 0)
        campos->removeItem(removido);
    // defaultOperator is 1-based in the operator list given to the constructor, so the same number
    // can select a different comparison in each generation.
    Panel1->ComboBox2->setCurrentIndex(defaultOperator - 1);
    return true;
}

QVariant PesquisaEnvolvida::valorResultado(int resultField) const
{
    const int campo = resultField - 1;
    // Gives Null when the query is closed or empty, or when resultField is 0, negative or past the
    // last field; with 3 fields, 4 gives Null.
    if (!Query->isActive() || Query->isEmpty() || campo < 0 || campo >= Query->fieldCount())
        return QVariant();
    return Query->field(campo).value();
}

void PesquisaEnvolvida::busca()
{
    // The normal cursor comes back when wait leaves scope, also when the search throws.
    ui::WaitCursor wait;
    Panel1->aplicaBusca(*Query);
}

void PesquisaEnvolvida::QueryAfterOpen() { colunasDosCampos(DBGrid1, m_oculta); }

void PesquisaEnvolvida::DBGrid1TitleClick(int column)
{
    ui::WaitCursor wait;
    // Always ascending: the indicator says so whatever the grid toggled.
    DBGrid1->view()->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    // The sort is changed in the query's current lines, so a WHERE line set by a search stays and
    // only its rows are re-sorted.
    QStringList lines = Query->sql();
    aplicaOrderBy(lines, DBGrid1->column(column).fieldName);
    Query->setSql(lines);
    Query->open();
}

void PesquisaEnvolvida::retranslateUi()
{
    PesquisaJanela::retranslateUi();
    Panel1->retranslateUi();
}

} // namespace pesquisa
