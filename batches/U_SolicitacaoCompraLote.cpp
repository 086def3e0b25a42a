/*
 * Lists a company's loose purchase requests and batches over a period, filtered by six situation
 * check boxes, and opens the right editor for the chosen row. MainTable holds the list, and
 * UPD_MainTable writes the batch rows. Q_SolicitacaoCompraPadrao, with its own cached update
 * object, reads one loose request for the request detail screen, and Q_SolicitacaoRelacionada
 * refreshes a batch's counts before the batch is posted. Every search closes MainTable, binds
 * company, period, write-off setting and the S/N flags, and then reopens it; each new, edit and
 * delete ends with such a search. A row whose origem is "L" is a batch and goes to the batch
 * detail screen made with the list; other rows get a new request detail screen each time.
 */
#include "U_SolicitacaoCompraLote.h"

#include "CoresSolicitacao.h"
#include "DetalheSolicitacaoLote.h"
#include "ListaLoteSql.h"
#include "SolicitacoesLoteSql.h"
#include "U_SolicitacaoCompraLoteDetalhe.h"
#include "ValidacaoSql.h"
#include "data/LocalClock.h"
#include "data/RotinasSql.h"
#include "data/U_Rotinas.h"
#include "framework/Permissoes.h"
#include "framework/TamanhoJanela.h"
#include "platform/db/Errors.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TempQuery.h"
#include "platform/db/Values.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <stdexcept>

TF_SolicitacaoCompraLote *F_SolicitacaoCompraLote = nullptr;

