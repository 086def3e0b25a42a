/*
 * Measures text against a 1×1 reference image whose resolution is set to kReferenceDpi, converting
 * between millimetres and reference pixels so that results do not depend on the output device.
 * lines splits text at line breaks and, when wrapping, breaks each paragraph with QTextLayout.
 * fits checks a block of lines against a box and skips exact measurement for lines that cannot
 * overflow it.
 */
#include "TextMeasurer.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace report {

namespace {
constexpr double kMmPerInch = 25.4;
}

TextMeasurer::TextMeasurer() : m_reference(1, 1, QImage::Format_ARGB32)
{
    // Dots per metre, rounded: 1200 / 25.4 × 1000 ≈ 47244.09, stored as 47244.
    const int dotsPerMeter = int(kReferenceDpi / kMmPerInch * 1000.0 + 0.5);
    m_reference.setDotsPerMeterX(dotsPerMeter);
    m_reference.setDotsPerMeterY(dotsPerMeter);
}

double TextMeasurer::lineHeight(const QFont &font) const
{
    // Line spacing in reference pixels becomes millimetres: 60 pixels at 1200 dpi is 60 × 25.4 /
    // 1200 = 1.27 mm.
    return QFontMetricsF(font, &m_reference).lineSpacing() * kMmPerInch / kReferenceDpi;
}

double TextMeasurer::textWidth(const QString &text, const QFont &font) const
{
    return QFontMetricsF(font, &m_reference).horizontalAdvance(text) * kMmPerInch / kReferenceDpi;
}

QString TextMeasurer::elided(const QString &text, const QFont &font, double widthMm) const
{
    return QFontMetricsF(font, &m_reference).elidedText(text, Qt::ElideRight, widthMm * kReferenceDpi / kMmPerInch);
}

bool TextMeasurer::fits(const QStringList &lines, const QFont &font, double lineHeight, const QSizeF &boxMm) const
{
    constexpr double kToleranceMm = 1e-6;
    if (double(lines.size()) * lineHeight > boxMm.height() + kToleranceMm)
        return false;
    const QFontMetricsF metrics(font, &m_reference);
    const double widthPx = boxMm.width() * kReferenceDpi / kMmPerInch;
    // Most lines are far shorter than their box: no character is wider than
    // the font's widest, so those need no measuring.
    const double widest = metrics.maxWidth();
    for (const QString &line : lines)
        if (double(line.size()) * widest > widthPx && metrics.horizontalAdvance(line) > widthPx)
            return false;
    return true;
}

QStringList TextMeasurer::lines(const QString &text, const QFont &font, double widthMm, bool wordWrap) const
{
    QString clean = text;
    clean.remove(QLatin1Char('\r'));
    clean.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QStringList paragraphs = clean.split(QLatin1Char('\n'));
    if (!wordWrap)
        return paragraphs;

    // The width is at least one pixel, so a zero or negative width still yields a valid layout.
    const double widthPx = std::max(1.0, widthMm * kReferenceDpi / kMmPerInch);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList out;
    for (const QString &paragraph : paragraphs) {
        // An empty paragraph still becomes one empty line, so blank lines survive wrapping.
        if (paragraph.isEmpty()) {
            out.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font, &m_reference);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Trailing blanks are dropped so a wrapped line does not keep the space at which it
            // broke.
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            out.append(part);
        }
        layout.endLayout();
    }
    return out;
}

} // namespace report
