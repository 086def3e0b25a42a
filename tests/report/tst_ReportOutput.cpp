// The band renderer end to end: reports written to PDF and read back with
// poppler's tools (text per page, word positions, paper size, page images).

#include "PdfProbe.h"
#include "Pessoa.h"

#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/RowSource.h"
#include "platform/report/TextMeasurer.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace report;

namespace {

const QDateTime kIssued(QDate(2026, 12, 15), QTime(14, 5, 33));
constexpr double kPtPerMm = 72.0 / 25.4;

QString rowName(int n) { return QStringLiteral("Linha %1").arg(n, 3, 10, QLatin1Char('0')); }

// A small listing on A4 portrait with 10 mm margins (277 mm of height): page
// header 20 mm, column header 8 mm, footer 10 mm, so 239 mm for the rows;
// detail lines of 10 mm, 23 to a page. OBS is a memo that wraps and stretches.
struct Listing {
    TableRowSource rows{{QStringLiteral("NOME"), QStringLiteral("OBS"), QStringLiteral("TIPO")}};
    Report report;
    Label *title = nullptr;
    Label *tag = nullptr;

    Listing()
    {
        report.setRowSource(&rows);
        report.setIssueTime(kIssued);

        Band &header = report.pageHeader();
        header.setHeight(20);
        title = &header.add<Label>(QRectF(0, 2, 190, 8), QStringLiteral("Relação de Teste"));
        title->setFontSize(14);
        title->setAlignment(Qt::AlignRight);

        Band &columns = report.columnHeader();
        columns.setHeight(8);
        columns.add<Label>(QRectF(0, 1, 60, 5), QStringLiteral("Nome")).setBold(true);
        columns.add<Label>(QRectF(70, 1, 100, 5), QStringLiteral("Observação")).setBold(true);

        Band &detail = report.detail();
        detail.setHeight(10);
        detail.add<DataText>(QRectF(0, 1, 30, 5), QStringLiteral("NOME"));
        tag = &detail.add<Label>(QRectF(32, 1, 36, 5), QString());
        auto &memo = detail.add<DataText>(QRectF(70, 1, 100, 5), QStringLiteral("OBS"));
        memo.setWordWrap(true);
        memo.setStretch(true);

        Band &footer = report.pageFooter();
        footer.setHeight(10);
        footer.add<Line>(QPointF(0, 1), QPointF(190, 1));
        footer.add<Label>(QRectF(0, 3, 20, 5), QStringLiteral("Emissão:"));
        footer.add<SystemText>(QRectF(20, 3, 40, 5), SystemField::DateTime, QStringLiteral("dd/mm/yyyy hh:nn"));
        footer.add<Label>(QRectF(140, 3, 15, 5), QStringLiteral("Página"));
        footer.add<SystemText>(QRectF(155, 3, 10, 5), SystemField::PageNumber).setAlignment(Qt::AlignRight);
        footer.add<Label>(QRectF(166, 3, 6, 5), QStringLiteral("de"));
        footer.add<SystemText>(QRectF(172, 3, 10, 5), SystemField::PageCount);
    }

    void addRows(int from, int to, const QString &obs = QString(), int tipo = 1)
    {
        for (int n = from; n <= to; ++n)
            rows.addRow({rowName(n), obs, tipo});
    }
};

// The page (1-based) whose text holds `needle`, 0 when none; fails when it
// is on more than one page.
int pageOf(const QStringList &pages, const QString &needle)
{
    int found = 0;
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i].count(needle) > 1)
            return -1;
        if (pages[i].contains(needle)) {
            if (found)
                return -1;
            found = i + 1;
        }
    }
    return found;
}

} // namespace