namespace {

// Matches the 99/99/9999 input mask of the two date entries.
constexpr QLatin1StringView kFormatoData{"dd/MM/yyyy"};

// Text that is not a whole date, such as a partly blank mask, gives an invalid QDate.
QDate dataDe(const QLineEdit *edit) { return QDate::fromString(edit->text(), kFormatoData); }

// The six situation check boxes: object name, text colour, checked at start,
// and the list parameter each one sets.
struct FiltroSituacao {
    const char *nome;
    QColor cor;
    bool marcado;
    const char *parametro;
};
// Index i lines up with the caixas arrays in criaFiltros and B_LocalizaClick, so the order of this
// table, of those arrays and of the list parameters must stay the same. Three boxes start checked:
// aguardando, aprovada and em_compra.
const FiltroSituacao kFiltros[] = {
    {"chkAguardaAprovacao", QColor(128, 0, 128), true, "aguardando"},
    {"chkAprovadas", QColor(0, 128, 0), true, "aprovada"},
    {"chkNaoAprovadas", QColor(255, 0, 0), false, "nao_aprovada"},
    {"chkEmCompras", QColor(0, 0, 255), true, "em_compra"},
    {"chkCompradas", QColor(0, 0, 0), false, "comprada"},
    {"chkIncompletas", QColor(0, 0, 0), false, "incompleta"},
};

// Band, field, caption (as source text) and width of each grid column.
struct ColunaLista {
    int banda;
    const char *campo;
    const char *titulo;
    int largura;
    bool visivel;
};
// The grid's column indices follow this table's order. retranslateUi counts every entry, hidden
// ones included, to find each column. Hidden columns keep their field name as caption and are
// never translated.
const ColunaLista kColunas[] = {
    {0, "CODIGO_EMPRESA", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Empresa"), 50, true},
    {0, "CHAVE_SOLICITACAO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Chave"), 45, true},
    {0, "ANO_SOLICITACAO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Ano"), 40, true},
    {0, "NUMERO_SOLICITACAO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Nº Solicitação"), 85, true},
    {0, "DATA_SOLICITACAO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Data"), 75, true},
    {0, "DESCRICAO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Descrição"), 160, true},
    {0, "DESC_ORIGEM", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Origem"), 60, true},
    {0, "DESC_TIPO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Tipo"), 100, true},
    {0, "MATERIAIS", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Material"), 200, true},
    {0, "APROVADO", "APROVADO", 40, false},
    {0, "NUMERO_PROCESSO", "NUMERO_PROCESSO", 40, false},
    {0, "ORDEM_COMPRA", "ORDEM_COMPRA", 40, false},
    {0, "DATA_BAIXA", "DATA_BAIXA", 40, false},
    {1, "DATA_FECHAMENTO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Data"), 75, true},
    {1, "USUARIO_FECHAMENTO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Usuário"), 70, true},
    {2, "DATA_APROVACAO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Data"), 75, true},
    {2, "USUARIO_APROVACAO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Usuário"), 70, true},
    {3, "QUANTIDADE_SOLICITACAO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Qtde"), 40, true},
    {3, "AGUARDANDO_APROVACAO", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Ag. Aprovação"), 80, true},
    {3, "APROVADAS", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Aprovadas"), 65, true},
    {3, "REPROVADAS", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Reprovadas"), 70, true},
    {3, "EM_COMPRAS", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Em Compra"), 65, true},
    {3, "COMPRADAS", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Compradas"), 70, true},
    {3, "BAIXADAS", QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Baixadas"), 60, true},
};
// The origin and type columns hold words the database writes in Portuguese;
// the grid shows them in the user's language.
[[maybe_unused]] const char *const kPalavrasDoBanco[] = {
    QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Padrão"),
    QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Console"),
    QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Lote"),
    QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Estoque"),
    QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Aplicação Direta"),
};
// Each banda in kColunas is an index into this table.
const char *const kBandas[] = {
    QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Solicitação Compra"),
    QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Fechamento"),
    QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Aprovação"),
    QT_TRANSLATE_NOOP("TF_SolicitacaoCompraLote", "Solicitações Relacionadas"),
};

} // namespace

TF_SolicitacaoCompraLote::TF_SolicitacaoCompraLote(QWidget *parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_SolicitacaoCompraLote"));

    // One statement lists loose requests and batches together. The update object writes only batch
    // rows; loose requests are written through Q_SolicitacaoCompraPadrao.
    MainTable.setSql(batches::ListaLoteSql::mainTable());
    UPD_MainTable.insertSql = batches::ListaLoteSql::loteInsert();
    UPD_MainTable.modifySql = batches::ListaLoteSql::loteModify();
    UPD_MainTable.deleteSql = batches::ListaLoteSql::loteDelete();
    MainTable.afterInsert = [this](db::Query &) { MainTableAfterInsert(); };
    MainTable.beforePost = [this](db::Query &) { MainTableBeforePost(); };
    // The modify statement writes the whole batch row: the row is held
    // until the commit, and a record that another user saved meanwhile is
    // refused.
    UPD_MainTable.checkRowUnchanged();
    UPD_MainTable.afterApply = [this](const db::RowChange &c) { UPD_MainTableAfterApply(c); };

    // The three side queries use the Data_Base connection.
    for (db::Query *q : {&Q_Empresa, &Q_SolicitacaoRelacionada, &Q_SolicitacaoCompraPadrao})
        q->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa.setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa.setSql(batches::ListaLoteSql::empresas());
    Q_SolicitacaoRelacionada.setObjectName(QStringLiteral("Q_SolicitacaoRelacionada"));
    Q_SolicitacaoRelacionada.setSql(batches::ListaLoteSql::solicitacaoRelacionada());
    Q_SolicitacaoCompraPadrao.setObjectName(QStringLiteral("Q_SolicitacaoCompraPadrao"));
    Q_SolicitacaoCompraPadrao.setSql(batches::ListaLoteSql::solicitacaoCompraPadrao());
    // Edits of a loose request are held in the query until applied, and then written through
    // UPD_SolicitacaoCompraPadrao.
    Q_SolicitacaoCompraPadrao.setCachedUpdates(true);
    Q_SolicitacaoCompraPadrao.setUpdateObject(&UPD_SolicitacaoCompraPadrao);
    UPD_SolicitacaoCompraPadrao.setObjectName(QStringLiteral("UPD_SolicitacaoCompraPadrao"));
    // false selects the loose-request variant, whose insert does not write ORIGEM.
    batches::configuraUpdSolicitacaoCompra(UPD_SolicitacaoCompraPadrao, false);
    UPD_SolicitacaoCompraPadrao.checkRowUnchanged();

    auto *coluna = new QVBoxLayout(clientArea());
    coluna->setContentsMargins(4, 4, 4, 4);
    auto *filtros = new QWidget(clientArea());
    criaFiltros(filtros);
    coluna->addWidget(filtros);
    criaGrade(clientArea());
    coluna->addWidget(cxGridPrincipal, 1);

    // Only B_Novo is connected here. Search, filter and print are hidden and disabled, because the
    // filter boxes and the company list search on their own.
    connect(B_Novo, &QAbstractButton::clicked, this, ui::handler(this, &TF_SolicitacaoCompraLote::B_NovoClick));
    B_Pesquisa_Principal->hide();
    B_Pesquisa_Principal->setEnabled(false);
    B_Filtro->setEnabled(false);
    B_Filtro->hide();
    B_Print->setEnabled(false);
    B_Print->hide();

    // FormCreate: the batch detail lives as long as the list.
    F_SolicitacaoCompraLoteDetalhe = new TF_SolicitacaoCompraLoteDetalhe(this);

    // The grid and filters exist by now, so retranslateUi also sets their captions.
    retranslateUi();
    resize(1000, 560);
}

// Closes the list before the members are destroyed.
TF_SolicitacaoCompraLote::~TF_SolicitacaoCompraLote() { MainTable.close(); }

void TF_SolicitacaoCompraLote::criaFiltros(QWidget *area)
{
    auto *grade = new QGridLayout(area);
    grade->setContentsMargins(0, 0, 0, 0);
    m_lblEmpresa = new QLabel(area);
    DBComboBoxEmpresa = new QComboBox(area);
    DBComboBoxEmpresa->setObjectName(QStringLiteral("DBComboBoxEmpresa"));
    // Room for a company's code and name in the current font.
    DBComboBoxEmpresa->setMinimumWidth(45 * DBComboBoxEmpresa->fontMetrics().averageCharWidth());
    // activated fires only on a choice by the user, not when FormShow sets the index in code.
    connect(DBComboBoxEmpresa, &QComboBox::activated, this,
            ui::handler(this, &TF_SolicitacaoCompraLote::DBComboBoxEmpresaCloseUp));
    m_lblPeriodo = new QLabel(area);
    m_lblA = new QLabel(QStringLiteral("a"), area);
    edtDataInicial = new QLineEdit(area);
    edtDataFinal = new QLineEdit(area);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    // Both entries take the date mask and report focus loss to eventFilter, which repairs a bad
    // date.
    for (QLineEdit *e : {edtDataInicial, edtDataFinal}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setFixedWidth(framework::larguraPara(e, framework::amostraDeData()));
        e->installEventFilter(this);
    }
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(m_lblA);
    periodo->addWidget(edtDataFinal);
    periodo->addStretch();
    m_lblPeriodo->setBuddy(edtDataInicial);
    m_lblA->setBuddy(edtDataFinal);
    grade->addWidget(m_lblEmpresa, 0, 0);
    grade->addWidget(DBComboBoxEmpresa, 1, 0);
    grade->addWidget(m_lblPeriodo, 0, 1);
    grade->addLayout(periodo, 1, 1);

    m_lblSituacao = new QLabel(area);
    grade->addWidget(m_lblSituacao, 0, 2);
    auto *situacoes = new QGridLayout;
    QCheckBox **caixas[]
        = {&chkAguardaAprovacao, &chkAprovadas, &chkNaoAprovadas, &chkEmCompras, &chkCompradas, &chkIncompletas};
    // Six boxes in two rows of three: i / 3 is the row and i % 3 the column, so i = 4 (Compradas)
    // goes to row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        auto *c = new QCheckBox(area);
        c->setObjectName(QString::fromLatin1(kFiltros[i].nome));
        c->setChecked(kFiltros[i].marcado);
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, kFiltros[i].cor);
        p.setColor(QPalette::ButtonText, kFiltros[i].cor);
        c->setPalette(p);
        // Every click searches again, so the list always matches the boxes.
        connect(c, &QCheckBox::clicked, this, ui::handler(this, &TF_SolicitacaoCompraLote::B_LocalizaClick));
        situacoes->addWidget(c, i / 3, i % 3);
        *caixas[i] = c;
    }
    grade->addLayout(situacoes, 1, 2, 2, 1);
    grade->setColumnStretch(3, 1);
}

void TF_SolicitacaoCompraLote::criaGrade(QWidget *area)
{
    cxGridPrincipal = new ui::DBGrid(area);
    cxGridPrincipal->setObjectName(QStringLiteral("cxGridPrincipal"));
    for (const char *b : kBandas)
        cxGridPrincipal->addBand(tr(b));
    for (const ColunaLista &c : kColunas) {
        ui::GridColumn g;
        // The name joins the view name and the field name, so each column's name is unique.
        g.name = QStringLiteral("cxGridPrincipalDBBandedTableView1") + QString::fromLatin1(c.campo);
        g.fieldName = QString::fromLatin1(c.campo);
        // Hidden columns keep their field name as caption and are not translated.
        g.caption = c.visivel ? tr(c.titulo) : g.fieldName;
        g.width = c.largura;
        g.band = c.banda;
        g.visible = c.visivel;
        // The material list is shown as multi-line text.
        g.memo = g.fieldName == QLatin1String("MATERIAIS");
        if (g.fieldName == QLatin1String("DESC_ORIGEM") || g.fieldName == QLatin1String("DESC_TIPO"))
            g.valueContext = "TF_SolicitacaoCompraLote";
        // Any column whose field starts with DATA_, DATA_SOLICITACAO included, shows the day only.
        if (g.fieldName == QLatin1String("DATA_SOLICITACAO") || g.fieldName.startsWith(QLatin1String("DATA_")))
            g.displayFormat = QStringLiteral("dd/mm/yyyy");
        const int i = cxGridPrincipal->addColumn(g);
        // Remembered so FormShow can show the write-off column only when the setting is on.
        if (g.fieldName == QLatin1String("BAIXADAS"))
            m_colBaixadas = i;
    }
    cxGridPrincipal->setReadOnly(true);
    cxGridPrincipal->setDataSource(&DS_MainTable);
    // Each row's text colour comes from its situation.
    cxGridPrincipal->setRowTextColor([this](int row) { return cxGridPrincipalDBBandedTableView1CustomDrawCell(row); });
    cxGridPrincipal->setSelectionColors(batches::corTextoSelecao(), batches::corFundoSelecao());
    connect(cxGridPrincipal, &ui::DBGrid::cellDoubleClicked, this,
            [this](int, int) { ui::guarded([this] { B_AlteraClick(); }); });
    connect(cxGridPrincipal, &ui::DBGrid::titleClicked, this,
            [this](int column) { ui::guarded([this, column] { CliqueTituloCxGrid(cxGridPrincipal, column); }); });
    // The base form's grid pointer refers to this same grid.
    cxGridBandTV = cxGridPrincipal;
}

void TF_SolicitacaoCompraLote::retranslateUi()
{
    TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Solicitação de Compra"));
    // Returns after the window title while the grid does not exist yet, because the widgets below
    // are created along with it.
    if (!cxGridPrincipal)
        return;
    m_lblEmpresa->setText(tr("Empresa"));
    m_lblPeriodo->setText(tr("Período"));
    m_lblA->setText(tr("a"));
    ui::nomeiaPeloRotulo(m_lblEmpresa, DBComboBoxEmpresa);
    edtDataInicial->setAccessibleName(tr("Data inicial"));
    edtDataFinal->setAccessibleName(tr("Data final"));
    m_lblSituacao->setText(tr("Situação"));
    chkAguardaAprovacao->setText(tr("Aguardando Aprovação"));
    chkAprovadas->setText(tr("Aprovadas"));
    chkNaoAprovadas->setText(tr("Não Aprovadas"));
    chkEmCompras->setText(tr("Em Compras"));
    chkCompradas->setText(tr("Compradas"));
    chkIncompletas->setText(tr("Incompletas"));
    for (int b = 0; b < 4; ++b)
        cxGridPrincipal->setBandCaption(b, tr(kBandas[b]));
    int i = 0;
    // i counts every table entry, hidden ones too, because column indices follow kColunas as a
    // whole.
    for (const ColunaLista &c : kColunas) {
        if (c.visivel)
            cxGridPrincipal->setColumnCaption(i, tr(c.titulo));
        ++i;
    }
    // Repaints the rows, so the translated origin and type words are shown again.
    cxGridPrincipal->view()->viewport()->update(); // origin and type words
}

bool TF_SolicitacaoCompraLote::eventFilter(QObject *watched, QEvent *event)
{
    // The repair runs only when focus leaves one of the two date entries. The event is always
    // passed on to the base class.
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtDataInicial)
            ui::guarded([this] { edtDataInicialExit(); });
        else if (watched == edtDataFinal)
            ui::guarded([this] { edtDataFinalExit(); });
    }
    return TF_EntryGrid5::eventFilter(watched, event);
}

