// Small versions of the system's three printed reports, built on the band
// renderer: the accounting inconsistency list, the listing generated from a
// grid and the batch closing report. Each is written to PDF and read back;
// the first page of each is also kept as an image under the build tree.

#include "PdfProbe.h"

#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

using namespace report;

namespace {

// Fixed issue time given to every report through setIssueTime, so the footer's DateTime field
// prints a known value that each test's footer check matches exactly.
const QDateTime kIssued(QDate(2026, 12, 15), QTime(9, 41, 12));
// PDF points per millimetre (72 points per inch over 25.4 mm per inch, about 2.835), used to turn
// a page height in millimetres into the point units of the probe's word boxes.
constexpr double kPtPerMm = 72.0 / 25.4;

// Designs in screen pixels (96 per inch) to millimetres.
double px(double pixels) { return pixels * 25.4 / 96.0; }

// Builds the logo in memory so the tests need no image file; 479 by 161 pixels has the same ratio
// as the 47.9 by 16.1 mm slot in the closing report.
QImage companyLogo()
{
    QImage logo(479, 161, QImage::Format_RGB32);
    logo.fill(QColor(10, 36, 106));
    QPainter p(&logo);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(70);
    f.setBold(true);
    p.setFont(f);
    p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("FRIGOSUL"));
    return logo;
}

// Adds a Label and always ORs in vertical centring, so callers pass only the horizontal alignment;
// the returned reference lets callers chain setBold or setItalic.
Label &label(Band &band, const QRectF &rect, const QString &text, double points,
             Qt::Alignment alignment = Qt::AlignLeft)
{
    auto &l = band.add<Label>(rect, text);
    l.setFontSize(points);
    l.setAlignment(alignment | Qt::AlignVCenter);
    return l;
}

// Adds a field bound to a row source column, with an optional format string; eliding is on by
// default so an overlong value is shortened inside its box, and callers that need the whole text
// switch it off and enable wrap and stretch.
DataText &data(Band &band, const QRectF &rect, const QString &field, double points,
               Qt::Alignment alignment = Qt::AlignLeft, const QString &format = QString())
{
    auto &d = band.add<DataText>(rect, field, format);
    d.setFontSize(points);
    d.setAlignment(alignment | Qt::AlignVCenter);
    d.setElide(true);
    return d;
}

// Draws a horizontal line from x 0 to width at height y in band millimetres; pen is the line
// width, 0.25 unless given.
void rule(Band &band, double y, double width, double pen = 0.25)
{
    band.add<Line>(QPointF(0, y), QPointF(width, y)).setPen({pen, Qt::black});
}

} // namespace

class TestSampleReports : public QObject {
    Q_OBJECT
private:
    // Output directory from the build-time REPORT_SAMPLE_DIR macro; every PDF and page image of
    // these tests is written here.
    QDir m_samples{QStringLiteral(REPORT_SAMPLE_DIR)};
    QString file(const QString &name) const { return m_samples.filePath(name + QStringLiteral(".pdf")); }
    // Renders pages 1 to pages of the named PDF through the probe, passing 60 and a base name such
    // as "listagem-p1" for each page.
    void keepImage(const QString &name, int pages)
    {
        for (int p = 1; p <= pages; ++p)
            probe::pageImage(file(name), p, 60, m_samples.filePath(QStringLiteral("%1-p%2").arg(name).arg(p)));
    }

private Q_SLOTS:
    // Runs once before the tests; mkpath(".") creates the sample directory if it is missing, and
    // failing it stops the run before any report is written.
    void initTestCase()
    {
        // Without a session the formats follow the default locale: these
        // screens run as in a Brazilian Portuguese session.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QVERIFY(m_samples.mkpath(QStringLiteral(".")));
    }
    void inconsistencyList();
    void gridListing();
    void closingReport();
};

