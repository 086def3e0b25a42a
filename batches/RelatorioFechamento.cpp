/*
 * Builds the closing report of a purchase-request batch and prints it to PDF. The constructor sets
 * Letter portrait paper and an 8-point Arial default, points the report at the query rows through
 * m_linhas, and then builds the page header, the column titles, the detail block and the footer,
 * in that order. Each of these adds elements to one band of m_report, with positions in
 * millimetres from the content edge. Every caption made from source text is stored in m_textos,
 * and traduz sets all of them in the current language, both at construction and in the report's
 * beforePrint hook before the screen's own callback. imprimePdf lays out the whole report first
 * and then renders the finished pages through a QPdfWriter.
 */
#include "RelatorioFechamento.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QPdfWriter>

namespace batches {

namespace {

// Translation context for traduz; it must equal the literal used by every QT_TRANSLATE_NOOP marker
// in this file, or the captions stay in their source text.
constexpr const char *kContexto = "RelatorioFechamento";
// Money pattern: grouped integer part and always two decimals, with its own section for negatives.
constexpr QLatin1StringView kMoeda{"#,0.00;-#,0.00"};
constexpr QLatin1StringView kQuantidade{"#,0.####"};

const QColor kFaixa(222, 226, 232);      // the key strip and the column titles
const QColor kFaixaCaixa(240, 242, 245); // the headings of the stock box
// Grey of the strip borders and of the rule above each request.
const QColor kDivisoria(160, 160, 160);

// A column of the request lines: its title, field, place and alignment.
struct Coluna {
    const char *titulo;
    const char *campo;
    // Millimetres from the left content edge; a largura of 0 means the column runs to the right
    // content edge.
    double x, largura;
    Qt::Alignment alinhamento;
    // Display pattern handed to the value's DataText; it is empty for text columns.
    QString formato;
};

// One table is shared by criaTitulosColunas and criaDetalhe, so each title sits exactly over its
// values. The function-local static is built on the first call only.
const std::vector<Coluna> &colunas()
{
    static const std::vector<Coluna> c{
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Chave"), "CHAVE_SOLICITACAO", 0, 12, Qt::AlignLeft, {}},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Solicitação"), "SOLICITACAO", 12, 20, Qt::AlignLeft, {}},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Código"), "CODIGO_MATERIAL", 32, 13, Qt::AlignRight, {}},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Material"), "DESCRICAO_MATERIAL", 47, 39, Qt::AlignLeft, {}},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Classif."), "CLASSIFICACAO", 86, 12, Qt::AlignLeft, {}},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Marca"), "MARCA", 98, 16, Qt::AlignLeft, {}},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Qtde"), "QUANTIDADE", 114, 14, Qt::AlignRight, kQuantidade},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Und"), "UNIDADE_MEDIDA", 130, 12, Qt::AlignLeft, {}},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Custo Médio"), "CUSTO_MEDIO", 142, 17, Qt::AlignRight, kMoeda},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Ult Compra"), "PRECO_ULTIMA_COMPRA", 159, 17, Qt::AlignRight,
         kMoeda},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Observação"), "OBSERVACAO", 178, 0, Qt::AlignLeft, {}},
    };
    return c;
}

// Header lines: label column and row pitch, mm.
constexpr double kRotulo = 32;
// Distance between header lines, in mm.
constexpr double kPasso = 4.2;
constexpr double kPrimeiraLinha = 26;

// Shorthand for a report pen of the given width and colour, black when no colour is given.
report::PenStyle pena(double largura, const QColor &cor = Qt::black) { return report::PenStyle{largura, cor}; }

} // namespace

