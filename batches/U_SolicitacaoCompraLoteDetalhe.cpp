/*
 * Edits one purchase-request batch: its header is bound to MainTable through dsMainTable, and its
 * requests are listed read-only from Q_SolicitacaoCompra, whose changes are cached and applied
 * through UPD_SolicitacaoCompra. Requests are added, changed and deleted by a separate request
 * detail (m_detalhe), created at each FormShow and released when the window closes. Before each
 * request action the header is saved when it needs it (gravaCabecalho); afterwards the list is
 * re-read and a ControlesAoFim guard refreshes the controls. The batch's closed or open situation,
 * the operation mode and the view-only presentation together decide what may be edited
 * (somenteLeitura, AtualizaControles). While a request is saved, its update object checks that the
 * batch is still open and that the header copied into the request is the stored one.
 */
#include "U_SolicitacaoCompraLoteDetalhe.h"

#include "CabecalhoLote.h"
#include "CoresSolicitacao.h"
#include "SolicitacoesLoteSql.h"
#include "ValidacaoSolicitacaoLote.h"
#include "ValidacaoSql.h"
#include "data/LocalClock.h"
#include "data/U_Rotinas.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "framework/EntradaCodigo.h"
#include "framework/Permissoes.h"
#include "framework/TamanhoJanela.h"
#include "framework/ToolbarStrip.h"
#include "platform/db/Errors.h"
#include "platform/db/QueryScopes.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolbarIcons.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

// Pointer to one batch screen; the destructor clears it only when it still points to the screen
// being destroyed, so another screen's pointer is never reset.
TF_SolicitacaoCompraLoteDetalhe *F_SolicitacaoCompraLoteDetalhe = nullptr;