void TestSampleReports::inconsistencyList()
{
    // Values in each addRow below are positional and must follow these six column names in order.
    TableRowSource rows({QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"), QStringLiteral("CHAVE"),
                         QStringLiteral("ESPECIE"), QStringLiteral("DOCUMENTO"), QStringLiteral("DESCRICAO_ERRO")});
    // Three copies of the message followed by a marker at the very end, so finding the marker in
    // the PDF proves the tail of the text was printed.
    const QString longText = QStringLiteral("Conta contábil do fornecedor não encontrada no plano de contas da empresa "
                                            "para o período informado; verifique o cadastro do fornecedor, o grupo "
                                            "contábil do material e a parametrização da contabilização on-line. ")
                                 .repeated(3)
        + QStringLiteral("FIMDOTEXTO");
    // Guards the premise of the count check below: the text must be longer than 250 characters for
    // it to test anything.
    QVERIFY(longText.size() > 250);
    // 40 rows; company code cycles 1, 2, 3 and the day runs 1 to 10; rows 7, 14, 21, 28 and 35 (i
    // % 7 == 0) carry the long text, the rest a short message.
    for (int i = 1; i <= 40; ++i)
        rows.addRow({i % 3 + 1, QDate(2026, 12, 1 + i % 10), 1000 + i, QStringLiteral("NF-e entrada"),
                     QStringLiteral("%1/1").arg(5500 + i),
                     i % 7 == 0 ? longText : QStringLiteral("Centro de custo inativo para a conta %1.").arg(i)});

    Report r;
    r.setRowSource(&rows);
    r.setIssueTime(kIssued);
    // Margins are left, top, right, bottom in millimetres; the 19.05 mm bottom margin is checked
    // against every printed word at the end.
    r.page().margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    // Read after the margins are set so the width reflects them; on a 210 mm wide A4 page, which
    // the 297 mm check below assumes, w = 210 − 6.35 − 6.35 = 197.3 mm.
    const double w = r.contentWidth();

    Band &header = r.pageHeader();
    // 24 mm holds the title (0–8), a rule at 9.5, the company and period line (11–16), a rule at
    // 17.5, the column titles (18.5–22.5) and a final rule at 23.
    header.setHeight(24);
    label(header, QRectF(0, 0, w, 8), QStringLiteral("Relação Inconsistências Contabilização"), 14, Qt::AlignHCenter)
        .setBold(true);
    rule(header, 9.5, w);
    label(header, QRectF(0, 11, 16, 5), QStringLiteral("Empresa:"), 9).setItalic(true);
    label(header, QRectF(16, 11, 110, 5), QStringLiteral("FRIGORÍFICO SUL LTDA"), 9).setItalic(true);
    label(header, QRectF(130, 11, 16, 5), QStringLiteral("Período:"), 9).setItalic(true);
    label(header, QRectF(146, 11, w - 146, 5), QStringLiteral("15/12/2026 a 15/12/2026"), 9).setItalic(true);
    rule(header, 17.5, w);
    // Positions and widths in millimetres with 2–3 mm gaps; the description column takes all
    // remaining width, w − 104.
    const struct {
        double x, width;
        const char *title, *field;
        Qt::Alignment align;
    } columns[] = {
        {0, 14, "Empresa", "CODIGO_EMPRESA", Qt::AlignRight},
        {17, 18, "Data", "DATA", Qt::AlignLeft},
        {37, 14, "Chave", "CHAVE", Qt::AlignRight},
        {54, 26, "Espécie", "ESPECIE", Qt::AlignLeft},
        {82, 20, "Documento", "DOCUMENTO", Qt::AlignLeft},
        {104, w - 104, "Descrição", "DESCRICAO_ERRO", Qt::AlignLeft},
    };
    Band &detail = r.detail();
    // Each field sits from 0.5 to 4.0 mm inside this 4.5 mm row.
    detail.setHeight(4.5);
    for (const auto &c : columns) {
        // Column titles go in the page header, so they repeat on every page above the detail rows.
        label(header, QRectF(c.x, 18.5, c.width, 4), QString::fromUtf8(c.title), 8, c.align);
        auto &d = data(detail, QRectF(c.x, 0.5, c.width, 3.5), QString::fromLatin1(c.field), 8, c.align);
        // Only the description column wraps and stretches instead of eliding, so a long message
        // takes more lines and is printed whole, which the marker count checks.
        if (QLatin1String(c.field) == QLatin1String("DESCRICAO_ERRO")) {
            d.setElide(false);
            d.setWordWrap(true);
            d.setStretch(true);
        }
    }
    rule(header, 23, w);

    Band &footer = r.pageFooter();
    footer.setHeight(7);
    rule(footer, 1, w);
    label(footer, QRectF(0, 2, 80, 4.5), QStringLiteral("Velta - Sistemas Corporativos - RB"), 8);
    label(footer, QRectF(110, 2, 14, 4.5), QStringLiteral("Emissão:"), 8);
    // Issue time printed with this date-only format; the page check expects the caption, one space
    // and the day.
    auto &issued = footer.add<SystemText>(QRectF(124, 2, 22, 4.5), SystemField::DateTime, QStringLiteral("dd/mm/yyyy"));
    issued.setFontSize(8);
    issued.setAlignment(Qt::AlignVCenter);
    label(footer, QRectF(w - 22, 2, 10, 4.5), QStringLiteral("Pag.:"), 8);
    // Page number at the right edge and right-aligned, so it ends its text line, as the page regex
    // requires.
    auto &pageNo = footer.add<SystemText>(QRectF(w - 12, 2, 12, 4.5), SystemField::PageNumber);
    pageNo.setFontSize(8);
    pageNo.setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    r.printToPdf(file(QStringLiteral("inconsistencias")));
    const QStringList pages = probe::pageTexts(file(QStringLiteral("inconsistencias")));
    // At least two pages, so the per-page checks also cover the repeated header and footer.
    QVERIFY(pages.size() >= 2);
    for (int p = 0; p < pages.size(); ++p) {
        QVERIFY(pages[p].contains(QStringLiteral("Relação Inconsistências Contabilização")));
        // MultilineOption makes $ match at each line end: the page number p + 1 must follow
        // "Pag.:" and close a line.
        QVERIFY(pages[p].contains(
            QRegularExpression(QStringLiteral("Pag\\.:\\s+%1\\s*$").arg(p + 1), QRegularExpression::MultilineOption)));
        QVERIFY(pages[p].contains(QStringLiteral("Emissão: 15/12/2026")));
    }
    // The whole description is printed, not its first 250 characters.
    const QString all = pages.join(QString());
    // Integer division gives 5, one marker for each of rows 7, 14, 21, 28 and 35.
    QCOMPARE(all.count(QStringLiteral("FIMDOTEXTO")), 40 / 7);
    // Nothing lies in the 19.05 mm bottom margin.
    for (const auto &word : probe::words(file(QStringLiteral("inconsistencias"))))
        QVERIFY2(word.box.bottom() < (297 - 19.05) * kPtPerMm, qPrintable(word.text));
    // Only the first page is kept as an image.
    keepImage(QStringLiteral("inconsistencias"), 1);
}