// m_linhas is bound to dados in the initialiser list, so it is ready before the body hands its
// address to the report.
RelatorioFechamento::RelatorioFechamento(db::Query &dados) : m_linhas(dados)
{
    m_report.page().paper = report::Paper::Letter;
    m_report.page().orientation = report::Orientation::Portrait;
    m_report.page().margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    m_report.setDefaultFont(QFont(QStringLiteral("Arial"), 8));
    // The pointer stays valid because the row source is a member of this object, and the object
    // cannot be copied.
    m_report.setRowSource(&m_linhas);
    criaCabecalho();
    criaTitulosColunas();
    criaDetalhe();
    criaRodape();
    // Each print translates first, so a language chosen after construction reaches the output.
    // Only then does it call the screen's hook, which fills the logo, the marks and the user.
    m_report.beforePrint = [this](report::Report &) {
        traduz();
        if (beforePrint)
            beforePrint();
    };
    // Also translated now, so the title and captions have text even before the first print.
    traduz();
}

// Keys are the untranslated source strings, so running this again in another language overwrites
// the earlier translation and does not compound it.
void RelatorioFechamento::traduz()
{
    m_report.setDocumentTitle(QCoreApplication::translate(kContexto, "Solicitação de Compra"));
    for (const auto &[label, texto] : m_textos)
        label->setText(QCoreApplication::translate(kContexto, texto));
}

void RelatorioFechamento::criaCabecalho()
{
    using namespace report;
    Band &b = m_report.pageHeader();
    const double largura = m_report.contentWidth();
    // Adds a caption with empty text and records it for traduz; its words appear only once traduz
    // runs.
    auto rotulo = [&](const QRectF &r, const char *texto, double pontos, bool negrito) -> Label & {
        Label &l = b.add<Label>(r, QString());
        l.setFontSize(pontos);
        l.setBold(negrito);
        m_textos.emplace_back(&l, texto);
        return l;
    };
    // Adds a value bound by name to a query column, elided so a long value cannot spill into its
    // neighbour.
    auto valor = [&](const QRectF &r, const char *campo, double pontos) -> DataText & {
        DataText &t = b.add<DataText>(r, QString::fromLatin1(campo));
        t.setFontSize(pontos);
        t.setElide(true);
        return t;
    };

    // Logo box at the top left, 47.9 × 16.1 mm, named so it can be found by name; the screen fills
    // it before printing.
    LogoEmpresa = &b.add<Picture>(QRectF(0, 0, 47.9, 16.1));
    LogoEmpresa->setName(QStringLiteral("LogoEmpresa"));
    // The title spans from 50 mm to the right edge and is right-aligned, so it ends flush with the
    // page's content edge.
    Label &titulo = rotulo(QRectF(50, 4, largura - 50, 8),
                           QT_TRANSLATE_NOOP("RelatorioFechamento", "Solicitação de Compra"), 14, true);
    titulo.setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Shaded key strip from 18 to 24 mm down. Its 4.4 mm texts start at 18.9 mm and so sit inside
    // the 6 mm strip.
    Frame &faixa = b.add<Frame>(QRectF(0, 18, largura, 6));
    faixa.setFill(kFaixa);
    faixa.setPen(pena(0.2, kDivisoria));
    const double yFaixa = 18.9;
    rotulo(QRectF(2, yFaixa, 14, 4.4), QT_TRANSLATE_NOOP("RelatorioFechamento", "Chave:"), 9, true);
    valor(QRectF(16, yFaixa, 40, 4.4), "CHAVE_LOTE", 9);
    rotulo(QRectF(62, yFaixa, 16, 4.4), QT_TRANSLATE_NOOP("RelatorioFechamento", "Número"), 9, true);
    valor(QRectF(78, yFaixa, 60, 4.4), "NUMERO", 9);

    // linha turns a header line index into its top in mm. campo puts a bold caption in the 32 mm
    // label column and the value from 32 mm to the right edge.
    auto linha = [&](int i) { return kPrimeiraLinha + i * kPasso; };
    auto campo = [&](int i, const char *texto, const char *nome) -> DataText & {
        rotulo(QRectF(0, linha(i), kRotulo, 4), texto, 8, true);
        return valor(QRectF(kRotulo, linha(i), largura - kRotulo, 4), nome, 8);
    };
    // A 3 mm check mark, nudged 0.4 mm down within its 4 mm line and named after the member that
    // points to it.
    auto marca = [&](int i, double x, const char *nome) -> CheckMark & {
        CheckMark &c = b.add<CheckMark>(QRectF(x, linha(i) + 0.4, 3, 3));
        c.setName(QString::fromLatin1(nome));
        return c;
    };
    campo(0, QT_TRANSLATE_NOOP("RelatorioFechamento", "Empresa:"), "EMPRESA");
    campo(1, QT_TRANSLATE_NOOP("RelatorioFechamento", "Data:"), "DATA").setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    campo(2, QT_TRANSLATE_NOOP("RelatorioFechamento", "Descrição:"), "DESCRICAO");
    rotulo(QRectF(0, linha(3), kRotulo, 4), QT_TRANSLATE_NOOP("RelatorioFechamento", "Tipo Solicitação"), 8, true);
    // The type line holds two marks: Estoque at 32 mm with its caption 4.5 mm to the right, and
    // Aplicação Direta at 60 mm with its caption at 64.5 mm.
    ckbEstoque = &marca(3, kRotulo, "ckbEstoque");
    rotulo(QRectF(kRotulo + 4.5, linha(3), 20, 4), QT_TRANSLATE_NOOP("RelatorioFechamento", "Estoque"), 8, false);
    ckbAplicacaoDireta = &marca(3, kRotulo + 28, "ckbAplicacaoDireta");
    rotulo(QRectF(kRotulo + 32.5, linha(3), 40, 4), QT_TRANSLATE_NOOP("RelatorioFechamento", "Aplicação Direta"), 8,
           false);
    campo(4, QT_TRANSLATE_NOOP("RelatorioFechamento", "Almoxarifado"), "ALMOXARIFADO");
    campo(5, QT_TRANSLATE_NOOP("RelatorioFechamento", "Solicitante"), "SOLICITANTE");
    campo(6, QT_TRANSLATE_NOOP("RelatorioFechamento", "Ordem Serviço"), "ORDEM_SERVICO");
    rotulo(QRectF(0, linha(7), kRotulo, 4), QT_TRANSLATE_NOOP("RelatorioFechamento", "Prioridade Compra?"), 8, true);
    ckbPrioridadeCompra = &marca(7, kRotulo, "ckbPrioridadeCompra");
    // The internal-use text wraps and stretches instead of eliding, so long notes keep every word.
    DataText &usoInterno = campo(8, QT_TRANSLATE_NOOP("RelatorioFechamento", "Uso Interno"), "USO_INTERNO");
    usoInterno.setElide(false);
    usoInterno.setWordWrap(true);
    usoInterno.setStretch(true);
    b.setHeight(linha(9) + 1);
}

