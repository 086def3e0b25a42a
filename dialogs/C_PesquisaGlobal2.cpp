/*
 * Builds and runs the second-generation lookup dialog on top of PesquisaEnvolvida. The constructor
 * adds a search button to the panel's grid and wires it to busca. Open runs abre with an empty
 * order field, then a modal exec, and reads the chosen row's column only when the dialog is
 * accepted. The button and the menu's Localizar both reach busca; the menu path then moves focus
 * to the grid.
 */
#include "C_PesquisaGlobal2.h"

#include "PainelPesquisa.h"
#include "PesquisaSql.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : pesquisa::PesquisaEnvolvida(QStringLiteral("F_PesquisaGlobal2"), pesquisa::operadoresGeracao2(), parent)
{
    B_Pesquisa = new QPushButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Not auto-default, so having focus does not make it the button that Return presses.
    B_Pesquisa->setAutoDefault(false);
    // Row 1 of the panel's grid, starting at column 4 and spanning two columns.
    Panel1->grade()->addWidget(B_Pesquisa, 1, 4, 1, 2);
    connect(B_Pesquisa, &QAbstractButton::clicked, this, ui::handler(this, &TF_PesquisaGlobal2::B_PesquisaClick));
    montaJanela(nullptr, QStringLiteral("Panel1"));
    tamanhoInicial(QSize(705, 440));
    retranslateUi();
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // The guard lives until Open returns, on the accepted, the cancelled and the throwing paths
    // alike.
    pesquisa::FechaAoSair fecha{Query};
    abre(SQL, QString(), Style, DefaultField, DefaultOperator);
    if (exec() != QDialog::Accepted)
        return QVariant();
    // Read only after acceptance; a cancelled run returns Null without touching the row.
    return valorResultado(ResultField);
}

void TF_PesquisaGlobal2::showEvent(QShowEvent *e)
{
    pesquisa::PesquisaEnvolvida::showEvent(e);
    // Focus moves only on a show the program asked for, not on one the window system sends (such
    // as a restore), and only when the word box can take it.
    if (!e->spontaneous() && Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick() { busca(); }

void TF_PesquisaGlobal2::Localizar1Click()
{
    // The menu path is the button's search, followed by focus moved to the grid.
    B_PesquisaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::retranslateUi()
{
    PesquisaEnvolvida::retranslateUi();
    B_Pesquisa->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Pesquisar"));
    Localizar1->setText(tr("&Localizar"));
}
