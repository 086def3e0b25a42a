#include "U_SolicitacoesPendentes.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

const char *const kFormatoQuantidade = "###,##0.00";

// Two ways of counting, chosen by the configuration row; only the branch
// whose condition on c.utiliza_baixa_solicit_compra holds returns rows.
// Write-offs in use: per request, the quantity of the requests dated up to
// the base day less the quantity of those written off up to it (a material
// without stock rows lists nothing). Not in use: the requests up to the base
// day whose purchase process has no order, but the request being shown.
// A company or warehouse of 0 lets every one through (a request without one
// is no company or warehouse, and stays out).
// The conditions on the request that every part of the statement shares,
// each line starting with `margem`.
QStringList condicoesComuns(const QString &margem)
{
    QStringList l{
        QStringLiteral("and s.codigo_material = :p_codigo_material"),
        QStringLiteral("and s.codigo_empresa = DECODE(cast(:p_codigo_empresa as numeric), cast(0 as numeric),"
                       " s.codigo_empresa, cast(:p_codigo_empresa as numeric))"),
        QStringLiteral("and s.codigo_almoxarifado = DECODE(cast(:p_codigo_almoxarifado as numeric), cast(0 as numeric),"
                       " s.codigo_almoxarifado, cast(:p_codigo_almoxarifado as numeric))"),
        QStringLiteral("and s.aprovado in ('S','P')"), QStringLiteral("and s.id_item_compra is null")};
    for (QString &linha : l)
        linha.prepend(margem);
    return l;
}

// One side of the write-off count: the requests whose `data` is up to the
// base day, their quantity in the column `quantidades` names.
QStringList ladoDaBaixa(const QString &quantidades, const QString &data)
{
    const QString margem = QStringLiteral("           ");
    return QStringList{
               QStringLiteral("select distinct s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,"),
               QStringLiteral("       ") + quantidades,
               QStringLiteral("  from velta_mat.solicitacao_compra s"),
               QStringLiteral("  join velta_mat.material m on m.codigo_material = s.codigo_material"),
               QStringLiteral("  join velta_mat.estoque e on e.codigo_material = m.codigo_material"),
               QStringLiteral("  cross join velta.config_velta c"),
               QStringLiteral(" where c.utiliza_baixa_solicit_compra = 1")}
    + condicoesComuns(QStringLiteral("   "))
        + QStringList{QStringLiteral("   and trunc(%1) <= :p_data_base").arg(data)};
}

QStringList sqlSolicitacoesPendentes()
{
    QStringList l{
        QStringLiteral("select p.codigo_empresa, p.data, p.ano_solicitacao, p.numero_solicitacao,"),
        QStringLiteral("       sum(nvl(p.quantidade_sem_baixar,0)) - sum(nvl(p.quantidade_baixada,0)) quantidade"),
        QStringLiteral("  from (")};
    QStringList semBaixar
        = ladoDaBaixa(QStringLiteral("s.quantidade quantidade_sem_baixar, cast(null as numeric) quantidade_baixada"),
                      QStringLiteral("s.data"));
    QStringList baixadas
        = ladoDaBaixa(QStringLiteral("cast(null as numeric) quantidade_sem_baixar, s.quantidade quantidade_baixada"),
                      QStringLiteral("s.data_baixa"));
    l.last() += semBaixar.takeFirst();
    for (const QString &linha : semBaixar)
        l << QStringLiteral("        ") + linha;
    l << QStringLiteral("        union all");
    for (const QString &linha : baixadas)
        l << QStringLiteral("        ") + linha;
    l.last() += QStringLiteral(") p");
    l << QStringLiteral(" group by p.codigo_empresa, p.numero_solicitacao, p.ano_solicitacao, p.data")
      << QStringLiteral("union all")
      << QStringLiteral(
             "select distinct s.codigo_empresa, s.data, s.ano_solicitacao, s.numero_solicitacao, s.quantidade")
      << QStringLiteral("  from velta_mat.solicitacao_compra s") << QStringLiteral("  cross join velta.config_velta c")
      << QStringLiteral(" where c.utiliza_baixa_solicit_compra = 0");
    l << condicoesComuns(QStringLiteral("   ")) << QStringLiteral("   and trunc(s.data) <= :p_data_base")
      << QStringLiteral(
             "   and not (s.ano_solicitacao = :p_ano_solicitacao and s.numero_solicitacao = :p_numero_solicitacao)")
      << QStringLiteral("   and not exists (select 1 from velta_mat.ordem_compra o")
      << QStringLiteral("                    where o.ano_ordem_compra    = s.ano_processo")
      << QStringLiteral("                      and o.numero_ordem_compra = s.numero_processo)")
      << QStringLiteral(" order by 1, 2, 4, 3");
    return l;
}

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
    Q_SolicitacoesPendentes.setSql(sqlSolicitacoesPendentes());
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
        column.name = QStringLiteral("cxGrid1DBTableView1") + column.fieldName;
        column.width = c.width;
        column.alignment = c.align;
        column.displayFormat = QString::fromLatin1(c.format);
        cxGrid1->addColumn(column);
    }
    cxGrid1->addSummary({QStringLiteral("QUANTIDADE"), ui::SummaryKind::Sum, QStringLiteral(" ,0.00;- ,0.00")});
    cxGrid1->setFooterVisible(true);
    cxGrid1->setReadOnly(true);
    cxGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setDataSource(&DS_SolicitacoesPendentes);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(cxGrid1);

    retranslateUi();
}

TF_SolicitacoesPendentes::~TF_SolicitacoesPendentes() = default;

void TF_SolicitacoesPendentes::retranslateUi()
{
    TF_Consult_Form5::retranslateUi();
    setWindowTitle(tr("Solicitações Pendentes"));
    const char *const captions[] = {QT_TR_NOOP("Empresa"), QT_TR_NOOP("Data"), QT_TR_NOOP("Ano"), QT_TR_NOOP("Número"),
                                    QT_TR_NOOP("Quantidade")};
    for (int i = 0; i < int(std::size(captions)) && i < cxGrid1->columnCount(); ++i)
        cxGrid1->setColumnCaption(i, tr(captions[i]));
}

void TF_SolicitacoesPendentes::atualiza_Grid(double p_codigo_material, double p_codigo_empresa,
                                             double p_codigo_almoxarifado, const QDateTime &p_data_base,
                                             double p_ano_solicitacao, double p_numero_solicitacao)
{
    db::Query &q = Q_SolicitacoesPendentes;
    q.close();
    q.paramByName(QStringLiteral("p_codigo_material")).setAsFloat(p_codigo_material);
    q.paramByName(QStringLiteral("p_codigo_empresa")).setAsFloat(p_codigo_empresa);
    q.paramByName(QStringLiteral("p_codigo_almoxarifado")).setAsFloat(p_codigo_almoxarifado);
    q.paramByName(QStringLiteral("p_data_base")).setAsDate(p_data_base.date());
    q.paramByName(QStringLiteral("p_ano_solicitacao")).setAsFloat(p_ano_solicitacao);
    q.paramByName(QStringLiteral("p_numero_solicitacao")).setAsFloat(p_numero_solicitacao);
    q.open();
}

void TF_SolicitacoesPendentes::Q_SolicitacoesPendentesAfterOpen(db::Query &query)
{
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
    const db::Field *data = solicitacao.findField(QStringLiteral("data"));
    dialog->atualiza_Grid(numero("codigo_material"), numero("codigo_empresa"), numero("codigo_almoxarifado"),
                          data ? data->asDateTime() : QDateTime(), numero("ano_solicitacao"),
                          numero("numero_solicitacao"));
    dialog->exec();
}
