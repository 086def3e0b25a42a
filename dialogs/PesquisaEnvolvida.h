#pragma once
// What the lookups over a wrapped statement share (generations 2 and 5): the
// search panel Panel1, the list DBGrid1, the search menu items and the steps
// of opening, searching and sorting by a column title.

#include "PesquisaJanela.h"

#include <QVariant>

class QLineEdit;
class QAbstractButton;

namespace ui {
class DBGrid;
}

namespace pesquisa {

class PainelPesquisa;

class PesquisaEnvolvida : public PesquisaJanela {
    Q_OBJECT
public:
    PesquisaEnvolvida(const QString &objectName, const QStringList &operadores, QWidget *parent = nullptr);

    PainelPesquisa *Panel1;
    QLineEdit *Word_Search;
    ui::DBGrid *DBGrid1;
    QMenu *PopupMenu2;
    QAction *Pesquisar1;
    QAction *Localizar1;

    virtual void DBGrid1TitleClick(int column);
    virtual void QueryAfterOpen();

protected:
    // Finishes the window: `botaoBusca` is the search button the style
    // shows or hides with the panel (null: only the panel).
    void montaJanela(QAbstractButton *botaoBusca, const QString &localizarOwnerName);

    // Opening steps: wraps and opens the statement, then, in word-search
    // style, fills the field list (without the fields `semCampo` names,
    // removed after the default field was chosen) and selects the default
    // field and operator. Returns true in word-search style.
    bool abre(const QString &sql, const QString &orderField, pgStyle style, int defaultField, int defaultOperator,
              const std::function<bool(const QString &)> &semCampo = {});
    // The value of the 1-based column of the current row, Null without one.
    QVariant valorResultado(int resultField) const;
    // The search on the query (hourglass cursor throughout).
    void busca();
    // The search of the Enter key: searches, then moves to the list.
    virtual void buscaDoMenu() = 0;
    virtual void buscaDoBotao() = 0;
    // Grid columns whose field stays hidden.
    std::function<bool(const QString &)> m_oculta;

    void retranslateUi() override;

    QAbstractButton *m_botaoBusca = nullptr;
};

} // namespace pesquisa
