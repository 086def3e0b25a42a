/*
 * Shows the accounting inconsistencies returned by erro_sql::inconsistencias in a read-only grid
 * and prints them as an A4 report. The constructor binds the query to the grid through
 * DS_Inconsistencia and builds the report layout in montaRelatorio. It then opens the query and
 * calls FormCreate, which fixes the company name and period strings. Those strings reach the
 * printed header only through RelatorioBeforePrint, the report's beforePrint hook, which fills the
 * two header labels that montaRelatorio named pplbEmpresa and pplbPeriodo. The report takes its
 * rows from Q_Relatorio, a row source built over the same query the grid shows.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "ErroSql.h"

#include "data/FormatSettings.h"
#include "data/U_Rotinas.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"

#include <QHeaderView>
#include <QPrinter>
#include <QTableView>
#include <QVBoxLayout>

// Points to the live instance; the constructor sets it, and the destructor clears it only while it
// still points to that instance.
TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

// Q_Relatorio is built from Q_Inconsistencia, and it is declared after it, so the query already
// exists when the row source is constructed.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(this), DS_Inconsistencia(this), Q_Relatorio(Q_Inconsistencia)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(885, 560);
    F_ProcessarContabilizacaoInconsistencia = this;

    Q_Inconsistencia.setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia.setSql(erro_sql::inconsistencias());
    DS_Inconsistencia.setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia.setDataSet(&Q_Inconsistencia);

    ToolButton2 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton2"));
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir o relatório"), framework::ToolPicture::Above);
    connect(B_Imprime, &QAbstractButton::clicked, this,
            ui::handler(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick));

    cxGrid1 = new ui::DBGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // Each grid column is named with this prefix plus its field name, for example
    // "cxGrid1DBTableView1CHAVE".
    const QString view = QStringLiteral("cxGrid1DBTableView1");
    struct Coluna {
        const char *field;
        const char *caption;
        int width;
        Qt::Alignment align;
    };
    // Numeric keys (company, key) are right-aligned and text fields left-aligned; the width
    // applies to each field's grid column.
    const Coluna colunas[] = {
        {"CODIGO_EMPRESA", "Empresa", 76, Qt::AlignRight | Qt::AlignVCenter},
        {"DATA", "Data", 74, Qt::AlignLeft | Qt::AlignVCenter},
        {"CHAVE", "Chave", 69, Qt::AlignRight | Qt::AlignVCenter},
        {"ESPECIE", "Espécie", 126, Qt::AlignLeft | Qt::AlignVCenter},
        {"DOCUMENTO", "Documento", 146, Qt::AlignLeft | Qt::AlignVCenter},
        {"DESCRICAO", "Descrição", 380, Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const Coluna &c : colunas) {
        ui::GridColumn column;
        column.fieldName = QString::fromLatin1(c.field);
        column.name = view + column.fieldName;
        // Field names are plain ASCII, but captions such as "Espécie" and "Descrição" hold
        // accented letters and are read as UTF-8.
        column.caption = QString::fromUtf8(c.caption);
        column.width = c.width;
        column.alignment = c.align;
        cxGrid1->addColumn(column);
    }
    // The footer shows a row count, taken on the CODIGO_EMPRESA column and shown with the
    // "Total:,0" format.
    cxGrid1->addSummary({QStringLiteral("CODIGO_EMPRESA"), ui::SummaryKind::Count, QStringLiteral("Total:,0")});
    cxGrid1->setFooterVisible(true);
    cxGrid1->setReadOnly(true);
    cxGrid1->view()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setDataSource(&DS_Inconsistencia);
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);

    // The layout is built before the query opens, and FormCreate runs last, so the header strings
    // are computed once per window and reused for every print.
    montaRelatorio();
    Q_Inconsistencia.open();
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    if (F_ProcessarContabilizacaoInconsistencia == this)
        F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    // The current company code is converted to a number before its name is looked up.
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresaAtual().toDouble());
    // One reading of the server's clock serves both ends of the period.
    const QString hoje = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    // The result has the form "dd/MM/yyyy a dd/MM/yyyy", with the same date at both ends.
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio()
{
    using namespace report;
    Relatorio.page().paper = Paper::A4;
    Relatorio.page().orientation = Orientation::Portrait;
    // Left, top, right and bottom margins, in the same millimetre units as the column table below.
    Relatorio.page().margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    Relatorio.setDocumentTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    Relatorio.setDefaultFont(QFont(QStringLiteral("Arial"), 8));
    Relatorio.setRowSource(&Q_Relatorio);
    Relatorio.beforePrint = [this](Report &) { RelatorioBeforePrint(); };
    // Every full-width rule and the last column's width derive from w, so they follow any change
    // of paper or margins.
    const double w = Relatorio.contentWidth();

    // Columns: left edge and width, mm.
    struct Coluna {
        const char *titulo;
        const char *campo;
        double x, largura;
        bool direita;
    };
    // The description column starts at 118 and takes the rest of the width, w - 118, so it absorbs
    // any change in page width.
    const double xDescricao = 118;
    const Coluna colunas[] = {
        {"Empresa", "CODIGO_EMPRESA", 0, 14, true}, {"Data", "DATA", 17, 18, false},
        {"Chave", "CHAVE", 36, 18, true},           {"Espécie", "ESPECIE", 57, 30, false},
        {"Documento", "DOCUMENTO", 88, 28, false},  {"Descrição", "DESCRICAO_ERRO", xDescricao, w - xDescricao, false},
    };
    // The same 0.3-wide black pen draws all four horizontal rules.
    const PenStyle regua{0.3, Qt::black};

    Band &header = Relatorio.pageHeader();
    // The 30-high header stacks its parts top to bottom: title at y 1, rule at 10, company and
    // period at 12, rule at 19, column titles at 22 and a final rule at 28.
    header.setHeight(30);
    auto &titulo = header.add<Label>(QRectF(0, 1, w, 7), QStringLiteral("Relação Inconsistências Contabilização"));
    titulo.setFontSize(14);
    titulo.setBold(true);
    header.add<Line>(QPointF(0, 10), QPointF(w, 10)).setPen(regua);
    // Only the two value labels get names, because RelatorioBeforePrint finds them by name; the
    // caption labels pass an empty name.
    auto italico = [&](const QRectF &r, const QString &text, const QString &name) -> Label & {
        auto &l = header.add<Label>(r, text);
        l.setFontSize(9);
        l.setItalic(true);
        l.setName(name);
        return l;
    };
    italico(QRectF(0, 12, 18, 5), QStringLiteral("Empresa:"), QString());
    // The company label runs from 18 to 128, leaving 4 before "Período:" at 132, so a long name is
    // elided rather than running into it.
    italico(QRectF(18, 12, 110, 5), QStringLiteral("-"), QStringLiteral("pplbEmpresa")).setElide(true);
    italico(QRectF(132, 12, 18, 5), QStringLiteral("Período:"), QString());
    italico(QRectF(150, 12, w - 150, 5), QStringLiteral("-"), QStringLiteral("pplbPeriodo"));
    header.add<Line>(QPointF(0, 19), QPointF(w, 19)).setPen(regua);
    for (const Coluna &c : colunas) {
        auto &l = header.add<Label>(QRectF(c.x, 22, c.largura, 5), QString::fromUtf8(c.titulo));
        l.setFontSize(8);
        l.setBold(true);
        // Right-aligned titles sit above the right-aligned numeric values of the detail band.
        if (c.direita)
            l.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    header.add<Line>(QPointF(0, 28), QPointF(w, 28)).setPen(regua);

    Band &detail = Relatorio.detail();
    // Each row is 5 high; every field's 4-high box sits 0.8 down inside it.
    detail.setHeight(5);
    for (const Coluna &c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        auto &t = detail.add<DataText>(QRectF(c.x, 0.8, c.largura, 4), campo,
                                       campo == QLatin1String("DATA") ? QStringLiteral("dd/mm/yyyy") : QString());
        t.setFontSize(8);
        if (c.direita)
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
        // A long error description wraps, and the band stretches so the row grows; all other
        // fields are elided to stay on one line.
        if (campo == QLatin1String("DESCRICAO_ERRO")) {
            t.setWordWrap(true);
            t.setStretch(true);
        } else {
            t.setElide(true);
        }
    }

    Band &footer = Relatorio.pageFooter();
    footer.setHeight(8);
    footer.add<Line>(QPointF(0, 1), QPointF(w, 1)).setPen(regua);
    auto rodape = [&](const QRectF &r, const QString &text) -> Label & {
        auto &l = footer.add<Label>(r, text);
        l.setFontSize(8);
        return l;
    };
    rodape(QRectF(0, 2.5, 80, 4), QStringLiteral("Velta - Sistemas Corporativos - RB"));
    rodape(QRectF(120, 2.5, 16, 4), QStringLiteral("Emissão:"));
    // The issue time is a DateTime field, but with this format only the date is printed.
    footer.add<SystemText>(QRectF(136, 2.5, 22, 4), SystemField::DateTime, QStringLiteral("dd/mm/yyyy")).setFontSize(8);
    rodape(QRectF(166, 2.5, 12, 4), QStringLiteral("Pag.:"));
    // The page number box runs from 178 to the right edge and is right-aligned.
    auto &pagina = footer.add<SystemText>(QRectF(178, 2.5, w - 178, 4), SystemField::PageNumber);
    pagina.setFontSize(8);
    pagina.setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    using report::Label;
    // If a named label is missing or is not a Label, the lookup fails and that label keeps its "-"
    // placeholder.
    if (auto *empresa = dynamic_cast<Label *>(Relatorio.pageHeader().find(QStringLiteral("pplbEmpresa"))))
        empresa->setText(sEmpresaContabil);
    if (auto *periodo = dynamic_cast<Label *>(Relatorio.pageHeader().find(QStringLiteral("pplbPeriodo"))))
        periodo->setText(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Straight to the printer, without the preview.
    QPrinter printer(QPrinter::HighResolution);
    // The company and period labels receive their text through the beforePrint hook set in
    // montaRelatorio.
    Relatorio.print(printer);
}
