#pragma once
// The base of every list window: a main query shown in a grid, a toolbar and
// pop-up menu to create, alter, delete, locate, filter and print, buttons kept
// in step with the rows and the user's permissions, and two re-sorts.
//
// A descendant supplies MainTable's SQL and UPD_MainTable's statements, its
// grid (set Grid so that printing knows it) and its own B_NovoClick,
// B_AlteraClick, B_ExcluiClick and usually B_LocalizaClick.

#include "ModuleForm.h"
#include "ToolbarStrip.h"

#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataSource.h"

class QMenu;
class QAction;
namespace ui {
class SpeedButton;
class DBGrid;
}
namespace framework {
class FilterDialog;
}

class TF_EntryGrid5 : public framework::ModuleForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    QWidget *Template_Panel1;
    framework::ToolbarStrip *Panel_ToolBar;
    QWidget *Template_Separator1, *Template_Separator2, *Template_Separator3;
    ui::SpeedButton *B_Novo, *B_Altera, *B_Exclui, *B_Localiza, *B_Pesquisa_Principal, *B_Filtro, *B_Print, *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1, *Altera1, *Exclui1, *N1, *Filtro1, *Imprime1, *N2, *Sair1;

    db::Query MainTable;
    ui::DataSource DS_MainTable;
    db::UpdateSql UPD_MainTable;
    db::Query Q_Criterio_Filtro2;
    db::UpdateSql Upd_Criterio;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The filter dialog while it is open.
    framework::FilterDialog *F_FiltroGlobal2 = nullptr;
    // The grid B_PrintClick prints: the first of the three that is set.
    ui::DBGrid *Grid = nullptr;
    ui::DBGrid *cxGridTV = nullptr;
    ui::DBGrid *cxGridBandTV = nullptr;

    // Where a descendant lays out its grid.
    QWidget *clientArea() const { return m_client; }

    void FormShow(QObject *sender) override;
    void FormClose(bool &canClose) override;
    void retranslateUi() override;

    void Ativa_Desativa_Botoes();
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();
    virtual void B_SairClick();
    virtual void B_AlteraClick() { }
    virtual void B_ExcluiClick() { }
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();

    // Enter that no control took: the next control, or in a grid the next
    // column (wrapping). Escape does not close a list.
    virtual void FormKeyPress(QKeyEvent *e);

    // Re-sorts the query behind a plain grid by the clicked column.
    void CliqueTitulo(ui::DBGrid *grid, int column);
    // Re-sorts the query behind pGrid by its focused column, in that
    // column's sort direction.
    void CliqueTituloCxGrid(ui::DBGrid *pGrid, int column);

protected:
    void keyPressEvent(QKeyEvent *e) override { FormKeyPress(e); }

private:
    QWidget *m_client;
};
