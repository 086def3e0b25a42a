/*
 * Builds the criteria filter dialog. A toolbar holds OK and Cancel, a header holds the title, the
 * navigator and the column titles, and a control grid shows the criterion rows; each row holds
 * connector, field and operator combos and two value edits bound to the in-memory Q_Criterio.
 * Filtro fills the field list from the filtered query and saves its statement and parameter
 * values, then runs the dialog. On OK it turns every criterion row into condition lines added to
 * the statement's body, proves that body on QryTeste, and only then reopens the query with it. The
 * value edits follow the current row's operator, and registra installs the factory through which
 * list windows reach the dialog via FiltroDaLista.
 */
#include "C_FiltroGlobal2.h"

#include "FiltroSql.h"
#include "framework/ListDialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Column names of the criteria table; the combos and edits bind to them and secaoFiltro reads them
// row by row.
constexpr QLatin1StringView kConector{"CONECTOR"};
constexpr QLatin1StringView kCampo{"CAMPO"};
constexpr QLatin1StringView kOperador{"OPERADOR"};
constexpr QLatin1StringView kValor1{"VALOR1"};
constexpr QLatin1StringView kValor2{"VALOR2"};

// The columns of a criterion row, left to right: connector, field, operator
// and the two values. The header's titles and the row's controls share them.
enum Coluna { cConector, cCampo, cOperador, cValor1, cValor2, kColunas };
// Stretch per column: the connector keeps its minimum width, the field takes 3 parts and operator
// and values 2 each; 180 spare pixels give 60, 40, 40 and 40 (stretch total 9).
constexpr int kEsticamento[kColunas] = {0, 3, 2, 2, 2};
constexpr int kMargem = 4, kEspaco = 4;

// Each column as wide as the wider of its title and its control; the rest
// of the width is shared out by the stretches.
void dimensionaColunas(QGridLayout *linha, const QList<QLabel *> &titulos, const QList<QWidget *> &controles)
{
    // Both lists must hold kColunas entries; a null title (connector, second value) leaves the
    // width to the control alone.
    for (int c = 0; c < kColunas; ++c) {
        int largura = controles[c]->sizeHint().width();
        if (QLabel *t = titulos[c])
            largura = std::max(largura, t->sizeHint().width());
        linha->setColumnMinimumWidth(c, largura);
        linha->setColumnStretch(c, kEsticamento[c]);
    }
}

// Keeps each column title over its control, wherever the row's layout puts
// the control.
class TitulosSobreColunas : public QObject {
public:
    // Parented to the strip, so it is deleted with it; watching the strip and every control
    // re-places the titles whenever either moves or is resized.
    TitulosSobreColunas(QWidget *faixa, const QList<QLabel *> &titulos, const QList<QWidget *> &controles)
        : QObject(faixa), m_faixa(faixa), m_titulos(titulos), m_controles(controles)
    {
        faixa->installEventFilter(this);
        for (QWidget *c : controles)
            c->installEventFilter(this);
    }

    void posiciona()
    {
        // Titles live in the header strip and controls in the grid's panel, so positions are
        // compared in window coordinates: a control at window x 120 under a strip at x 20 puts its
        // title at 102.
        QWidget *janela = m_faixa->window();
        const int origem = m_faixa->mapTo(janela, QPoint()).x();
        int altura = 0;
        for (QLabel *t : std::as_const(m_titulos))
            if (t)
                altura = std::max(altura, t->sizeHint().height());
        // Titles are placed with setGeometry, not a layout, so the strip gets its height only from
        // this.
        m_faixa->setMinimumHeight(altura);
        for (int c = 0; c < kColunas; ++c) {
            QLabel *t = m_titulos[c];
            if (!t)
                continue;
            const int x = m_controles[c]->mapTo(janela, QPoint()).x() - origem + 2;
            // A title is never narrower than its own text, even when that is wider than its
            // control.
            t->setGeometry(x, 0, std::max(m_controles[c]->width() - 2, t->sizeHint().width()), m_faixa->height());
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
            posiciona();
        // Returning false lets moves and resizes still reach the watched widgets.
        return false;
    }

private:
    QWidget *m_faixa;
    QList<QLabel *> m_titulos;
    QList<QWidget *> m_controles;
};

// Reads a row by index without moving the query's cursor; an unknown field gives empty text.
QString texto(const db::Query &q, int row, const QString &field)
{
    const db::Field *f = q.findField(field);
    return f ? q.rowValue(row, f->index()).toString() : QString();
}

void mostraErroCriterio()
{
    ui::messageDlg(QCoreApplication::translate("TF_FiltroGlobal2", "Erro no Critério de Seleção!"), ui::MsgType::Error,
                   ui::MsgButtons::Ok);
}

// The parameters of a query get values by position.
void atribuiParametros(db::Query &q, const QVariantList &values)
{
    // Only the smaller count is assigned: extra values are ignored and extra parameters keep what
    // they had.
    const int n = std::min<int>(q.params().count(), int(values.size()));
    for (int i = 0; i < n; ++i)
        q.params().at(i).setValue(values.at(i));
}

// The list window drives the dialog through this.
class FiltroDaLista : public framework::FilterDialog {
public:
    // The wrapper owns the form; the QPointer turns null if the form is destroyed elsewhere, so
    // the delete then does nothing.
    explicit FiltroDaLista(QWidget *owner) : m_form(new TF_FiltroGlobal2(owner)) { }
    ~FiltroDaLista() override { delete m_form.data(); }
    db::Query &Q_Criterio() override { return m_form->Q_Criterio; }
    void Filtro(db::Query &mainTable) override { m_form->Filtro(mainTable); }
    bool OK() const override { return m_form->OK; }

private:
    QPointer<TF_FiltroGlobal2> m_form;
};

} // namespace