namespace {

// Rows of requests the grid shows when the window opens.
constexpr int kLinhasNaAbertura = 8;

// A null query counts as not editing, so callers can pass MainTable before it is set.
bool emEdicao(const db::Query *q) { return q && q->isEditing(); }

// Picture-only button for the request row: a 20 by 20 icon, no text, and it never takes keyboard
// focus when clicked.
ui::SpeedButton *botaoGlifo(const QString &name, const QString &icone, QWidget *parent)
{
    auto *b = new ui::SpeedButton(name, parent);
    b->setIcon(ui::toolbarIcon(icone));
    b->setIconSize(QSize(20, 20));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setMinimumWidth(0); // as wide as its picture
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Bold legend label drawn in the given colour; its text is set later, in retranslateUi.
QLabel *legenda(const QString &name, const QColor &cor, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// The order matters: the queries are set up first, then the widgets; the name pairs need the
// widgets; the signals need the widgets and the name pairs; FormCreate runs last.
TF_SolicitacaoCompraLoteDetalhe::TF_SolicitacaoCompraLoteDetalhe(QWidget *parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_SolicitacaoCompraLoteDetalhe"));

    // Cached updates: the request rows are held in memory and written only when applied, through
    // UPD_SolicitacaoCompra.
    Q_SolicitacaoCompra.setObjectName(QStringLiteral("Q_SolicitacaoCompra"));
    Q_SolicitacaoCompra.setDatabaseName(QStringLiteral("Data_Base"));
    Q_SolicitacaoCompra.setSql(batches::sqlSolicitacoesDoLote());
    Q_SolicitacaoCompra.setCachedUpdates(true);
    batches::configuraUpdSolicitacaoCompra(UPD_SolicitacaoCompra, true);
    Q_SolicitacaoCompra.setUpdateObject(&UPD_SolicitacaoCompra);
    // Runs for each changed request row inside the saving transaction, before that row is written.
    UPD_SolicitacaoCompra.beforeApply = [this](const db::RowChange &c) { confirmaCabecalhoAtual(c); };
    // The columns a request takes from its batch are compared with the
    // batch's, in confirmaCabecalhoAtual.
    UPD_SolicitacaoCompra.checkRowUnchanged(batches::CabecalhoLote::colunasCopiadas());
    // Helper queries that the request validation in Q_SolicitacaoCompraBeforePost receives.
    Q_DadosPrimeiroItemIncluido.setObjectName(QStringLiteral("Q_DadosPrimeiroItemIncluido"));
    batches::preparaDadosPrimeiroItemIncluido(Q_DadosPrimeiroItemIncluido);
    Q_Funcionario.setObjectName(QStringLiteral("Q_Funcionario"));
    batches::preparaFuncionario(Q_Funcionario);
    DS_SolicitacaoCompra.setDataSet(&Q_SolicitacaoCompra);
    // Typing in a control bound to the list does not start an edit of it; changes to requests go
    // through the request detail.
    DS_SolicitacaoCompra.autoEdit = false;

    // The close/reopen button gets its text from retranslateUi and AtualizaControles, which choose
    // it from the batch's situation.
    Separator_FecharReabrir = Panel_ToolBar->addSeparator(QStringLiteral("Separator_FecharReabrir"), 5);
    btnFecharReabrir = Panel_ToolBar->addButton(QStringLiteral("btnFecharReabrir"), QString(), QString(),
                                                framework::ToolPicture::Above, 65);
    configuraFechamento();

    // The header sits on top with its natural height; the request area takes all the remaining
    // height (stretch 1).
    auto *coluna = new QVBoxLayout(clientArea());
    coluna->setContentsMargins(6, 6, 6, 6);
    coluna->setSpacing(6);
    auto *cabecalho = new QWidget(clientArea());
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    criaCabecalho(cabecalho);
    coluna->addWidget(cabecalho);
    auto *solicitacoes = new QWidget(clientArea());
    solicitacoes->setObjectName(QStringLiteral("pnlSolicitacoes"));
    criaSolicitacoes(solicitacoes);
    coluna->addWidget(solicitacoes, 1);

    // Each entry is read by the name beside it.
    m_nomes = {{m_lblLote, txtLote},
               {m_lblEmpresa, txtEmpresa},
               {m_lblData, edtData},
               {m_lblDescricao, edtDescricao},
               {m_lblAlmoxarifado, dbedtAlmoxarifado},
               {m_lblSolicitante, dbedtSolicitante},
               {m_lblOrdemServico, dbedtOrdemSErvico},
               {m_lblUsoInterno, dbmmUsoInterno}};

    // After all widgets exist: ligaEventos connects them, retranslateUi needs the grid's columns
    // and the name pairs, and FormCreate then sets the mode.
    ligaEventos();
    setActiveControl(edtData);
    retranslateUi();
    FormCreate();
}

// Clears the shared pointer so it never points to a destroyed screen.
TF_SolicitacaoCompraLoteDetalhe::~TF_SolicitacaoCompraLoteDetalhe()
{
    if (F_SolicitacaoCompraLoteDetalhe == this)
        F_SolicitacaoCompraLoteDetalhe = nullptr;
}

// Every batch detail starts in insert/update mode; aplicaModoOperacao reads the mode again at each
// FormShow.
void TF_SolicitacaoCompraLoteDetalhe::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    _modoOperacao = tmInsertUpdate;
}

// Header controls, all bound to dsMainTable; dsMainTable is given its dataset only in FormShow, so
// the bindings show nothing before the screen is shown.
void TF_SolicitacaoCompraLoteDetalhe::criaCabecalho(QWidget *area)
{
    auto *g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    m_lblLote = framework::rotulo(area);
    txtLote = new ui::DBText(area);
    txtLote->setObjectName(QStringLiteral("txtLote"));
    txtLote->setDataBinding(&dsMainTable, QStringLiteral("ID_SOLICITACAO_LOTE"));
    txtLote->setFrameShape(QFrame::StyledPanel);
    m_lblEmpresa = framework::rotulo(area);
    txtEmpresa = new ui::DBText(area);
    txtEmpresa->setObjectName(QStringLiteral("txtEmpresa"));
    txtEmpresa->setDataBinding(&dsMainTable, QStringLiteral("DESCRICAO_EMPRESA"));
    txtEmpresa->setFrameShape(QFrame::StyledPanel);
    m_lblData = framework::rotulo(area);
    edtData = new ui::DBDateEdit(area);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDataBinding(&dsMainTable, QStringLiteral("DATA_SOLICITACAO"));
    edtData->setFixedWidth(framework::larguraPara(edtData, framework::amostraDeData()));
    m_lblDescricao = framework::rotulo(area);
    edtDescricao = new ui::DBEdit(area);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    // The description is kept in upper case as it is typed.
    edtDescricao->setCharCase(ui::DBEdit::CharCase::Upper);
    edtDescricao->setDataBinding(&dsMainTable, QStringLiteral("DESCRICAO"));

    // Stored values 1 and 2 in TIPO; their captions are items 0 and 1 in retranslateUi.
    rdgTipoSolicitacao = new ui::DBRadioGroup(area);
    rdgTipoSolicitacao->setObjectName(QStringLiteral("rdgTipoSolicitacao"));
    rdgTipoSolicitacao->setColumns(2);
    rdgTipoSolicitacao->addItem(QString(), 1);
    rdgTipoSolicitacao->addItem(QString(), 2);
    rdgTipoSolicitacao->setDataBinding(&dsMainTable, QStringLiteral("TIPO"));

    // Builds a code entry and its search button with criaEntradaCodigo and hands both back through
    // the reference parameters, so each member pointer is filled in a single call.
    auto codigo
        = [&](ui::DBEdit *&edit, const char *nome, const char *campo, ui::SpeedButton *&botao, const char *nomeBotao) {
              const framework::EntradaCodigo e
                  = framework::criaEntradaCodigo(area, &dsMainTable, QString::fromLatin1(nome),
                                                 QString::fromLatin1(campo), QString::fromLatin1(nomeBotao), 9);
              edit = e.edit;
              botao = e.botao;
          };
    m_lblAlmoxarifado = framework::rotulo(area);
    codigo(dbedtAlmoxarifado, "dbedtAlmoxarifado", "CODIGO_ALMOXARIFADO", btnPesqAlmoxarifado, "btnPesqAlmoxarifado");
    lblDescAlmoxarifado = new ui::DBText(area);
    lblDescAlmoxarifado->setObjectName(QStringLiteral("lblDescAlmoxarifado"));
    lblDescAlmoxarifado->setDataBinding(&dsMainTable, QStringLiteral("DESCRICAO_ALMOXARIFADO"));
    m_lblSolicitante = framework::rotulo(area);
    codigo(dbedtSolicitante, "dbedtSolicitante", "CODIGO_FUNCIONARIO", btnPesquisaSolicitante,
           "btnPesquisaSolicitante");
    cxdblblNome_solicitante = new ui::DBText(area);
    cxdblblNome_solicitante->setObjectName(QStringLiteral("cxdblblNome_solicitante"));
    cxdblblNome_solicitante->setDataBinding(&dsMainTable, QStringLiteral("NOME_FUNCIONARIO"));
    m_lblOrdemServico = framework::rotulo(area);
    codigo(dbedtOrdemSErvico, "dbedtOrdemSErvico", "SEQUENCIAL_ORDEM_SERVICO", btnPesquisaOrdemServico,
           "btnPesquisaOrdemServico");

    dbchkPrioridadeCompra = new ui::DBCheckBox(area);
    dbchkPrioridadeCompra->setObjectName(QStringLiteral("dbchkPrioridadeCompra"));
    // Checked writes "1" to PRIORIDADE, unchecked writes "0".
    dbchkPrioridadeCompra->setValues(QStringLiteral("1"), QStringLiteral("0"));
    dbchkPrioridadeCompra->setDataBinding(&dsMainTable, QStringLiteral("PRIORIDADE"));

    m_lblUsoInterno = framework::rotulo(area);
    dbmmUsoInterno = new ui::DBMemo(area);
    dbmmUsoInterno->setObjectName(QStringLiteral("dbmmUsoInterno"));
    dbmmUsoInterno->setDataBinding(&dsMainTable, QStringLiteral("uso_interno"));
    // At most 2000 characters, and a fixed height of three text lines.
    dbmmUsoInterno->setMaxLength(2000);
    dbmmUsoInterno->setFixedHeight(framework::alturaParaLinhas(dbmmUsoInterno, 3));

    gbSituacao = new QGroupBox(area);
    gbSituacao->setObjectName(QStringLiteral("gbSituacao"));
    auto *gs = new QGridLayout(gbSituacao);
    gs->setContentsMargins(6, 4, 6, 4);
    // Read-only texts inside the situation box, each bound to one closing column.
    auto texto = [&](ui::DBText *&t, const char *nome, const char *campo) {
        t = new ui::DBText(gbSituacao);
        t->setObjectName(QString::fromLatin1(nome));
        t->setDataBinding(&dsMainTable, QString::fromLatin1(campo));
    };
    texto(txtSituacao, "txtSituacao", "situacao_fechamento");
    // The batch list's query gives the situation as a Portuguese word.
    txtSituacao->setValueContext("TF_SolicitacaoCompraLoteDetalhe");
    // Nothing reads this array; QT_TRANSLATE_NOOP only marks the two situation words for
    // translation under the same context given to txtSituacao, so the stored word can be shown
    // translated.
    [[maybe_unused]] static const char *const situacoes[] = {
        QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLoteDetalhe", "ABERTA"),
        QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLoteDetalhe", "FECHADA"),
    };
    QFont negrito = txtSituacao->font();
    negrito.setBold(true);
    txtSituacao->setFont(negrito);
    texto(txtUsuarioFechamento, "txtUsuarioFechamento", "usuario_fechamento");
    texto(txtDataFechamento, "txtDataFechamento", "data_fechamento");
    m_lblUsuario = framework::rotulo(gbSituacao);
    m_lblDataFechamento = framework::rotulo(gbSituacao);
    // The situation word spans both columns; below it each label sits in column 0 and its value in
    // column 1, which takes the spare width.
    gs->addWidget(txtSituacao, 0, 0, 1, 2);
    gs->addWidget(m_lblUsuario, 1, 0);
    gs->addWidget(txtUsuarioFechamento, 1, 1);
    gs->addWidget(m_lblDataFechamento, 2, 0);
    gs->addWidget(txtDataFechamento, 2, 1);
    gs->setColumnStretch(1, 1);

    // Puts a code edit, its search button and the bound name in one row; when there is no name, as
    // for the service order, a stretch keeps the edit and button packed at the left.
    auto linhaCodigo = [&](ui::DBEdit *edit, ui::SpeedButton *botao, QWidget *nome) {
        auto *w = new QWidget(area);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        h->addWidget(edit);
        h->addWidget(botao);
        if (nome)
            h->addWidget(nome, 1);
        else
            h->addStretch(1);
        return w;
    };

    // The entries at the left; at the right the situation beside the first
    // rows, the type beside the requester and the service order, and the
    // priority beside the note, so that the grid below keeps the height.
    g->addWidget(m_lblLote, 0, 0);
    // Rows 0 to 2 of column 4 hold the situation box; rows 3 and 4 hold the type; row 5 holds the
    // priority.
    g->addWidget(txtLote, 0, 1);
    g->addWidget(m_lblEmpresa, 0, 2);
    g->addWidget(txtEmpresa, 0, 3);
    g->addWidget(gbSituacao, 0, 4, 3, 1);
    g->addWidget(m_lblData, 1, 0);
    g->addWidget(edtData, 1, 1);
    g->addWidget(m_lblDescricao, 1, 2);
    g->addWidget(edtDescricao, 1, 3);
    g->addWidget(m_lblAlmoxarifado, 2, 0);
    g->addWidget(linhaCodigo(dbedtAlmoxarifado, btnPesqAlmoxarifado, lblDescAlmoxarifado), 2, 1, 1, 3);
    g->addWidget(m_lblSolicitante, 3, 0);
    g->addWidget(linhaCodigo(dbedtSolicitante, btnPesquisaSolicitante, cxdblblNome_solicitante), 3, 1, 1, 3);
    g->addWidget(rdgTipoSolicitacao, 3, 4, 2, 1);
    g->addWidget(m_lblOrdemServico, 4, 0);
    g->addWidget(linhaCodigo(dbedtOrdemSErvico, btnPesquisaOrdemServico, nullptr), 4, 1, 1, 3);
    g->addWidget(m_lblUsoInterno, 5, 0, Qt::AlignTop);
    g->addWidget(dbmmUsoInterno, 5, 1, 1, 3);
    g->addWidget(dbchkPrioridadeCompra, 5, 4, Qt::AlignTop);
    // Only the entry column grows with the window.
    g->setColumnStretch(3, 1);
    // The situation's column: room for the closing user and date and time.
    const QFontMetrics fm = gbSituacao->fontMetrics();
    g->setColumnMinimumWidth(4,
                             fm.horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 12 * fm.averageCharWidth());
}

// The request area, top to bottom: the picture buttons, the read-only list of the batch's
// requests, and the colour legend.
void TF_SolicitacaoCompraLoteDetalhe::criaSolicitacoes(QWidget *area)
{
    auto *coluna = new QVBoxLayout(area);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);

    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(2);
    btnAdicionarSolicitacao = botaoGlifo(QStringLiteral("btnAdicionarSolicitacao"), QStringLiteral("B_Novo"), area);
    btnModificaSolicitacao = botaoGlifo(QStringLiteral("btnModificaSolicitacao"), QStringLiteral("B_Altera"), area);
    btnExcluiSolicitacao = botaoGlifo(QStringLiteral("btnExcluiSolicitacao"), QStringLiteral("B_Exclui"), area);
    botoes->addWidget(btnAdicionarSolicitacao);
    botoes->addWidget(btnModificaSolicitacao);
    botoes->addWidget(btnExcluiSolicitacao);
    botoes->addStretch(1);
    coluna->addLayout(botoes);

    cxGridSolicitacaoDBTableView1 = new ui::DBGrid(area);
    cxGridSolicitacaoDBTableView1->setObjectName(QStringLiteral("cxGridSolicitacaoDBTableView1"));
    // One entry per grid column: bound field, width and visibility. The last four are added
    // hidden.
    const struct {
        const char *campo;
        int largura;
        bool visivel;
    } colunas[] = {{"ID_SOLICITACAO_COMPRA", 45, true},
                   {"ANO_SOLICITACAO", 40, true},
                   {"NUMERO_SOLICITACAO", 88, true},
                   {"CODIGO_MATERIAL", 55, true},
                   {"MATERIAL", 150, true},
                   {"QUANTIDADE", 50, true},
                   {"CODIGO_UNIDADE_MEDIDA", 38, true},
                   {"CODIGO_OBJETO_CUSTO_ORCAMENTO", 85, true},
                   {"CODIGO_EMPENHO", 92, true},
                   {"DATA_APROVACAO", 98, true},
                   {"AUTORIZANTE", 112, true},
                   {"APROVADO", 40, false},
                   {"ORDEM_COMPRA", 40, false},
                   {"NUMERO_PROCESSO", 40, false},
                   {"DATA_BAIXA", 40, false}};
    // Each column is named after the grid plus its field, e.g.
    // "cxGridSolicitacaoDBTableView1QUANTIDADE".
    for (const auto &c : colunas) {
        ui::GridColumn col;
        col.fieldName = QString::fromLatin1(c.campo);
        col.name = QStringLiteral("cxGridSolicitacaoDBTableView1") + col.fieldName;
        col.width = c.largura;
        col.visible = c.visivel;
        if (col.fieldName == QLatin1String("QUANTIDADE"))
            col.alignment = Qt::AlignRight | Qt::AlignVCenter;
        if (col.fieldName == QLatin1String("DATA_APROVACAO"))
            col.displayFormat = QStringLiteral("dd/mm/yyyy");
        cxGridSolicitacaoDBTableView1->addColumn(col);
    }
    // Read-only grid: requests change only through the request detail. Each row's text colour
    // comes from cxGridSolicitacaoDBTableView1CustomDrawCell.
    cxGridSolicitacaoDBTableView1->setDataSource(&DS_SolicitacaoCompra);
    cxGridSolicitacaoDBTableView1->setReadOnly(true);
    cxGridSolicitacaoDBTableView1->setSelectionColors(batches::corTextoSelecao(), batches::corFundoSelecao());
    cxGridSolicitacaoDBTableView1->setRowTextColor(
        [this](int row) { return cxGridSolicitacaoDBTableView1CustomDrawCell(row); });
    coluna->addWidget(cxGridSolicitacaoDBTableView1, 1);

    auto *legendas = new QHBoxLayout;
    legendas->setSpacing(14);
    lblAguardandoAprovacao = legenda(QStringLiteral("lblAguardandoAprovacao"), QColor(128, 0, 128), area);
    lblAprovadas = legenda(QStringLiteral("lblAprovadas"), QColor(0, 128, 0), area);
    lblEmCompra = legenda(QStringLiteral("lblEmCompra"), QColor(0, 0, 255), area);
    lblReprovadas = legenda(QStringLiteral("lblReprovadas"), QColor(255, 0, 0), area);
    lblCompradas = legenda(QStringLiteral("lblCompradas"), QColor(0, 0, 0), area);
    lblBaixadas = legenda(QStringLiteral("lblBaixadas"), QColor(128, 128, 128), area);
    for (QLabel *l : {lblAguardandoAprovacao, lblAprovadas, lblEmCompra, lblReprovadas, lblCompradas, lblBaixadas})
        legendas->addWidget(l);
    legendas->addStretch(1);
    // The legend for written-off requests stays hidden until FormShow finds v_utiliza_baixa equal
    // to 1.
    lblBaixadas->setVisible(false);
    coluna->addLayout(legendas);
}

void TF_SolicitacaoCompraLoteDetalhe::ligaEventos()
{
    using Self = TF_SolicitacaoCompraLoteDetalhe;
    // The three buttons run their actions through ui::handler.
    connect(btnAdicionarSolicitacao, &QAbstractButton::clicked, this,
            ui::handler(this, &Self::btnAdicionarSolicitacaoClick));
    connect(btnModificaSolicitacao, &QAbstractButton::clicked, this,
            ui::handler(this, &Self::btnModificaSolicitacaoClick));
    connect(btnExcluiSolicitacao, &QAbstractButton::clicked, this, ui::handler(this, &Self::btnExcluiSolicitacaoClick));
    // The grid's keys, its pop-up items and the double-click act through
    // the buttons: what a disabled button may not do, no other route does.
    auto clicaSeHabilitado = [](ui::SpeedButton *botao) {
        // Checks the button at the moment of use, so a key or menu item can never bypass a
        // disabled button.
        return [botao] {
            if (botao->isEnabled())
                botao->click();
        };
    };
    // Each item, and its key, can be chosen exactly while its button can be
    // clicked.
    const std::pair<QAction *, ui::SpeedButton *> itens[]{
        {Adiciona1, btnAdicionarSolicitacao}, {Modifica1, btnModificaSolicitacao}, {Exclui1, btnExcluiSolicitacao}};
    // The same closure serves both the pop-up item and its key.
    for (const auto &[item, botao] : itens) {
        connect(item, &QAction::triggered, this, clicaSeHabilitado(botao));
        framework::itemSegueBotao(item, botao);
    }
    connect(cxGridSolicitacaoDBTableView1, &ui::DBGrid::cellDoubleClicked, this,
            ui::handler(this, &Self::cxGridSolicitacaoDBTableView1CellDblClick));
    // The actions are added to the grid so their keys act while it has focus.
    cxGridSolicitacaoDBTableView1->addActions({Adiciona1, Modifica1, Exclui1});
    QTableView *view = cxGridSolicitacaoDBTableView1->view();
    // The grid's pop-up menu is PopupMenu2, shown at the click point converted from viewport to
    // screen coordinates.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint &pos) { PopupMenu2->popup(view->viewport()->mapToGlobal(pos)); });

    connect(btnPesqAlmoxarifado, &QAbstractButton::clicked, this, ui::handler(this, &Self::btnPesqAlmoxarifadoClick));
    connect(btnPesquisaSolicitante, &QAbstractButton::clicked, this,
            ui::handler(this, &Self::btnPesquisaSolicitanteClick));
    connect(btnPesquisaOrdemServico, &QAbstractButton::clicked, this,
            ui::handler(this, &Self::btnPesquisaOrdemServicoClick));
    // Leave-field checks of the three code entries; aplicaModoOperacao clears them in view mode
    // and sets them again on the way back.
    dbedtAlmoxarifado->onExit = [this](QObject *s) { dbedtAlmoxarifadoExit(s); };
    dbedtSolicitante->onExit = [this](QObject *s) { dbedtSolicitanteExit(s); };
    dbedtOrdemSErvico->onExit = [this](QObject *s) { dbedtOrdemSErvicoExit(s); };

    // Hooks of the request list: the date lock after opening, the new request's defaults, and
    // validation before posting.
    Q_SolicitacaoCompra.afterOpen = [this](db::Query &q) { Q_SolicitacaoCompraAfterOpen(q); };
    Q_SolicitacaoCompra.afterInsert = [this](db::Query &q) { Q_SolicitacaoCompraAfterInsert(q); };
    Q_SolicitacaoCompra.beforePost = [this](db::Query &q) { Q_SolicitacaoCompraBeforePost(q); };
}

// Runs at construction and again at each FormShow, after m_planoUnificado has been read, so the
// commitment column's caption follows that setting.
void TF_SolicitacaoCompraLoteDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhe Solicitação de Compra "));
    m_lblLote->setText(tr("Lote"));
    m_lblEmpresa->setText(tr("Empresa"));
    m_lblData->setText(tr("Data"));
    m_lblDescricao->setText(tr("Descrição"));
    rdgTipoSolicitacao->setTitle(tr("Tipo Solicitação"));
    rdgTipoSolicitacao->setItemCaption(0, tr("Estoque"));
    rdgTipoSolicitacao->setItemCaption(1, tr("Aplicação Direta"));
    m_lblAlmoxarifado->setText(tr("Almoxarifado"));
    btnPesqAlmoxarifado->setHint(tr("Pesquisar Almoxarifado"));
    m_lblSolicitante->setText(tr("Solicitante"));
    btnPesquisaSolicitante->setHint(tr("Pesquisar Solicitante"));
    m_lblOrdemServico->setText(tr("Ordem Serviço"));
    btnPesquisaOrdemServico->setHint(tr("Pesquisar Ordem Serviço"));
    dbchkPrioridadeCompra->setText(tr("Prioridade Compra"));
    m_lblUsoInterno->setText(tr("Uso Interno"));
    gbSituacao->setTitle(tr("Situação"));
    m_lblUsuario->setText(tr("Usuário: "));
    m_lblDataFechamento->setText(tr("Data: "));
    btnFecharReabrir->setHint(tr("Fechar/Reabrir Solicitação"));
    // The button offers to reopen a closed batch ("F") and to close any other.
    btnFecharReabrir->setText(SituacaoLote() == QLatin1String("F") ? tr("&Reabrir") : tr("&Fechar"));

