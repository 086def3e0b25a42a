/*
 * Builds and runs the purchase-request detail screen, with a header, a general page with a stock
 * panel, an attachments page and a consumption-classification group. All entries bind to
 * dsSolicitacaoCompra, which FormShow points at the caller's MainTable before its fixed steps run.
 * Those steps read configuration, reopen everything, lay on change, batch and view locks, and lock
 * decided requests last. leAntesDeMostrar queues FormShow's reads in the same order so they can be
 * fetched ahead. Exit handlers check typed codes against the database and fill the name columns,
 * and lookup buttons feed their results through the same checks.
 */
#include "U_Detalhe_Solicitacao_Compra_Usuario.h"

#include "AnexosSolicitacao.h"
#include "DetalheSolicitacaoCampos.h"
#include "SolicitacaoSql.h"
#include "U_SolicitacoesPendentes.h"
#include "data/U_Rotinas.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "framework/EntradaCodigo.h"
#include "framework/PaginaDoFoco.h"
#include "framework/Permissoes.h"
#include "framework/TamanhoJanela.h"
#include "platform/db/Errors.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TempQuery.h"
#include "platform/report/DisplayFormat.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <memory>

// Global instance; the destructor clears it only while it still points at the instance being
// destroyed.
TF_Detalhe_Solicitacao_Compra_Usuario *F_Detalhe_Solicitacao_Compra_Usuario = nullptr;

using requests::campos::Cor;
using requests::campos::pinta;

namespace {

// A code entry with its lookup button (F3) and, optionally, the name beside it.
QWidget *linhaCodigo(QWidget *parent, QWidget *edit, QWidget *botao, QWidget *nome)
{
    // Zero margins let the row line up with plain entries in the parent grid; the name takes all
    // spare width, and without a name a stretch keeps entry and button packed at the left.
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(edit);
    if (botao)
        h->addWidget(botao);
    if (nome) {
        h->addSpacing(4);
        h->addWidget(nome, 1);
    } else {
        h->addStretch(1);
    }
    return w;
}

// A bound text beside an entry; destaque makes it bold and navy, as for the company and material
// names. The 60-pixel minimum keeps an empty name from collapsing.
ui::DBText *nomeAoLado(const QString &name, QWidget *parent, bool destaque = false)
{
    auto *t = new ui::DBText(parent);
    t->setObjectName(name);
    t->setMinimumWidth(60);
    if (destaque) {
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        QPalette p = t->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
        t->setPalette(p);
    }
    return t;
}

// The navy title bar of a section of the stock panel.
QLabel *tituloPainel(QWidget *parent)
{
    // A QLabel paints the palette's Window colour behind it only with autoFillBackground on; the
    // text starts empty and retranslateUi sets it.
    auto *l = new QLabel(parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setContentsMargins(2, 1, 2, 1);
    return l;
}

QLabel *valorPainel(const char *name, QWidget *parent)
{
    // Starts at a zero text until mostraPainel replaces it with the formatted figure.
    auto *l = new QLabel(QStringLiteral("0.00"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A whole line around the figure at every scale (a style's sunken
    // panel loses its thin lines at 125 %).
    l->setStyleSheet(QStringLiteral("QLabel { border: 1px solid palette(mid); padding: 0px 3px; }"));
    // The minimum width fits the widest sample figure plus 8 pixels, which is the 1-pixel border
    // and 3-pixel padding on each side, so figures up to hundreds of millions are never cut.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")) + 8);
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return l;
}

} // namespace

// criaGeral must run before retranslateUi, because criaPainelEstoque fills m_rotulosPainel there.
// All widgets must exist before ligaEventos connects them and before the tab order and the label
// pairs below are built.
TF_Detalhe_Solicitacao_Compra_Usuario::TF_Detalhe_Solicitacao_Compra_Usuario(QWidget *parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario"));

    // Every checking query runs on the same named connection; its SQL comes from requests::sql and
    // is set once here, and the parameters are set on each use.
    for (db::Query *q : {&Q_Checagem, &Q_Checagem2, &Q_Checagem3, &Q_ContaContabil, &Q_Verifica_conta_contabil,
                         &Q_Pesquisa_Material, &Q_Lead_Time, &q_validacao})
        q->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Checagem.setObjectName(QStringLiteral("Q_Checagem"));
    Q_Checagem.setSql(requests::sql::checagem());
    Q_Checagem2.setObjectName(QStringLiteral("Q_Checagem2"));
    Q_Checagem2.setSql(requests::sql::checagem2());
    Q_Checagem3.setObjectName(QStringLiteral("Q_Checagem3"));
    Q_Checagem3.setSql(requests::sql::checagem3());
    Q_ContaContabil.setObjectName(QStringLiteral("Q_ContaContabil"));
    Q_ContaContabil.setSql(requests::sql::contaContabil());
    Q_Verifica_conta_contabil.setObjectName(QStringLiteral("Q_Verifica_conta_contabil"));
    Q_Verifica_conta_contabil.setSql(requests::sql::verificaContaContabil(true));
    Q_Pesquisa_Material.setObjectName(QStringLiteral("Q_Pesquisa_Material"));
    Q_Pesquisa_Material.setSql(requests::sql::pesquisaMaterial());
    Q_Lead_Time.setObjectName(QStringLiteral("Q_Lead_Time"));
    Q_Lead_Time.setSql(requests::sql::leadTime());
    q_validacao.setObjectName(QStringLiteral("q_validacao"));
    q_validacao.setSql(requests::sql::validacao());
    dsSolicitacaoCompra.setObjectName(QStringLiteral("dsSolicitacaoCompra"));

    // clientArea is the base window's content area: the header goes above the tabs, and the tabs
    // take the spare height through stretch 1.
    auto *coluna = new QVBoxLayout(clientArea());
    coluna->setContentsMargins(4, 4, 4, 4);
    coluna->setSpacing(4);
    Panel1 = new QWidget(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    criaCabecalho();
    coluna->addWidget(Panel1);

    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    criaGeral(TabSheet1);
    PageControl1->addTab(TabSheet1, QString());
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto *anexos = new QVBoxLayout(TabSheet2);
    anexos->setContentsMargins(4, 4, 4, 4);
    // The attachments page gets the screen itself; FormShow calls its abreAnexos, leAntesDeMostrar
    // its leAntes, and FormClose its postaPendente.
    Anexos = new AnexosSolicitacao(*this, TabSheet2);
    Anexos->setObjectName(QStringLiteral("AnexosSolicitacao"));
    anexos->addWidget(Anexos);
    PageControl1->addTab(TabSheet2, QString());
    coluna->addWidget(PageControl1, 1);

    // Tab order: the header, then the "Geral" page.
    QWidget::setTabOrder(AdrockDBRadioGroup1, DBEdit1);
    QWidget::setTabOrder(DBEdit1, DBEdit8);
    QWidget::setTabOrder(DBEdit8, DBEdit7);
    QWidget::setTabOrder(DBEdit7, AdrockDBDateTimeEdit1);
    // The general page's entries in visual order, then the two notes and the classification group.
    // Each is chained after the one before it, and the first after the header date.
    const QList<QWidget *> geral{DBEdit13, DBEdit2,         DBEdit5,     DBEdit3, AdrockDBDateTimeEdit2,
                                 DBEdit11, edtOrdemServico, DBCheckBox1, DBMemo1, DBMemo2,
                                 DBEdit14, DBEdit12};
    QWidget::setTabOrder(AdrockDBDateTimeEdit1, geral.first());
    for (int i = 1; i < geral.size(); ++i)
        QWidget::setTabOrder(geral[i - 1], geral[i]);

    // Each entry is read by the name beside it (screen readers, and the
    // label's mnemonic where it has one).
    m_nomes = {{m_lblEmpresa, DBEdit1},
               {m_lblData, AdrockDBDateTimeEdit1},
               {m_lblAlmoxarifado, DBEdit13},
               {m_lblMaterial, DBEdit2},
               {m_lblMarca, DBEdit5},
               {m_lblQuantidade, DBEdit3},
               {m_lblPrevisao, AdrockDBDateTimeEdit2},
               {m_lblSolicitante, DBEdit11},
               {m_lblOrdemServico, edtOrdemServico},
               {m_lblObservacao, DBMemo1},
               {m_lblUsoInterno, DBMemo2},
               {lblEmpenho, DBEdit14},
               {m_lblObjetoCusto, DBEdit12}};
    // The request label names only the year entry; the number entry gets its own accessible name
    // in retranslateUi.
    m_lblSolicitacao->setBuddy(DBEdit8);

    // Texts are set last, once every widget exists. Origin P is the default, and only L turns on
    // the batch locks and exits in FormShow. The mode starts as insert/update, and view mode is
    // applied by aplicaVisualizacao.
    ligaEventos();
    retranslateUi();
    vOrigem = QStringLiteral("P");
    _modoOperacao = tmInsertUpdate;
}

TF_Detalhe_Solicitacao_Compra_Usuario::~TF_Detalhe_Solicitacao_Compra_Usuario()
{
    if (F_Detalhe_Solicitacao_Compra_Usuario == this)
        F_Detalhe_Solicitacao_Compra_Usuario = nullptr;
}

// Header grid: the type group spans both rows at the left. The company row is on top, and year,
// number and date are on the second row; column 2 takes the spare width.
void TF_Detalhe_Solicitacao_Compra_Usuario::criaCabecalho()
{
    auto *g = new QGridLayout(Panel1);
    g->setContentsMargins(2, 2, 2, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    AdrockDBRadioGroup1 = new ui::DBRadioGroup(Panel1);
    AdrockDBRadioGroup1->setObjectName(QStringLiteral("AdrockDBRadioGroup1"));
    AdrockDBRadioGroup1->setColumns(2);
    // The items store 1 and 2 in TIPO, the values tipoEstoque and tipoAplicacaoDireta test; their
    // captions are set in retranslateUi.
    AdrockDBRadioGroup1->addItem(QString(), 1);
    AdrockDBRadioGroup1->addItem(QString(), 2);
    AdrockDBRadioGroup1->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("TIPO"));

    m_lblEmpresa = framework::rotulo(Panel1);
    DBEdit1 = new ui::DBEdit(Panel1);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("CODIGO_EMPRESA"));
    // Widths come from digit samples: six digits for the company, four for the year and nine for
    // the number.
    DBEdit1->setFixedWidth(framework::larguraPara(DBEdit1, framework::amostraDeDigitos(6)));
    b_Empresa = ui::lookupButton(QStringLiteral("b_Empresa"), Panel1);
    DBEdit1->setLookupButton(b_Empresa);
    DBTxtEmpresa = nomeAoLado(QStringLiteral("DBTxtEmpresa"), Panel1, true);
    DBTxtEmpresa->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("RAZAO_SOCIAL"));

    m_lblSolicitacao = framework::rotulo(Panel1);
    DBEdit8 = new ui::DBEdit(Panel1);
    DBEdit8->setObjectName(QStringLiteral("DBEdit8"));
    DBEdit8->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("ANO_SOLICITACAO"));
    DBEdit8->setFixedWidth(framework::larguraPara(DBEdit8, framework::amostraDeDigitos(4)));
    DBEdit7 = new ui::DBEdit(Panel1);
    DBEdit7->setObjectName(QStringLiteral("DBEdit7"));
    DBEdit7->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("NUMERO_SOLICITACAO"));
    DBEdit7->setFixedWidth(framework::larguraPara(DBEdit7, framework::amostraDeDigitos(9)));
    auto *numero = new QWidget(Panel1);
    auto *hn = new QHBoxLayout(numero);
    hn->setContentsMargins(0, 0, 0, 0);
    hn->setSpacing(2);
    hn->addWidget(DBEdit8);
    hn->addWidget(DBEdit7);
    hn->addStretch(1);

    m_lblData = framework::rotulo(Panel1);
    AdrockDBDateTimeEdit1 = new ui::DBDateEdit(Panel1);
    AdrockDBDateTimeEdit1->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("DATA"));
    AdrockDBDateTimeEdit1->setFixedWidth(framework::larguraPara(AdrockDBDateTimeEdit1, framework::amostraDeData()));