class TestReportOutput : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString pdf(const QString &name) const { return m_dir.filePath(name + QStringLiteral(".pdf")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // REPORT_KEEP_PDF=1 keeps the files for a look after a failure.
        m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("REPORT_KEEP_PDF"));
        qInfo("PDF files in %s", qPrintable(m_dir.path()));
    }
    void paginationRepeatsPageBands();
    void pageScopesAndSummary();
    void emptyReportPrintsOnePage();
    void stretchingMemoPushesRowsDown();
    void bandTallerThanPageIsSplitBetweenLines();
    void splitLinesLandOnOnePage_data();
    void splitLinesLandOnOnePage();
    void paperSizeAndMargins_data();
    void paperSizeAndMargins();
    void checkMarkOnlyWhenChecked();
    void textWiderThanItsBoxIsCut();
    void handlersChangeAndHideBands();
    void designErrorsAreReported();
    void printerAndPreviewUseTheSameLayout();
};

void TestReportOutput::paginationRepeatsPageBands()
{
    Listing l;
    l.addRows(1, 50);
    const QString file = pdf(QStringLiteral("pagination"));
    l.report.printToPdf(file);

    const QStringList pages = probe::pageTexts(file);
    QCOMPARE(pages.size(), 3);
    QCOMPARE(probe::mediaBoxes(file).size(), 3);
    for (int p = 1; p <= 3; ++p) {
        const QString &text = pages[p - 1];
        QVERIFY2(text.contains(QStringLiteral("Relação de Teste")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Observação")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Emissão:\\s+15/12/2026 14:05"))));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Página\\s+%1\\s+de\\s+3").arg(p))), qPrintable(text));
    }
    for (int n = 1; n <= 50; ++n)
        QCOMPARE(pageOf(pages, rowName(n)), n <= 23 ? 1 : n <= 46 ? 2 : 3);

    // The footer sits at the bottom margin, the last row above it.
    const auto words = probe::words(file);
    const double footerTop = (10 + 277 - 10) * kPtPerMm;
    const probe::Word issued = probe::findWord(words, QStringLiteral("Emissão:"), 1);
    QVERIFY(issued.box.top() > footerTop && issued.box.top() < footerTop + 6 * kPtPerMm);
    QVERIFY(probe::findWord(words, QStringLiteral("023"), 1).box.bottom() < footerTop);
}

void TestReportOutput::pageScopesAndSummary()
{
    Listing l;
    l.addRows(1, 50);
    l.report.pageHeader().setScope(PageScope::FirstPageOnly);
    l.report.pageFooter().setScope(PageScope::LastPageOnly);
    l.report.summary().setHeight(8);
    l.report.summary().add<Label>(QRectF(0, 2, 80, 5), QStringLiteral("Fim da relação"));
    const QString file = pdf(QStringLiteral("scopes"));
    l.report.printToPdf(file);

    const QStringList pages = probe::pageTexts(file);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains(QStringLiteral("Relação de Teste")));
    QVERIFY(!pages[1].contains(QStringLiteral("Relação de Teste")));
    QVERIFY(!pages[0].contains(QStringLiteral("Emissão:")));
    QVERIFY(!pages[1].contains(QStringLiteral("Emissão:")));
    QVERIFY(pages[2].contains(QRegularExpression(QStringLiteral("Página\\s+3\\s+de\\s+3"))));
    // Without the 20 mm header, later pages take 25 rows of 10 mm in 249 mm
    // (the footer's room stays reserved on every page).
    for (int n = 1; n <= 50; ++n)
        QCOMPARE(pageOf(pages, rowName(n)), n <= 23 ? 1 : n <= 48 ? 2 : 3);
    // The summary follows the last row.
    const auto words = probe::words(file);
    const probe::Word end = probe::findWord(words, QStringLiteral("Fim"));
    QCOMPARE(end.page, 3);
    QVERIFY(end.box.top() > probe::findWord(words, QStringLiteral("050")).box.bottom());
}

void TestReportOutput::emptyReportPrintsOnePage()
{
    Listing l;
    const QString file = pdf(QStringLiteral("empty"));
    l.report.printToPdf(file);
    const QStringList pages = probe::pageTexts(file);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("Relação de Teste")));
    QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("Página\\s+1\\s+de\\s+1"))));
}