    // Titles a grid column by its field; a field with no column (c < 0) is skipped.
    auto titulo = [this](const char *campo, const QString &texto) {
        const int c = cxGridSolicitacaoDBTableView1->columnOfField(QString::fromLatin1(campo));
        if (c >= 0)
            cxGridSolicitacaoDBTableView1->setColumnCaption(c, texto);
    };
    titulo("ID_SOLICITACAO_COMPRA", tr("Chave"));
    titulo("ANO_SOLICITACAO", tr("Ano"));
    titulo("NUMERO_SOLICITACAO", tr("N° Solicitação"));
    titulo("CODIGO_MATERIAL", tr("Código"));
    titulo("MATERIAL", tr("Material"));
    titulo("QUANTIDADE", tr("Qtde"));
    titulo("CODIGO_UNIDADE_MEDIDA", tr("Und"));
    titulo("CODIGO_OBJETO_CUSTO_ORCAMENTO", tr("Obj. de Custo"));
    titulo("CODIGO_EMPENHO", m_planoUnificado ? tr("Conta Contábil") : tr("Empenho"));
    titulo("DATA_APROVACAO", tr("Data Aprovação"));
    titulo("AUTORIZANTE", tr("Usuário Aprovação"));

    lblAguardandoAprovacao->setText(tr("Aguardando Aprovação"));
    lblAprovadas->setText(tr("Aprovadas"));
    lblEmCompra->setText(tr("Em Compra"));
    lblReprovadas->setText(tr("Reprovadas"));
    lblCompradas->setText(tr("Compradas"));
    lblBaixadas->setText(tr("Baixadas"));
    // The buttons beside the grid show only a picture: what each does is
    // said by its hint and its name.
    const std::pair<ui::SpeedButton *, QString> glifos[]{
        {btnAdicionarSolicitacao, tr("Incluir solicitação no lote")},
        {btnModificaSolicitacao, tr("Alterar a solicitação selecionada")},
        {btnExcluiSolicitacao, tr("Excluir a solicitação selecionada")}};
    for (const auto &[botao, texto] : glifos) {
        botao->setHint(texto);
        botao->setAccessibleName(texto);
    }
    // std::as_const keeps the range loop from detaching the Qt container.
    for (const auto &[rotulo, entrada] : std::as_const(m_nomes))
        ui::nomeiaPeloRotulo(rotulo, entrada);
    // Texts of another length: the window still holds them whole.
    framework::ajustaAoConteudo(this);
}

