#pragma once
// The module-global lookup dialog F_PesquisaGlobal (the first generation),
// created when the library loads and reused by every lookup that opens it.
//
// The caller writes its whole statement into Query and sets ResultField and
// WordSearch. With WordSearch the statement compares the searched column with
// "LIKE :WordSearch"; the dialog fills that parameter with the typed word in
// upper case as a pattern (content, start or end), with the word's own
// percent signs, underscores and backslashes escaped so that they match
// themselves. After an accepted Open, GetResults
// reads any field of the chosen row.

#include "PesquisaJanela.h"

#include <QVariant>
#include <QVariantList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;

namespace ui {
class DBGrid;
}

// Re-sorts the grid's query by the column: rewrites the statement text with
// " order by <column> ASC" or, when it is sorted ascending by that column
// already, DESC. When the new statement fails: "Erro no filtro!", the previous
// statement back, and a silent stop.
void OrdenaPorColuna(ui::DBGrid &grid, int column);

class TF_PesquisaGlobal : public pesquisa::PesquisaJanela {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;

    // Runs the lookup; the value of field ResultField of the accepted row, or
    // Null. Database errors of the caller's statement propagate.
    QVariant Open();
    // After an accepted Open: the value of field `index` (from 1) of the row.
    QVariant GetResults(int index) const;

    QFrame *Panel1;
    QLabel *Label1;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QLineEdit *Word_Search;
    QPushButton *B_Pesquisa;
    ui::DBGrid *DBGrid1;
    QMenu *PopupMenu2;
    QAction *Pesquisar1;
    QAction *Pesquisar2;

    virtual void B_PesquisaClick();
    virtual void Pesquisar2Click();
    virtual void DBGrid1TitleClick(int column);
    virtual void QueryAfterOpen();

protected:
    // What the show handler does to the query: the parameter from the empty
    // word (with WordSearch) and the query opened again.
    void preparaLista();
    void showEvent(QShowEvent *e) override;
    void retranslateUi() override;

private:
    void preencheParametro();
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