// The column titles sit in the report's column-header band, over a shaded strip that spans the
// content width.
void RelatorioFechamento::criaTitulosColunas()
{
    using namespace report;
    Band &b = m_report.columnHeader();
    const double largura = m_report.contentWidth();
    Frame &fundo = b.add<Frame>(QRectF(0, 0.5, largura, 5.8));
    fundo.setFill(kFaixa);
    fundo.setPen(pena(0.2, kDivisoria));
    for (const Coluna &c : colunas()) {
        // Letter is 215.9 mm wide, so the 6.35 mm margins leave 203.2 mm. The last column starts
        // at 178 mm and, with largura 0, gets 203.2 − 178 = 25.2 mm.
        const double w = c.largura > 0 ? c.largura : largura - c.x;
        // A 0.5 mm inset on each side keeps neighbouring titles apart; the detail values use the
        // same inset, so they line up.
        Label &l = b.add<Label>(QRectF(c.x + 0.5, 1.2, w - 1, 4), QString());
        l.setFontSize(7.5);
        l.setBold(true);
        l.setAlignment(c.alinhamento | Qt::AlignTop);
        l.setElide(true);
        m_textos.emplace_back(&l, c.titulo);
    }
    // The strip runs from 0.5 to 6.3 mm, so 6.5 mm leaves a small gap below it.
    b.setHeight(6.5);
}