// retranslateUi runs last because it sizes the columns and places the titles, which needs every
// widget and layout built.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent)
    : ModuleForm(parent), Q_Criterio(this), DS_Criterio(this), Upd_Criterio(this), QryTeste(this)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    // Single border, the system menu only.
    // Single border, the system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel_ToolBar = new framework::ToolbarStrip(this);
    column->addWidget(Panel_ToolBar);
    B_OK = Panel_ToolBar->addButton(QStringLiteral("B_OK"), QString(), QString(), framework::ToolPicture::None);
    B_Cancela
        = Panel_ToolBar->addButton(QStringLiteral("B_Cancela"), QString(), QString(), framework::ToolPicture::None);
    connect(B_OK, &QAbstractButton::clicked, this, ui::handler(this, &TF_FiltroGlobal2::B_OKClick));
    connect(B_Cancela, &QAbstractButton::clicked, this, ui::handler(this, &TF_FiltroGlobal2::B_CancelaClick));

    // Header: the title with the navigator, and the column titles.
    Panel_Cabecalho = new QWidget(this);
    Panel_Cabecalho->setObjectName(QStringLiteral("Panel_Cabecalho"));
    column->addWidget(Panel_Cabecalho);
    auto label = [this](const char *name) {
        auto *l = new QLabel(Panel_Cabecalho);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label1 = label("Label1");
    QFont titulo = Label1->font();
    titulo.setBold(true);
    Label1->setFont(titulo);
    Label1->setStyleSheet(QStringLiteral("color: #000080;"));
    Label2 = label("Label2");
    Label3 = label("Label3");
    Label4 = label("Label4");
    DBNavigator1 = new controles::DBNavigator(Panel_Cabecalho);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));

    DBCtrlGrid1 = new controles::DBCtrlGrid(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    // The grid shows eight criterion rows at once.
    DBCtrlGrid1->setRowCount(8);
    column->addWidget(DBCtrlGrid1, 1);
    QWidget *panel = DBCtrlGrid1->panel();
    // Each control is bound to a DS_Criterio field and registered with the grid under that field's
    // name.
    auto combo = [&](const char *name, const QString &field) {
        auto *c = new controles::DBComboBox(panel);
        c->setObjectName(QString::fromLatin1(name));
        c->setDataBinding(&DS_Criterio, field);
        DBCtrlGrid1->addControl(c, field);
        return c;
    };
    auto edit = [&](const char *name, const QString &field) {
        auto *e = new ui::DBEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataBinding(&DS_Criterio, field);
        // This form filters the value edits, so a click or focus re-evaluates whether they take
        // input.
        e->installEventFilter(this);
        DBCtrlGrid1->addControl(e, field);
        return e;
    };
    DBComboBox3 = combo("DBComboBox3", kConector);
    DBComboBox3->setEntries({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = combo("DBComboBox1", kCampo);
    DBComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DBComboBox1->setMinimumContentsLength(14);
    DBComboBox2 = combo("DBComboBox2", kOperador);
    DBComboBox2->setEntries(filtro::nomesOperadores()); // sorted
    DBComboBox2->onChange = [this](QObject *) { DBComboBox2Change(); };
    DBEdit1 = edit("DBEdit1", kValor1);
    DBEdit2 = edit("DBEdit2", kValor2);
    // Value edits get at least twelve average characters of width.
    for (QLineEdit *valor : {static_cast<QLineEdit *>(DBEdit1), static_cast<QLineEdit *>(DBEdit2)})
        valor->setMinimumWidth(valor->fontMetrics().averageCharWidth() * 12);

    // Parallel lists indexed by Coluna; null entries mark columns without a title.
    m_titulos = {nullptr, Label2, Label3, Label4, nullptr};
    m_controles = {DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2};
    auto *cabecalho = new QVBoxLayout(Panel_Cabecalho);
    cabecalho->setContentsMargins(0, 3, 0, 2);
    cabecalho->setSpacing(2);
    auto *topo = new QHBoxLayout;
    // The right margin adds the scroll bar's width to keep the navigator clear of the grid's
    // vertical scroll bar.
    topo->setContentsMargins(6, 0, 8 + style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0);
    topo->addWidget(Label1, 1);
    topo->addWidget(DBNavigator1, 0, Qt::AlignRight | Qt::AlignBottom);
    cabecalho->addLayout(topo);
    auto *faixa = new QWidget(Panel_Cabecalho);
    faixa->setObjectName(QStringLiteral("TitulosColunas"));
    for (QLabel *t : std::as_const(m_titulos))
        if (t) {
            // Titles move into the strip, where TitulosSobreColunas places them by hand; show is
            // needed because a reparented widget is hidden.
            t->setParent(faixa);
            t->show();
        }
    cabecalho->addWidget(faixa);
    m_posicionaTitulos = new TitulosSobreColunas(faixa, m_titulos, m_controles);
    m_gradeLinha = new QGridLayout(panel);
    m_gradeLinha->setContentsMargins(kMargem, 3, kMargem, 3);
    m_gradeLinha->setHorizontalSpacing(kEspaco);
    for (int c = 0; c < kColunas; ++c)
        m_gradeLinha->addWidget(m_controles[c], 0, c);
    // The criteria table.
    Q_Criterio.setObjectName(QStringLiteral("Q_Criterio"));
    Q_Criterio.setDatabaseName(QStringLiteral("Data_base"));
    // With cached updates and Upd_Criterio's comment-only statements, edits, inserts and deletes
    // stay in memory.
    Q_Criterio.setCachedUpdates(true);
    Q_Criterio.setUpdateObject(&Upd_Criterio);
    Q_Criterio.setSql(filtro::criterios());
    Q_Criterio.afterInsert = [this](db::Query &) { Q_CriterioAfterInsert(); };
    // Each move to another criterion row re-applies the edit rules for that row's operator.
    Q_Criterio.afterScroll = [this](db::Query &) { ajustaValores(); };
    Upd_Criterio.setObjectName(QStringLiteral("Upd_Criterio"));
    Upd_Criterio.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    DS_Criterio.setObjectName(QStringLiteral("DS_Criterio"));
    DS_Criterio.setDataSet(&Q_Criterio);
    DBNavigator1->setDataSource(&DS_Criterio);
    DBCtrlGrid1->setDataSource(&DS_Criterio);
    // What is typed in a value edit reaches the record before the navigator
    // or a click on another row acts.
    const auto escreveDigitado = [this] {
        DBEdit1->commitText();
        DBEdit2->commitText();
    };
    // Both the navigator and a move in the grid first write the edits' typed text into the record.
    DBNavigator1->beforeAction = escreveDigitado;
    DBCtrlGrid1->beforeMove = escreveDigitado;
    connect(&DS_Criterio, &ui::DataSource::recordChanged, this, [this] { ajustaValores(); });

    QryTeste.setObjectName(QStringLiteral("QryTeste"));
    QryTeste.setDatabaseName(QStringLiteral("Data_Base"));

    retranslateUi();
    // The usual size, larger when the language's titles or the screen's
    // font need it; the window can be made larger.
    resize(sizeHint().expandedTo(QSize(602, 309)));
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::retranslateUi()
{
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    Label1->setText(tr("Critério de Seleção"));
    Label2->setText(tr("Campo"));
    Label3->setText(tr("Operador"));
    Label4->setText(tr("Valor"));
    // Titles change width with the language, so columns are resized and titles re-placed after
    // every translation.
    dimensionaColunas(m_gradeLinha, m_titulos, m_controles);
    static_cast<TitulosSobreColunas *>(m_posicionaTitulos)->posiciona();
}

void TF_FiltroGlobal2::registra()
{
    // List windows create the dialog through this factory, wrapped in FiltroDaLista.
    framework::listDialogMakers().filtro = [](QWidget *owner) -> std::unique_ptr<framework::FilterDialog> {
        return std::make_unique<FiltroDaLista>(owner);
    };
}

// The result set by done is what exec returns to Filtro.
void TF_FiltroGlobal2::B_OKClick() { done(QDialog::Accepted); }
void TF_FiltroGlobal2::B_CancelaClick() { done(QDialog::Rejected); }

QString TF_FiltroGlobal2::operadorAtual() const
{
    // Empty when the query is closed or has no OPERADOR field; trimmed so padded values compare
    // equal.
    const db::Field *f = Q_Criterio.isActive() ? Q_Criterio.findField(kOperador) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert()
{
    // Every new criterion starts with E and IGUAL; the field is filled only when still empty.
    Q_Criterio.fieldByName(kConector).setAsString(QStringLiteral("E"));
    Q_Criterio.fieldByName(kOperador).setAsString(QStringLiteral("IGUAL"));
    // A new row shows no field yet: it starts with the default one.
    if (Q_Criterio.fieldByName(kCampo).asString().trimmed().isEmpty())
        Q_Criterio.fieldByName(kCampo).setAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change()
{
    // NULO clears both values, ENTRE keeps both, any other operator clears only the second:
    // switching from ENTRE to IGUAL drops VALOR2.
    const QString op = operadorAtual();
    if (op == QLatin1String("NULO")) {
        Q_Criterio.fieldByName(kValor1).clear();
        Q_Criterio.fieldByName(kValor2).clear();
    } else if (op != QLatin1String("ENTRE")) {
        Q_Criterio.fieldByName(kValor2).clear();
    }
    ajustaValores();
}

namespace {
void editavel(ui::DBEdit *edit, bool sim)
{
    edit->setReadOnly(!sim);
    // The forbidden cursor shows that a read-only edit takes no input.
    edit->setCursor(sim ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}
} // namespace

// VALOR1 takes input for every operator but NULO; VALOR2 only for ENTRE.
void TF_FiltroGlobal2::DBEdit1Click() { editavel(DBEdit1, operadorAtual() != QLatin1String("NULO")); }
void TF_FiltroGlobal2::DBEdit2Click() { editavel(DBEdit2, operadorAtual() == QLatin1String("ENTRE")); }

void TF_FiltroGlobal2::ajustaValores()
{
    // The value edits follow the operator of the row they show.
    DBEdit1Click();
    DBEdit2Click();
}

bool TF_FiltroGlobal2::eventFilter(QObject *watched, QEvent *e)
{
    const QEvent::Type t = e->type();
    // A press, double click or focus on a value edit re-evaluates its editability before the user
    // types, run through ui::guarded.
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::FocusIn) {
        if (watched == DBEdit1)
            ui::guarded([this] { DBEdit1Click(); });
        else if (watched == DBEdit2)
            ui::guarded([this] { DBEdit2Click(); });
    }
    return ModuleForm::eventFilter(watched, e);
}

void TF_FiltroGlobal2::concluiEdicao()
{
    // A closed criteria query has nothing to post.
    if (!Q_Criterio.isActive())
        return;
    // Typed text is written first so that post stores it.
    DBEdit1->commitText();
    DBEdit2->commitText();
    if (Q_Criterio.isEditing())
        Q_Criterio.post();
}

QStringList TF_FiltroGlobal2::secaoFiltro(const db::Query &MTable) const
{
    QStringList linhas;
    // A closed criteria query yields no lines.
    const int n = Q_Criterio.isActive() ? Q_Criterio.recordCount() : 0;
    for (int row = 0; row < n; ++row) {
        filtro::Criterio c{texto(Q_Criterio, row, kConector), texto(Q_Criterio, row, kCampo),
                           texto(Q_Criterio, row, kOperador), texto(Q_Criterio, row, kValor1),
                           texto(Q_Criterio, row, kValor2)};
        // The field is looked up by trimmed name in the filtered query; a name it lacks throws
        // CriterioInvalido, which Filtro reports.
        const db::Field *campo = MTable.findField(c.campo.trimmed());
        if (!campo)
            throw filtro::CriterioInvalido();
        // The field's data type class decides how linhaCriterio writes the value; row == 0 tells
        // it the line is the first.
        const QString linha = filtro::linhaCriterio(c, filtro::classeDe(campo->dataType()), row == 0);
        // The marker and the opening lines go before the first condition only; with no rows
        // nothing is added.
        if (row == 0)
            linhas << filtro::kMarcadorWhere << filtro::inicioWhere();
        linhas << linha;
    }
    return linhas;
}

bool TF_FiltroGlobal2::TestaCriterio(const QStringList &sql, bool comCriterio)
{
    QryTeste.close();
    // The extra line, chosen by whether criteria exist, makes the proof return no rows.
    QryTeste.setSql(sql + QStringList{filtro::semLinhas(comCriterio)});
    atribuiParametros(QryTeste, ParametersValues);
    // Inside an open transaction a refused statement must not doom the
    // transaction: the proof runs behind a savepoint.
    db::Database &database = QryTeste.database();
    // Outside a transaction no savepoint is taken.
    const bool protegido = database.inTransaction();
    const auto executa = [&](const QString &sql) {
        db::Query q;
        q.setDatabase(&database);
        q.setSql({sql});
        q.execSql();
    };
    if (protegido)
        executa(QStringLiteral("SAVEPOINT teste_criterio"));
    // Any open failure is swallowed; success is judged by isActive alone.
    try {
        QryTeste.open();
    } catch (...) {
        // A statement the server refuses is what the proof finds out.
    }
    const bool ok = QryTeste.isActive();
    QryTeste.close();
    // Only a failed proof rolls back to the savepoint; after success nothing is undone.
    if (protegido && !ok)
        executa(QStringLiteral("ROLLBACK TO SAVEPOINT teste_criterio"));
    return ok;
}

void TF_FiltroGlobal2::Filtro(db::Query &MTable)
{
    // Clears ParametersValues on every exit from Filtro, whether by return or by exception.
    struct Limpa {
        QVariantList &values;
        ~Limpa() { values.clear(); }
    } limpa{ParametersValues};

    const QStringList campos = MTable.fieldNames();
    DBComboBox1->setEntries(campos);
    // The first field of the filtered query becomes the field of new criteria; empty when it has
    // none.
    CampoDefault = campos.value(0);
    ParametersValues.clear();
    for (int i = 0; i < MTable.params().count(); ++i)
        ParametersValues << MTable.params().at(i).value();
    // The original statement is kept to split into sections and to restore on failure.
    const QStringList original = MTable.sql();

    // The criteria query is opened once, so criteria from an earlier run of this form stay.
    if (!Q_Criterio.isActive())
        Q_Criterio.open();
    Q_Criterio.first();
    ajustaValores();
    // OK stays false until the new statement is open.
    OK = false;
    if (exec() != QDialog::Accepted)
        return;

    // A pending criterion edit is posted before the rows are read.
    concluiEdicao();
    Q_Criterio.first();
    // The filter lines join the body; the tail is appended after them.
    filtro::Secoes secoes = filtro::separaSecoes(original);
    try {
        secoes.corpo += secaoFiltro(MTable);
    } catch (const filtro::DataInvalida &) {
        // An invalid date shows its message and Abort propagates; an invalid criterion shows the
        // error and returns with MTable untouched.
        ui::messageDlg(tr("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), ui::MsgType::Error, ui::MsgButtons::Ok);
        throw Abort();
    } catch (const filtro::CriterioInvalido &) {
        mostraErroCriterio();
        return;
    }

    ui::WaitCursor espera;
    const bool comCriterio = Q_Criterio.recordCount() > 0;
    // A failed proof leaves MTable with its original statement.
    if (!TestaCriterio(secoes.corpo, comCriterio)) {
        mostraErroCriterio();
        return;
    }
    MTable.setSql(secoes.corpo + secoes.cauda);
    // Parameters are assigned again, by position, after the statement changes.
    atribuiParametros(MTable, ParametersValues);
    try {
        // A failed open restores the original statement and parameters, then rethrows.
        MTable.open();
    } catch (...) {
        // Proved but not opened (the connection went away): the list keeps
        // the statement it had.
        MTable.setSql(original);
        atribuiParametros(MTable, ParametersValues);
        throw;
    }
    OK = true;
}