void TestReportOutput::stretchingMemoPushesRowsDown()
{
    Listing l;
    l.addRows(1, 1, QStringLiteral("curta"));
    l.rows.addRow({rowName(2), QStringLiteral("primeira\nsegunda\n\nquarta"), 1});
    l.addRows(3, 20);
    QStringList memo;
    for (int i = 1; i <= 30; ++i)
        memo << QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0'));
    l.rows.addRow({rowName(21), memo.join(QLatin1Char('\n')), 1});
    l.addRows(22, 22);
    // A long paragraph wraps inside the memo's 100 mm.
    l.rows.addRow({rowName(23), QString(QStringLiteral("palavra ").repeated(40) + QStringLiteral("fim")), 1});
    l.addRows(24, 24);

    const QString file = pdf(QStringLiteral("stretch"));
    l.report.printToPdf(file);
    const auto words = probe::words(file);
    const auto y = [&](const QString &w, int page) { return probe::findWord(words, w, page).box.top(); };

    // Empty lines are kept: "quarta" is three lines under "primeira".
    const double line = y(QStringLiteral("segunda"), 1) - y(QStringLiteral("primeira"), 1);
    QVERIFY(line > 3 * kPtPerMm && line < 6 * kPtPerMm);
    QVERIFY(qAbs(y(QStringLiteral("quarta"), 1) - y(QStringLiteral("primeira"), 1) - 3 * line) < 0.5);
    // The next row starts under the memo.
    QVERIFY(y(QStringLiteral("003"), 1) > y(QStringLiteral("quarta"), 1) + line * 0.9);
    QVERIFY(y(QStringLiteral("002"), 1) - y(QStringLiteral("001"), 1) < 10.5 * kPtPerMm);

    // Row 21 does not fit under row 20: it moves whole to page 2, and row 22
    // follows its memo.
    const QStringList pages = probe::pageTexts(file);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pageOf(pages, rowName(20)), 1);
    QCOMPARE(pageOf(pages, rowName(21)), 2);
    QCOMPARE(probe::findWord(words, QStringLiteral("m01")).page, 2);
    QCOMPARE(probe::findWord(words, QStringLiteral("m30")).page, 2);
    QVERIFY(y(QStringLiteral("022"), 2) > y(QStringLiteral("m30"), 2));

    // The wrapped paragraph takes several lines, all inside the memo's width.
    int wrapped = 0;
    double lastTop = -1;
    for (const auto &w : words) {
        if (w.page != 2 || (w.text != QStringLiteral("palavra") && w.text != QStringLiteral("fim")))
            continue;
        QVERIFY(w.box.right() <= (10 + 170 + 0.5) * kPtPerMm);
        if (w.box.top() > lastTop + 1) {
            ++wrapped;
            lastTop = w.box.top();
        }
    }
    QVERIFY2(wrapped >= 3, qPrintable(QString::number(wrapped)));
    QVERIFY(y(QStringLiteral("024"), 2) > lastTop);
}

void TestReportOutput::bandTallerThanPageIsSplitBetweenLines()
{
    Listing l;
    QStringList memo;
    for (int i = 1; i <= 150; ++i)
        memo << QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
    l.addRows(1, 1);
    l.rows.addRow({rowName(2), memo.join(QLatin1Char('\n')), 1});
    l.addRows(3, 3);

    const QString file = pdf(QStringLiteral("split"));
    l.report.printToPdf(file);
    const QStringList pages = probe::pageTexts(file);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    for (const QString &page : pages)
        QVERIFY(page.contains(QStringLiteral("Observação")));

    // Every line once, whole, in order: down each page, then on to the next.
    const auto words = probe::words(file);
    QPair<int, double> previous{0, 0};
    for (const QString &name : memo) {
        int hits = 0;
        probe::Word found;
        for (const auto &w : words)
            if (w.text == name) {
                ++hits;
                found = w;
            }
        QVERIFY2(hits == 1, qPrintable(name));
        QVERIFY2(found.page > previous.first || (found.page == previous.first && found.box.top() > previous.second),
                 qPrintable(name));
        QVERIFY(found.box.bottom() < (10 + 267) * kPtPerMm);
        previous = {found.page, found.box.top()};
    }
    QCOMPARE(pageOf(pages, rowName(3)), pages.size());
}