void TF_SolicitacaoCompraLote::corrigeData(QLineEdit *edit)
{
    const QDate d = dataDe(edit);
    // An invalid date, or a year before 1900, is replaced by the server's date; a day 31 in a
    // 30-day month, for example, becomes today.
    if (!d.isValid() || d.year() < 1900)
        edit->setText(DataHoraServidor().date().toString(kFormatoData));
}

void TF_SolicitacaoCompraLote::edtDataInicialExit() { corrigeData(edtDataInicial); }
void TF_SolicitacaoCompraLote::edtDataFinalExit() { corrigeData(edtDataFinal); }

void TF_SolicitacaoCompraLote::FormShow(QObject *sender)
{
    // What the showing reads before it knows the list's first row and the
    // server's date goes ahead together.
    db::ReadAhead adiante;
    adiante.add(Q_Criterio_Filtro2);
    framework::preparaPermissoes(adiante.add());
    adiante.add(MainTable);
    adiante.add(Q_Empresa);
    adiante.add(rotinas_sql::empresaAtual());
    adiante.add(rotinas_sql::dataHoraServidor());
    adiante.send();
    // The base showing runs after the send, so its own reads are among those already fetched.
    TF_EntryGrid5::FormShow(sender);
    // Reopened so the company list is read fresh on every showing.
    Q_Empresa.close();
    Q_Empresa.open();
    DBComboBoxEmpresa->clear();
    // The combo's rows follow Q_Empresa's rows one for one, so a combo index is also a record
    // number.
    for (int r = 0; r < Q_Empresa.recordCount(); ++r)
        DBComboBoxEmpresa->addItem(
            Q_Empresa.rowValue(r, Q_Empresa.fieldByName(QStringLiteral("razao_social")).index()).toString());
    // Selects the user's current company when it is in the list. Otherwise it selects the first
    // company, and nothing when the list is empty.
    if (Q_Empresa.locate(QStringLiteral("codigo_empresa"), {RetornaEmpresaAtual().toDouble()}))
        DBComboBoxEmpresa->setCurrentIndex(Q_Empresa.recNo());
    else if (!Q_Empresa.isEmpty())
        DBComboBoxEmpresa->setCurrentIndex(0);

    const QDate hoje = DataHoraServidor().date();
    edtDataFinal->setText(hoje.toString(kFormatoData));
    // The period defaults to the 30 days ending on the server's date.
    edtDataInicial->setText(hoje.addDays(-30).toString(kFormatoData));

    utiliza_baixa = LeConfiguracao(QStringLiteral("Utiliza_Baixa_Solicit_Compra"));
    // The write-off column is shown only when the setting Utiliza_Baixa_Solicit_Compra is 1.
    cxGridPrincipal->setColumnVisible(m_colBaixadas, utiliza_baixa.toInt() == 1);
    B_LocalizaClick();
}

