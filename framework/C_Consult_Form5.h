#pragma once
// The consultation window: locate, details, print and chart buttons, and
// the re-sort of a grid's query by a clicked column title.

#include "C_Form5.h"

class QPrintDialog;
namespace ui {
class DBGrid;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QWidget *ToolButton1;
    ui::SpeedButton *B_Localiza;
    ui::SpeedButton *b_detalhe;
    ui::SpeedButton *b_imprime;
    ui::SpeedButton *b_grafico;
    // The standard print dialog, created on first use.
    QPrintDialog *PrintDialog1();

    virtual void B_LocalizaClick();
    // Re-sorts the query behind grid by the clicked column; bind it to the
    // grid's titleClicked.
    void CliqueTitulo(ui::DBGrid *grid, int column);

    void retranslateUi() override;

private:
    QPrintDialog *m_printDialog = nullptr;
};
