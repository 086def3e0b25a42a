#pragma once
// The frame every lookup dialog shares: caption "Pesquisa ", the white tool
// bar with B_OK and B_Cancela, the query "Query" on "Data_Base" with its data
// source DataSource1, the pop-up menu PopupMenu1 (OK1, Cancela1) and the
// language switch. B_OK ends the dialog accepted, B_Cancela cancelled.

#include <QDialog>
#include <QKeySequence>
#include <QSize>
#include <functional>

class QAction;
class QMenu;

namespace db {
class Query;
}
namespace ui {
class DataSource;
class DBGrid;
class SpeedButton;
}
namespace framework {
class ToolbarStrip;
}

// Style of a lookup: the list only, or the list with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

namespace pesquisa {

class PesquisaJanela : public QDialog {
    Q_OBJECT
public:
    explicit PesquisaJanela(const QString &objectName, QWidget *parent = nullptr);

    db::Query *Query;
    ui::DataSource *DataSource1;
    framework::ToolbarStrip *ToolBar;
    ui::SpeedButton *B_OK;
    ui::SpeedButton *B_Cancela;
    QMenu *PopupMenu1;
    QAction *OK1;
    QAction *Cancela1;

    // The form's Tag (1: word-search style).
    int Tag = 0;

    // Button handlers.
    virtual void B_OKClick();
    virtual void B_CancelaClick();

protected:
    // A menu item whose shortcut works while the focus is in `owner` (or one
    // of its children) and which runs `handler` inside the handler guard.
    QAction *itemMenu(QMenu *menu, const QString &name, const QKeySequence &shortcut, QWidget *owner,
                      std::function<void()> handler);
    // Shows `menu` as the context menu of `w`.
    static void menuDeContexto(QWidget *w, QMenu *menu);
    // A grid for the dialog, read-only, bound to DataSource1; Enter (OK1)
    // accepts while it has the focus.
    ui::DBGrid *criaGrade(const QString &name);
    // One column per field of the open query, in field order, titled with
    // the field's name; `oculta` names the fields whose column stays hidden.
    // Their widths follow the rows listed (see LarguraColunas).
    void colunasDosCampos(ui::DBGrid *grid, const std::function<bool(const QString &)> &oculta = {});
    // The columns measured for the rows listed; a lookup about to open is
    // made as wide as they need (at least its usual size, at most nine
    // tenths of the screen).
    void larguraPeloConteudo(ui::DBGrid *grid);
    // The lookup's usual size, which it opens with at least.
    void tamanhoInicial(const QSize &tamanho);

    // Accept on a single hit: with exactly one row in the query B_OK is
    // clicked; with two or more the first row becomes current and the
    // search ends silently (Abort); with none nothing happens.
    void aceitaLinhaUnica();

    // Texts in the current language.
    virtual void retranslateUi();
    void changeEvent(QEvent *e) override;

private:
    QSize m_tamanhoInicial{540, 438};
};

// Closes the query when the lookup ends, however it ends.
struct FechaAoSair {
    db::Query *query;
    ~FechaAoSair();
};

} // namespace pesquisa