double TF_SolicitacaoCompraLote::empresaSelecionada() const
{
    // While Q_Empresa is closed, the last bound company is kept, so a search before the list opens
    // keeps its filter.
    if (!Q_Empresa.isActive())
        return m_empresaLigada;
    // An empty company list gives 0, and the list statement shows nothing for company 0.
    if (Q_Empresa.isEmpty())
        return 0;
    return Q_Empresa.fieldByName(QStringLiteral("codigo_empresa")).asFloat();
}

void TF_SolicitacaoCompraLote::bindEmpresa()
{
    // Remembered so a later call still knows the company while Q_Empresa is closed.
    m_empresaLigada = empresaSelecionada();
    MainTable.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(m_empresaLigada);
}

void TF_SolicitacaoCompraLote::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // Closed first, so the parameters below are bound before the next open.
    MainTable.close();
    bindEmpresa();
    MainTable.paramByName(QStringLiteral("UTILIZA_BAIXA")).setAsInteger(utiliza_baixa.toInt());
    MainTable.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(dataDe(edtDataInicial));
    MainTable.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(dataDe(edtDataFinal));
    const QCheckBox *caixas[]
        = {chkAguardaAprovacao, chkAprovadas, chkNaoAprovadas, chkEmCompras, chkCompradas, chkIncompletas};
    // One parameter per situation box: S when it is checked, N otherwise.
    for (int i = 0; i < 6; ++i)
        MainTable.paramByName(QString::fromLatin1(kFiltros[i].parametro))
            .setAsString(caixas[i]->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    MainTable.open();
}