// --- Showing and closing -----------------------------------------------------

void TF_SolicitacaoCompraLoteDetalhe::leAntesDeMostrar(db::ReadAhead &adiante)
{
    // FormShow's reads: the permissions (read as the batch is opened), the
    // requester's name and the batch's requests.
    framework::preparaPermissoes(adiante.add());
    framework::leAntes(adiante, *MainTable, checagemSolicitante());
    // The same request query and batch id that FormShow opens, so that read can be served from
    // what is read here.
    adiante.add(Q_SolicitacaoCompra.sql())
        .paramByName(QStringLiteral("id_solicitacao_lote"))
        .setAsFloat(MainTable->fieldByName(QStringLiteral("ID_SOLICITACAO_LOTE")).asFloat());
}

// Binds the header, reads the settings, re-reads the batch's requests, creates a new request
// detail, then applies the mode and the control states and sizes the window to its content.
void TF_SolicitacaoCompraLoteDetalhe::FormShow(QObject *sender)
{
    TF_DetailGrid5::FormShow(sender);
    dsMainTable.setDataSet(MainTable);
    // With a requester code present, the leave check is run once so the requester's name is filled
    // before the header is seen.
    if (MainTable && !MainTable->fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).isNull())
        dbedtSolicitanteExit(dbedtSolicitante);
    m_planoUnificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    retranslateUi();
    lblBaixadas->setVisible(v_utiliza_baixa == 1);
    // Closed first so that open runs again with the new batch id; with no MainTable the id is 0.
    Q_SolicitacaoCompra.close();
    Q_SolicitacaoCompra.paramByName(QStringLiteral("id_solicitacao_lote"))
        .setAsFloat(MainTable ? MainTable->fieldByName(QStringLiteral("ID_SOLICITACAO_LOTE")).asFloat() : 0);
    Q_SolicitacaoCompra.open();
    // A new request detail each time the screen is shown; FormClose releases it.
    m_detalhe = batches::criaDetalheSolicitacaoLote(this);
    // The mode first: the controls then follow the mode and the batch's
    // state together.
    aplicaModoOperacao();
    AtualizaControles();
    // Each request's values whole, a long material name up to a limit.
    framework::colunasAoConteudo(*cxGridSolicitacaoDBTableView1, 40 * fontMetrics().averageCharWidth());
    framework::abreNoTamanhoDoConteudo(this, {{cxGridSolicitacaoDBTableView1, kLinhasNaAbertura}});
}