void TestReportOutput::splitLinesLandOnOnePage_data()
{
    // The memo is placed so that the first page's room (239 mm) ends at the
    // bottom of one of its lines, moved by `nudgeLines` line heights plus
    // `nudgeMm`; later pages cut wherever the line heights lead. `pad` makes
    // the memo taller than its lines and centres them in it. `firstOffset`:
    // the first line on page 2 relative to the line whose top is the
    // boundary.
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("nudgeLines");
    QTest::addColumn<double>("nudgeMm");
    QTest::addColumn<double>("pad");
    QTest::addColumn<int>("firstOffset");
    for (const double points : {6.0, 8.0, 10.0, 11.0, 14.0}) {
        const auto row
            = [points](const char *what) -> QTestData & { return QTest::addRow("%gpt %s", points, what) << points; };
        row("on the boundary") << 0.0 << 0.0 << 0.0 << 0;
        row("a hair below") << 0.0 << 1e-9 << 0.0 << 0;
        row("a hair above") << 0.0 << -1e-9 << 0.0 << 0;
        row("within the tolerance") << 0.0 << 5e-7 << 0.0 << 0;
        row("half a line below") << 0.5 << 0.0 << 0.0 << -1;
        row("half a line above") << -0.5 << 0.0 << 0.0 << 0;
    }
    QTest::addRow("10pt centred, boundary") << 10.0 << 0.0 << 0.0 << 3.0 << 0;
    QTest::addRow("10pt centred, half a line below") << 10.0 << 0.5 << 0.0 << 3.0 << -1;
    QTest::addRow("8pt centred, a hair above") << 8.0 << 0.0 << -1e-9 << 7.3 << 0;
}

