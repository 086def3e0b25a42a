/*
 * Base consultation window that adds locate, details, print and chart buttons to the inherited
 * toolbar. Only Localizar gets a handler here, and the chart button starts hidden. The print
 * dialog is created lazily and belongs to the window. A grid column-title click is handed to
 * framework::cliqueTitulo, which re-sorts that grid's query. retranslateUi chains to the base
 * class before resetting its own button texts.
 */
#include "C_Consult_Form5.h"

#include "ReordenaSql.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"

#include <QPrintDialog>

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    using framework::ToolPicture;
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // B_Sair comes from TF_Single_Form5; only its hint changes here.
    B_Sair->setHint(QStringLiteral("Fechar a janela"));

    framework::ToolbarStrip &bar = *Panel_ToolBar;
    ToolButton1 = bar.addDivider(QStringLiteral("ToolButton1"));
    B_Localiza = bar.addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                               QStringLiteral("Localiza um registro"), ToolPicture::Above);
    b_detalhe = bar.addButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                              QStringLiteral("Exibir detalhes do item selecionado"), ToolPicture::Above);
    b_imprime = bar.addButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir os dados da consulta"), ToolPicture::Above);
    b_grafico = bar.addButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                              QStringLiteral("Exibir o gráfico da consulta"), ToolPicture::Above);
    // The chart button stays hidden until a descendant shows it.
    b_grafico->hide();
    connect(B_Localiza, &QAbstractButton::clicked, this, ui::handler(this, &TF_Consult_Form5::B_LocalizaClick));
    // Replaces the literal captions given to addButton with their translated texts.
    retranslateUi();
}

void TF_Consult_Form5::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    b_detalhe->setText(tr("&Detalhes"));
    b_imprime->setText(tr("&Imprime"));
    b_grafico->setText(tr("&Gráfico"));
}

QPrintDialog *TF_Consult_Form5::PrintDialog1()
{
    // The dialog is created once, with the window as parent, so Qt deletes it along with the
    // window; later calls return the same dialog.
    if (!m_printDialog) {
        m_printDialog = new QPrintDialog(this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick()
{
    // This only takes keyboard focus away from whichever control holds it; the method is virtual
    // for descendants.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(ui::DBGrid *grid, int column)
{
    // A null grid is ignored; the query is re-sorted with the SemOrderBy marker mode.
    if (grid)
        framework::cliqueTitulo(*grid, column, framework::MarcadorWhere::SemOrderBy);
}