// In view-only presentation only the request change button and its item are enabled again, so a
// request can still be opened for viewing.
void TF_SolicitacaoCompraLoteDetalhe::FormActivate()
{
    // Read before the base activation runs.
    const bool apresentacao = SaveObjectsNow;
    TF_DetailGrid5::FormActivate();
    if (!apresentacao)
        return;
    // The view-only presentation disabled every button and item; a request
    // is still opened, for viewing.
    btnModificaSolicitacao->setEnabled(true);
    Modifica1->setEnabled(true);
}

// View mode turns off new, save and close/reopen, removes their click handlers and the leave
// checks, and cancels any header edit. m_semAcoes records this, so that only the first showing in
// entry mode afterwards connects them again; connecting more than once would run a click once per
// connection.
void TF_SolicitacaoCompraLoteDetalhe::aplicaModoOperacao()
{
    const bool visualizacao = _modoOperacao == tmVisualizacao;
    if (visualizacao) {
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(B_Novo), static_cast<QAbstractButton *>(B_Grava),
                                   static_cast<QAbstractButton *>(btnFecharReabrir)}) {
            b->setEnabled(false);
            // Disconnects every slot of clicked, the base class's too; the entry branch connects
            // the base's B_NovoClick and B_GravaClick again.
            disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        }
        for (ui::DBEdit *e : {dbedtAlmoxarifado, dbedtSolicitante, dbedtOrdemSErvico})
            e->onExit = {};
        if (emEdicao(MainTable))
            MainTable->cancel();
        m_semAcoes = true;
    } else if (m_semAcoes) {
        // Back to entry after a view-only showing: the actions come back.
        auto *base = static_cast<TF_DetailGrid5 *>(this);
        connect(B_Novo, &QAbstractButton::clicked, this, ui::handler(base, &TF_DetailGrid5::B_NovoClick));
        connect(B_Grava, &QAbstractButton::clicked, this, ui::handler(base, &TF_DetailGrid5::B_GravaClick));
        connect(btnFecharReabrir, &QAbstractButton::clicked, this,
                ui::handler(this, &TF_SolicitacaoCompraLoteDetalhe::btnFecharReabrirClick));
        B_Novo->setEnabled(true);
        B_Grava->setEnabled(true);
        btnFecharReabrir->setEnabled(true);
        dbedtAlmoxarifado->onExit = [this](QObject *s) { dbedtAlmoxarifadoExit(s); };
        dbedtSolicitante->onExit = [this](QObject *s) { dbedtSolicitanteExit(s); };
        dbedtOrdemSErvico->onExit = [this](QObject *s) { dbedtOrdemSErvicoExit(s); };
        m_semAcoes = false;
    }
}

