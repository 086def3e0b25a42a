#pragma once
// The module-global lookup dialog F_PesquisaGlobal2, created when the library
// loads and reused by every lookup that opens it.
//
// Open wraps the caller's SELECT as an inline view, lists every row, and
// returns the value of column ResultField of the row the user accepts (Null
// when cancelled or when the list was empty). A search narrows the list by one
// column; a title click sorts by its column, ascending.

#include "PesquisaEnvolvida.h"
#include "PesquisaSql.h"

class QPushButton;

class TF_PesquisaGlobal2 : public pesquisa::PesquisaEnvolvida {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    // SQL: the caller's SELECT; ResultField and DefaultField count columns
    // from 1; DefaultOperator from 1 in the operator list. Database errors of
    // the caller's statement propagate.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    QString Predicado(const QString &operador, const QString &valor) const
    {
        return pesquisa::Predicado(operador, valor);
    }

    QPushButton *B_Pesquisa;

    virtual void B_PesquisaClick();
    virtual void Localizar1Click();

protected:
    void buscaDoMenu() override { Localizar1Click(); }
    void buscaDoBotao() override { B_PesquisaClick(); }
    void showEvent(QShowEvent *e) override;
    void retranslateUi() override;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
