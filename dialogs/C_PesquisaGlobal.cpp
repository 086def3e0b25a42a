/*
 * Runs a search window over Query: a panel with search-mode radio buttons, a word edit and a
 * search button sits above a grid. Open prepares the list, filling the WordSearch parameter when
 * word search is on, and runs the dialog; on acceptance it copies the current row into Results and
 * returns the field numbered ResultField, counted from 1. Clicking a column title reorders the
 * query by that column through OrdenaPorColuna, which falls back to the previous statement when
 * the new one fails.
 */
#include "C_PesquisaGlobal.h"

#include "PesquisaEnvolvida.h"
#include "PesquisaSql.h"
#include "framework/ToolbarStrip.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Global instance pointer, null until set.
TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

void OrdenaPorColuna(ui::DBGrid &grid, int column)
{
    ui::WaitCursor wait;
    db::Query *query = grid.dataSource() ? grid.dataSource()->dataSet() : nullptr;
    // Without a dataset, or for a column out of range, nothing changes.
    if (!query || column < 0 || column >= grid.columnCount())
        return;
    const QStringList anterior = query->sql();
    // Parameter values are saved by name and restored by name after each statement change; names
    // no longer present are skipped.
    QList<std::pair<QString, QVariant>> valores;
    for (int i = 0; i < query->params().count(); ++i)
        valores.append({query->params().at(i).name(), query->params().at(i).value()});
    auto devolveValores = [&] {
        for (const auto &[name, value] : valores)
            if (db::Param *p = query->params().find(name))
                p->setValue(value);
    };

    // Lines are joined with CR LF plus a trailing CR LF, since ordenaPorColunaSql takes one text
    // and returns one.
    const QString texto = anterior.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const pesquisa::Reordenacao r = pesquisa::ordenaPorColunaSql(texto, grid.column(column).fieldName);
    query->setSql({r.sql});
    devolveValores();
    try {
        query->close();
        query->open();
    } catch (const db::Error &) {
        ui::messageDlg(QStringLiteral("Erro no filtro!"), ui::MsgType::Error, ui::MsgButtons::Ok);
        query->setSql(anterior);
        devolveValores();
        query->close();
        query->open();
        throw Abort();
    }
    // The header's indicator shows the direction the reordering chose.
    grid.view()->horizontalHeader()->setSortIndicator(column, r.descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : pesquisa::PesquisaJanela(QStringLiteral("F_PesquisaGlobal"), parent)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Raised);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = new QRadioButton(Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    // Starts as "%".
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new QPushButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);
    connect(B_Pesquisa, &QAbstractButton::clicked, this, ui::handler(this, &TF_PesquisaGlobal::B_PesquisaClick));

    auto *grade = new QGridLayout(Panel1);
    grade->setContentsMargins(4, 4, 4, 4);
    grade->setHorizontalSpacing(2);
    grade->setVerticalSpacing(3);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(RadioButton1, 0, 1);
    grade->addWidget(RadioButton2, 0, 2);
    grade->addWidget(RadioButton3, 0, 3);
    grade->addWidget(Word_Search, 1, 0, 1, 3);
    grade->addWidget(B_Pesquisa, 1, 3);
    grade->setColumnStretch(4, 1);

    DBGrid1 = criaGrade(QStringLiteral("DBGrid1"));
    connect(DBGrid1, &ui::DBGrid::titleClicked, this,
            [this](int column) { ui::guarded([&] { DBGrid1TitleClick(column); }); });
    // Double-clicking a cell accepts through the OK button.
    connect(DBGrid1, &ui::DBGrid::cellDoubleClicked, this, [this] { B_OK->click(); });
    // Grid columns are rebuilt from the fields after every open.
    Query->afterOpen = [this](db::Query &) { QueryAfterOpen(); };

    Pesquisar1 = itemMenu(PopupMenu1, QStringLiteral("Pesquisar1"), QKeySequence(Qt::Key_F3), this,
                          [this] { B_Pesquisa->click(); });
    PopupMenu1->removeAction(Pesquisar1);
    // Pesquisar1 moves to sit just before OK1 in PopupMenu1.
    PopupMenu1->insertAction(OK1, Pesquisar1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = itemMenu(PopupMenu2, QStringLiteral("Pesquisar2"), QKeySequence(Qt::Key_Return), Panel1,
                          [this] { Pesquisar2Click(); });
    // Both Return and the keypad's Enter run the search.
    Pesquisar2->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    menuDeContexto(Panel1, PopupMenu2);
    menuDeContexto(Word_Search, PopupMenu2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    tamanhoInicial(QSize(426, 336));
    retranslateUi();
}

void TF_PesquisaGlobal::preencheParametro()
{
    // The word is upper-cased and trimmed; " abc " gives "ABC%" for RadioButton2, "%ABC" for
    // RadioButton3 and "%ABC%" otherwise, then the dialect adapts it for LIKE.
    const QString w = Word_Search->text().toUpper().trimmed();
    QString padrao;
    if (RadioButton2->isChecked())
        padrao = w + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        padrao = QLatin1Char('%') + w;
    else
        padrao = QLatin1Char('%') + w + QLatin1Char('%');
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(db::Dialect::current().likeParameterValue(padrao));
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    ui::WaitCursor wait;
    preencheParametro();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::Pesquisar2Click()
{
    B_PesquisaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::preparaLista()
{
    // Without word search the panel is hidden, F3 is disabled and the query opens with its
    // parameters as they are.
    Pesquisar1->setEnabled(WordSearch);
    // The word is cleared each time, so a content search first uses "%%".
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch)
        preencheParametro();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::showEvent(QShowEvent *e)
{
    PesquisaJanela::showEvent(e);
    // Only shows that do not come from the window system move the focus.
    if (e->spontaneous())
        return;
    if (WordSearch)
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

QVariant TF_PesquisaGlobal::Open()
{
    pesquisa::FechaAoSair fecha{Query};
    // A fresh list shows no sort indicator.
    DBGrid1->view()->horizontalHeader()->setSortIndicatorShown(false);
    preparaLista();
    if (exec() != QDialog::Accepted)
        return QVariant();
    // A closed query gives no values; an open but empty one gives Null for every field.
    const int n = Query->isActive() ? Query->fieldCount() : 0;
    const bool temLinha = n > 0 && !Query->isEmpty();
    QVariantList valores;
    for (int i = 0; i < n; ++i)
        valores.append(temLinha ? Query->field(i).value() : QVariant());
    Results = valores;
    const int campo = ResultField - 1;
    // ResultField counts from 1: 2 returns Results[1]; out of range gives Null.
    return campo >= 0 && campo < n ? Results.at(campo) : QVariant();
}

// Counts from 1 as well; an index out of range gives Null.
QVariant TF_PesquisaGlobal::GetResults(int index) const { return Results.value(index - 1); }

void TF_PesquisaGlobal::QueryAfterOpen() { colunasDosCampos(DBGrid1); }

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) { OrdenaPorColuna(*DBGrid1, column); }

void TF_PesquisaGlobal::retranslateUi()
{
    PesquisaJanela::retranslateUi();
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setText(tr("Finalizado por"));
    RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Pesquisar"));
    Pesquisar2->setText(tr("&Localizar"));
}
