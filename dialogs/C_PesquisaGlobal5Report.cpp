/*
 * Builds and runs F_PesquisaGlobal5Report. Open reads parametrosPesquisa, opens the wrapped
 * statement with no rows to learn its fields, and maps them onto the fixed grid in configuraGrade.
 * It then runs one search before showing, and shows the dialog only when that search did not
 * accept a single row. Each search (B_LocalizaClick) rebuilds the statement from AbreConsultaBase,
 * the panel's WHERE line and the active/inactive line, then reopens it. The tick column, the three
 * selection buttons and the double click write SEL in the listed rows. After acceptance, Open
 * turns the current or ticked rows into text and resets the parameters.
 */
#include "C_PesquisaGlobal5Report.h"

#include "LarguraColunas.h"
#include "PainelPesquisa.h"
#include "PesquisaSql.h"
#include "framework/ToolbarStrip.h"
#include "platform/db/Query.h"
#include "platform/db/QueryScopes.h"
#include "platform/db/UpdateSql.h"
#include "platform/db/Values.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

// The pictures of the selection buttons: a ticked box, an empty box, and a
// box half ticked with arrows (invert).
QIcon iconeSelecao(int kind)
{
    QIcon icon;
    // Drawn at 16 and 32 pixels; the scale lets both sizes use the same 16-unit coordinates.
    for (int size : {16, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        p.setPen(QPen(QColor(0, 0, 128), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        QPen tick(QColor(0, 128, 0), 2.0);
        tick.setCapStyle(Qt::RoundCap);
        // Kind 0 draws the tick and kind 2 the filled triangle; kind 1 falls through both and
        // stays an empty box.
        if (kind == 0) {
            p.setPen(tick);
            p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7, 10.5), QPointF(11, 5)}));
        } else if (kind == 2) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 128, 0));
            p.drawPolygon(QPolygonF({QPointF(3, 3), QPointF(13, 3), QPointF(3, 13)}));
        }
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QToolButton *botaoSelecao(const QString &name, int kind, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setIcon(iconeSelecao(kind));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(26, 24);
    return b;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : pesquisa::PesquisaJanela(QStringLiteral("F_PesquisaGlobal5Report"), parent)
{
    UPD_Query = new db::UpdateSql(this);
    UPD_Query->setObjectName(QStringLiteral("UPD_Query"));
    // The update object and cached updates go with the edits that marca, the tick column and the
    // double click post to SEL.
    Query->setUpdateObject(UPD_Query);
    Query->setCachedUpdates(true);
    // Columns sized to their content follow every new list.
    Query->afterOpen = [this](db::Query &) { QTimer::singleShot(0, this, [this] { ajustaLarguras(); }); };

    B_Localiza = ToolBar->addButton(QStringLiteral("B_Localiza"), QString(), QString(), framework::ToolPicture::Above);
    B_Localiza->setEnabled(false);
    connect(B_Localiza, &QAbstractButton::clicked, this, ui::handler(this, &TF_PesquisaGlobal5Report::B_LocalizaClick));

    Panel1 = new pesquisa::PainelPesquisa(pesquisa::operadoresGeracao5(), this);
    Word_Search = Panel1->Word_Search;
    connect(Word_Search, &QLineEdit::textChanged, this,
            ui::handler(this, &TF_PesquisaGlobal5Report::Word_SearchChange));

    pnlAtivo = new QFrame(this);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    // Only active rows are asked for by default; buscaInicial sets the same state again before
    // each Open.
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto *linhaAtivo = new QHBoxLayout(pnlAtivo);
    linhaAtivo->setContentsMargins(8, 2, 8, 2);
    linhaAtivo->setSpacing(16);
    linhaAtivo->addWidget(chkAtivos);
    linhaAtivo->addWidget(chkInativos);
    linhaAtivo->addStretch(1);
    // Either box toggled runs a new search; buscaInicial blocks these signals while it resets
    // them.
    for (QCheckBox *c : {chkAtivos, chkInativos})
        connect(c, &QCheckBox::toggled, this, ui::handler(this, &TF_PesquisaGlobal5Report::chkSituacaoClick));

    cxGrid1 = criaGrade(QStringLiteral("cxGrid1"));
    // Column 0 is the tick, editable even though the data columns are not meant to be, and posted
    // as soon as it is checked.
    ui::GridColumn tick;
    tick.name = QStringLiteral("grdColunSelecionado");
    tick.checkBox = true;
    tick.readOnly = false;
    tick.postOnCheck = true;
    tick.width = 41;
    tick.alignment = Qt::AlignCenter;
    cxGrid1->addColumn(tick);
    for (int i = 1; i <= ColunasDeDados; ++i) {
        ui::GridColumn c;
        // Grid column i gets the name suffix i + 1, so the data columns carry suffixes 2 to 10.
        c.name = QStringLiteral("cxGrid1DBTableView1Column%1").arg(i + 1);
        c.width = 100;
        cxGrid1->addColumn(c);
    }
    ui::GridColumn ativo;
    ativo.name = QStringLiteral("grdAtivo");
    ativo.visible = false;
    // Column 10 holds the active flag. It is hidden and set up in Open, and configuraGrade does
    // not clear it.
    cxGrid1->addColumn(ativo);
    cxGrid1->setReadOnly(false); // only the tick column takes clicks
    cxGrid1->view()->horizontalHeader()->setMinimumSectionSize(20);
    cxGrid1->setRowTextColor([this](int row) { return corDaLinha(row); });
    // The list keeps the statement's order: a title click sorts nothing.
    connect(cxGrid1, &ui::DBGrid::titleClicked, this,
            [this] { cxGrid1->view()->horizontalHeader()->setSortIndicatorShown(false); });
    connect(cxGrid1, &ui::DBGrid::cellDoubleClicked, this,
            ui::handler(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick));

    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    b_SelecionarTodos = botaoSelecao(QStringLiteral("b_SelecionarTodos"), 0, pnlMultiplasSelecao);
    b_DesmarcarTodos = botaoSelecao(QStringLiteral("b_DesmarcarTodos"), 1, pnlMultiplasSelecao);
    b_InverterSelecao = botaoSelecao(QStringLiteral("b_InverterSelecao"), 2, pnlMultiplasSelecao);
    auto *linhaSel = new QHBoxLayout(pnlMultiplasSelecao);
    linhaSel->setContentsMargins(4, 2, 4, 2);
    linhaSel->setSpacing(2);
    linhaSel->addWidget(b_SelecionarTodos);
    linhaSel->addWidget(b_DesmarcarTodos);
    linhaSel->addWidget(b_InverterSelecao);
    linhaSel->addStretch(1);
    connect(b_SelecionarTodos, &QAbstractButton::clicked, this,
            ui::handler(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick));
    connect(b_DesmarcarTodos, &QAbstractButton::clicked, this,
            ui::handler(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick));
    connect(b_InverterSelecao, &QAbstractButton::clicked, this,
            ui::handler(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick));

    Pesquisar1 = itemMenu(PopupMenu1, QStringLiteral("Pesquisar1"), QKeySequence(Qt::Key_F3), this,
                          [this] { B_LocalizaClick(); });
    PopupMenu1->removeAction(Pesquisar1);
    // The F3 item is moved so it sits just before OK1 in the popup menu.
    PopupMenu1->insertAction(OK1, Pesquisar1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = itemMenu(PopupMenu2, QStringLiteral("Localizar1"), QKeySequence(Qt::Key_Return), Word_Search,
                          [this] { Localizar1Click(); });
    // Return and Enter in the word box both run Localizar1Click.
    Localizar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    menuDeContexto(Word_Search, PopupMenu2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(pnlAtivo);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(pnlMultiplasSelecao);
    resize(526, 380);
    // The parameters start at their defaults, just as they are left after each Open.
    LimpaParametros();
    retranslateUi();
}

void TF_PesquisaGlobal5Report::AbreConsultaBase()
{
    // Closed before the text changes; the caller opens it after adding its WHERE line.
    Query->close();
    Query->setSql(pesquisa::consultaBase(parametrosPesquisa.Sql));
}

void TF_PesquisaGlobal5Report::configuraGrade(int &campoAtivo)
{
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    QComboBox *campos = Panel1->ComboBox1;
    Panel1->preencheCampos(*Query);
    campoAtivo = -1;
    int campoSel = -1;
    // Columns 0 to 9 lose their fields so that columns left over from a wider previous statement
    // show nothing; column 10 is left alone.
    for (int c = 0; c <= ColunasDeDados; ++c)
        cxGrid1->column(c).fieldName.clear();
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const QString nome = Query->field(i).fieldName();
        // nomeCampoAtivo must already be upper case, because only the field name is upper-cased
        // here.
        if (nome.toUpper() == parametrosPesquisa.nomeCampoAtivo)
            campoAtivo = i;
        if (multipla && nome.toUpper() == QLatin1String("SEL"))
            campoSel = i;
        // With multiple selection, field 0 feeds the tick column: fields SEL, CODIGO, NOME go to
        // columns 0, 1, 2. Without it, fields go to columns 1, 2, 3. Fields that would land past
        // column 9 get no column.
        const int coluna = multipla ? i : i + 1;
        if (coluna <= ColunasDeDados) {
            const db::FieldType tipo = Query->field(i).dataType();
            const bool numero = tipo == db::FieldType::Integer || tipo == db::FieldType::Float;
            cxGrid1->column(coluna).fieldName = nome;
            if (coluna > 0)
                cxGrid1->column(coluna).alignment = (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            cxGrid1->setColumnCaption(coluna, nome);
        }
    }
    if (campoAtivo >= 0)
        campos->removeItem(campoAtivo);
    // The visible count is taken before SEL is removed, and with multiple selection SEL is still
    // counted. So SEL, CODIGO, NOME, ATIVO leaves 3 entries, n = 3, and columns 1 and 2 show.
    // Without multiple selection, CODIGO, NOME, ATIVO leaves 2 entries, n = 3, and columns 1 and 2
    // show.
    const int n = multipla ? campos->count() : campos->count() + 1;
    for (int c = 1; c <= ColunasDeDados; ++c)
        cxGrid1->setColumnVisible(c, c < n);
    cxGrid1->setColumnVisible(grdColunSelecionado(), multipla);
    if (multipla)
        cxGrid1->setColumnCaption(grdColunSelecionado(), QString());
    // The model maps the columns to the fields again.
    cxGrid1->setDataSource(DataSource1);

    ajustaLarguras();

    if (campoSel >= 0) {
        // The SEL entry sits before the active flag's, or took its index.
        const int indice = campoAtivo >= 0 && campoAtivo < campoSel ? campoSel - 1 : campoSel;
        campos->removeItem(indice);
    }
    // DefaultField and DefaultOperator are 1-based and counted on the list with the flag and SEL
    // already removed.
    campos->setCurrentIndex(parametrosPesquisa.DefaultField.toInt() - 1);
    Panel1->ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator.toInt() - 1);
    // Tag 1 makes showEvent put the cursor in the word box.
    Tag = 1;
}

void TF_PesquisaGlobal5Report::ajustaLarguras()
{
    // Each column as wide as its title and what it lists, the last one to the
    // grid's edge; the tick column keeps its width.
    if (!m_larguras) {
        m_larguras = new pesquisa::LarguraColunas(cxGrid1);
        m_larguras->fixa(grdColunSelecionado(), 41);
    }
    QHeaderView *header = cxGrid1->view()->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        header->setSectionResizeMode(grdColunSelecionado(), QHeaderView::Fixed);
    m_larguras->ajusta();
    // The first data column never ends narrower than 50 pixels.
    if (header->sectionSize(1) < 50)
        header->resizeSection(1, 50);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> lista;
    try {
        pesquisa::FechaAoSair fecha{Query};
        TParametrosPesquisa &p = parametrosPesquisa;
        pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
        // Any occurrence of ATIVO in the statement text, in any case, turns on the filter with the
        // field name ATIVO.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        m_filtroAtivo = !p.nomeCampoAtivo.isEmpty();
        pnlAtivo->setVisible(m_filtroAtivo);
        chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
        // The hidden column 10 reads the flag field.
        cxGrid1->column(grdAtivo()).fieldName = p.nomeCampoAtivo;

        // The fields without the rows: the search on show reads them.
        AbreConsultaBase();
        QStringList semLinhas = Query->sql();
        pesquisa::aplicaWhere(semLinhas, pesquisa::semLinhas());
        // The statement opens with a condition that lists no rows, which is enough to give the
        // field list to configuraGrade and the panel.
        Query->setSql(semLinhas);
        Query->open();

        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        int campoAtivo = -1;
        configuraGrade(campoAtivo);

        // Cleared first so that result() after buscaInicial reads Accepted only when that search
        // accepted its row.
        setResult(QDialog::Rejected);
        // When the first search accepts a single row, the dialog is never shown; otherwise exec
        // shows the list.
        const bool aceito = buscaInicial() || exec() == QDialog::Accepted;
        if (!aceito)
            return std::nullopt;
        lista = QStringList();
        const bool multipla = p.utilizaMultiplasSelecao;
        // Without multiple selection the result is the row the person chose;
        // with it, one row in the list stands for itself.
        if (multipla && Query->isActive())
            Query->first();
        if (!multipla || (Query->isActive() && Query->recordCount() == 1)) {
            for (int i = 0; Query->isActive() && i < Query->fieldCount(); ++i)
                lista->append(Query->field(i).asString());
        } else if (Query->isActive()) {
            const db::Field &sel = Query->fieldByName(QStringLiteral("SEL"));
            const int campo = p.ResultField.toInt();
            // Only ticked rows count: a row adds the text of its ResultField column (0-based) when
            // its SEL text is "1". With rows SEL 1, 0, 1 and ResultField 1, the result is column 1
            // of the first and third rows.
            for (int r = 0; r < Query->recordCount(); ++r)
                if (db::values::toText(Query->rowValue(r, sel.index())) == QLatin1String("1"))
                    lista->append(db::values::toText(Query->rowValue(r, campo)));
        }
        // The accepted path clears here, after the result is built, because done leaves the
        // parameters in place on acceptance.
        LimpaParametros();
    } catch (...) {
        // Any error also resets the parameters and returns what was built so far: no value if it
        // failed before the list was created.
        LimpaParametros();
    }
    return lista;
}

bool TF_PesquisaGlobal5Report::buscaInicial()
{
    {
        // The signals are blocked so the reset does not start two searches through
        // chkSituacaoClick.
        const QSignalBlocker a(chkAtivos);
        const QSignalBlocker b(chkInativos);
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
    }
    try {
        B_LocalizaClick();
    } catch (const Abort &) {
        // Two or more rows: the list shows them.
    }
    // True only when the search just run accepted, since Open set the result to Rejected
    // beforehand.
    return result() == QDialog::Accepted;
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent *e)
{
    PesquisaJanela::showEvent(e);
    if (e->spontaneous())
        return;
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        cxGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    // With the filter on, both boxes clear means no row could match, so the search does not run
    // and a message is shown instead.
    if (m_filtroAtivo && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                       ui::MsgType::Information, ui::MsgButtons::Ok);
        return;
    }
    {
        // The wait cursor is scoped to the rebuild and reopen; it ends before aceitaLinhaUnica,
        // which may close the dialog or throw.
        ui::WaitCursor wait;
        AbreConsultaBase();
        QStringList lines = Query->sql();
        pesquisa::aplicaWhere(lines, Panel1->linhaWhere());
        if (m_filtroAtivo) {
            const QString campo = parametrosPesquisa.nomeCampoAtivo;
            QString linha;
            // Exactly one box checked adds " AND <field> = 1 " for active rows or " = 0 " for
            // inactive ones. Both boxes checked adds an empty line and no condition.
            if (chkAtivos->isChecked() != chkInativos->isChecked()) {
                linha = QStringLiteral(" AND ") + pesquisa::identificador(Panel1->nomeDoCampo(campo))
                    + (chkAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
            }
            lines << linha;
        }
        Query->setSql(lines);
        // Closed before opening, so a statement already open is read again with the new text.
        Query->close();
        Query->open();
    }
    aceitaLinhaUnica();
}

void TF_PesquisaGlobal5Report::Localizar1Click()
{
    B_LocalizaClick();
    cxGrid1->setFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchChange() { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal5Report::chkSituacaoClick() { B_LocalizaClick(); }

void TF_PesquisaGlobal5Report::marca(Marca m)
{
    // Nothing is done when no rows are listed.
    if (!Query->isActive() || Query->isEmpty())
        return;
    db::Field &sel = Query->fieldByName(QStringLiteral("SEL"));
    const db::ControlsFrozen congelada(*Query);
    // Both guards last until the loop ends, covering every row edited.
    const db::BookmarkKept volta(*Query);
    Query->first();
    while (!Query->eof()) {
        Query->edit();
        int valor = 1;
        if (m == Marca::Nenhum)
            valor = 0;
        else if (m == Marca::Inverte)
            valor = sel.asInteger() == 1 ? 0 : 1;
        sel.setValue(valor);
        // Each row is posted before moving on, so at most one row is in edit at a time.
        Query->post();
        Query->next();
    }
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() { marca(Marca::Todos); }

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() { marca(Marca::Nenhum); }

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() { marca(Marca::Inverte); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick()
{
    if (!Query->isActive() || Query->isEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->edit();
        // The double-clicked row is ticked before OK, so it is returned even if it was never
        // ticked by hand.
        Query->fieldByName(QStringLiteral("SEL")).setValue(1);
        Query->post();
    }
    B_OK->click();
}

QColor TF_PesquisaGlobal5Report::corDaLinha(int row) const
{
    if (!m_filtroAtivo || !Query->isActive())
        return Qt::black;
    const db::Field *ativo = Query->findField(parametrosPesquisa.nomeCampoAtivo);
    // A missing flag field gives empty text.
    const QString texto = ativo ? db::values::toText(Query->rowValue(row, ativo->index())) : QString();
    // Only text "1" is black; 0, null or a missing field shows red.
    return texto == QLatin1String("1") ? QColor(Qt::black) : QColor(Qt::red);
}

void TF_PesquisaGlobal5Report::done(int result)
{
    // Only non-accepted closes clear the parameters; on acceptance Open still reads
    // utilizaMultiplasSelecao and ResultField after exec returns.
    if (result != QDialog::Accepted)
        LimpaParametros();
    PesquisaJanela::done(result);
}

void TF_PesquisaGlobal5Report::retranslateUi()
{
    PesquisaJanela::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setHint(tr("Localiza um registro"));
    Pesquisar1->setText(tr("&Localizar"));
    Localizar1->setText(tr("Localizar"));
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
    // The panel's own texts are translated here as well.
    Panel1->retranslateUi();
}