// The detail band is printed once per query row. It holds the request's columns on one line and,
// below them, the stock and consumption box.
void RelatorioFechamento::criaDetalhe()
{
    using namespace report;
    Band &b = m_report.detail();
    const double largura = m_report.contentWidth();

    // A rule above each request; under the column titles it meets their
    // strip.
    b.add<Line>(QPointF(0, 0.1), QPointF(largura, 0.1)).setPen(pena(0.1, kDivisoria));

    for (const Coluna &c : colunas()) {
        // Same width rule as the titles, so the note column again gets the rest of the content
        // width.
        const double w = c.largura > 0 ? c.largura : largura - c.x;
        // The column's pattern formats the value; text columns pass an empty one.
        DataText &t = b.add<DataText>(QRectF(c.x + 0.5, 1, w - 1, 4), QString::fromLatin1(c.campo), c.formato);
        t.setFontSize(7.5);
        t.setAlignment(c.alinhamento | Qt::AlignTop);
        if (c.largura > 0) {
            t.setElide(true);
        } else {
            // The note keeps its own lines and wraps the long ones.
            t.setWordWrap(true);
            t.setStretch(true);
        }
    }

    // The stock box: what there is and what goes out.
    const double x = 12, topo = 5.5, altura = 11.5, meio = 66, fim = 142;
    // The box spans 12 to 142 mm across (130 mm) and 5.5 to 17 mm down. The shaded strip covers
    // its top 3.8 mm, where the Estoque and Consumo headings go.
    Frame &titulos = b.add<Frame>(QRectF(x, topo, fim - x, 3.8));
    titulos.setFill(kFaixaCaixa);
    titulos.setPen(pena(0.1, kDivisoria));
    Frame &caixa = b.add<Frame>(QRectF(x, topo, fim - x, altura));
    caixa.setPen(pena(0.25));
    // The divider at 66 mm splits the box into 54 mm of stock and 76 mm of consumption.
    b.add<Line>(QPointF(meio, topo), QPointF(meio, topo + altura)).setPen(pena(0.15));

    // Same caption helper as in the header, bound to this band; each text goes to m_textos for
    // traduz.
    auto texto = [&](const QRectF &r, const char *fonte, double pontos, bool negrito, Qt::Alignment a) {
        Label &l = b.add<Label>(r, QString());
        l.setFontSize(pontos);
        l.setBold(negrito);
        l.setAlignment(a);
        l.setElide(true);
        m_textos.emplace_back(&l, fonte);
    };
    texto(QRectF(x, topo + 0.3, meio - x, 3.4), QT_TRANSLATE_NOOP("RelatorioFechamento", "Estoque"), 7, true,
          Qt::AlignHCenter | Qt::AlignTop);
    texto(QRectF(meio, topo + 0.3, fim - meio, 3.4), QT_TRANSLATE_NOOP("RelatorioFechamento", "Consumo"), 7, true,
          Qt::AlignHCenter | Qt::AlignTop);

    // Cells fill their halves exactly: three stock cells of 18 mm make 54 mm, and the consumption
    // cells take 22 + 22 + 32 = 76 mm.
    struct Celula {
        const char *rotulo;
        const char *campo;
        double x, largura;
    };
    const Celula celulas[] = {
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Atual"), "ESTOQUE_ATUAL", x, 18},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Mínimo"), "ESTOQUE_MINIMO", x + 18, 18},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Máximo"), "ESTOQUE_MAXIMO", x + 36, 18},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Mês Atual"), "CONSUMO_MES_ATUAL", meio, 22},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Mês Anterior"), "CONSUMO_MES_ANTERIOR", meio + 22, 22},
        {QT_TRANSLATE_NOOP("RelatorioFechamento", "Solicitações Pendentes"), "QTDE_SOLICITACAO_PENDENTE", meio + 44,
         32},
    };
    for (const Celula &c : celulas) {
        // Caption 4.1 mm and value 7.4 mm below the box top, both inset 1 mm on the left and 1.5
        // mm on the right (width largura − 2.5).
        texto(QRectF(c.x + 1, topo + 4.1, c.largura - 2.5, 3.2), c.rotulo, 6.5, false, Qt::AlignRight | Qt::AlignTop);
        // Every cell, prices aside, is a quantity, so all of them use the quantity pattern.
        DataText &v = b.add<DataText>(QRectF(c.x + 1, topo + 7.4, c.largura - 2.5, 3.6), QString::fromLatin1(c.campo),
                                      kQuantidade);
        v.setFontSize(7.5);
        v.setAlignment(Qt::AlignRight | Qt::AlignTop);
        v.setElide(true);
    }
    // 5.5 + 11.5 + 1.5 = 18.5 mm, leaving 1.5 mm under the box before the next request's rule.
    b.setHeight(topo + altura + 1.5);
}

