#pragma once
// The module-global lookup dialog F_PesquisaGlobal5Report: a lookup with a
// fixed grid of columns, an active/inactive filter and, when asked, ticked
// multiple selection. The caller fills parametrosPesquisa before each Open;
// every Open ends by restoring the defaults.

#include "PesquisaJanela.h"
#include "PesquisaSql.h"

#include <QStringList>
#include <QVariant>
#include <optional>

class QCheckBox;
class QFrame;
class QLineEdit;
class QToolButton;

namespace db {
class UpdateSql;
}
namespace ui {
class DBGrid;
class SpeedButton;
}
namespace pesquisa {
class LarguraColunas;
class PainelPesquisa;
}

struct TParametrosPesquisa {
    // The caller's SELECT; its column aliases are the grid's titles.
    QString Sql;
    // With multiple selection: 0-based position of the field returned for
    // each ticked row.
    QVariant ResultField = 1;
    // 1-based position of the preselected search field in the list as shown.
    QVariant DefaultField = 2;
    // 1-based position in the operator list (3: "Contendo").
    QVariant DefaultOperator = 3;
    // Upper-case name of the active-flag field (1 active, 0 inactive).
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch; // the search panel always shows
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public pesquisa::PesquisaJanela {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;
    void LimpaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

    // Runs the lookup. Without multiple selection (or with a single row in
    // the list): the text of every field of the current row. With multiple
    // selection: the text of field ResultField of every ticked row. No value
    // when cancelled. Errors end the lookup silently with what was built.
    std::optional<QStringList> Open();

    QString Predicado(const QString &operador, const QString &valor) const
    {
        return pesquisa::Predicado(operador, valor);
    }

    static constexpr int ColunasDeDados = 9;

    pesquisa::PainelPesquisa *Panel1;
    QLineEdit *Word_Search;
    ui::SpeedButton *B_Localiza;
    QFrame *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    ui::DBGrid *cxGrid1;
    QFrame *pnlMultiplasSelecao;
    QToolButton *b_SelecionarTodos;
    QToolButton *b_DesmarcarTodos;
    QToolButton *b_InverterSelecao;
    db::UpdateSql *UPD_Query;
    QMenu *PopupMenu2;
    QAction *Pesquisar1;
    QAction *Localizar1;

    // The grid's columns: 0 the tick, 1 to 9 data, 10 the active flag.
    int grdColunSelecionado() const { return 0; }
    int grdAtivo() const { return ColunasDeDados + 1; }

    virtual void B_LocalizaClick();
    virtual void Localizar1Click();
    virtual void Word_SearchChange();
    virtual void b_SelecionarTodosClick();
    virtual void b_DesmarcarTodosClick();
    virtual void b_InverterSelecaoClick();
    virtual void cxGrid1DBTableView1DblClick();
    virtual void chkSituacaoClick();
    // The statement without the search: the wrapped caller's SELECT. It is
    // not opened here: every caller adds its WHERE line and opens it once.
    void AbreConsultaBase();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *e) override;
    void retranslateUi() override;

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void marca(Marca m);
    // The text colour of a row (inactive rows red).
    QColor corDaLinha(int row) const;
    void configuraGrade(int &campoAtivo);
    QStringList resultado();
    // The on-show steps: check boxes reset, one search. True when that
    // search accepted its single row.
    bool buscaInicial();

    // Column widths: by what the columns list, the last one stretched to
    // the grid's edge (see LarguraColunas).
    void ajustaLarguras();
    pesquisa::LarguraColunas *m_larguras = nullptr;
    bool m_filtroAtivo = false; // pnlAtivo shows
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
