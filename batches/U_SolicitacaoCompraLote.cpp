#include "U_SolicitacaoCompraLote.h"

#include <QEvent>

TF_SolicitacaoCompraLote *F_SolicitacaoCompraLote = nullptr;

TF_SolicitacaoCompraLote::TF_SolicitacaoCompraLote(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_SolicitacaoCompraLote"));
    retranslateUi();
}

void TF_SolicitacaoCompraLote::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_SolicitacaoCompraLote::retranslateUi()
{
    setWindowTitle(tr("Solicitação de Compra"));
}
