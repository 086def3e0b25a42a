#pragma once
// The editor of one purchase-request batch: its header (company, date,
// description, type, warehouse, requester, service order, priority, internal
// use) on the batch list's current row, and the batch's requests, which are
// added, changed and deleted through the request detail screen.

#include "DetalheSolicitacaoLote.h"
#include "RelatorioFechamento.h"
#include "framework/C_DetailGrid5.h"
#include "framework/EntradaCodigo.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataSource.h"

#include <QColor>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QTemporaryFile;
namespace ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class DBText;
class SpeedButton;
} // namespace ui

class TF_SolicitacaoCompraLoteDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_SolicitacaoCompraLoteDetalhe(QWidget *parent = nullptr);
    ~TF_SolicitacaoCompraLoteDetalhe() override;

    tModoOperacao _modoOperacao = tmInsertUpdate;
    int v_utiliza_baixa = 0;

    ui::DataSource dsMainTable;
    db::Query Q_SolicitacaoCompra;
    db::UpdateSql UPD_SolicitacaoCompra;
    ui::DataSource DS_SolicitacaoCompra;
    // Read by the save checks of a request (Q_SolicitacaoCompraBeforePost).
    db::Query Q_DadosPrimeiroItemIncluido;
    db::Query Q_Funcionario;

    // Header.
    ui::DBText *txtLote, *txtEmpresa;
    ui::DBDateEdit *edtData;
    ui::DBEdit *edtDescricao;
    ui::DBRadioGroup *rdgTipoSolicitacao;
    ui::DBEdit *dbedtAlmoxarifado, *dbedtSolicitante, *dbedtOrdemSErvico;
    ui::SpeedButton *btnPesqAlmoxarifado, *btnPesquisaSolicitante, *btnPesquisaOrdemServico;
    ui::DBText *lblDescAlmoxarifado, *cxdblblNome_solicitante;
    ui::DBCheckBox *dbchkPrioridadeCompra;
    ui::DBMemo *dbmmUsoInterno;
    QGroupBox *gbSituacao;
    ui::DBText *txtSituacao, *txtUsuarioFechamento, *txtDataFechamento;
    // Toolbar.
    QWidget *Separator_FecharReabrir;
    ui::SpeedButton *btnFecharReabrir;
    // Requests.
    ui::SpeedButton *btnAdicionarSolicitacao, *btnModificaSolicitacao, *btnExcluiSolicitacao;
    ui::DBGrid *cxGridSolicitacaoDBTableView1;
    QLabel *lblAguardandoAprovacao, *lblAprovadas, *lblEmCompra, *lblReprovadas, *lblCompradas, *lblBaixadas;

    void setModoOperacao(tModoOperacao pModo) { _modoOperacao = pModo; }
    void setUtilizaBaixa(int value) { v_utiliza_baixa = value; }

    // True when the material's current block status is 'B'.
    void Material_Bloqueado(double codigo_material, bool &vResultado) const;
    // 'F' when the batch was closed, 'A' while it is open.
    QString SituacaoLote() const;
    // Nothing of the batch may change in this showing: it is closed, shown
    // for viewing, or the user may not change stored rows. Its requests are
    // then opened for viewing only.
    bool somenteLeitura() const;
    void AtualizaControles();

    // The request detail screen of this showing; null when none is
    // registered or the form is closed.
    batches::DetalheSolicitacaoLote *detalheSolicitacao() const { return m_detalhe.get(); }

    // Handlers.
    void FormShow(QObject *sender) override;
    void FormActivate() override;
    void FormClose(bool &canClose) override;
    virtual void btnAdicionarSolicitacaoClick();
    virtual void btnModificaSolicitacaoClick();
    virtual void btnExcluiSolicitacaoClick();
    virtual void cxGridSolicitacaoDBTableView1CellDblClick();
    virtual void btnPesqAlmoxarifadoClick();
    virtual void btnPesquisaSolicitanteClick();
    virtual void btnPesquisaOrdemServicoClick();
    virtual void dbedtAlmoxarifadoExit(QObject *sender);
    virtual void dbedtSolicitanteExit(QObject *sender);
    virtual void dbedtOrdemSErvicoExit(QObject *sender);
    virtual void Q_SolicitacaoCompraAfterOpen(db::Query &query);
    virtual void Q_SolicitacaoCompraAfterInsert(db::Query &query);
    // The checks of a request of the batch before it is written; Abort
    // after the first that fails.
    virtual void Q_SolicitacaoCompraBeforePost(db::Query &DataSet);
    // The text colour of a request row of the grid (invalid: the default).
    QColor cxGridSolicitacaoDBTableView1CustomDrawCell(int row) const;

    // Closing and reopening the batch, and the closing report stored with it.
    db::Query Q_Relatorio;
    batches::RelatorioFechamento RelatorioFechamento{Q_Relatorio};
    virtual void btnFecharReabrirClick();
    void RelatorioFechamentoBeforePrint();
    // The folder of the temporary files.
    static QString PastaTemporaria();

    void retranslateUi() override;