void TF_SolicitacaoCompraLote::DBComboBoxEmpresaCloseUp()
{
    // Moves Q_Empresa to the chosen row, which works because the combo and the query are in the
    // same order.
    if (DBComboBoxEmpresa->currentIndex() >= 0 && Q_Empresa.isActive())
        Q_Empresa.setRecNo(DBComboBoxEmpresa->currentIndex());
    MainTable.close();
    bindEmpresa();
    MainTable.open();
}

void TF_SolicitacaoCompraLote::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    // Each reopening of the list also reloads the loose request of the current row.
    abreSolicitacaoPadrao();
}

void TF_SolicitacaoCompraLote::abreSolicitacaoPadrao()
{
    Q_SolicitacaoCompraPadrao.close();
    const db::Field *id = MainTable.findField(QStringLiteral("id_solicitacao_compra"));
    Q_SolicitacaoCompraPadrao.paramByName(QStringLiteral("id_solicitacao_compra"))
        .setValue(id && MainTable.recNo() >= 0 ? id->value() : QVariant());
    Q_SolicitacaoCompraPadrao.open();
}

namespace {

// A fresh request detail screen for one loose request.
std::unique_ptr<batches::DetalheSolicitacaoLote> detalheAvulsa(QWidget *parent)
{
    // The factory may return null, which is turned into an exception. Origin "P" marks the request
    // as loose.
    std::unique_ptr<batches::DetalheSolicitacaoLote> d = batches::criaDetalheSolicitacaoLote(parent);
    if (!d)
        throw std::logic_error("The request detail screen is not available.");
    d->setOrigem(QStringLiteral("P"));
    return d;
}

} // namespace

