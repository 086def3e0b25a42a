/*
 * Drives the Poppler command-line tools and reads a PDF file directly, so that tests can check
 * what a report printed and where. The `run` helper starts each tool, waits for it and hands back
 * its standard output. `pageTexts` and `words` both parse `pdftotext` output: the first splits
 * laid-out text into pages, and the second turns the `-bbox` markup into words with page numbers
 * and boxes, which `findWord` then searches. `mediaBoxes` scans the raw bytes for page sizes, and
 * `pageImage` with `darkPixels` renders one page and counts the ink inside a rectangle.
 */
#include "PdfProbe.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace probe {

namespace {

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Allows each tool up to 60 seconds; a timeout, crash or nonzero exit throws with the command
    // line and its standard error text.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(QString(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))
                                         + QStringLiteral(": ")
                                         + QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    return process.readAllStandardOutput();
}

QString unescape(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // `&amp;` is replaced last so that a literal "&amp;lt;" ends up as "&lt;" and not as "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

} // namespace

QStringList pageTexts(const QString &pdf)
{
    QStringList pages = QString::fromUtf8(run(QStringLiteral("pdftotext"),
                                              {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}))
                            .split(QLatin1Char('\f'));
    // The text after the final form feed is empty or blank, so splitting would leave an extra page
    // at the end.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<Word> words(const QString &pdf)
{
    const QString html = QString::fromUtf8(
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
    // Matches either a page tag or a whole word; every page tag increments the counter, so words
    // on the first page get 1.
    static const QRegularExpression token(QStringLiteral(
        "<page\\b|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> out;
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        out.append({page, unescape(m.captured(5)), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return out;
}

Word findWord(const QList<Word> &words, const QString &text, int page)
{
    // A page of 0 or below searches every page; the first match in document order is returned.
    for (const Word &w : words)
        if (w.text == text && (page <= 0 || w.page == page))
            return w;
    // When nothing matches, page 0 and empty text tell the caller.
    return {0, QString(), QRectF()};
}

QList<QSizeF> mediaBoxes(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString(QStringLiteral("cannot read ") + pdf).toStdString());
    const QString raw = QString::fromLatin1(file.readAll());
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    QList<QSizeF> out;
    for (auto it = box.globalMatch(raw); it.hasNext();) {
        const auto m = it.next();
        // Width and height are the differences between opposite corners; for example, [0 0 595
        // 842] gives 595 × 842.
        out.append(QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                          m.captured(4).toDouble() - m.captured(2).toDouble()));
    }
    return out;
}

QImage pageImage(const QString &pdf, int page, int dpi, const QString &pngPrefix)
{
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdf,
         pngPrefix});
    // `-singlefile` writes the image as prefix.png, without a page-number suffix.
    QImage image(pngPrefix + QStringLiteral(".png"));
    if (image.isNull())
        throw std::runtime_error(QString(QStringLiteral("no page image for ") + pdf).toStdString());
    return image;
}

int darkPixels(const QImage &image, const QRect &rect)
{
    int dark = 0;
    // Clipping to the image keeps a rectangle that runs past the edge within bounds; with no
    // overlap the count is 0.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

} // namespace probe