void TestSampleReports::gridListing()
{
    TableRowSource rows({QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("NOME"), QStringLiteral("UNIDADE"),
                         QStringLiteral("ESTOQUE"), QStringLiteral("CUSTO")});
    // The third name is far wider than its 300 px column; rows 2, 7, 12… (i % 5 == 2) use it and
    // must show it elided.
    const char *names[] = {"Faca desossa 6\" cabo branco", "Luva malha aço inox tamanho M",
                           "Bota PVC branca cano longo nº 42 com biqueira de aço e solado antiderrapante",
                           "Avental PVC", "Detergente alcalino clorado 50 L"};
    // 60 rows; stock is (i * 37) % 500 + 0.5; cost is 1234.5 + i except row 3, which is negative
    // to exercise the format's negative section.
    for (int i = 0; i < 60; ++i)
        rows.addRow({10400 + i, QString::fromUtf8(names[i % 5]), QStringLiteral("UN"), (i * 37) % 500 + 0.5,
                     i == 3 ? -12.0 : 1234.5 + i});

    Report r;
    r.setRowSource(&rows);
    r.setIssueTime(kIssued);
    r.setDocumentTitle(QStringLiteral("Listagem Materiais"));
    const double w = r.contentWidth();

    Band &header = r.pageHeader();
    // Heights and positions here are designer pixels; px(66) = 66 × 25.4 / 96 ≈ 17.46 mm.
    header.setHeight(px(66));
    // Logo slot of 145 by 61 px, about 38.4 by 16.1 mm, at the top left.
    header.add<Picture>(QRectF(0, 0, px(145), px(61)), companyLogo());
    // Title in the lower part of the header, right-aligned across the full width, so it sits
    // beside the logo.
    label(header, QRectF(0, px(40), w, px(22)), QStringLiteral("Listagem Materiais"), 14, Qt::AlignRight);

    // Columns as a grid gives them: title, width in pixels, numbers to the right.
    Band &columns = r.columnHeader();
    // Grey column header band, repeated per page, as the per-page "Custo Médio" check relies on.
    columns.setHeight(px(20));
    columns.setBackground(QColor(192, 192, 192));
    Band &detail = r.detail();
    detail.setHeight(px(17));
    // Widths in pixels; number columns align right and use formats, the cost column's second
    // section giving negatives an explicit minus.
    const struct {
        const char *title, *field;
        double width;
        bool number;
        const char *format;
    } grid[] = {
        {"Código", "CODIGO_MATERIAL", 60, true, ""},
        {"Material", "NOME", 300, false, ""},
        {"Und", "UNIDADE", 40, false, ""},
        {"Estoque", "ESTOQUE", 90, true, "#,0.00"},
        {"Custo Médio", "CUSTO", 100, true, "#,0.00;-#,0.00"},
    };
    // Columns start 1 px in and each advances by its width plus a 10 px gap: 1, 71, 381, 431 and
    // 531 px, ending at 631 px, about 167 mm.
    double left = 1;
    for (const auto &c : grid) {
        const Qt::Alignment align = c.number ? Qt::AlignRight : Qt::AlignLeft;
        label(columns, QRectF(px(left), 0, px(c.width), px(20)), QString::fromUtf8(c.title), 10, align).setBold(true);
        data(detail, QRectF(px(left), 0, px(c.width), px(17)), QString::fromLatin1(c.field), 10, align,
             QString::fromLatin1(c.format));
        left += c.width + 10;
    }

    Band &footer = r.pageFooter();
    footer.setHeight(px(33));
    // Footer captions and values at pixel positions; the page number alone is anchored to the
    // content's right edge.
    label(footer, QRectF(0, px(8), px(250), px(18)), QStringLiteral(" VELTA - Sistemas Corporativos"), 10);
    label(footer, QRectF(px(393), px(8), px(56), px(18)), QStringLiteral("Emissão:"), 10);
    // DateTime with no format string; the check expects the day followed by hour and minute.
    footer.add<SystemText>(QRectF(px(451), px(8), px(150), px(18)), SystemField::DateTime)
        .setAlignment(Qt::AlignVCenter);
    label(footer, QRectF(px(624), px(8), px(55), px(18)), QStringLiteral("Página:"), 10);
    footer.add<SystemText>(QRectF(w - px(40), px(8), px(40), px(18)), SystemField::PageNumber)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const QString name = QStringLiteral("listagem");
    r.printToPdf(file(name));
    const QStringList pages = probe::pageTexts(file(name));
    QVERIFY(pages.size() >= 2);
    for (int p = 0; p < pages.size(); ++p) {
        QVERIFY(pages[p].contains(QStringLiteral("Listagem Materiais")));
        QVERIFY(pages[p].contains(QStringLiteral("Custo Médio")));
        QVERIFY(pages[p].contains(QRegularExpression(QStringLiteral("Emissão:\\s*15/12/2026 09:41"))));
        QVERIFY(pages[p].contains(
            QRegularExpression(QStringLiteral("Página:\\s+%1\\s*$").arg(p + 1), QRegularExpression::MultilineOption)));
    }
    // Row 0 cost 1234.5 in the Brazilian Portuguese locale set in initTestCase: dot for thousands,
    // comma for decimals.
    QVERIFY(pages[0].contains(QStringLiteral("1.234,50")));
    // Row 3's negative cost through the format's negative section.
    QVERIFY(pages[0].contains(QStringLiteral("-12,00")));
    // A name wider than its column ends in an ellipsis instead of running into
    // the next column.
    QVERIFY(pages[0].contains(QStringLiteral("…")));
    // The tail of the long name must be gone, proving the elided name stayed inside its column.
    QVERIFY(!pages[0].contains(QStringLiteral("antiderrapante")));
    keepImage(name, 1);
}