void TF_SolicitacaoCompraLote::B_NovoClick()
{
    // The detail screen adds the new batch to MainTable, and then the list is searched again.
    F_SolicitacaoCompraLoteDetalhe->NovoRegistro(MainTable);
    B_LocalizaClick();
}

void TF_SolicitacaoCompraLote::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    if (MainTable.isEmpty())
        return;
    // Any origin other than "L" is a loose request.
    if (MainTable.fieldByName(QStringLiteral("origem")).asString() != QLatin1String("L")) {
        // A loose request: a request detail screen of its own, on the
        // list's one-request query.
        abreSolicitacaoPadrao();
        // The detail screen is a temporary that is destroyed at the end of this statement, once
        // the edit returns.
        detalheAvulsa(this)->AlteraRegistro(Q_SolicitacaoCompraPadrao);
    } else {
        const double id = MainTable.fieldByName(QStringLiteral("ID_SOLICITACAO_LOTE")).asFloat();
        F_SolicitacaoCompraLoteDetalhe->setUtilizaBaixa(utiliza_baixa.toInt());
        // A false result means the batch was no longer in the database when the detail screen
        // opened.
        if (!alteraLoteSeExiste(id)) {
            ui::messageDlg(tr("A Solicitação de Compra %1 foi excluída por outro usuário.").arg(qint64(id)),
                           ui::MsgType::Warning, ui::MsgButtons::Ok);
            B_LocalizaClick();
            return;
        }
    }
    // Searches again after any edit, so the list shows the saved values.
    B_LocalizaClick();
}

