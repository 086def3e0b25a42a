/*
 * Lays out the base window as a single column with no margins or spacing: the toolbar strip on top
 * with a one-unit separator, and below it the client area, which takes all the remaining height.
 */
#include "C_Global_Form5.h"

#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : ModuleForm(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette pal = palette();
    // White window text; the single window sets it back to black.
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel_ToolBar = new framework::ToolbarStrip(this);
    column->addWidget(Panel_ToolBar);
    Panel_Separator_1 = Panel_ToolBar->addSeparator(QStringLiteral("Panel_Separator_1"), 1);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    column->addWidget(m_client, 1);

    resize(398, 210);
}