void RelatorioFechamento::criaRodape()
{
    using namespace report;
    Band &b = m_report.pageFooter();
    const double largura = m_report.contentWidth();
    // A 0.3 mm rule 1 mm below the top of the footer, across the full content width.
    b.add<Line>(QPointF(0, 1), QPointF(largura, 1)).setPen(pena(0.3));
    auto texto = [&](const QRectF &r, double pontos, bool negrito) -> Label & {
        Label &l = b.add<Label>(r, QString());
        l.setFontSize(pontos);
        l.setBold(negrito);
        return l;
    };
    // The maker's name is the same in every language.
    texto(QRectF(0, 2.2, 45, 4), 7, true).setText(QStringLiteral("VARNHOLT Software"));
    // The user's name is not translated and so is kept out of m_textos; the screen sets its text
    // through this pointer.
    ppNomeUsuario = &texto(QRectF(50, 2.2, 75, 4), 7, false);
    ppNomeUsuario->setName(QStringLiteral("ppNomeUsuario"));
    ppNomeUsuario->setElide(true);
    m_textos.emplace_back(&texto(QRectF(130, 2.2, 13, 4), 7, false),
                          QT_TRANSLATE_NOOP("RelatorioFechamento", "Emissão"));
    // Date and time of the print itself, filled by the report when each page is rendered.
    SystemText &emissao
        = b.add<SystemText>(QRectF(143, 2.2, 28, 4), SystemField::DateTime, QStringLiteral("dd/mm/yyyy hh:nn"));
    emissao.setFontSize(7);
    Label &pag = texto(QRectF(180, 2.2, 12, 4), 7, false);
    pag.setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_textos.emplace_back(&pag, QT_TRANSLATE_NOOP("RelatorioFechamento", "Pag."));
    // The page number runs from 193 mm to the right edge, 203.2 − 193 = 10.2 mm, right-aligned
    // under its caption.
    SystemText &pagina = b.add<SystemText>(QRectF(193, 2.2, largura - 193, 4), SystemField::PageNumber);
    pagina.setFontSize(7);
    pagina.setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The footer is 7 mm high: the rule at 1 mm and one 4 mm text line starting at 2.2 mm.
    b.setHeight(7);
}

void RelatorioFechamento::imprimePdf(QFileDevice &arquivo)
{
    // The full layout is done first, so the writer below only draws finished pages.
    const report::ReportLayout paginas = m_report.layout();
    {
        QPdfWriter pdf(&arquivo);
        // Resolution of 300 dots per inch for the PDF's page device.
        pdf.setResolution(300);
        pdf.setTitle(m_report.documentTitle());
        pdf.setCreator(QStringLiteral("VARNHOLT Software"));
        report::PageRenderer::render(paginas, pdf);
    }
    // A flush failure on an open file is turned into a ReportError that names the file. A closed
    // file is not checked.
    if (arquivo.isOpen() && !arquivo.flush())
        throw report::ReportError(
            QCoreApplication::translate(kContexto, "Não foi possível gravar o relatório em \"%1\".")
                .arg(arquivo.fileName()));
}

} // namespace batches