// Hands the detail screen two callbacks. The first adds the existence query to the screen's
// opening read-ahead. The second runs the query on its own and stores the answer in existia.
// existia starts true, so if the check never runs the batch counts as present.
bool TF_SolicitacaoCompraLote::alteraLoteSeExiste(double id)
{
    // The question goes to the server with the batch screen's own opening
    // reads, in the same round trip.
    const QStringList existe = batches::ListaLoteSql::loteExiste();
    const QString chave = QStringLiteral("id_solicitacao_lote");
    bool existia = true;
    F_SolicitacaoCompraLoteDetalhe->setCondicaoDeAbertura(
        {[&](db::ReadAhead &adiante) { adiante.add(existe).paramByName(chave).setAsFloat(id); },
         [&] {
             db::TempQuery q;
             q->setSql(existe);
             q->paramByName(chave).setAsFloat(id);
             q->open();
             existia = !q->isEmpty();
             return existia;
         }});
    // Clears the condition on every exit, exceptions included. The callbacks hold references to
    // locals of this function and must not outlive it.
    const auto esquece = qScopeGuard([this] { F_SolicitacaoCompraLoteDetalhe->setCondicaoDeAbertura({}); });
    F_SolicitacaoCompraLoteDetalhe->AlteraRegistro(MainTable);
    return existia;
}

void TF_SolicitacaoCompraLote::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    if (MainTable.isEmpty())
        return;
    if (MainTable.fieldByName(QStringLiteral("origem")).asString() != QLatin1String("L")) {
        abreSolicitacaoPadrao();
        // A loose request is deleted through a new request detail screen on the one-request query;
        // a batch is deleted through the batch screen on the list.
        detalheAvulsa(this)->ExcluiRegistro(Q_SolicitacaoCompraPadrao, true, 0);
    } else {
        F_SolicitacaoCompraLoteDetalhe->ExcluiRegistro(MainTable, true, 0);
    }
    B_LocalizaClick();
}