void TestReportOutput::splitLinesLandOnOnePage()
{
    QFETCH(double, points);
    QFETCH(double, nudgeLines);
    QFETCH(double, nudgeMm);
    QFETCH(double, pad);
    QFETCH(int, firstOffset);

    Listing l;
    QFont font = l.report.defaultFont();
    font.setPointSizeF(points);
    const double lineHeight = TextMeasurer().lineHeight(font);
    const double room = 277 - 10 - 20 - 8; // page 1 and later pages alike
    // Line k's top is the boundary: firstTop + k * lineHeight == room + nudge.
    const double nudge = nudgeLines * lineHeight + nudgeMm;
    const int k = int((room - 2 - pad / 2) / lineHeight) - 1;
    const double top = room + nudge - k * lineHeight - pad / 2;
    const int count = int(std::ceil(3.2 * room / lineHeight)); // over four pages
    QVERIFY(top >= 1 && count < 1000);

    QStringList memo;
    for (int i = 0; i < count; ++i)
        memo << QStringLiteral("q%1").arg(i, 3, 10, QLatin1Char('0'));
    l.rows.addRow({rowName(1), memo.join(QLatin1Char('\n')), 1});

    Band &detail = l.report.detail();
    detail.clear();
    detail.add<DataText>(QRectF(0, 1, 30, 5), QStringLiteral("NOME"));
    if (pad > 0) {
        // A fixed memo, taller than its lines, in a band as tall as it.
        auto &text = detail.add<DataText>(QRectF(70, top, 100, count * lineHeight + pad), QStringLiteral("OBS"));
        text.setFontSize(points);
        text.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        detail.setHeight(top + count * lineHeight + pad + 1);
    } else {
        // A one-line memo that stretches, followed by a short row.
        auto &text = detail.add<DataText>(QRectF(70, top, 100, lineHeight), QStringLiteral("OBS"));
        text.setFontSize(points);
        text.setStretch(true);
        detail.setHeight(top + lineHeight + 1);
        l.addRows(2, 2);
    }

    const QString file
        = pdf(QStringLiteral("split-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    l.report.printToPdf(file);
    const QStringList pages = probe::pageTexts(file);
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    if (pad == 0)
        QCOMPARE(pageOf(pages, rowName(2)), pages.size());

    // Every line exactly once, whole inside the body of its page, in order.
    const auto words = probe::words(file);
    const double bodyTop = (10 + 20 + 8) * kPtPerMm;
    const double bodyBottom = (10 + 277 - 10) * kPtPerMm;
    const double slack = 0.3; // points
    QList<probe::Word> found;
    for (const QString &name : memo) {
        int hits = 0;
        probe::Word w;
        for (const auto &word : words)
            if (word.text == name) {
                ++hits;
                w = word;
            }
        QVERIFY2(hits == 1, qPrintable(QStringLiteral("%1: %2 times").arg(name).arg(hits)));
        QVERIFY2(
            w.box.top() > bodyTop - slack && w.box.bottom() < bodyBottom + slack,
            qPrintable(
                QStringLiteral("%1: %2..%3 on page %4").arg(name).arg(w.box.top()).arg(w.box.bottom()).arg(w.page)));
        if (!found.isEmpty()) {
            const probe::Word &previous = found.last();
            QVERIFY2(w.page == previous.page + 1 || (w.page == previous.page && w.box.top() > previous.box.top()),
                     qPrintable(name));
        }
        found.append(w);
    }
    // The first page ends exactly where the boundary says.
    const int first = k + firstOffset;
    QCOMPARE(found[first - 1].page, 1);
    QCOMPARE(found[first].page, 2);
}

void TestReportOutput::paperSizeAndMargins_data()
{
    QTest::addColumn<Paper>("paper");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("A4 portrait") << Paper::A4 << Orientation::Portrait << QSizeF(595.3, 841.9);
    QTest::newRow("A4 landscape") << Paper::A4 << Orientation::Landscape << QSizeF(841.9, 595.3);
    QTest::newRow("Letter portrait") << Paper::Letter << Orientation::Portrait << QSizeF(612, 792);
    QTest::newRow("Letter landscape") << Paper::Letter << Orientation::Landscape << QSizeF(792, 612);
}

void TestReportOutput::paperSizeAndMargins()
{
    QFETCH(Paper, paper);
    QFETCH(Orientation, orientation);
    QFETCH(QSizeF, points);

    Listing l;
    l.report.page().paper = paper;
    l.report.page().orientation = orientation;
    l.report.page().margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    l.addRows(1, 3);
    const QString file = pdf(QStringLiteral("paper"));
    l.report.printToPdf(file);

    const auto boxes = probe::mediaBoxes(file);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(qAbs(boxes[0].width() - points.width()) < 1 && qAbs(boxes[0].height() - points.height()) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(boxes[0].width()).arg(boxes[0].height())));

    // Bands start at the left and top margins; the footer ends at the bottom one.
    const auto words = probe::words(file);
    const probe::Word first = probe::findWord(words, QStringLiteral("Linha"));
    QVERIFY(qAbs(first.box.left() - 6.35 * kPtPerMm) < 1.5);
    const double rowTop = (6.35 + 20 + 8 + 1) * kPtPerMm;
    QVERIFY(first.box.top() > rowTop - 1 && first.box.top() < rowTop + 3 * kPtPerMm);
    const double footerText = points.height() - (6.35 + 10 - 3) * kPtPerMm;
    const probe::Word issued = probe::findWord(words, QStringLiteral("Emissão:"));
    QVERIFY(issued.box.top() > footerText - 1 && issued.box.top() < footerText + 3 * kPtPerMm);
}

void TestReportOutput::checkMarkOnlyWhenChecked()
{
    Listing l;
    l.rows.addRow({rowName(1), QString(), 1});
    l.rows.addRow({rowName(2), QString(), 2});
    l.rows.addRow({rowName(3), QString(), QStringLiteral("1")});
    auto &box = l.report.detail().add<CheckMark>(QRectF(180, 2, 5, 5));
    box.bind(QStringLiteral("TIPO"), 1);
    // In the header: one set by hand, one bound to the first row (TIPO 1).
    l.report.pageHeader().add<CheckMark>(QRectF(0, 12, 5, 5)).setChecked(true);
    l.report.pageHeader().add<CheckMark>(QRectF(10, 12, 5, 5)).bind(QStringLiteral("TIPO"), 2);

    const QString file = pdf(QStringLiteral("check"));
    l.report.printToPdf(file);
    const int dpi = 150;
    const QImage page = probe::pageImage(file, 1, dpi, m_dir.filePath(QStringLiteral("check")));
    // Inside of a box: its middle, clear of the frame.
    const auto inside = [dpi](double xMm, double yMm) {
        const double s = dpi / 25.4;
        return QRect(int((10 + xMm + 1) * s), int((10 + yMm + 1) * s), int(3 * s), int(3 * s));
    };
    const auto frame = [dpi](double xMm, double yMm) {
        const double s = dpi / 25.4;
        return QRect(int((10 + xMm - 0.3) * s), int((10 + yMm - 0.3) * s), int(5.6 * s), int(0.6 * s));
    };
    const double detailTop = 20 + 8;
    for (int row = 0; row < 3; ++row) {
        const double y = detailTop + row * 10 + 2;
        QVERIFY(probe::darkPixels(page, frame(180, y)) > 10); // the box is drawn either way
        const int ticked = probe::darkPixels(page, inside(180, y));
        if (row == 1)
            QCOMPARE(ticked, 0);
        else
            QVERIFY2(ticked > 10, qPrintable(QString::number(ticked)));
    }
    QVERIFY(probe::darkPixels(page, inside(0, 12)) > 10);
    QCOMPARE(probe::darkPixels(page, inside(10, 12)), 0);
}

// A text that fits its box is painted without a clip of its own; one wider
// than its box (no wrap, no ellipsis) is still cut at the box's edge, and
// so is a block of lines taller than its box.
void TestReportOutput::textWiderThanItsBoxIsCut()
{
    Listing l;
    l.addRows(1, 1);
    Band &header = l.report.pageHeader();
    header.add<Label>(QRectF(100, 12, 20, 5), QStringLiteral("WWWWWWWWWWWWWWWWWWWW")).setFontSize(12);
    header.add<Label>(QRectF(150, 12, 30, 5), QStringLiteral("Cabe"));
    auto &alto = header.add<Label>(QRectF(0, 10, 40, 4), QStringLiteral("ALTO\nBAIXO"));
    alto.setFontSize(12);
    const QString file = pdf(QStringLiteral("corte"));
    l.report.printToPdf(file);
    const int dpi = 150;
    const QImage page = probe::pageImage(file, 1, dpi, m_dir.filePath(QStringLiteral("corte")));
    const auto mm = [dpi](double x, double y, double w, double h) {
        const double s = dpi / 25.4;
        return QRect(int((10 + x) * s), int((10 + y) * s), int(w * s), int(h * s));
    };
    QVERIFY(probe::darkPixels(page, mm(100, 12, 20, 5)) > 20);
    QCOMPARE(probe::darkPixels(page, mm(121, 11, 25, 7)), 0); // past the cut, before "Cabe"
    QVERIFY(probe::darkPixels(page, mm(150, 12, 30, 5)) > 20);
    QVERIFY(probe::pageTexts(file).value(0).contains(QStringLiteral("Cabe")));
    // The second line of the tall block would start 4 mm down: nothing of
    // it shows below the box.
    QVERIFY(probe::darkPixels(page, mm(0, 10, 40, 4)) > 20);
    QCOMPARE(probe::darkPixels(page, mm(0, 14.6, 40, 4)), 0);
}

void TestReportOutput::handlersChangeAndHideBands()
{
    Listing l;
    l.addRows(1, 4);
    l.report.beforePrint = [&l](Report &) { l.title->setText(QStringLiteral("Título Trocado")); };
    l.report.detail().beforePrint = [&l](Band &band, const PrintContext &c) {
        const QString name = c.value(QStringLiteral("NOME")).toString();
        band.setVisible(name != rowName(3));
        l.tag->setVisible(name != rowName(1));
        l.tag->setText(QStringLiteral("Marca-") + name.right(3));
    };
    const QString file = pdf(QStringLiteral("handlers"));
    l.report.printToPdf(file);
    const QString text = probe::pageTexts(file).join(QString());
    QVERIFY(text.contains(QStringLiteral("Título Trocado")));
    QVERIFY(!text.contains(QStringLiteral("Relação de Teste")));
    QVERIFY(!text.contains(QStringLiteral("Marca-001")));
    QVERIFY(text.contains(QStringLiteral("Marca-002")));
    QVERIFY(!text.contains(rowName(3)));
    QVERIFY(text.contains(QStringLiteral("Marca-004")));
    // The hidden row leaves no gap: row 4 takes row 3's place.
    const auto words = probe::words(file);
    const double step = probe::findWord(words, QStringLiteral("002")).box.top()
        - probe::findWord(words, QStringLiteral("001")).box.top();
    const double gap = probe::findWord(words, QStringLiteral("004")).box.top()
        - probe::findWord(words, QStringLiteral("002")).box.top();
    QVERIFY(qAbs(step - gap) < 0.5);
}

void TestReportOutput::designErrorsAreReported()
{
    {
        Listing l;
        l.addRows(1, 1);
        l.report.detail().add<DataText>(QRectF(0, 0, 10, 5), QStringLiteral("NAO_EXISTE"));
        QVERIFY_THROWS_EXCEPTION(ReportError, l.report.layout());
    }
    {
        Listing l;
        l.addRows(1, 1);
        QVERIFY_THROWS_EXCEPTION(ReportError, l.report.printToPdf(QStringLiteral("/nao/existe/relatorio.pdf")));
    }
    {
        // Headers as tall as the page leave no room for any row: an error,
        // not an endless run of pages.
        Listing l;
        l.addRows(1, 2);
        l.report.pageHeader().setHeight(300);
        QVERIFY_THROWS_EXCEPTION(ReportError, l.report.layout());
    }
}

void TestReportOutput::printerAndPreviewUseTheSameLayout()
{
    Listing l;
    l.addRows(1, 30);
    l.report.page().paper = Paper::Letter;

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = pdf(QStringLiteral("printer"));
    printer.setOutputFileName(file);
    l.report.print(printer);
    const QStringList pages = probe::pageTexts(file);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pageOf(pages, rowName(30)), 2);
    const auto boxes = probe::mediaBoxes(file);
    QCOMPARE(boxes.size(), 2);
    QVERIFY(qAbs(boxes[0].width() - 612) < 1 && qAbs(boxes[0].height() - 792) < 1);

    auto dialog = l.report.createPreview();
    dialog->show();
    auto *view = dialog->findChild<QPrintPreviewWidget *>();
    QVERIFY(view);
    QVERIFY(pessoa::espera([&] { return view->pageCount() == 2; }));
    QCOMPARE(view->pageCount(), 2);
    QVERIFY(dialog->windowState() & Qt::WindowMaximized);
    QCOMPARE(view->zoomMode(), QPrintPreviewWidget::FitInView);
    QCOMPARE(view->orientation(), QPageLayout::Portrait);
}

QTEST_MAIN(TestReportOutput)
#include "tst_ReportOutput.moc"
