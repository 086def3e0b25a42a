#pragma once
// The detail screen of one purchase request: type, company, number, date,
// warehouse, material, brand, quantity, delivery forecast, requester,
// service order, priority, notes and the accounting classification of the
// consumption, with a read-only panel of the material's stock, consumption
// and pending purchases, and the request's attached files.
//
// The screen owns no dataset for the request: it edits the caller's query
// (MainTable) through the caller's cached updates. The batch detail drives
// it through batches::DetalheSolicitacaoLote; the batch list opens it for a
// loose request.
//
// The handlers live in three files: this screen's shell (opening, header
// entries, panel), the material, type and service-order handlers
// (..._Material.cpp) and the account and cost-object handlers
// (..._Conta.cpp). The material and account rules themselves are
// requests::RegrasMaterial and requests::RegrasConta, which see the screen
// through requests::TelaSolicitacao.

#include "RegrasConta.h"
#include "RegrasMaterial.h"
#include "TelaSolicitacao.h"
#include "framework/C_DetailGrid2.h"
#include "framework/EntradaCodigo.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"

#include <QVariant>
#include <array>

class QGroupBox;
class QLabel;
class QTabWidget;
class AnexosSolicitacao;
namespace ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class SpeedButton;
} // namespace ui

class TF_Detalhe_Solicitacao_Compra_Usuario : public TF_DetailGrid2, public requests::TelaSolicitacao {
    Q_OBJECT
public:
    explicit TF_Detalhe_Solicitacao_Compra_Usuario(QWidget *parent = nullptr);
    ~TF_Detalhe_Solicitacao_Compra_Usuario() override;

    // "P": a loose request (the default); "L": a request of a batch.
    QString vOrigem;
    int plano_contas_unificado = 0;
    int Utiliza_Baixa_Solicit_Compra = 0;

    ui::DataSource dsSolicitacaoCompra;
    db::Query Q_Checagem, Q_Checagem2, Q_Checagem3, Q_ContaContabil, Q_Verifica_conta_contabil;
    db::Query Q_Pesquisa_Material, Q_Lead_Time, q_validacao;

    // Header.
    QWidget *Panel1;
    ui::DBRadioGroup *AdrockDBRadioGroup1;
    ui::DBEdit *DBEdit1, *DBEdit8, *DBEdit7;
    ui::SpeedButton *b_Empresa;
    ui::DBText *DBTxtEmpresa;
    ui::DBDateEdit *AdrockDBDateTimeEdit1;
    // Pages.
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    ui::DBEdit *DBEdit13, *DBEdit2, *DBEdit5, *DBEdit3, *DBEdit11, *edtOrdemServico, *DBEdit14, *DBEdit12;
    ui::SpeedButton *B_Almoxarifado, *SpeedButton6, *b_usuario, *btnOrdemServico, *SpeedButton5, *SpeedButton4;
    ui::DBText *DBTxtAlmoxarifado, *DBTxtMaterial, *DBText2, *DBText3, *DBTxtQuantidade, *DBTxtSolicitante;
    ui::DBText *DBText1, *DBText4;
    QLabel *txtOrdemServico;
    ui::DBDateEdit *AdrockDBDateTimeEdit2;
    ui::DBCheckBox *DBCheckBox1;
    ui::DBMemo *DBMemo1, *DBMemo2;
    QGroupBox *GroupBox1;
    QLabel *lblEmpenho; // the account entry's caption
    // Stock and consumption panel.
    QGroupBox *GrupoEstoque;
    QLabel *stEstoqueInicial, *stEstoqueMinimo, *stEstoqueMaximo, *stConsumoAtual, *stConsumoAnterior,
        *stConsumoTrimestral, *stSolicitacoesPendentes, *stOrdensPendentes, *stPrecoUltimaCompra;
    ui::SpeedButton *B_SolicitacoesPendentes;
    // The attachments of the "Anexos" tab.
    AnexosSolicitacao *Anexos = nullptr;

    // Public operations.
    void setModoOperacao(tModoOperacao pModo) override { _modoOperacao = pModo; }
    tModoOperacao modoOperacao() const { return _modoOperacao; }
    void verifica_conta_contabil(double codigo_empenho);
    void CriaSolicitacao(db::Query *&MTable, double CodigoMaterial, double Quantidade, double CodigoObjetoCusto,
                         double CodigoSolicitante);
    void AtualizaEstoqueConsumo(double codigo_material) override;

    // Handlers of the screen.
    void FormShow(QObject *sender) override;
    void FormClose(bool &canClose) override;
    void B_NovoClick() override;
    virtual void DBEdit1Exit(QObject *sender);
    virtual void b_EmpresaClick();
    virtual void DBEdit13Exit(QObject *sender);
    virtual void B_AlmoxarifadoClick();
    virtual void DBEdit11Exit(QObject *sender);
    virtual void b_usuarioClick();
    virtual void B_SolicitacoesPendentesClick();
    // Material, type and service order.
    virtual void AdrockDBRadioGroup1Click();
    virtual void DBEdit2Exit(QObject *sender);
    virtual void SpeedButton6Click();
    virtual void btnOrdemServicoClick();
    virtual void edtOrdemServicoExit(QObject *sender);
    // Account and cost object.
    virtual void DBEdit14Exit(QObject *sender);
    virtual void SpeedButton5Click();
    virtual void DBEdit12Exit(QObject *sender);
    virtual void SpeedButton4Click();