void TF_SolicitacaoCompraLote::MainTableAfterInsert()
{
    {
        db::TempQuery q;
        // When the user has no matching employee, CODIGO_FUNCIONARIO keeps whatever the new row
        // had.
        q->setSql(batches::ValidacaoSql::funcionarioDoUsuario(QStringLiteral("0000")));
        q->paramByName(QStringLiteral("USERNAME")).setAsString(RetornaUsuario());
        q->open();
        if (!q->isEmpty())
            MainTable.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))
                .setValue(q->fieldByName(QStringLiteral("codigo_funcionario")).value());
    }
    // The new batch's key is taken from the batch sequence.
    MainTable.fieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))
        .setAsFloat(ProximoSequencial(QStringLiteral("VELTA_MAT.SQ_SOLICITACAO_LOTE")));
    double empresa = empresaSelecionada();
    // When no company is selected, the user's current company is used instead.
    if (empresa == 0)
        empresa = RetornaEmpresaAtual().toDouble();
    MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    const QVariant nome = BuscaValor(QStringLiteral("VELTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    // Shown as code and name, for example "12 - " followed by the company's name.
    MainTable.fieldByName(QStringLiteral("DESCRICAO_EMPRESA"))
        .setAsString(QString::number(qint64(empresa)) + QStringLiteral(" - ") + nome.toString());
    // The date comes from the local clock here, not from the server.
    const QDateTime agora = local_clock::now();
    MainTable.fieldByName(QStringLiteral("DATA_SOLICITACAO")).setAsDateTime(agora);
    MainTable.fieldByName(QStringLiteral("DATA_CRIACAO")).setAsDateTime(agora);
    MainTable.fieldByName(QStringLiteral("USUARIO_CRIACAO")).setAsString(RetornaUsuario());
    // ORIGEM "L" marks the row as a batch, which is what decides the editor used in B_AlteraClick
    // and B_ExcluiClick.
    MainTable.fieldByName(QStringLiteral("ORIGEM")).setAsString(QStringLiteral("L"));
    MainTable.fieldByName(QStringLiteral("TIPO")).setAsInteger(1);
    MainTable.fieldByName(QStringLiteral("PRIORIDADE")).setAsInteger(0);
}

void TF_SolicitacaoCompraLote::MainTableBeforePost()
{
    if (MainTable.fieldByName(QStringLiteral("descricao")).asString().trimmed().isEmpty()) {
        ui::messageDlg(tr("ATENÇÃO! Não foi informada a descrição da Solicitação."), ui::MsgType::Warning,
                       ui::MsgButtons::Ok);
        // Abort cancels the post after the message, so the row stays in editing.
        throw Abort();
    }
    // The batch's date is a required column: a date entry left empty is
    // refused here, in the person's words, rather than by the server.
    if (MainTable.fieldByName(QStringLiteral("DATA_SOLICITACAO")).isNull()) {
        ui::messageDlg(tr("ATENÇÃO! Não foi informada a data da Solicitação."), ui::MsgType::Warning,
                       ui::MsgButtons::Ok);
        throw Abort();
    }
    // Only an edited batch has requests to count; a new batch keeps its inserted values.
    if (MainTable.state() != db::State::Edit)
        return;
    Q_SolicitacaoRelacionada.close();
    Q_SolicitacaoRelacionada.paramByName(QStringLiteral("ID_SOLICITACAO_LOTE"))
        .setAsFloat(MainTable.fieldByName(QStringLiteral("ID_SOLICITACAO_LOTE")).asFloat());
    Q_SolicitacaoRelacionada.paramByName(QStringLiteral("UTILIZA_BAIXA")).setAsInteger(utiliza_baixa.toInt());
    Q_SolicitacaoRelacionada.open();
    // When the batch has a count row, its seven counts are copied into the posted row, so the list
    // shows current figures.
    if (!Q_SolicitacaoRelacionada.isEmpty())
        for (const char *c : {"quantidade_solicitacao", "aguardando_aprovacao", "aprovadas", "reprovadas", "em_compras",
                              "compradas", "baixadas"}) {
            const QString nome = QString::fromLatin1(c);
            MainTable.fieldByName(nome).setValue(Q_SolicitacaoRelacionada.fieldByName(nome).value());
        }
    Q_SolicitacaoRelacionada.close();
}

// A header change reaches the batch's requests in the transaction that
// writes it: the copy statement names the columns they share. A request
// already decided (approved, in purchasing, bought or written off) keeps
// the values it was decided with.
void TF_SolicitacaoCompraLote::UPD_MainTableAfterApply(const db::RowChange &alteracao)
{
    // Inserts and deletes copy nothing; only a modified batch passes its header on.
    if (alteracao.kind() != db::UpdateKind::Modified)
        return;
    db::TempQuery q(QStringLiteral("data_base"));
    for (const QString &linha : batches::ListaLoteSql::copiaCabecalho())
        q->addSql(linha);
    bool mudou = false;
    // Each parameter of the copy statement is bound, as text, to the new value of the batch column
    // with the same name. mudou becomes true as soon as one of those columns differs from its old
    // value.
    for (int i = 0; i < q->params().count(); ++i) {
        db::Param &p = q->params().at(i);
        p.setAsString(db::values::toText(alteracao.value(p.name())));
        mudou = mudou || alteracao.value(p.name()) != alteracao.oldValue(p.name());
    }
    // When only columns outside the copy statement changed, such as ones it does not name, no
    // statement runs.
    if (mudou)
        q->execSql();
}

QColor TF_SolicitacaoCompraLote::cxGridPrincipalDBBandedTableView1CustomDrawCell(int row) const
{
    // While a row is being edited, every row gets an invalid colour and so is drawn without a
    // situation colour.
    if (MainTable.isEditing())
        return {};
    // The colour follows the row's situation and the write-off setting.
    return batches::corSolicitacao(batches::situacaoDaLinha(MainTable, row), utiliza_baixa.toInt(),
                                   batches::UltimaRegra::PurpuraSenaoIncompleta);
}