// The request detail is released only when the close goes ahead; a refused close keeps it for
// further request actions.
void TF_SolicitacaoCompraLoteDetalhe::FormClose(bool &canClose)
{
    TF_DetailGrid5::FormClose(canClose);
    if (canClose)
        m_detalhe.reset();
}

// --- Batch state and controls -------------------------------------------------

QString TF_SolicitacaoCompraLoteDetalhe::SituacaoLote() const
{
    if (!MainTable || !MainTable->isActive())
        return QStringLiteral("A");
    const db::Field *usuario = MainTable->findField(QStringLiteral("usuario_fechamento"));
    const db::Field *data = MainTable->findField(QStringLiteral("data_fechamento"));
    const bool fechado = (usuario && !usuario->isNull()) || (data && !data->isNull());
    return fechado ? QStringLiteral("F") : QStringLiteral("A");
}

// Locked when the batch is closed, the screen is in view mode, or the presentation is view-only.
bool TF_SolicitacaoCompraLoteDetalhe::somenteLeitura() const
{
    return SituacaoLote() == QLatin1String("F") || _modoOperacao == tmVisualizacao || apresentacaoSoLeitura();
}

// Runs when the request action's scope ends, by return or by exception; errors are swallowed
// because a destructor throwing while an exception unwinds would end the program.
TF_SolicitacaoCompraLoteDetalhe::ControlesAoFim::~ControlesAoFim()
{
    try {
        m_form.AtualizaControles();
    } catch (...) {
        // The action's own error is the one to report.
    }
}

// Sets the header controls and request buttons from the lock and the header's state: locked
// disables all but the change button; Edit enables all but the date and the type; Insert enables
// all; with any other state they stay as they were.
void TF_SolicitacaoCompraLoteDetalhe::AtualizaControles()
{
    const bool fechado = SituacaoLote() == QLatin1String("F");
    btnFecharReabrir->setText(fechado ? tr("&Reabrir") : tr("&Fechar"));

    const QList<QWidget *> cabecalho{edtData,
                                     edtDescricao,
                                     rdgTipoSolicitacao,
                                     dbedtAlmoxarifado,
                                     dbedtSolicitante,
                                     dbedtOrdemSErvico,
                                     dbchkPrioridadeCompra,
                                     dbmmUsoInterno,
                                     btnPesqAlmoxarifado,
                                     btnPesquisaSolicitante,
                                     btnPesquisaOrdemServico,
                                     btnAdicionarSolicitacao,
                                     btnModificaSolicitacao,
                                     btnExcluiSolicitacao};
    // Without MainTable the state counts as Inactive.
    const db::State estado = MainTable ? MainTable->state() : db::State::Inactive;
    const bool travado = somenteLeitura();
    if (travado) {
        for (QWidget *w : cabecalho)
            w->setEnabled(false);
        // A request of a locked batch is opened for viewing.
        btnModificaSolicitacao->setEnabled(true);
    } else if (estado == db::State::Edit) {
        for (QWidget *w : cabecalho)
            w->setEnabled(w != edtData && w != rdgTipoSolicitacao);
    } else if (estado == db::State::Insert) {
        for (QWidget *w : cabecalho)
            w->setEnabled(true);
    }
    // The type of a batch is chosen once, while it is new: once its header
    // is saved (before its first request) it no longer changes.
    rdgTipoSolicitacao->setEnabled(!travado && estado == db::State::Insert);
    // A closed batch is not saved again, nor left for a new one through a
    // save, until it is reopened.
    if (fechado) {
        // Disables the four save controls; the flag lets the else branch enable them again only
        // when this code disabled them, not when something else did.
        setSaveControls({false, false, false, false});
        m_semGravacaoPorFechamento = true;
    } else if (m_semGravacaoPorFechamento) {
        setSaveControls({true, true, true, true});
        m_semGravacaoPorFechamento = false;
    }
}

// Reports through the out parameter whether the material is blocked, as MaterialBloqueado says.
void TF_SolicitacaoCompraLoteDetalhe::Material_Bloqueado(double codigo_material, bool &vResultado) const
{
    vResultado = MaterialBloqueado(codigo_material);
}

// --- Requests -----------------------------------------------------------------