    g->addWidget(AdrockDBRadioGroup1, 0, 0, 2, 1);
    g->addWidget(m_lblEmpresa, 0, 1);
    g->addWidget(linhaCodigo(Panel1, DBEdit1, b_Empresa, DBTxtEmpresa), 0, 2, 1, 3);
    g->addWidget(m_lblSolicitacao, 1, 1);
    g->addWidget(numero, 1, 2);
    g->addWidget(m_lblData, 1, 3, Qt::AlignRight);
    g->addWidget(AdrockDBDateTimeEdit1, 1, 4);
    g->setColumnStretch(2, 1);
}

// Top row: the entries grid beside the stock panel. Below it come the two notes, and then the
// classification group with the account and the cost object.
void TF_Detalhe_Solicitacao_Compra_Usuario::criaGeral(QWidget *page)
{
    auto *coluna = new QVBoxLayout(page);
    coluna->setContentsMargins(6, 6, 6, 6);
    coluna->setSpacing(6);
    auto *topo = new QHBoxLayout;
    topo->setSpacing(8);
    coluna->addLayout(topo);

    auto *entradas = new QWidget(page);
    auto *g = new QGridLayout(entradas);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    topo->addWidget(entradas, 1);

    // Creates a bound code entry with its lookup button through framework::criaEntradaCodigo and
    // stores both in the given members through the references.
    auto codigo = [&](ui::DBEdit *&edit, const char *nome, const char *campo, ui::SpeedButton *&botao,
                      const char *nomeBotao, int digitos) {
        const framework::EntradaCodigo e
            = framework::criaEntradaCodigo(entradas, &dsSolicitacaoCompra, QString::fromLatin1(nome),
                                           QString::fromLatin1(campo), QString::fromLatin1(nomeBotao), digitos);
        edit = e.edit;
        botao = e.botao;
    };

    m_lblAlmoxarifado = framework::rotulo(entradas);
    codigo(DBEdit13, "DBEdit13", "CODIGO_ALMOXARIFADO", B_Almoxarifado, "B_Almoxarifado", 6);
    DBTxtAlmoxarifado = nomeAoLado(QStringLiteral("DBTxtAlmoxarifado"), entradas);
    DBTxtAlmoxarifado->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("NOME_ALMOXARIFADO"));

    m_lblMaterial = framework::rotulo(entradas);
    // The material code is given nine digits, against six for warehouse, employee and service
    // order.
    codigo(DBEdit2, "DBEdit2", "CODIGO_MATERIAL", SpeedButton6, "SpeedButton6", 9);
    DBTxtMaterial = nomeAoLado(QStringLiteral("DBTxtMaterial"), entradas, true);
    DBTxtMaterial->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("MATERIAL"));
    m_lblFamilia = framework::rotulo(entradas);
    DBText2 = nomeAoLado(QStringLiteral("DBText2"), entradas);
    DBText2->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("FAMILIA"));
    m_lblGrupo = framework::rotulo(entradas);
    DBText3 = nomeAoLado(QStringLiteral("DBText3"), entradas);
    DBText3->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("GRUPO"));
    // Family and group one under the other: their names are read whole.
    auto *familiaGrupo = new QWidget(entradas);
    auto *hf = new QGridLayout(familiaGrupo);
    hf->setContentsMargins(0, 0, 0, 0);
    hf->setVerticalSpacing(2);
    hf->addWidget(m_lblFamilia, 0, 0);
    hf->addWidget(DBText2, 0, 1);
    hf->addWidget(m_lblGrupo, 1, 0);
    hf->addWidget(DBText3, 1, 1);
    hf->setColumnStretch(1, 1);

    m_lblMarca = framework::rotulo(entradas);
    DBEdit5 = new ui::DBEdit(entradas);
    DBEdit5->setObjectName(QStringLiteral("DBEdit5"));
    DBEdit5->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("MARCA"));

    m_lblQuantidade = framework::rotulo(entradas);
    DBEdit3 = new ui::DBEdit(entradas);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("QUANTIDADE"));
    DBEdit3->setFixedWidth(framework::larguraPara(DBEdit3, QStringLiteral("000.000.000,00")));
    DBEdit3->setAlignment(Qt::AlignRight);
    DBTxtQuantidade = nomeAoLado(QStringLiteral("DBTxtQuantidade"), entradas);
    DBTxtQuantidade->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("UNIDADE_MEDIDA"));
    m_lblPrevisao = framework::rotulo(entradas);
    AdrockDBDateTimeEdit2 = new ui::DBDateEdit(entradas);
    AdrockDBDateTimeEdit2->setObjectName(QStringLiteral("AdrockDBDateTimeEdit2"));
    AdrockDBDateTimeEdit2->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("PREVISAO_ENTREGA"));
    AdrockDBDateTimeEdit2->setFixedWidth(framework::larguraPara(AdrockDBDateTimeEdit2, framework::amostraDeData()));
    auto *quantidade = new QWidget(entradas);
    auto *hq = new QHBoxLayout(quantidade);
    hq->setContentsMargins(0, 0, 0, 0);
    hq->addWidget(DBEdit3);
    hq->addWidget(DBTxtQuantidade, 1);
    hq->addWidget(m_lblPrevisao);
    hq->addWidget(AdrockDBDateTimeEdit2);

    m_lblSolicitante = framework::rotulo(entradas);
    codigo(DBEdit11, "DBEdit11", "CODIGO_FUNCIONARIO", b_usuario, "b_usuario", 6);
    DBTxtSolicitante = nomeAoLado(QStringLiteral("DBTxtSolicitante"), entradas);
    DBTxtSolicitante->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("NOME_FUNCIONARIO"));

    m_lblOrdemServico = framework::rotulo(entradas);
    codigo(edtOrdemServico, "edtOrdemServico", "SEQUENCIAL_ORDEM_SERVICO", btnOrdemServico, "btnOrdemServico", 6);
    // The service-order description is an unbound label: FormShow fills it from
    // DESCRICAO_ORDEM_SERVICO, and only when the order number is non-zero.
    txtOrdemServico = new QLabel(entradas);
    txtOrdemServico->setObjectName(QStringLiteral("txtOrdemServico"));
    txtOrdemServico->setTextFormat(Qt::PlainText); // the order's description as typed
    txtOrdemServico->setMinimumWidth(60);

    DBCheckBox1 = new ui::DBCheckBox(entradas);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    // Checked stores 1 in PRIORIDADE, unchecked stores 0.
    DBCheckBox1->setValues(QStringLiteral("1"), QStringLiteral("0"));
    DBCheckBox1->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("PRIORIDADE"));

    // r counts grid rows: linha puts a label and its widget on row r and moves on. The
    // family/group block and the checkbox take column 1 alone, without a label.
    int r = 0;
    auto linha = [&](QLabel *l, QWidget *w) {
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        ++r;
    };
    linha(m_lblAlmoxarifado, linhaCodigo(entradas, DBEdit13, B_Almoxarifado, DBTxtAlmoxarifado));
    linha(m_lblMaterial, linhaCodigo(entradas, DBEdit2, SpeedButton6, DBTxtMaterial));
    g->addWidget(familiaGrupo, r++, 1);
    linha(m_lblMarca, DBEdit5);
    linha(m_lblQuantidade, quantidade);
    linha(m_lblSolicitante, linhaCodigo(entradas, DBEdit11, b_usuario, DBTxtSolicitante));
    linha(m_lblOrdemServico, linhaCodigo(entradas, edtOrdemServico, btnOrdemServico, txtOrdemServico));
    g->addWidget(DBCheckBox1, r++, 1);
    g->setColumnStretch(1, 1);

    // The panel must exist before it is put beside the entries grid; AlignTop keeps it from
    // stretching down the row.
    criaPainelEstoque(page);
    topo->addWidget(GrupoEstoque, 0, Qt::AlignTop);

    m_lblObservacao = framework::rotulo(page);
    DBMemo1 = new ui::DBMemo(page);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("OBSERVACAO"));
    // Length caps: 1024 characters for the note, 250 for internal use.
    DBMemo1->setMaxLength(1024);
    // The note takes the height the window has to spare; the internal use
    // keeps its two lines.
    DBMemo1->setMinimumHeight(framework::alturaParaLinhas(DBMemo1, 3));
    // With an Ignored vertical policy, the note's size hint never holds the window taller; row
    // stretch 1 below hands it whatever height is left.
    DBMemo1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_lblUsoInterno = framework::rotulo(page);
    DBMemo2 = new ui::DBMemo(page);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo2->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("USO_INTERNO"));
    DBMemo2->setMaxLength(250);
    DBMemo2->setFixedHeight(framework::alturaParaLinhas(DBMemo2, 2));
    // Each note with its name at its left, as the entries above.
    auto *notas = new QGridLayout;
    notas->setHorizontalSpacing(6);
    notas->setVerticalSpacing(4);
    notas->addWidget(m_lblObservacao, 0, 0, Qt::AlignTop);
    notas->addWidget(DBMemo1, 0, 1);
    notas->addWidget(m_lblUsoInterno, 1, 0, Qt::AlignTop);
    notas->addWidget(DBMemo2, 1, 1);
    notas->setRowStretch(0, 1);
    coluna->addLayout(notas, 1);

    // The account entry's label says Empenho or Conta Contábil depending on configuration;
    // ajustaGrupoContabil hides or shows the whole group with the window.
    GroupBox1 = new QGroupBox(page);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *gc = new QGridLayout(GroupBox1);
    gc->setContentsMargins(8, 4, 8, 4);
    gc->setVerticalSpacing(4);
    lblEmpenho = framework::rotulo(GroupBox1);
    lblEmpenho->setObjectName(QStringLiteral("lblEmpenho"));
    DBEdit14 = new ui::DBEdit(GroupBox1);
    DBEdit14->setObjectName(QStringLiteral("DBEdit14"));
    DBEdit14->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("CODIGO_EMPENHO"));
    DBEdit14->setFixedWidth(framework::larguraPara(DBEdit14, framework::amostraDeDigitos(10)));
    SpeedButton5 = ui::lookupButton(QStringLiteral("SpeedButton5"), GroupBox1);
    DBEdit14->setLookupButton(SpeedButton5);
    DBText1 = nomeAoLado(QStringLiteral("DBText1"), GroupBox1);
    DBText1->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("DESCRICAO_EMPENHO"));
    m_lblObjetoCusto = framework::rotulo(GroupBox1);
    DBEdit12 = new ui::DBEdit(GroupBox1);
    DBEdit12->setObjectName(QStringLiteral("DBEdit12"));
    DBEdit12->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"));
    DBEdit12->setFixedWidth(framework::larguraPara(DBEdit12, framework::amostraDeDigitos(10)));
    SpeedButton4 = ui::lookupButton(QStringLiteral("SpeedButton4"), GroupBox1);
    DBEdit12->setLookupButton(SpeedButton4);
    DBText4 = nomeAoLado(QStringLiteral("DBText4"), GroupBox1);
    DBText4->setDataBinding(&dsSolicitacaoCompra, QStringLiteral("DESC_OBJETO_CUSTO_ORCAMENTO"));
    gc->addWidget(lblEmpenho, 0, 0);
    gc->addWidget(linhaCodigo(GroupBox1, DBEdit14, SpeedButton5, DBText1), 0, 1);
    gc->addWidget(m_lblObjetoCusto, 1, 0);
    gc->addWidget(linhaCodigo(GroupBox1, DBEdit12, SpeedButton4, DBText4), 1, 1);
    gc->setColumnStretch(1, 1);
    coluna->addWidget(GroupBox1);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::criaPainelEstoque(QWidget *parent)
{
    // Three titled sections of three figures each, in the order that mostraPainel fills them and
    // retranslateUi names their labels.
    GrupoEstoque = new QGroupBox(parent);
    GrupoEstoque->setObjectName(QStringLiteral("GrupoEstoque"));
    // Nothing in the panel takes input: its texts are plain labels, and the
    // pending-requests button only shows figures, so the locks of the
    // screen leave it alone.
    GrupoEstoque->setProperty("habilitaControles", QStringLiteral("unchanged"));
    auto *g = new QGridLayout(GrupoEstoque);
    g->setContentsMargins(6, 6, 6, 6);
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(4);

    m_tituloEstoque = tituloPainel(GrupoEstoque);
    m_tituloConsumo = tituloPainel(GrupoEstoque);
    m_tituloPendentes = tituloPainel(GrupoEstoque);
    stEstoqueInicial = valorPainel("stEstoqueInicial", GrupoEstoque);
    stEstoqueMinimo = valorPainel("stEstoqueMinimo", GrupoEstoque);
    stEstoqueMaximo = valorPainel("stEstoqueMaximo", GrupoEstoque);
    stConsumoAtual = valorPainel("stConsumoAtual", GrupoEstoque);
    stConsumoAnterior = valorPainel("stConsumoAnterior", GrupoEstoque);
    stConsumoTrimestral = valorPainel("stConsumoTrimestral", GrupoEstoque);
    stSolicitacoesPendentes = valorPainel("stSolicitacoesPendentes", GrupoEstoque);
    stOrdensPendentes = valorPainel("stOrdensPendentes", GrupoEstoque);
    stPrecoUltimaCompra = valorPainel("stPrecoUltimaCompra", GrupoEstoque);
    B_SolicitacoesPendentes = new ui::SpeedButton(QStringLiteral("B_SolicitacoesPendentes"), GrupoEstoque);
    B_SolicitacoesPendentes->setText(QStringLiteral("..."));
    B_SolicitacoesPendentes->setMinimumWidth(0);
    B_SolicitacoesPendentes->setFixedWidth(B_SolicitacoesPendentes->sizeHint().width()); // as wide as its "..."
    // NoFocus keeps the button out of the tab chain.
    B_SolicitacoesPendentes->setFocusPolicy(Qt::NoFocus);
    B_SolicitacoesPendentes->setProperty("habilitaControles", QStringLiteral("unchanged"));
    // Hidden while nothing is pending, its room kept: the figures stay in line.
    QSizePolicy politica = B_SolicitacoesPendentes->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    B_SolicitacoesPendentes->setSizePolicy(politica);
    B_SolicitacoesPendentes->setVisible(false);

    int r = 0;
    // Each section is a title across both columns, then for each figure a new label, kept in
    // m_rotulosPainel in creation order, and a cell with the figure.
    auto secao = [&](QLabel *titulo, const QList<QLabel *> &valores) {
        g->addWidget(titulo, r++, 0, 1, 2);
        for (QLabel *v : valores) {
            QLabel *l = framework::rotulo(GrupoEstoque);
            m_rotulosPainel << l;
            g->addWidget(l, r, 0);
            // Each figure with the pending-requests button's room at its
            // right, so that the figures line up and take the panel's width.
            auto *celula = new QWidget(GrupoEstoque);
            auto *h = new QHBoxLayout(celula);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(4);
            // The figure is reparented into its cell, whose layout places it from now on.
            v->setParent(celula);
            h->addWidget(v, 1);
            // Only the pending-requests figure has the real button at its right; every other
            // figure gets an empty widget as wide as the button, so all figures end at the same x.
            QWidget *aDireita = B_SolicitacoesPendentes;
            if (v != stSolicitacoesPendentes) {
                aDireita = new QWidget(celula);
                aDireita->setFixedWidth(B_SolicitacoesPendentes->width());
            }
            h->addWidget(aDireita);
            g->addWidget(celula, r, 1);
            ++r;
        }
    };
    // Nine figures and nine labels, with indices 0 to 2 for stock, 3 to 5 for consumption and 6 to
    // 8 for pending. Index 6, stSolicitacoesPendentes, decides whether the button shows.
    secao(m_tituloEstoque, {stEstoqueInicial, stEstoqueMinimo, stEstoqueMaximo});
    secao(m_tituloConsumo, {stConsumoAtual, stConsumoAnterior, stConsumoTrimestral});
    secao(m_tituloPendentes, {stSolicitacoesPendentes, stOrdensPendentes, stPrecoUltimaCompra});
    g->setColumnStretch(1, 1);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::ligaEventos()
{
    using Self = TF_Detalhe_Solicitacao_Compra_Usuario;
    // Each click method is wrapped by ui::handler; the type group's change runs
    // AdrockDBRadioGroup1Click.
    connect(b_Empresa, &QAbstractButton::clicked, this, ui::handler(this, &Self::b_EmpresaClick));
    connect(B_Almoxarifado, &QAbstractButton::clicked, this, ui::handler(this, &Self::B_AlmoxarifadoClick));
    connect(SpeedButton6, &QAbstractButton::clicked, this, ui::handler(this, &Self::SpeedButton6Click));
    connect(b_usuario, &QAbstractButton::clicked, this, ui::handler(this, &Self::b_usuarioClick));
    connect(btnOrdemServico, &QAbstractButton::clicked, this, ui::handler(this, &Self::btnOrdemServicoClick));
    connect(SpeedButton5, &QAbstractButton::clicked, this, ui::handler(this, &Self::SpeedButton5Click));
    connect(SpeedButton4, &QAbstractButton::clicked, this, ui::handler(this, &Self::SpeedButton4Click));
    connect(B_SolicitacoesPendentes, &QAbstractButton::clicked, this,
            ui::handler(this, &Self::B_SolicitacoesPendentesClick));
    AdrockDBRadioGroup1->onChange = [this](QObject *) { AdrockDBRadioGroup1Click(); };
    ligaSaidas();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::ligaSaidas()
{
    // Exits of all seven code entries; abreTudo calls this again to restore those that
    // removeSaidas cleared in a view-only showing.
    DBEdit1->onExit = [this](QObject *s) { DBEdit1Exit(s); };
    DBEdit13->onExit = [this](QObject *s) { DBEdit13Exit(s); };
    DBEdit2->onExit = [this](QObject *s) { DBEdit2Exit(s); };
    DBEdit11->onExit = [this](QObject *s) { DBEdit11Exit(s); };
    edtOrdemServico->onExit = [this](QObject *s) { edtOrdemServicoExit(s); };
    DBEdit14->onExit = [this](QObject *s) { DBEdit14Exit(s); };
    DBEdit12->onExit = [this](QObject *s) { DBEdit12Exit(s); };
}

void TF_Detalhe_Solicitacao_Compra_Usuario::removeSaidas()
{
    // Clears only the warehouse, material, employee and service-order exits; those of company,
    // account and cost object stay assigned.
    for (ui::DBEdit *e : {DBEdit13, DBEdit2, DBEdit11, edtOrdemServico})
        e->onExit = {};
}

void TF_Detalhe_Solicitacao_Compra_Usuario::retranslateUi()
{
    // Sets every visible text, then pairs each entry with its label again and refits the window,
    // since translated texts change length.
    TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Detalhe Solicitação de Compra"));
    AdrockDBRadioGroup1->setTitle(tr("Tipo Solicitação"));
    AdrockDBRadioGroup1->setItemCaption(0, tr("Estoque"));
    AdrockDBRadioGroup1->setItemCaption(1, tr("Aplicação Direta"));
    m_lblEmpresa->setText(tr("Empresa"));
    m_lblSolicitacao->setText(tr("Solicitação"));
    DBEdit8->setAccessibleName(tr("Ano"));
    DBEdit7->setAccessibleName(tr("Nº Solicitação"));
    m_lblData->setText(tr("Data"));
    PageControl1->setTabText(0, tr("Geral"));
    PageControl1->setTabText(1, tr("Anexos"));
    m_lblAlmoxarifado->setText(tr("Almoxarifado"));
    m_lblMaterial->setText(tr("Material"));
    m_lblFamilia->setText(tr("Família"));
    m_lblGrupo->setText(tr("Grupo"));
    m_lblMarca->setText(tr("Marca"));
    m_lblQuantidade->setText(tr("Qtde"));
    m_lblPrevisao->setText(tr("Prev. Entrega"));
    m_lblSolicitante->setText(tr("Solicitante"));
    m_lblOrdemServico->setText(tr("Ordem Serviço"));
    DBCheckBox1->setText(tr("Prioridade Compra?"));
    m_lblObservacao->setText(tr("Observação"));
    m_lblUsoInterno->setText(tr("Uso Interno"));
    GroupBox1->setTitle(tr("Classificação Consumo"));
    // plano_contas_unificado 1 names the account Conta Contábil, any other value names it Empenho;
    // ajustaGrupoContabil repeats this after FormShow reads the configuration.
    lblEmpenho->setText(plano_contas_unificado == 1 ? tr("Conta Contábil") : tr("Empenho"));
    m_lblObjetoCusto->setText(tr("Objeto Custo"));
    GrupoEstoque->setTitle(QString());
    m_tituloEstoque->setText(tr("Estoque"));
    m_tituloConsumo->setText(tr("Consumo"));
    m_tituloPendentes->setText(tr("Solicitações e Compras Pendentes"));
    // Same order as the labels made by secao, so index i names figure i; the loop stops at the
    // shorter list.
    const QStringList rotulos{tr("Atual"),
                              tr("Mínimo"),
                              tr("Máximo"),
                              tr("Mês atual"),
                              tr("Mês anterior"),
                              tr("Consumo Médio"),
                              tr("Solicitações Pendentes"),
                              tr("Ordens Pendentes"),
                              tr("Preço da última compra")};
    for (int i = 0; i < m_rotulosPainel.size() && i < rotulos.size(); ++i)
        m_rotulosPainel[i]->setText(rotulos[i]);
    B_SolicitacoesPendentes->setHint(tr("Solicitações Pendentes"));
    // The pairs made in the constructor: each entry takes its accessible name from its label.
    for (const auto &[rotulo, entrada] : std::as_const(m_nomes))
        ui::nomeiaPeloRotulo(rotulo, entrada);
    // Texts of another length: the window still holds them whole.
    framework::ajustaAoConteudo(this);
}

// --- Opening ------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::FormShow(QObject *sender)
{
    // Step 1.
    dsSolicitacaoCompra.setDataSet(MainTable);
    // Each showing opens on the general page.
    PageControl1->setCurrentWidget(TabSheet1);
    // Decided is judged once, before any step changes the record, and only for a request opened
    // for change, so a new request is never locked by it.
    m_decidida = MainTable->state() == db::State::Edit && solicitacaoDecidida(*MainTable);
    try {
        // Step 2.
        plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
        // Both values are read again on every showing, before the steps that test them:
        // ajustaGrupoContabil, trancaAlteracao and ajustaOrdemServicoPorTipo.
        Utiliza_Baixa_Solicit_Compra = LeConfiguracao(QStringLiteral("Utiliza_Baixa_Solicit_Compra")).toInt();
        // abreTudo first undoes the locks an earlier showing of this instance left, so the later
        // steps start from an editable screen.
        abreTudo();                                           // step 3
        HabilitaEmpenhoUsuario();                             // step 4
        // A null material is passed as 0, which shows every figure as zero with no query.
        const db::Field &material = campo("CODIGO_MATERIAL"); // step 5
        AtualizaEstoqueConsumo(material.isNull() ? 0 : material.asFloat());
        // Step 6.
        const db::Field &os = campo("SEQUENCIAL_ORDEM_SERVICO");
        // A null or zero order number leaves the description empty.
        txtOrdemServico->setText(!os.isNull() && os.asFloat() != 0 ? campo("DESCRICAO_ORDEM_SERVICO").asString()
                                                                   : QString());
        // Step 7.
        if (MainTable->state() == db::State::Insert) {
            // A new request starts where the person starts filling it: the
            // type and the header come from the caller's defaults.
            FirstTabField = DBEdit2;
            // Runs the company and employee exits on the caller's defaults to fill RAZAO_SOCIAL
            // and NOME_FUNCIONARIO; the company exit does nothing while its entry is empty.
            DBEdit1Exit(DBEdit1);
            DBEdit11Exit(DBEdit11);
        } else {
            // An existing request: the type is locked and the change-time locks apply.
            trancaAlteracao();
        }
        // Date, classification group and service order follow trancaAlteracao. Their outcome
        // depends on configuration and type, and the service order can enable entries again.
        ajustaDataSolicitacao();             // step 8
        ajustaGrupoContabil();               // step 9
        ajustaOrdemServicoPorTipo();         // step 10
        Anexos->abreAnexos();                // step 11
        // L is the batch origin: only some entries stay open, and the exits run again on the
        // stored codes.
        if (vOrigem == QLatin1String("L")) { // step 12
            trancaLote();
            // Viewing changes nothing and refuses nothing: the names are the
            // record's own, and no entry check runs.
            if (_modoOperacao != tmVisualizacao)
                reexecutaSaidasDoLote();
        }
        // The base showing runs after every lock, and the window is then sized to its content.
        TF_DetailGrid2::FormShow(sender); // step 13
        framework::abreNoTamanhoDoConteudo(this);
    } catch (...) {
        // A check that stopped the opening must not leave a locked screen
        // editable.
        trancaSeBloqueada();
        // The exception reaches the caller only after the lock has been applied.
        throw;
    }
    // The normal path ends the same way, and view mode is applied here too, through
    // aplicaVisualizacao.
    trancaSeBloqueada(); // step 14
}

// Queues into adiante each query that FormShow and the exits it triggers will run, each prepared
// as those steps prepare it. The conditions mirror FormShow: the material panel only for a
// positive code, the header exits only for a new request, and the account check only otherwise and
// with the unified plan.
void TF_Detalhe_Solicitacao_Compra_Usuario::leAntesDeMostrar(db::ReadAhead &adiante)
{
    // FormShow's reads in its order, for the record as it stands; a value a
    // step changes on the way is simply read then.
    auto codigo = [this](const char *nome) -> std::optional<qint64> {
        const db::Field &f = campo(nome);
        // Codes become whole numbers by truncation, so 12.7 gives 12; null gives no value, and
        // callers then skip that read.
        return f.isNull() ? std::nullopt : std::optional<qint64>(qint64(f.asFloat()));
    };
    auto empresa = [&] {
        // The company exit's two reads: permission first, then the name.
        preparaEmpresaPermitida(adiante.add(), campo("CODIGO_EMPRESA").value());
        preparaBuscaValor(adiante.add(), QStringLiteral("VELTA_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                          QStringLiteral("Codigo_Empresa"), QString(), campo("CODIGO_EMPRESA").value());
    };
    framework::preparaPermissoes(adiante.add()); // before the showing, when a request is opened for change
    preparaAlteraEmpenho(adiante.add());         // step 4
    const std::optional<qint64> material = codigo("CODIGO_MATERIAL");
    if (material.value_or(0) > 0) // step 5
        requests::preparaPainelEstoque(adiante.add(), *MainTable, double(*material));
    const bool novo = MainTable->state() == db::State::Insert;
    if (novo) { // step 7
        if (!campo("CODIGO_EMPRESA").isNull())
            empresa();
        if (const auto funcionario = codigo("CODIGO_FUNCIONARIO"))
            framework::leAntes(adiante, *MainTable, *funcionario, checagemFuncionario());
    } else if (LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1) {
        // The configuration is read here and not from the member, because FormShow sets
        // plano_contas_unificado only later.
        m_regrasConta.leAntesVerificacao(adiante, campo("CODIGO_EMPENHO").asFloat());
    }
    Anexos->leAntes(adiante); // step 11
    // The batch reads happen only when FormShow will run the exits again: batch origin and not
    // view mode.
    if (vOrigem != QLatin1String("L") || _modoOperacao == tmVisualizacao)
        return;
    // Step 12: the batch request's exits (those of the account and the cost
    // object read for themselves).
    if (const auto funcionario = codigo("CODIGO_FUNCIONARIO"))
        framework::leAntes(adiante, *MainTable, *funcionario, checagemFuncionario());
    if (material)
        m_regrasMaterial.leAntes(adiante, *material, codigo("CODIGO_ALMOXARIFADO"));
    if (const auto almoxarifado = codigo("CODIGO_ALMOXARIFADO"))
        framework::leAntes(adiante, *MainTable, *almoxarifado, checagemAlmoxarifado());
    if (!campo("CODIGO_EMPRESA").isNull())
        empresa();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::trancaSeBloqueada()
{
    // View mode is applied first; a decided request then gets the full lock on top of it.
    aplicaVisualizacao();
    if (!m_decidida)
        return;
    // A decided request: the later opening steps (the service order of a
    // direct application, the entries of a batch's request, the account
    // checks) enable some entries again, so the lock is laid over all of
    // them last, and the record goes back to what is stored: nothing of it
    // can be saved, and closing asks nothing.
    bloqueiaTudo();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::bloqueiaTudo()
{
    // Header and pages are disabled, and autoEdit goes off so typing cannot put the record into
    // edit. A pending edit or insert is cancelled, which brings back the stored values.
    HabilitaControles(Panel1, false);
    HabilitaControles(PageControl1, false);
    dsSolicitacaoCompra.autoEdit = false;
    if (editando())
        MainTable->cancel();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::abreTudo()
{
    // The instance can be shown again after a view, a batch or a decided request, each of which
    // leaves controls disabled. Here autoEdit goes back on, the containers and listed controls are
    // enabled, and save and new are enabled again.
    dsSolicitacaoCompra.autoEdit = true;
    HabilitaControles(Panel1, true);
    HabilitaControles(PageControl1, true);
    // What earlier showings of this instance may have disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{AdrockDBRadioGroup1, DBEdit1, b_Empresa, DBEdit13,
                                                       B_Almoxarifado, DBEdit11, b_usuario, edtOrdemServico,
                                                       btnOrdemServico, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2,
                                                       DBCheckBox1, DBMemo2, DBEdit5, DBEdit3, DBEdit2, SpeedButton6})
        w->setEnabled(true);
    B_Grava->setEnabled(true);
    B_Novo->setEnabled(true);
    // The three entries that trancaAlteracao paints with the Menu colour when it locks them go
    // back to the window colour.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit1, DBEdit2, DBEdit3})
        pinta(w, Cor::Janela);
    // Year and number are given (the next number of the sequence for a new
    // request): never typed over.
    DBEdit8->setReadOnly(true);
    DBEdit7->setReadOnly(true);
    // The cost object starts open on every showing.
    liberaObjetoCusto(true);
    GroupBox1->setVisible(true);
    if (m_semAcoes) {
        // Back to entry after a view-only showing: the actions come back.
        auto *base = static_cast<TF_DetailGrid2 *>(this);
        // Reconnects the base handlers that aplicaVisualizacao disconnected, so save and new work
        // again.
        connect(B_Novo, &QAbstractButton::clicked, this, ui::handler(base, &TF_DetailGrid2::B_NovoClick));
        connect(B_Grava, &QAbstractButton::clicked, this, ui::handler(base, &TF_DetailGrid2::B_GravaClick));
        B_Novo->setEnabled(true);
        ligaSaidas();
        m_semAcoes = false;
    }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::trancaAlteracao()
{
    // With the unified plan, the stored account is verified first, for a request opened for change
    // and any other state that is not insert.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
    // The type never changes after creation, and the tab chain starts at the date.
    AdrockDBRadioGroup1->setEnabled(false);
    FirstTabField = AdrockDBDateTimeEdit1;
    if (MainTable->state() != db::State::Edit)
        return;
    const db::Field &processo = campo("NUMERO_PROCESSO");
    // A request tied to a purchase process keeps its material, quantity and material lookup.
    if (!processo.isNull() && processo.asFloat() != 0) {
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, DBEdit3}) {
            w->setEnabled(false);
            pinta(w, Cor::Menu);
        }
        SpeedButton6->setEnabled(false);
    }
    // With data replication on, the company cannot change.
    if (LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1) {
        DBEdit1->setEnabled(false);
        pinta(DBEdit1, Cor::Menu);
        b_Empresa->setEnabled(false);
    }
    // An approved request has every entry and save turned off.
    if (campo("APROVADO").asString() == QLatin1String("S")) {
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
        B_Grava->setEnabled(false);
        // B_Novo would save the approved request first: only B_Sair is left.
        B_Novo->setEnabled(false);
    }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::ajustaDataSolicitacao()
{
    // Configuration 0 fixes the date, read-only and silver; any other value leaves it editable on
    // the window colour.
    const bool fixa = LeConfiguracao(QStringLiteral("DATA_SOLICITACAO_COMPRA")).toInt() == 0;
    AdrockDBDateTimeEdit1->setReadOnly(fixa);
    pinta(AdrockDBDateTimeEdit1, fixa ? Cor::Prata : Cor::Janela);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::ajustaGrupoContabil()
{
    lblEmpenho->setText(plano_contas_unificado == 1 ? tr("Conta Contábil") : tr("Empenho"));
    ui::nomeiaPeloRotulo(lblEmpenho, DBEdit14);
    // The window grows and shrinks with the group: its room is neither left
    // empty nor taken from the other entries.
    const bool visivel = plano_contas_unificado != 1 || tipoAplicacaoDireta();
    // Acts only when the state is wrong: isHidden() equal to visivel means hidden while it should
    // show, or shown while it should hide.
    if (GroupBox1->isHidden() == visivel)
        framework::mostraComAJanela(GroupBox1, visivel);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::ajustaOrdemServicoPorTipo()
{
    // TIPO 1 locks the service order and, while the record is editable, clears it with its
    // description; TIPO 2 opens it; a null or other TIPO leaves it as it is.
    if (tipoEstoque()) {
        edtOrdemServico->setEnabled(false);
        btnOrdemServico->setEnabled(false);
        pinta(edtOrdemServico, Cor::Botao);
        if (editando()) {
            campo("SEQUENCIAL_ORDEM_SERVICO").clear();
            txtOrdemServico->clear();
        }
    } else if (tipoAplicacaoDireta()) {
        edtOrdemServico->setEnabled(true);
        btnOrdemServico->setEnabled(true);
        pinta(edtOrdemServico, Cor::Janela);
    }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::trancaLote()
{
    // Only quantity and brand stay open; material, its lookup and the delivery forecast stay open
    // as well only while the request is new.
    DBEdit3->setEnabled(true);
    DBEdit5->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             DBEdit1, b_Empresa, DBEdit11, b_usuario, DBEdit13, B_Almoxarifado, edtOrdemServico, btnOrdemServico,
             AdrockDBDateTimeEdit1, AdrockDBRadioGroup1, DBCheckBox1, DBMemo2})
        w->setEnabled(false);
    const bool novo = MainTable->state() == db::State::Insert;
    DBEdit2->setEnabled(novo);
    SpeedButton6->setEnabled(novo);
    AdrockDBDateTimeEdit2->setEnabled(novo);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::reexecutaSaidasDoLote()
{
    using Self = TF_Detalhe_Solicitacao_Compra_Usuario;
    // Runs the exit check of each code that has a value, filling the name columns and refusing
    // rejected codes. Employee, material, warehouse and company come in the order leAntesDeMostrar
    // prepared their reads.
    const struct {
        const char *coluna;
        ui::DBEdit *edit;
        void (Self::*saida)(QObject *);
    } saidas[] = {
        {"CODIGO_FUNCIONARIO", DBEdit11, &Self::DBEdit11Exit},
        {"CODIGO_MATERIAL", DBEdit2, &Self::DBEdit2Exit},
        {"CODIGO_ALMOXARIFADO", DBEdit13, &Self::DBEdit13Exit},
        {"CODIGO_EMPRESA", DBEdit1, &Self::DBEdit1Exit},
        {"CODIGO_EMPENHO", DBEdit14, &Self::DBEdit14Exit},
        {"CODIGO_OBJETO_CUSTO_ORCAMENTO", DBEdit12, &Self::DBEdit12Exit},
    };
    for (const auto &s : saidas)
        if (!campo(s.coluna).isNull())
            (this->*s.saida)(s.edit);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::aplicaVisualizacao()
{
    // View mode only. Save and new lose every click connection, and four exits are cleared so that
    // leaving those entries queries nothing. m_semAcoes tells abreTudo to restore all of this.
    if (_modoOperacao != tmVisualizacao)
        return;
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(B_Novo), static_cast<QAbstractButton *>(B_Grava)}) {
        b->setEnabled(false);
        disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
    }
    removeSaidas();
    m_semAcoes = true;
    bloqueiaTudo();
}

// --- Closing, new request, deletion -------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::FormClose(bool &canClose)
{
    // The base decides whether the window may close; pending attachments are posted only when it
    // may.
    TF_DetailGrid2::FormClose(canClose);
    if (canClose)
        Anexos->postaPendente();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::B_NovoClick()
{
    // A new request always starts on the general page.
    TF_DetailGrid2::B_NovoClick();
    PageControl1->setCurrentWidget(TabSheet1);
}

// A request already decided (approved, in purchasing, bought or written
// off) belongs to the purchase that followed it: it is opened read-only and
// never deleted here.
bool TF_Detalhe_Solicitacao_Compra_Usuario::solicitacaoDecidida(const db::Query &query)
{
    // An empty query has no record to judge.
    if (query.isEmpty())
        return false;
    // A null number counts as 0.
    const auto numero = [&query](const char *nome) {
        const db::Field &f = query.fieldByName(QLatin1String(nome));
        return f.isNull() ? 0.0 : f.asFloat();
    };
    // A process number counts when non-zero, a purchase order only when positive. For example,
    // APROVADO N, null process, order 0 and no write-off date give false.
    return query.fieldByName(QStringLiteral("APROVADO")).asString() == QLatin1String("S")
        || numero("NUMERO_PROCESSO") != 0 || numero("ORDEM_COMPRA") > 0
        || !query.fieldByName(QStringLiteral("DATA_BAIXA")).isNull();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::ExcluiRegistro(db::Query &query, bool Pergunta, int Retorno)
{
    // A decided request is refused before any question is asked; Abort stops the caller's
    // deletion.
    if (solicitacaoDecidida(query)) {
        ui::messageDlg(tr("ATENÇÃO! Esta Solicitação de Compra já foi aprovada, está em compra ou foi baixada e "
                          "não pode ser excluída."),
                       ui::MsgType::Warning, ui::MsgButtons::Ok);
        throw Abort();
    }
    // When Pergunta is set, the base class asks and deletes. Otherwise the caller has already
    // asked, and only a Yes in Retorno deletes.
    if (Pergunta) {
        TF_DetailGrid2::ExcluiRegistro(query);
        return;
    }
    if (ui::answerOfModalResult(Retorno) != ui::MsgAnswer::Yes)
        return;
    // The deletion works on MainTable, so the given query goes there first.
    MainTable = &query;
    excluiNaTransacao();
}

// Opens the screen modally on a new request that already holds the material, quantity, cost object
// and requester, with their names, the material's descriptions and a proposed account. MTable must
// point at a query, and it is opened if it is closed.
void TF_Detalhe_Solicitacao_Compra_Usuario::CriaSolicitacao(db::Query *&MTable, double CodigoMaterial,
                                                            double Quantidade, double CodigoObjetoCusto,
                                                            double CodigoSolicitante)
{
    MainTable = MTable;
    if (!MainTable->isActive())
        MainTable->open();
    // The entries show the new request at once, so that the account below
    // is proposed also on the screen's first use.
    dsSolicitacaoCompra.setDataSet(MainTable);
    // Novo starts the insert, and the values below go into the new record.
    Novo();
    campo("codigo_material").setAsFloat(CodigoMaterial);
    campo("quantidade").setAsFloat(Quantidade);
    campo("codigo_objeto_custo_orcamento").setAsFloat(CodigoObjetoCusto);
    campo("codigo_funcionario").setAsFloat(CodigoSolicitante);
    campo("DESC_OBJETO_CUSTO_ORCAMENTO")
        .setValue(BuscaValor(QStringLiteral("Velta_Ger.Objeto_Custo"), QStringLiteral("descricao"),
                             QStringLiteral("codigo_objeto_custo"), QString(), CodigoObjetoCusto));
    campo("NOME_FUNCIONARIO")
        .setValue(BuscaValor(QStringLiteral("VELTA_RH.FUNCIONARIO"), QStringLiteral("nome"),
                             QStringLiteral("codigo_funcionario"), QString(), CodigoSolicitante));

    // The material search is reopened with the given code, and its four description columns are
    // copied into the request.
    Q_Pesquisa_Material.close();
    Q_Pesquisa_Material.paramByName(QStringLiteral("material")).setAsFloat(CodigoMaterial);
    Q_Pesquisa_Material.open();
    for (const char *nome : {"MATERIAL", "FAMILIA", "GRUPO", "UNIDADE_MEDIDA"})
        campo(nome).setValue(Q_Pesquisa_Material.fieldByName(QString::fromLatin1(nome)).value());

    // An account is proposed only when the material entry shows a code.
    if (!DBEdit2->text().trimmed().isEmpty()) {
        db::TempQuery m;
        m->setSql(requests::sql::familiaGrupoMaterial());
        m->paramByName(QStringLiteral("cod_material")).setAsFloat(CodigoMaterial);
        m->open();
        const QVariant familia = m->fieldByName(QStringLiteral("codigo_familia")).value();
        const QVariant grupo = m->fieldByName(QStringLiteral("codigo_grupo")).value();
        // First the account for family, group and the request's current account; if that gives
        // none, the account for family and group alone. With neither, account and description
        // become null.
        Q_Checagem3.close();
        Q_Checagem3.paramByName(QStringLiteral("familia")).setValue(familia);
        Q_Checagem3.paramByName(QStringLiteral("grupo")).setValue(grupo);
        Q_Checagem3.paramByName(QStringLiteral("empenho")).setValue(campo("CODIGO_EMPENHO").value());
        Q_Checagem3.open();
        QVariant conta
            = Q_Checagem3.isEmpty() ? QVariant() : Q_Checagem3.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
        if (conta.isNull()) {
            Q_Checagem2.close();
            Q_Checagem2.paramByName(QStringLiteral("familia")).setValue(familia);
            Q_Checagem2.paramByName(QStringLiteral("grupo")).setValue(grupo);
            Q_Checagem2.open();
            conta = Q_Checagem2.isEmpty() ? QVariant()
                                          : Q_Checagem2.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
        }
        campo("CODIGO_EMPENHO").setValue(conta);
        campo("DESCRICAO_EMPENHO")
            .setValue(conta.isNull() ? QVariant()
                                     : BuscaValor(QStringLiteral("Velta_Ger.Empenho"), QStringLiteral("descricao"),
                                                  QStringLiteral("codigo_empenho"), QString(), conta));
    }
    // exec shows the screen modally and returns when it is closed.
    exec();
}

// --- Header entries ------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::preparaEmpresaPermitida(db::Query &q, const QVariant &empresa)
{
    // Used by the company exit and by leAntesDeMostrar, so the query read ahead matches the one
    // the exit opens.
    q.setSql(requests::sql::empresaPermitida());
    q.paramByName(QStringLiteral("p_codigo_empresa")).setValue(empresa);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit1Exit(QObject *)
{
    // An empty entry is not checked. A company the user may use gets its name; any other gets a
    // warning, a cleared name and the focus back. Names are written only while editing.
    if (DBEdit1->text().trimmed().isEmpty())
        return;
    const QVariant empresa = campo("CODIGO_EMPRESA").value();
    db::TempQuery q;
    preparaEmpresaPermitida(*q, empresa);
    q->open();
    if (!q->isEmpty()) {
        atribui("RAZAO_SOCIAL",
                BuscaValor(QStringLiteral("VELTA_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                           QStringLiteral("Codigo_Empresa"), QString(), empresa));
        return;
    }
    ui::messageDlg(tr("Usuário não tem Permissão para esta Empresa! - Verifique!"), ui::MsgType::Warning,
                   ui::MsgButtons::Ok);
    atribui("RAZAO_SOCIAL", QVariant());
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::b_EmpresaClick()
{
    // The focus goes to the entry first, so the lookup result lands there, and the given callback
    // then runs the exit check.
    DBEdit1->setFocus(Qt::OtherFocusReason);
    framework::aplicaPesquisa(MainTable, DBEdit1,
                              F_PesquisaGlobal5->Open(requests::sql::pesquisaEmpresa(), 1, 2, 3, pgWordSearch),
                              [this] { DBEdit1Exit(DBEdit1); });
}

framework::ChecagemConsulta TF_Detalhe_Solicitacao_Compra_Usuario::checagemAlmoxarifado()
{
    // Warehouse check for framework::confereCodigo and framework::leAntes. The code goes to
    // CODIGO_ALMOXARIFADO and the request's company to CODIGO_EMPRESA. A found NOME fills
    // NOME_ALMOXARIFADO, and a refusal warns.
    return {.consulta = requests::sql::almoxarifadoEmpresa(),
            .parametroCodigo = QStringLiteral("CODIGO_ALMOXARIFADO"),
            .parametros = {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA")}},
            .mensagem = tr("Almoxarifado inexistente ou não pertence a empresa selecionada!"),
            .tipo = ui::MsgType::Warning,
            .campoNome = QStringLiteral("NOME_ALMOXARIFADO"),
            .colunaNome = QStringLiteral("NOME")};
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit13Exit(QObject *)
{
    framework::confereCodigo(*MainTable, DBEdit13, checagemAlmoxarifado());
}

void TF_Detalhe_Solicitacao_Compra_Usuario::B_AlmoxarifadoClick()
{
    DBEdit13->setFocus(Qt::OtherFocusReason);
    // The lookup lists only the warehouses of the request's company.
    const QString sql = requests::sql::pesquisaAlmoxarifado(campo("CODIGO_EMPRESA").asInteger());
    framework::aplicaPesquisa(MainTable, DBEdit13, F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch),
                              [this] { DBEdit13Exit(DBEdit13); });
}

framework::ChecagemConsulta TF_Detalhe_Solicitacao_Compra_Usuario::checagemFuncionario()
{
    // Unlike the warehouse check, this one reports an error, sets limpaRecusado, and gives a table
    // and key column besides the name column.
    return {.consulta = requests::sql::funcionario(),
            .parametroCodigo = QStringLiteral("funcionario"),
            .mensagem = tr("Funcionário Inexistente !"),
            .tipo = ui::MsgType::Error,
            .limpaRecusado = true,
            .campoNome = QStringLiteral("NOME_FUNCIONARIO"),
            .colunaNome = QStringLiteral("nome"),
            .tabela = QStringLiteral("VELTA_RH.FUNCIONARIO"),
            .colunaChave = QStringLiteral("codigo_funcionario")};
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit11Exit(QObject *)
{
    framework::confereCodigo(*MainTable, DBEdit11, checagemFuncionario());
}

void TF_Detalhe_Solicitacao_Compra_Usuario::b_usuarioClick()
{
    DBEdit11->setFocus(Qt::OtherFocusReason);
    framework::aplicaPesquisa(MainTable, DBEdit11,
                              F_PesquisaGlobal5->Open(requests::sql::pesquisaFuncionario(), 1, 2, 3, pgWordSearch),
                              [this] { DBEdit11Exit(DBEdit11); });
}

// --- Stock and consumption panel --------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::AtualizaEstoqueConsumo(double codigo_material)
{
    // Without a material every box reads zero, in the same format as the figures.
    std::array<double, 9> valores{};
    // Only a positive code is looked up. The query's first nine columns fill the values in panel
    // order; fewer columns leave the rest at zero, and an empty result leaves all nine at zero.
    if (codigo_material > 0) {
        db::TempQuery q;
        requests::preparaPainelEstoque(*q, *MainTable, codigo_material);
        q->open();
        if (!q->isEmpty())
            for (int i = 0; i < 9 && i < q->fieldCount(); ++i)
                valores[i] = q->field(i).asFloat();
    }
    // For example, 0.004 pending becomes 0.4 after scaling and rounds to 0, so the button hides;
    // 0.006 becomes 0.6, rounds to 1, and the button shows.
    mostraPainel(valores);
    // Pending requests that round to no hundredth show as zero: nothing to list.
    B_SolicitacoesPendentes->setVisible(std::round(std::fabs(valores[6]) * 100) != 0);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::mostraPainel(const std::array<double, 9> &valores)
{
    // Index order matches AtualizaEstoqueConsumo's columns and the panel sections; each figure is
    // shown with two decimals.
    const QLabel *const ordem[9]
        = {stEstoqueInicial,    stEstoqueMinimo,         stEstoqueMaximo,   stConsumoAtual,     stConsumoAnterior,
           stConsumoTrimestral, stSolicitacoesPendentes, stOrdensPendentes, stPrecoUltimaCompra};
    for (int i = 0; i < 9; ++i)
        const_cast<QLabel *>(ordem[i])->setText(report::formatNumber(valores[i], QStringLiteral("###,##0.00")));
}

void TF_Detalhe_Solicitacao_Compra_Usuario::B_SolicitacoesPendentesClick()
{
    // Opens the pending-requests list for the current request's query.
    TF_SolicitacoesPendentes::mostra(this, *MainTable);
}

// --- What the batch detail asks ------------------------------------------------------

bool TF_Detalhe_Solicitacao_Compra_Usuario::classificacaoConsumoVisivel() const { return !GroupBox1->isHidden(); }

// Lets the batch detail run the account exit as if the entry had been left.
void TF_Detalhe_Solicitacao_Compra_Usuario::saiContaContabil() { DBEdit14Exit(DBEdit14); }

namespace {

using Campo = batches::DetalheSolicitacaoLote::Campo;

} // namespace

QString TF_Detalhe_Solicitacao_Compra_Usuario::textoCampo(Campo c) const
{
    // Returns the typed text, not the stored value; a value outside the enumerators gives an empty
    // string.
    switch (c) {
    case Campo::Almoxarifado: return DBEdit13->text();
    case Campo::ObjetoCusto: return DBEdit12->text();
    case Campo::Quantidade: return DBEdit3->text();
    case Campo::Conta: return DBEdit14->text();
    case Campo::Solicitante: return DBEdit11->text();
    case Campo::PrevisaoEntrega: return AdrockDBDateTimeEdit2->text();
    }
    return {};
}

void TF_Detalhe_Solicitacao_Compra_Usuario::focaCampo(Campo c)
{
    QWidget *w = nullptr;
    // For a value outside the enumerators, w stays null and that null goes to framework::foca.
    switch (c) {
    case Campo::Almoxarifado: w = DBEdit13; break;
    case Campo::ObjetoCusto: w = DBEdit12; break;
    case Campo::Quantidade: w = DBEdit3; break;
    case Campo::Conta: w = DBEdit14; break;
    case Campo::Solicitante: w = DBEdit11; break;
    case Campo::PrevisaoEntrega: w = AdrockDBDateTimeEdit2; break;
    }
    framework::foca(w); // its page is shown with it
}

// --- What the material and account rules ask --------------------------------------------

ui::DBEdit *TF_Detalhe_Solicitacao_Compra_Usuario::entrada(Codigo c) const
{
    // A value outside the enumerators gives nullptr.
    switch (c) {
    case Codigo::Almoxarifado: return DBEdit13;
    case Codigo::Material: return DBEdit2;
    case Codigo::Conta: return DBEdit14;
    case Codigo::ObjetoCusto: return DBEdit12;
    }
    return nullptr;
}

QWidget *TF_Detalhe_Solicitacao_Compra_Usuario::tipo() const { return AdrockDBRadioGroup1; }

QWidget *TF_Detalhe_Solicitacao_Compra_Usuario::previsaoEntrega() const { return AdrockDBDateTimeEdit2; }

void TF_Detalhe_Solicitacao_Compra_Usuario::liberaObjetoCusto(bool livre)
{
    // Open means lookup button on and entry writable; closed turns both off, so the cost object
    // can be neither typed nor looked up.
    SpeedButton4->setEnabled(livre);
    DBEdit12->setReadOnly(!livre);
}

// --- Registration ------------------------------------------------------------------------

namespace requests {

void registraDetalheSolicitacao()
{
    // The batch detail builds this screen through the registered factory and owns each one through
    // the returned unique_ptr.
    batches::registraDetalheSolicitacaoLote(
        [](QWidget *parent) { return std::make_unique<TF_Detalhe_Solicitacao_Compra_Usuario>(parent); });
}

} // namespace requests
