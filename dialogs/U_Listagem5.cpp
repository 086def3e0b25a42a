/*
 * Builds a printed listing from a list window's grid. CriaRelatorio takes the grid's query as the
 * report's rows, picks the column rule for the grid's kind, and passes each taken column to
 * AdicionaColuna. AdicionaColuna places the column through ColocacaoColunas and adds a heading and
 * a data text at the same left edge. The first column past the portrait width turns the page once,
 * shifting and stretching the footer texts. registra installs a factory so the list windows print
 * through ListagemDaLista.
 */
#include "U_Listagem5.h"

#include "framework/ListDialogs.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

using relatorio::mm;

namespace {

const char *const kGradeSimples = "gradeSimples";

// Content width in designed pixels of a default page setup with the given orientation; these are
// the placement limits.
double larguraEmPixels(report::Orientation orientation)
{
    report::PageSetup page;
    page.orientation = orientation;
    return relatorio::pixels(page.contentSize().width());
}

// The list window prints through this.
class ListagemDaLista : public framework::ListingReport {
public:
    void CriaRelatorio(ui::DBGrid *grid) override { m_listagem.CriaRelatorio(grid); }
    void setTitulo(const QString &title) override { m_listagem.QRLabel1->setText(title); }
    void preview() override { m_listagem.preview(); }

private:
    TF_Listagem5 m_listagem;
};

} // namespace

void marcaGradeSimples(ui::DBGrid &grid) { grid.setProperty(kGradeSimples, true); }

// Bands are checked first, so a banded grid counts as banded even when it is also marked simple.
TipoGrade tipoDe(const ui::DBGrid &grid)
{
    if (grid.banded())
        return TipoGrade::Bandas;
    return grid.property(kGradeSimples).toBool() ? TipoGrade::Simples : TipoGrade::Tabela;
}

// Numbers are right-aligned in every kind; text, memo and date columns are right-aligned except in
// a plain grid.
bool RegraGrade::alinhaDireita(db::FieldType type) const
{
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::Float: return true;
    // Text of any length: a text without declared length (text, an unsized
    // varchar, the result of a CASE or a UNION) is the ERP's first database's
    // string all the same.
    case db::FieldType::String:
    case db::FieldType::Memo:
    case db::FieldType::DateTime: return tipo != TipoGrade::Simples;
    default: return false;
    }
}

// Hidden columns are printed for plain grids and table views; only a banded view leaves them out.
RegraGrade regraDe(TipoGrade tipo) { return RegraGrade{tipo != TipoGrade::Bandas, tipo}; }

// Portrait 700 and landscape 1000, for example: widths 100 then 200 get left edges 1 and 111,
// right edge 311. A column that fails leaves m_direita unchanged, so a narrower later one may
// still fit.
std::optional<double> ColocacaoColunas::coloca(double largura)
{
    const double esquerda = m_direita < 0 ? 1 : m_direita + 10;
    const double direita = esquerda + largura;
    // Turning is never undone, so later columns are measured against the landscape width.
    if (direita > m_retrato)
        m_emPaisagem = true;
    if (direita > (m_emPaisagem ? m_paisagem : m_retrato))
        return std::nullopt;
    m_direita = direita;
    return esquerda;
}

TF_Listagem5::TF_Listagem5()
    : ColumnHeaderBand1(QuickRep.columnHeader()),
      DetailBand1(QuickRep.detail()),
      m_colocacao(larguraEmPixels(report::Orientation::Portrait), larguraEmPixels(report::Orientation::Landscape))
{
    // The listing's own design of the inherited header and footer.
    QRBand2.setHeight(mm(66));
    QRImage1->setRect(QRectF(0, mm(2), mm(145), mm(61)));
    QRectF titulo = QRLabel1->rect();
    titulo.moveTop(mm(40));
    QRLabel1->setRect(titulo);
    QRShape2->setVisible(false);
    ShapeRodape->setVisible(false);
    // The base puts these at 388 and 446 px; here both start 5 px further right.
    QRLabel5->moveBy(mm(393 - 388), 0);
    QRSysData1->moveBy(mm(451 - 446), 0);

    ColumnHeaderBand1.setHeight(mm(20));
    ColumnHeaderBand1.setBackground(QColor(192, 192, 192));
    DetailBand1.setHeight(mm(17));
    DetailBand1.setBackground(Qt::white);
}

// The row source is m_linhas, destroyed with this class before the inherited report, so the report
// must stop pointing at it first.
TF_Listagem5::~TF_Listagem5() { QuickRep.setRowSource(nullptr); }

void TF_Listagem5::registra()
{
    framework::listDialogMakers().listagem
        = []() -> std::unique_ptr<framework::ListingReport> { return std::make_unique<ListagemDaLista>(); };
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid *grid)
{
    // A null grid builds nothing.
    if (grid)
        CriaRelatorio(grid, tipoDe(*grid));
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid *grid, TipoGrade tipo)
{
    ui::DataSource *source = grid ? grid->dataSource() : nullptr;
    m_dados = source ? source->dataSet() : nullptr;
    // Without a data set no rows or columns are set up.
    if (!m_dados)
        return;
    m_linhas = std::make_unique<report::QueryRowSource>(*m_dados);
    QuickRep.setRowSource(m_linhas.get());
    m_regra = regraDe(tipo);
    // Grid order is placement order, left to right.
    for (int i = 0; i < grid->columnCount(); ++i) {
        const ui::GridColumn &column = grid->column(i);
        if (column.visible || m_regra.incluiOcultas)
            AdicionaColuna(column);
    }
}

void TF_Listagem5::AdicionaColuna(const ui::GridColumn &column)
{
    // A column without a field of the query has nothing to print.
    const db::Field *field = m_dados ? m_dados->findField(column.fieldName) : nullptr;
    if (!field)
        return;
    const std::optional<double> lugar = m_colocacao.coloca(column.width);
    // The orientation check makes this run only once, even when the turning column itself is then
    // dropped.
    if (m_colocacao.paisagem() && QuickRep.page().orientation == report::Orientation::Portrait)
        viraPaisagem(); // once, by the first column that did not fit in portrait
    if (!lugar)
        return; // too wide even for a landscape page
    const Qt::Alignment alinhamento
        = (m_regra.alinhaDireita(field->dataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;

    auto &titulo
        = ColumnHeaderBand1.add<report::Label>(QRectF(mm(*lugar), mm(3), mm(column.width), mm(15)), column.caption);
    titulo.setName(QStringLiteral("Titulo_") + column.fieldName);
    titulo.setBold(true);
    titulo.setAlignment(alinhamento);

    // The grid column's own format wins over the field's.
    const QString formato = column.displayFormat.isEmpty() ? field->displayFormat() : column.displayFormat;
    auto &dado = DetailBand1.add<report::DataText>(QRectF(mm(*lugar), mm(1), mm(column.width), mm(15)),
                                                   column.fieldName, formato);
    dado.setName(QStringLiteral("Dado_") + column.fieldName);
    dado.setAlignment(alinhamento);
}

void TF_Listagem5::viraPaisagem()
{
    QuickRep.page().orientation = report::Orientation::Landscape;
    for (report::Element *e : {static_cast<report::Element *>(QRLabel5), static_cast<report::Element *>(QRSysData1),
                               static_cast<report::Element *>(QRLabel6), static_cast<report::Element *>(QRSysData2)})
        e->moveBy(mm(kDeslocamentoPaisagem), 0);
    // Title and page number are stretched to the wider landscape content.
    alinhaAoBand();
}