batches::DetalheSolicitacaoLote &TF_SolicitacaoCompraLoteDetalhe::detalhe()
{
    if (!m_detalhe)
        throw std::logic_error("The request detail screen is not available.");
    return *m_detalhe;
}

// Saves the header before a request action when it needs it. A new header (Insert) is always
// saved, so the batch exists before its first request; a stored header is saved only when it has
// pending updates or was changed by the person.
void TF_SolicitacaoCompraLoteDetalhe::gravaCabecalho()
{
    // A locked batch is not written, whatever the route.
    if (!emEdicao(MainTable) || somenteLeitura())
        return;
    // Runs the pending leave-field handling before the header is checked and saved.
    ExecutaOnExit();
    // A stored header left as it was opened (or last saved) has nothing to
    // write: a request is opened without saving the header again.
    if (MainTable->state() == db::State::Edit && !MainTable->updatesPending() && !alteradoPelaPessoa())
        return;
    Grava();
    // The header is put back in edit after the save, and marcaAbertura takes this save as the new
    // starting point for the next comparison.
    MainTable->edit();
    marcaAbertura();
}

// Close and open again, so the grid shows what the request detail wrote.
void TF_SolicitacaoCompraLoteDetalhe::reabreSolicitacoes()
{
    Q_SolicitacaoCompra.close();
    Q_SolicitacaoCompra.open();
}

// Adds a request to an unlocked batch: saves the header, drops cached list changes, opens the
// request detail for a new row with origin "L", and then re-reads the list.
void TF_SolicitacaoCompraLoteDetalhe::btnAdicionarSolicitacaoClick()
{
    if (somenteLeitura())
        return;
    const ControlesAoFim controles(*this);
    gravaCabecalho();
    Q_SolicitacaoCompra.cancelUpdates();
    batches::DetalheSolicitacaoLote &d = detalhe();
    d.setOrigem(QStringLiteral("L"));
    d.NovoRegistro(Q_SolicitacaoCompra);
    reabreSolicitacoes();
}

// Opens the selected request: for viewing when the batch is locked, otherwise in this screen's
// mode. Unlike adding and deleting, a locked batch does not return early here.
void TF_SolicitacaoCompraLoteDetalhe::btnModificaSolicitacaoClick()
{
    const ControlesAoFim controles(*this);
    const bool soVer = somenteLeitura();
    gravaCabecalho();
    // Drops cached list changes, so the request is taken from what is stored.
    Q_SolicitacaoCompra.cancelUpdates();
    {
        // Back on the same request after re-reading, with the grid still.
        const db::ControlsFrozen congelada(Q_SolicitacaoCompra);
        // An empty list gives a null key, and no locate follows after the re-read.
        const QVariant chave = Q_SolicitacaoCompra.isEmpty()
            ? QVariant()
            : Q_SolicitacaoCompra.fieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA")).value();
        reabreSolicitacoes();
        if (!chave.isNull())
            Q_SolicitacaoCompra.locate(QStringLiteral("ID_SOLICITACAO_COMPRA"), {chave});
    }
    batches::DetalheSolicitacaoLote &d = detalhe();
    d.setOrigem(QStringLiteral("L"));
    d.setModoOperacao(soVer ? tmVisualizacao : _modoOperacao);
    d.AlteraRegistro(Q_SolicitacaoCompra);
    reabreSolicitacoes();
}

// Deletes the selected request of an unlocked batch, after saving the header; an empty list only
// shows a warning.
void TF_SolicitacaoCompraLoteDetalhe::btnExcluiSolicitacaoClick()
{
    if (somenteLeitura())
        return;
    const ControlesAoFim controles(*this);
    gravaCabecalho();
    if (Q_SolicitacaoCompra.isEmpty()) {
        ui::messageDlg(tr("ATENÇÃO! Não existem solicitações para excluir."), ui::MsgType::Warning, ui::MsgButtons::Ok);
        return;
    }
    detalhe().ExcluiRegistro(Q_SolicitacaoCompra, true, 0);
    reabreSolicitacoes();
}

// The double click goes through the change button's enabled state, like the keys and menu items.
void TF_SolicitacaoCompraLoteDetalhe::cxGridSolicitacaoDBTableView1CellDblClick()
{
    if (btnModificaSolicitacao->isEnabled())
        btnModificaSolicitacaoClick();
}

// Once the batch has any request its date becomes read-only and takes the button colour as its
// background; an empty list gives the date back the normal editing look.
void TF_SolicitacaoCompraLoteDetalhe::Q_SolicitacaoCompraAfterOpen(db::Query &query)
{
    const bool temSolicitacao = !query.isEmpty();
    edtData->setReadOnly(temSolicitacao);
    QPalette p = edtData->palette();
    p.setColor(QPalette::Base, temSolicitacao ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    edtData->setPalette(p);
}

// Fills a new request from the batch and the current user. The cost object and requester come from
// the user's employee row and are left unset when none is found. The year is characters 6 to 9 of
// the dd/MM/yyyy text, the four year digits.
void TF_SolicitacaoCompraLoteDetalhe::Q_SolicitacaoCompraAfterInsert(db::Query &query)
{
    auto campo = [&query](const char *nome) -> db::Field & { return query.fieldByName(QString::fromLatin1(nome)); };
    {
        // Scoped so the temporary query is released before the batch values are copied.
        db::TempQuery f(QStringLiteral("Data_Base"));
        f->setSql(batches::ValidacaoSql::funcionarioDoUsuario(QStringLiteral("0000")));
        f->paramByName(QStringLiteral("USERNAME")).setAsString(RetornaUsuario());
        f->open();
        if (!f->isEmpty()) {
            campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")
                .setValue(f->fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).value());
            campo("CODIGO_FUNCIONARIO").setValue(f->fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).value());
        }
    }
    const db::Query &lote = *MainTable;
    auto doLote = [&lote](const char *nome) -> db::Field & { return lote.fieldByName(QString::fromLatin1(nome)); };
    campo("CODIGO_EMPRESA").setValue(doLote("CODIGO_EMPRESA").value());
    campo("ID_SOLICITACAO_LOTE").setValue(doLote("ID_SOLICITACAO_LOTE").value());
    campo("NUMERO_SOLICITACAO").setAsFloat(ProximoSequencial(QStringLiteral("VELTA_MAT.SQ_SOLICITACAO_COMPRA")));
    campo("ANO_SOLICITACAO")
        .setAsInteger(local_clock::now().date().toString(QStringLiteral("dd/MM/yyyy")).mid(6, 4).toInt());
    campo("FORMA").setAsInteger(1);
    campo("DATA").setValue(doLote("DATA_SOLICITACAO").value());
    // The header columns copied here are the ones confirmaCabecalhoAtual compares with the stored
    // batch when the request is saved.
    for (const QString &nome : batches::CabecalhoLote::colunasCopiadas())
        query.fieldByName(nome).setAsString(lote.fieldByName(nome).asString());
}

