/*
 * Lists the pending purchase requests of one material in a read-only grid, with a summed quantity
 * footer. The constructor hides every toolbar button but exit, wires Q_SolicitacoesPendentes
 * through DS_SolicitacoesPendentes into cxGrid1, and builds the five columns from a table. mostra
 * reads the keys from the caller's request row, atualiza_Grid reopens the query with them, and
 * exec shows the dialog modally. Column captions are set by position in retranslateUi, so the
 * column table and the caption list must stay in the same order.
 */
#include "U_SolicitacoesPendentes.h"

#include "SolicitacaoSql.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

// The same mask is used by the QUANTIDADE column and again by the quantity field after each open,
// so both show for example 1234.5 as 1,234.50.
const char *const kFormatoQuantidade = "###,##0.00";

} // namespace

TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(QWidget *owner)
    : TF_Consult_Form5(owner), Q_SolicitacoesPendentes(this), DS_SolicitacoesPendentes(this)
{
    setObjectName(QStringLiteral("F_SolicitacoesPendentes"));
    resize(520, 330);

    // Of the consultation toolbar only the exit button serves here.
    for (QWidget *w : {ToolButton1, static_cast<QWidget *>(B_Localiza), static_cast<QWidget *>(b_detalhe),
                       static_cast<QWidget *>(b_imprime), static_cast<QWidget *>(b_grafico)})
        w->hide();

    Q_SolicitacoesPendentes.setObjectName(QStringLiteral("Q_SolicitacoesPendentes"));
    Q_SolicitacoesPendentes.setDatabaseName(QStringLiteral("Data_Base"));
    Q_SolicitacoesPendentes.setSql(requests::sql::solicitacoesPendentes());
    // The hook runs on every open, so each reload from atualiza_Grid reapplies the quantity format
    // to the new field.
    Q_SolicitacoesPendentes.afterOpen = [this](db::Query &q) { Q_SolicitacoesPendentesAfterOpen(q); };
    DS_SolicitacoesPendentes.setObjectName(QStringLiteral("DS_SolicitacoesPendentes"));
    DS_SolicitacoesPendentes.setDataSet(&Q_SolicitacoesPendentes);

    cxGrid1 = new ui::DBGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    struct Coluna {
        const char *field;
        int width;
        Qt::Alignment align;
        const char *format;
    };
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // The order here must match the captions array in retranslateUi, which labels columns by
    // index.
    const Coluna colunas[] = {
        {"CODIGO_EMPRESA", 70, direita, ""},
        {"DATA", 90, Qt::AlignLeft | Qt::AlignVCenter, "dd/mm/yyyy"},
        {"ANO_SOLICITACAO", 60, direita, ""},
        {"NUMERO_SOLICITACAO", 90, direita, ""},
        {"QUANTIDADE", 110, direita, kFormatoQuantidade},
    };
    for (const Coluna &c : colunas) {
        ui::GridColumn column;
        column.fieldName = QString::fromLatin1(c.field);
        // Column names are the view name plus the field, e.g. cxGrid1DBTableView1QUANTIDADE.
        column.name = QStringLiteral("cxGrid1DBTableView1") + column.fieldName;
        column.width = c.width;
        column.alignment = c.align;
        // Columns with no format get an empty string from the table and are shown without a mask.
        column.displayFormat = QString::fromLatin1(c.format);
        cxGrid1->addColumn(column);
    }
    // The footer total uses its own mask, not kFormatoQuantidade.
    cxGrid1->addSummary({QStringLiteral("QUANTIDADE"), ui::SummaryKind::Sum, QStringLiteral(" ,0.00;- ,0.00")});
    cxGrid1->setFooterVisible(true);
    cxGrid1->setReadOnly(true);
    // The last column, QUANTIDADE, takes the space left over when the dialog is widened.
    cxGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setDataSource(&DS_SolicitacoesPendentes);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(cxGrid1);

    // Runs after the columns are added, since captions are assigned only to columns that already
    // exist.
    retranslateUi();
}

TF_SolicitacoesPendentes::~TF_SolicitacoesPendentes() = default;

void TF_SolicitacoesPendentes::retranslateUi()
{
    // The base form's texts are set first; then this form's title and captions are applied.
    TF_Consult_Form5::retranslateUi();
    setWindowTitle(tr("Solicitações Pendentes"));
    const char *const captions[] = {QT_TR_NOOP("Empresa"), QT_TR_NOOP("Data"), QT_TR_NOOP("Ano"), QT_TR_NOOP("Número"),
                                    QT_TR_NOOP("Quantidade")};
    // The loop is bounded by both counts. If fewer columns exist than captions, the extra captions
    // are skipped instead of indexing past the grid.
    for (int i = 0; i < int(std::size(captions)) && i < cxGrid1->columnCount(); ++i)
        cxGrid1->setColumnCaption(i, tr(captions[i]));
}

void TF_SolicitacoesPendentes::atualiza_Grid(double p_codigo_material, double p_codigo_empresa,
                                             double p_codigo_almoxarifado, const QDateTime &p_data_base,
                                             double p_ano_solicitacao, double p_numero_solicitacao)
{
    db::Query &q = Q_SolicitacoesPendentes;
    // The query is closed first so the new parameter values take effect on the open below.
    q.close();
    q.paramByName(QStringLiteral("p_codigo_material")).setAsFloat(p_codigo_material);
    q.paramByName(QStringLiteral("p_codigo_empresa")).setAsFloat(p_codigo_empresa);
    q.paramByName(QStringLiteral("p_codigo_almoxarifado")).setAsFloat(p_codigo_almoxarifado);
    // Only the day is bound. For example, 10/03/2026 15:30 is sent as 10/03/2026.
    q.paramByName(QStringLiteral("p_data_base")).setAsDate(p_data_base.date());
    q.paramByName(QStringLiteral("p_ano_solicitacao")).setAsFloat(p_ano_solicitacao);
    q.paramByName(QStringLiteral("p_numero_solicitacao")).setAsFloat(p_numero_solicitacao);
    q.open();
}

void TF_SolicitacoesPendentes::Q_SolicitacoesPendentesAfterOpen(db::Query &query)
{
    // The field is looked up by name and may be missing. In that case the display format is left
    // unchanged.
    if (db::Field *f = query.findField(QStringLiteral("quantidade")))
        f->setDisplayFormat(QString::fromLatin1(kFormatoQuantidade));
}

void TF_SolicitacoesPendentes::mostra(QWidget *owner, const db::Query &solicitacao)
{
    // Released when it closes, also when loading or showing fails.
    const auto dialog = std::make_unique<TF_SolicitacoesPendentes>(owner);
    auto numero = [&](const char *name) {
        const db::Field *f = solicitacao.findField(QString::fromLatin1(name));
        return f ? f->asFloat() : 0.0; // Null reads 0: every company or warehouse
    };
    // A missing data field gives a null QDateTime, whose date() is a null QDate for the
    // p_data_base parameter.
    const db::Field *data = solicitacao.findField(QStringLiteral("data"));
    dialog->atualiza_Grid(numero("codigo_material"), numero("codigo_empresa"), numero("codigo_almoxarifado"),
                          data ? data->asDateTime() : QDateTime(), numero("ano_solicitacao"),
                          numero("numero_solicitacao"));
    // exec blocks until the user closes the dialog; only then does the unique_ptr release it.
    dialog->exec();
}