    void retranslateUi() override;

    // What the batch detail asks of the screen.
    void setOrigem(const QString &origem) override { vOrigem = origem; }
    void NovoRegistro(db::Query &query) override { TF_DetailGrid2::NovoRegistro(query); }
    void AlteraRegistro(db::Query &query) override { TF_DetailGrid2::AlteraRegistro(query); }
    // Pergunta false: Retorno (6 = Yes) stands for the answer.
    void ExcluiRegistro(db::Query &query, bool Pergunta, int Retorno) override;
    static bool solicitacaoDecidida(const db::Query &query);
    int utilizaBaixaSolicitCompra() const override { return Utiliza_Baixa_Solicit_Compra; }
    int planoContasUnificado() const override { return plano_contas_unificado; }
    bool classificacaoConsumoVisivel() const override;
    void verificaContaContabil(double codigo_empenho) override { verifica_conta_contabil(codigo_empenho); }
    db::Query &contaContabil() override { return Q_ContaContabil; }
    void saiContaContabil() override;
    QString textoCampo(Campo campo) const override;
    void focaCampo(Campo campo) override;

    // What the material and account rules ask of the screen.
    db::Query &solicitacao() const override { return *MainTable; }
    ui::DBEdit *entrada(Codigo codigo) const override;
    QWidget *tipo() const override;
    QWidget *previsaoEntrega() const override;
    void liberaObjetoCusto(bool livre) override;
    void saiObjetoCusto() override;

private:
    void criaCabecalho();
    void criaGeral(QWidget *page);
    void criaPainelEstoque(QWidget *parent);
    void ligaEventos();
    void ligaSaidas();
    void removeSaidas();

    // Opening steps.
    void abreTudo();
    void trancaAlteracao();
    void ajustaDataSolicitacao();
    void ajustaGrupoContabil();
    void ajustaOrdemServicoPorTipo();
    void trancaLote();
    void reexecutaSaidasDoLote();
    void aplicaVisualizacao();
    // The locks of a view-only showing and of an approved request, laid
    // over everything the opening enabled.
    void trancaSeBloqueada();
    // Every entry read-only or disabled; the record back in browse.
    void bloqueiaTudo();

    void HabilitaEmpenhoUsuario();
    // The reads of the opening (FormShow's steps, for the record as it is
    // when the form opens it), read ahead together.
    void leAntesDeMostrar(db::ReadAhead &adiante) override;
    // The statements the opening's checks run, set on `q`.
    static void preparaAlteraEmpenho(db::Query &q);
    static void preparaEmpresaPermitida(db::Query &q, const QVariant &empresa);
    // The checks of the requester and warehouse entries.
    static framework::ChecagemConsulta checagemFuncionario();
    static framework::ChecagemConsulta checagemAlmoxarifado();
    void ValidaTipoAplicacao() { m_regrasMaterial.validaTipoAplicacao(); }
    void mostraPainel(const std::array<double, 9> &valores);

    tModoOperacao _modoOperacao = tmInsertUpdate;
    bool m_semAcoes = false; // view-only presentation in force
    bool m_decidida = false; // a decided request (see solicitacaoDecidida) opened for change
    QLabel *m_lblEmpresa, *m_lblSolicitacao, *m_lblData, *m_lblAlmoxarifado, *m_lblMaterial, *m_lblFamilia, *m_lblGrupo,
        *m_lblMarca, *m_lblQuantidade, *m_lblPrevisao, *m_lblSolicitante, *m_lblOrdemServico, *m_lblObservacao,
        *m_lblUsoInterno, *m_lblObjetoCusto;
    QLabel *m_tituloEstoque, *m_tituloConsumo, *m_tituloPendentes;
    QList<QLabel *> m_rotulosPainel;
    QList<std::pair<QLabel *, QWidget *>> m_nomes; // entries and the labels that name them
    requests::RegrasMaterial m_regrasMaterial{
        *this, {Q_Checagem, Q_Verifica_conta_contabil, Q_Pesquisa_Material, Q_Lead_Time, q_validacao}};
    requests::RegrasConta m_regrasConta{*this, {Q_ContaContabil, Q_Verifica_conta_contabil, Q_Checagem3}};
};

extern TF_Detalhe_Solicitacao_Compra_Usuario *F_Detalhe_Solicitacao_Compra_Usuario;

namespace requests {
// Makes this screen the request detail screen the batch detail and the
// batch list create.
void registraDetalheSolicitacao();
} // namespace requests
