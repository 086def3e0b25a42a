/*
 * Builds the single window on top of the global form: an exit button on its toolbar, a pop-up menu
 * whose Escape item is tied to that button, and the form's keys. The exit button only closes the
 * window.
 */
#include "C_Form5.h"

#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"

#include <QCoreApplication>
#include <QMenu>

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    // A dialog frame with minimize and close but no maximize button; the black window text
    // replaces the white that the global form sets.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                      QStringLiteral("Fechar a tela"), framework::ToolPicture::Above);
    connect(B_Sair, &QAbstractButton::clicked, this, ui::handler(this, &TF_Single_Form5::B_SairClick));

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = ui::addMenuItem(PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape),
                            B_Sair);
    setFormPopupMenu(PopupMenu3);
    ui::installFormKeys(this, B_Sair, true);

    retranslateUi();
    FormCreate();
}

void TF_Single_Form5::retranslateUi()
{
    // The button and its menu item carry the same caption and are translated together.
    B_Sair->setText(tr("&Sair"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::FormCreate()
{
    // The window behind repaints before this one builds.
    QCoreApplication::processEvents();
}

void TF_Single_Form5::B_SairClick() { close(); }
