#pragma once
// The purchase-request batch screen, the module's main screen: the batches
// and loose requests of one company and period, with their situations, and
// the creation, change and deletion of batches through the batch detail.

#include "framework/C_EntryGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <QVariant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TF_SolicitacaoCompraLoteDetalhe;
namespace ui {
class DBGrid;
}

class TF_SolicitacaoCompraLote : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_SolicitacaoCompraLote(QWidget *parent = nullptr);
    ~TF_SolicitacaoCompraLote() override;

    // Configuration Utiliza_Baixa_Solicit_Compra, read at each show.
    QVariant utiliza_baixa;

    db::Query Q_Empresa;
    db::Query Q_SolicitacaoRelacionada;
    db::Query Q_SolicitacaoCompraPadrao;
    db::UpdateSql UPD_SolicitacaoCompraPadrao;

    QComboBox *DBComboBoxEmpresa;
    QLineEdit *edtDataInicial, *edtDataFinal;
    QCheckBox *chkAguardaAprovacao, *chkAprovadas, *chkNaoAprovadas, *chkEmCompras, *chkCompradas, *chkIncompletas;
    ui::DBGrid *cxGridPrincipal = nullptr;

    // The batch detail, kept while the list lives.
    TF_SolicitacaoCompraLoteDetalhe *F_SolicitacaoCompraLoteDetalhe = nullptr;

    void FormShow(QObject *sender) override;
    void B_LocalizaClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void MainTableAfterOpen() override;
    virtual void B_NovoClick();
    virtual void DBComboBoxEmpresaCloseUp();
    virtual void edtDataInicialExit();
    virtual void edtDataFinalExit();
    virtual void MainTableAfterInsert();
    virtual void MainTableBeforePost();
    // In the saving transaction, before a changed batch row is written:
    // the row is locked and compared with what the record read, and the
    // header columns a request takes from its batch are copied into them.
    void UPD_MainTableAfterApply(const db::RowChange &alteracao);
    // Text colour of a list row; invalid while a batch is being edited.
    QColor cxGridPrincipalDBBandedTableView1CustomDrawCell(int row) const;

    void retranslateUi() override;

    // The code of the company selected in the list, 0 when none. While the
    // companies are closed (a new DBSync closes every dataset), the one last
    // bound.
    double empresaSelecionada() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void criaFiltros(QWidget *area);
    void criaGrade(QWidget *area);
    void bindEmpresa();
    void abreSolicitacaoPadrao();
    // Opens the selected batch (`id`) for change in the batch screen; false,
    // and nothing opened, when it is no longer in the database.
    bool alteraLoteSeExiste(double id);
    static void corrigeData(QLineEdit *edit);

    double m_empresaLigada = 0;

    QLabel *m_lblEmpresa, *m_lblPeriodo, *m_lblSituacao, *m_lblA;
    int m_colBaixadas = -1;
};

// The batch screen created last.
extern TF_SolicitacaoCompraLote *F_SolicitacaoCompraLote;
