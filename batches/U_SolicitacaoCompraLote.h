#pragma once
// The purchase-request batch screen, the module's main screen.

#include <QDialog>

class TF_SolicitacaoCompraLote : public QDialog {
    Q_OBJECT
public:
    explicit TF_SolicitacaoCompraLote(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
};

// The batch screen created last.
extern TF_SolicitacaoCompraLote *F_SolicitacaoCompraLote;