void TestSampleReports::closingReport()
{
    // 28 columns; each addRow below lists its values in exactly this order.
    TableRowSource rows({QStringLiteral("CHAVE_LOTE"),
                         QStringLiteral("NUMERO"),
                         QStringLiteral("EMPRESA"),
                         QStringLiteral("DATA"),
                         QStringLiteral("DESCRICAO"),
                         QStringLiteral("TIPO"),
                         QStringLiteral("ALMOXARIFADO"),
                         QStringLiteral("SOLICITANTE"),
                         QStringLiteral("ORDEM_SERVICO"),
                         QStringLiteral("PRIORIDADE_COMPRA"),
                         QStringLiteral("USO_INTERNO"),
                         QStringLiteral("CHAVE_SOLICITACAO"),
                         QStringLiteral("SOLICITACAO"),
                         QStringLiteral("CODIGO_MATERIAL"),
                         QStringLiteral("DESCRICAO_MATERIAL"),
                         QStringLiteral("CLASSIFICACAO"),
                         QStringLiteral("MARCA"),
                         QStringLiteral("QUANTIDADE"),
                         QStringLiteral("UNIDADE_MEDIDA"),
                         QStringLiteral("CUSTO_MEDIO"),
                         QStringLiteral("PRECO_ULTIMA_COMPRA"),
                         QStringLiteral("OBSERVACAO"),
                         QStringLiteral("ESTOQUE_ATUAL"),
                         QStringLiteral("ESTOQUE_MINIMO"),
                         QStringLiteral("ESTOQUE_MAXIMO"),
                         QStringLiteral("CONSUMO_MES_ATUAL"),
                         QStringLiteral("CONSUMO_MES_ANTERIOR"),
                         QStringLiteral("QTDE_SOLICITACAO_PENDENTE")});
    // Holds a blank line between two sentences; the wrapped header field must print the second
    // sentence on every page.
    const QString usoInterno = QStringLiteral("Reposição da linha de abate.\n\nEntregar no almoxarifado central.");
    // Cycled by i % 5; empty strings leave the wrapped observation field blank for those rows.
    const char *observacoes[] = {"", "Urgente: parada da câmara fria 3.\n\nConfirmar marca com a manutenção.",
                                 "Trocar junto com as vedações", "", "Compra mensal"};
    // Nine rows of one batch, so the header's batch values are identical on every page; cost is
    // 1234.5 × (i + 1), giving 1.234,50 for row 0 and 11.110,50 for row 8, except row 2 at −3.
    for (int i = 0; i < 9; ++i)
        rows.addRow({812,
                     QStringLiteral("2026/812"),
                     QStringLiteral("(1) FRIGORÍFICO SUL LTDA"),
                     QDate(2026, 12, 14),
                     QStringLiteral("Manutenção preventiva da desossa"),
                     1,
                     QStringLiteral("3 - Almoxarifado Central"),
                     QStringLiteral("1044 - ANA PEREIRA"),
                     5521,
                     1,
                     usoInterno,
                     90100 + i,
                     QStringLiteral("2026/%1").arg(3300 + i),
                     10400 + i,
                     QStringLiteral("Rolamento 6205 2RS blindado para motor da serra de carcaça"),
                     QStringLiteral("A"),
                     QStringLiteral("SKF"),
                     24.0 + i,
                     QStringLiteral("UN"),
                     i == 2 ? -3.0 : 1234.5 * (i + 1),
                     0.0,
                     QString::fromUtf8(observacoes[i % 5]),
                     12.0 + i,
                     10.0,
                     60.0,
                     4.0,
                     18.5,
                     6.0});

    Report r;
    r.setRowSource(&rows);
    r.setIssueTime(kIssued);
    r.setDocumentTitle(QStringLiteral("Solicitação de Compra"));
    // US Letter, checked below as a 612 by 792 point media box (8.5 by 11 inches at 72 points
    // each).
    r.page().paper = Paper::Letter;
    r.page().margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    // Letter is 215.9 mm wide, so w = 215.9 − 12.7 = 203.2 mm.
    const double w = r.contentWidth();

    // Header: logo, title, shaded strip, one line per batch value.
    Band &header = r.pageHeader();
    header.add<Picture>(QRectF(0, 0, 47.9, 16.1), companyLogo());
    label(header, QRectF(w - 90, 3, 90, 8), QStringLiteral("Solicitação de Compra"), 14, Qt::AlignRight).setBold(true);
    // Shaded strip from 18 to 24 mm; the key and number captions and values are laid over it at
    // the same height.
    header.add<Frame>(QRectF(0, 18, w, 6)).setFill(QColor(220, 220, 220));
    label(header, QRectF(2, 18, 14, 6), QStringLiteral("Chave:"), 9).setBold(true);
    data(header, QRectF(16, 18, 30, 6), QStringLiteral("CHAVE_LOTE"), 9);
    label(header, QRectF(60, 18, 16, 6), QStringLiteral("Número"), 9).setBold(true);
    data(header, QRectF(76, 18, 40, 6), QStringLiteral("NUMERO"), 9);
    const double lineH = 4.2;
    double y = 25.5;
    // Adds a bold caption at the current y, advances y by one line and returns the old y, so each
    // call places its caption and the data beside it on the same row; the call order sets the
    // vertical order.
    const auto headerLine = [&](const QString &caption) {
        label(header, QRectF(0, y, 33, lineH), caption, 8).setBold(true);
        const double top = y;
        y += lineH;
        return top;
    };
    data(header, QRectF(35, headerLine(QStringLiteral("Empresa:")), 120, lineH), QStringLiteral("EMPRESA"), 8);
    data(header, QRectF(35, headerLine(QStringLiteral("Data:")), 40, lineH), QStringLiteral("DATA"), 8);
    data(header, QRectF(35, headerLine(QStringLiteral("Descrição:")), 160, lineH), QStringLiteral("DESCRICAO"), 8);
    // The type row shows two check marks with captions instead of a data field.
    const double tipoTop = headerLine(QStringLiteral("Tipo Solicitação"));
    auto &ckbEstoque = header.add<CheckMark>(QRectF(35, tipoTop + 0.5, 3.2, 3.2));
    ckbEstoque.setName(QStringLiteral("ckbEstoque"));
    label(header, QRectF(39.5, tipoTop, 20, lineH), QStringLiteral("Estoque"), 8);
    auto &ckbAplicacaoDireta = header.add<CheckMark>(QRectF(61, tipoTop + 0.5, 3.2, 3.2));
    ckbAplicacaoDireta.setName(QStringLiteral("ckbAplicacaoDireta"));
    label(header, QRectF(65.5, tipoTop, 30, lineH), QStringLiteral("Aplicação Direta"), 8);
    data(header, QRectF(35, headerLine(QStringLiteral("Almoxarifado")), 120, lineH), QStringLiteral("ALMOXARIFADO"), 8);
    data(header, QRectF(35, headerLine(QStringLiteral("Solicitante")), 120, lineH), QStringLiteral("SOLICITANTE"), 8);
    data(header, QRectF(35, headerLine(QStringLiteral("Ordem Serviço")), 40, lineH), QStringLiteral("ORDEM_SERVICO"),
         8);
    // The priority row has only a check mark.
    const double prioridadeTop = headerLine(QStringLiteral("Prioridade Compra?"));
    auto &ckbPrioridadeCompra = header.add<CheckMark>(QRectF(35, prioridadeTop + 0.5, 3.2, 3.2));
    const double usoTop = headerLine(QStringLiteral("Uso Interno"));
    // Last row, so its wrap and stretch let the two-paragraph text extend below the fixed lines.
    auto &uso = data(header, QRectF(35, usoTop, 160, lineH), QStringLiteral("USO_INTERNO"), 8);
    uso.setElide(false);
    uso.setWordWrap(true);
    uso.setStretch(true);
    // Must follow every headerLine call: nine calls leave y = 25.5 + 9 × 4.2 = 63.3, so the band
    // is 64.3 mm.
    header.setHeight(y + 1);
    // Runs with each header print and sets the marks from the current row: TIPO 1 checks the stock
    // box, TIPO 2 the direct-use box, and any nonzero PRIORIDADE_COMPRA the priority box; it
    // captures local references, so the report must print before this function returns.
    header.beforePrint = [&](Band &, const PrintContext &c) {
        const int tipo = c.value(QStringLiteral("TIPO")).toInt();
        ckbEstoque.setChecked(tipo == 1);
        ckbAplicacaoDireta.setChecked(tipo == 2);
        ckbPrioridadeCompra.setChecked(c.value(QStringLiteral("PRIORIDADE_COMPRA")).toInt() != 0);
    };

    // Column titles and the detail's first line share their columns.
    Band &titles = r.columnHeader();
    titles.setHeight(6);
    // Pale strip behind the titles with a zero-width pen.
    auto &strip = titles.add<Frame>(QRectF(0, 0.5, w, 5));
    strip.setFill(QColor(235, 235, 235));
    strip.setPen({0, Qt::black});
    Band &detail = r.detail();
    // 27 mm per row: the first line at 0.5–4.5, the stock box at 5.5–25.5 and a separating rule at
    // 26.6.
    detail.setHeight(27);
    const QString money = QStringLiteral("#,0.00;-#,0.00");
    // Millimetre positions; the observation column takes the rest of the width, 203.2 − 176 = 27.2
    // mm on Letter.
    const struct {
        double x, width;
        const char *title, *field;
        bool right;
        QString format;
    } columns[] = {
        {0, 11, "Chave", "CHAVE_SOLICITACAO", false, {}},
        {12, 19, "Solicitação", "SOLICITACAO", false, {}},
        {32, 12, "Código", "CODIGO_MATERIAL", true, {}},
        {46, 40, "Material", "DESCRICAO_MATERIAL", false, {}},
        {87, 12, "Classif.", "CLASSIFICACAO", false, {}},
        {100, 14, "Marca", "MARCA", false, {}},
        {115, 10, "Qtde", "QUANTIDADE", true, QStringLiteral("#,0.###")},
        {126, 8, "Und", "UNIDADE_MEDIDA", false, {}},
        {135, 20, "Custo Médio", "CUSTO_MEDIO", true, money},
        {156, 18, "Ult Compra", "PRECO_ULTIMA_COMPRA", true, money},
        {176, w - 176, "Observação", "OBSERVACAO", false, {}},
    };
    for (const auto &c : columns) {
        const Qt::Alignment align = c.right ? Qt::AlignRight : Qt::AlignLeft;
        label(titles, QRectF(c.x, 0.5, c.width, 5), QString::fromUtf8(c.title), 8, align);
        // Quantities print up to three decimals; money columns force two and an explicit minus.
        auto &d = data(detail, QRectF(c.x, 0.5, c.width, 4), QString::fromLatin1(c.field), 8, align, c.format);
        // Observations wrap and stretch so two-paragraph notes such as "Confirmar marca" print
        // whole.
        if (QLatin1String(c.field) == QLatin1String("OBSERVACAO")) {
            d.setElide(false);
            d.setWordWrap(true);
            d.setStretch(true);
        }
    }
    // The "Estoque" box under the first line: stock on the left, consumption
    // on the right.
    const double boxTop = 5.5;
    // Frame from x 12 to 135 and 5.5 to 25.5 mm, under the solicitation-to-unit columns.
    detail.add<Frame>(QRectF(12, boxTop, 123, 20)).setPen({0.2, Qt::black});
    label(detail, QRectF(14, boxTop + 0.3, 30, 4), QStringLiteral("Estoque"), 8).setBold(true);
    // Two groups side by side at x 14 and 72, each with a caption column 34 mm wide and an 18 mm
    // value column after it.
    const struct {
        double x;
        const char *group;
        const char *captions[3];
        const char *fields[3];
    } groups[] = {
        {14, "Estoque", {"Atual", "Mínimo", "Máximo"}, {"ESTOQUE_ATUAL", "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO"}},
        {72,
         "Consumo",
         {"Mês Atual", "Mês Anterior", "Solicitações Pendentes"},
         {"CONSUMO_MES_ATUAL", "CONSUMO_MES_ANTERIOR", "QTDE_SOLICITACAO_PENDENTE"}},
    };
    for (const auto &g : groups) {
        // Group title 4.3 mm into the box; the value rows fall at 13.5, 17.1 and 20.7 mm, the last
        // ending at 24.3, inside the box bottom at 25.5.
        label(detail, QRectF(g.x + 4, boxTop + 4.3, 56, 3.6), QString::fromUtf8(g.group), 8).setItalic(true);
        for (int i = 0; i < 3; ++i) {
            const double top = boxTop + 8 + i * 3.6;
            label(detail, QRectF(g.x + 4, top, 34, 3.6), QString::fromUtf8(g.captions[i]), 8);
            data(detail, QRectF(g.x + 38, top, 18, 3.6), QString::fromLatin1(g.fields[i]), 8, Qt::AlignRight,
                 QStringLiteral("#,0.###"));
        }
    }
    // Thin 0.1 mm rule closing each row just above the 27 mm band edge.
    rule(detail, 26.6, w, 0.1);

    Band &footer = r.pageFooter();
    footer.setHeight(8);
    rule(footer, 1, w);
    label(footer, QRectF(0, 2.5, 40, 4.5), QStringLiteral("VARNHOLT Software"), 8);
    // Empty label whose text is set by the report's beforePrint hook.
    auto &ppNomeUsuario = label(footer, QRectF(50, 2.5, 60, 4.5), QString(), 8);
    label(footer, QRectF(120, 2.5, 14, 4.5), QStringLiteral("Emissão"), 8);
    // The format prints the time as well; the check expects the day followed by hour and minute.
    auto &issued
        = footer.add<SystemText>(QRectF(134, 2.5, 30, 4.5), SystemField::DateTime, QStringLiteral("dd/mm/yyyy hh:nn"));
    issued.setFontSize(8);
    issued.setAlignment(Qt::AlignVCenter);
    label(footer, QRectF(w - 20, 2.5, 8, 4.5), QStringLiteral("Pag."), 8);
    auto &pageNo = footer.add<SystemText>(QRectF(w - 12, 2.5, 12, 4.5), SystemField::PageNumber);
    pageNo.setFontSize(8);
    pageNo.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Fills the user label before printing; every page is checked for it.
    r.beforePrint = [&](Report &) { ppNomeUsuario.setText(QStringLiteral("Usuário: ANA")); };

    const QString name = QStringLiteral("fechamento");
    r.printToPdf(file(name));
    // value(0) gives an empty size if the PDF has no page, so the comparison fails rather than
    // indexing out of range.
    QCOMPARE(probe::mediaBoxes(file(name)).value(0), QSizeF(612, 792));
    const QStringList pages = probe::pageTexts(file(name));
    QVERIFY(pages.size() >= 2);
    for (int p = 0; p < pages.size(); ++p) {
        const QString &text = pages[p];
        QVERIFY(text.contains(QStringLiteral("Solicitação de Compra")));
        QVERIFY(text.contains(QStringLiteral("Aplicação Direta")));
        QVERIFY(text.contains(QStringLiteral("Usuário: ANA")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Emissão\\s+15/12/2026 09:41"))));
        QVERIFY(text.contains(
            QRegularExpression(QStringLiteral("Pag\\.\\s+%1\\s*$").arg(p + 1), QRegularExpression::MultilineOption)));
        QVERIFY(text.contains(QStringLiteral("Entregar no almoxarifado central.")));
    }
    const QString all = pages.join(QString());
    QVERIFY(all.contains(QStringLiteral("1.234,50")));
    QVERIFY(all.contains(QStringLiteral("11.110,50")));
    QVERIFY(all.contains(QStringLiteral("-3,00")));
    QVERIFY(all.contains(QStringLiteral("Confirmar marca")));
    // Each of the nine rows prints this caption once in its stock box, so the total across all
    // pages is 9.
    QCOMPARE(all.count(QStringLiteral("Solicitações Pendentes")), 9);
    keepImage(name, 1);
}

// Builds the test runner's main from this class.
QTEST_MAIN(TestSampleReports)
#include "tst_SampleReports.moc"
