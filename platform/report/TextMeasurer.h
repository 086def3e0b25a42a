#pragma once
// Breaks texts into lines and measures them once, on a fixed high-resolution
// reference, so that the PDF, the printer and the preview show the same lines
// and the same page breaks whatever their resolution.

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QStringList>

namespace report {

class TextMeasurer {
public:
    static constexpr double kReferenceDpi = 1200.0;

    TextMeasurer();

    // Line breaks are kept (an empty line stays a line); with wordWrap a line
    // wider than widthMm is broken at word boundaries, or inside a word too
    // long for the width. Tabs print as blanks.
    QStringList lines(const QString &text, const QFont &font, double widthMm, bool wordWrap) const;
    double lineHeight(const QFont &font) const;                     // mm
    double textWidth(const QString &text, const QFont &font) const; // mm
    // The text cut to widthMm with an ellipsis when it is wider.
    QString elided(const QString &text, const QFont &font, double widthMm) const;
    // Whether lines of that height stay inside a box of that size (mm): no
    // line wider, the block no taller.
    bool fits(const QStringList &lines, const QFont &font, double lineHeight, const QSizeF &boxMm) const;

private:
    QImage m_reference;
};

} // namespace report