// The header this screen copied into the request may be older than the
// stored one. Under the batch row's lock (held until the save commits, and
// taken first by a header save too) a request is saved only while the
// header it carries is the stored one, so it never keeps values that
// another user's header change has replaced; a batch closed meanwhile takes
// no more requests. A request being changed is locked next by its update
// object and refused when another user saved it since it was read. The
// refusals are told once the transaction has been rolled back.
void TF_SolicitacaoCompraLoteDetalhe::confirmaCabecalhoAtual(const db::RowChange &solicitacao)
{
    // A deleted request needs no header check.
    if (solicitacao.kind() == db::UpdateKind::Deleted)
        return;
    // The batch is read by the request's own batch id; a closed batch refuses the save, and an
    // existing one has its header compared with this screen's MainTable. A batch not found passes
    // unchecked.
    const batches::CabecalhoLote lote(MainTable->database(), solicitacao.value(QStringLiteral("ID_SOLICITACAO_LOTE")));
    if (lote.fechado())
        throw Refusal(tr("A Solicitação de Compra foi fechada por outro usuário."));
    if (lote.existe())
        lote.confirmaCabecalho(*MainTable);
}

// Validates the request before it is posted, with the batch row, the request detail, the helper
// queries and a blocked-material check; detalhe() throws when the request detail is not available.
void TF_SolicitacaoCompraLoteDetalhe::Q_SolicitacaoCompraBeforePost(db::Query &DataSet)
{
    batches::ValidacaoSolicitacaoLote({DataSet, *MainTable, detalhe(), Q_DadosPrimeiroItemIncluido, Q_Funcionario,
                                       [this](double material) {
                                           bool bloqueado = false;
                                           Material_Bloqueado(material, bloqueado);
                                           return bloqueado;
                                       }})
        .valida();
}

// An invalid colour while the request list is in edit leaves the grid's own colour; otherwise the
// colour follows the row's situation and the write-off setting, with the Purpura rule.
QColor TF_SolicitacaoCompraLoteDetalhe::cxGridSolicitacaoDBTableView1CustomDrawCell(int row) const
{
    if (emEdicao(&Q_SolicitacaoCompra))
        return {};
    return batches::corSolicitacao(batches::situacaoDaLinha(Q_SolicitacaoCompra, row), v_utiliza_baixa,
                                   batches::UltimaRegra::Purpura);
}

// --- Lookups and leave-field checks --------------------------------------------

qint64 TF_SolicitacaoCompraLoteDetalhe::empresaDoLote() const
{
    return MainTable ? MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() : 0;
}

// Filter on the batch's company, shared by the warehouse check and the service order check.
QString TF_SolicitacaoCompraLoteDetalhe::condicaoEmpresa() const { return batches::condicaoEmpresa(empresaDoLote()); }

// Searches the batch company's warehouses; aplicaPesquisa puts the chosen code in the entry and
// runs the leave check, which fills the name.
void TF_SolicitacaoCompraLoteDetalhe::btnPesqAlmoxarifadoClick()
{
    const QString sql = batches::pesquisaAlmoxarifados(empresaDoLote());
    framework::aplicaPesquisa(MainTable, dbedtAlmoxarifado, F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch),
                              [this] { dbedtAlmoxarifadoExit(dbedtAlmoxarifado); });
}

// Requesters are searched without any company filter.
void TF_SolicitacaoCompraLoteDetalhe::btnPesquisaSolicitanteClick()
{
    const QString sql = batches::pesquisaSolicitantes();
    framework::aplicaPesquisa(MainTable, dbedtSolicitante, F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch),
                              [this] { dbedtSolicitanteExit(dbedtSolicitante); });
}

// Service orders are searched within the batch's company.
void TF_SolicitacaoCompraLoteDetalhe::btnPesquisaOrdemServicoClick()
{
    const QString sql = batches::pesquisaOrdensServico(empresaDoLote());
    framework::aplicaPesquisa(MainTable, dbedtOrdemSErvico, F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch),
                              [this] { dbedtOrdemSErvicoExit(dbedtOrdemSErvico); });
}

// Checks the typed warehouse code against the warehouse table, limited to the batch's company,
// fills DESCRICAO_ALMOXARIFADO from NOME, and shows the message when the code is not found.
void TF_SolicitacaoCompraLoteDetalhe::dbedtAlmoxarifadoExit(QObject *)
{
    framework::confereCodigo(*MainTable, dbedtAlmoxarifado,
                             {QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("DESCRICAO_ALMOXARIFADO"),
                              QStringLiteral("VELTA_MAT.ALMOXARIFADO"), QStringLiteral("NOME"),
                              QStringLiteral("CODIGO_ALMOXARIFADO"), condicaoEmpresa(),
                              tr("Almoxarifado não cadastrado!")});
}

// Shared by the leave check and leAntesDeMostrar, so the name is checked and read ahead the same
// way; the empty condition applies no company filter.
framework::ChecagemCodigo TF_SolicitacaoCompraLoteDetalhe::checagemSolicitante()
{
    return {QStringLiteral("CODIGO_FUNCIONARIO"),   QStringLiteral("NOME_FUNCIONARIO"),
            QStringLiteral("VELTA_RH.FUNCIONARIO"), QStringLiteral("NOME"),
            QStringLiteral("CODIGO_FUNCIONARIO"),   QString(),
            tr("Funcionário não cadastrado!")};
}

void TF_SolicitacaoCompraLoteDetalhe::dbedtSolicitanteExit(QObject *)
{
    framework::confereCodigo(*MainTable, dbedtSolicitante, checagemSolicitante());
}

// The service order has no name of its own: the code found is written back.
void TF_SolicitacaoCompraLoteDetalhe::dbedtOrdemSErvicoExit(QObject *)
{
    // The code column is also the name column, so the found sequence goes back into
    // SEQUENCIAL_ORDEM_SERVICO.
    framework::confereCodigo(*MainTable, dbedtOrdemSErvico,
                             {QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"),
                              QStringLiteral("VELTA_MAN.ORDEM_SERVICO"), QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"),
                              QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), condicaoEmpresa(),
                              tr("Ordem Serviço não cadastrada!"), false});
}
