#pragma once
// The module-global lookup dialog F_PesquisaGlobal5, created when the library
// loads and reused by every lookup of the screens.
//
// Open wraps the caller's SELECT as an inline view, lists every row, and
// returns the value of column ResultField of the row the user accepts (Null
// when cancelled or when the list was empty). A search narrows the list by one
// column (field, operator, case mode, word); a search that finds exactly one
// row accepts it at once. A title click sorts by its column. A column named
// ROWID never shows and cannot be searched.

#include "PesquisaEnvolvida.h"
#include "PesquisaSql.h"

namespace ui {
class SpeedButton;
}

class TF_PesquisaGlobal5 : public pesquisa::PesquisaEnvolvida {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    // SQL: the caller's SELECT; ResultField and DefaultField count columns
    // from 1 (DefaultField over every column, a ROWID included);
    // DefaultOperator from 1 in the operator list; OrderField: empty, or the
    // alias of the column of the first ORDER BY. Database errors of the
    // caller's statement propagate.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField = {});

    QString Predicado(const QString &operador, const QString &valor) const
    {
        return pesquisa::Predicado(operador, valor);
    }

    ui::SpeedButton *B_Localiza;

    // Handlers.
    virtual void B_LocalizaClick();
    virtual void Localizar1Click();
    virtual void Word_SearchChange();

protected:
    void buscaDoMenu() override { Localizar1Click(); }
    void buscaDoBotao() override { B_LocalizaClick(); }
    void showEvent(QShowEvent *e) override;
    void retranslateUi() override;
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