protected:
    void FormCreate();

private:
    // Brings the controls in line with the batch's state however an action
    // ends (an action's own error is the one reported).
    class ControlesAoFim {
    public:
        explicit ControlesAoFim(TF_SolicitacaoCompraLoteDetalhe &form) : m_form(form) { }
        ~ControlesAoFim();
        ControlesAoFim(const ControlesAoFim &) = delete;
        ControlesAoFim &operator=(const ControlesAoFim &) = delete;

    private:
        TF_SolicitacaoCompraLoteDetalhe &m_form;
    };

    void criaCabecalho(QWidget *area);
    void criaSolicitacoes(QWidget *area);
    void ligaEventos();
    // Saves a batch header being entered or changed and puts it back into
    // edit, so that its requests refer to a batch that exists.
    void gravaCabecalho();
    // In the saving transaction, before a request is written: refuses it
    // when its batch was closed or its header or own row changed by
    // another user since they were read.
    void confirmaCabecalhoAtual(const db::RowChange &solicitacao);
    void reabreSolicitacoes();
    batches::DetalheSolicitacaoLote &detalhe();
    QString condicaoEmpresa() const;
    qint64 empresaDoLote() const;
    // View only: no saving, no new batch, no leave-field checks; undone
    // when the form shows again for entry.
    void aplicaModoOperacao();
    void leAntesDeMostrar(db::ReadAhead &adiante) override;
    static framework::ChecagemCodigo checagemSolicitante();
    // Closing and reopening (FechamentoLote.cpp).
    void configuraFechamento();
    void fechaLote();
    void reabreLote();
    bool solicitacoesAguardandoAprovacao();
    // Sets the closing columns of the batch record and saves it, running
    // `relatorio` (the write of the stored report) in the saving transaction
    // after the row was written; on failure neither stays and the columns
    // get their former values back.
    void gravaFechamento(const QVariant &usuario, const QVariant &data, const QString &situacao,
                         const std::function<void()> &relatorio);
    // Prints the closing report of the batch into a new private file in the
    // temporary folder.
    void imprimeRelatorio(QTemporaryFile &arquivo);
    // Stores the printed report in the batch row.
    void gravaRelatorio(const QString &arquivo);
    qint64 idLote() const;

    std::unique_ptr<batches::DetalheSolicitacaoLote> m_detalhe;
    QLabel *m_lblLote, *m_lblEmpresa, *m_lblData, *m_lblDescricao, *m_lblAlmoxarifado, *m_lblSolicitante,
        *m_lblOrdemServico, *m_lblUsoInterno, *m_lblUsuario, *m_lblDataFechamento;
    QList<std::pair<QLabel *, QWidget *>> m_nomes; // entries and the labels that name them
    bool m_planoUnificado = true;                  // the account column reads "Conta Contábil"
    bool m_semAcoes = false;                       // the view-only presentation removed the actions
    bool m_semGravacaoPorFechamento = false;       // saving and new batches were disabled for a closed batch
};

extern TF_SolicitacaoCompraLoteDetalhe *F_SolicitacaoCompraLoteDetalhe;
