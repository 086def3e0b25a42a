#pragma once
// Reads back the PDF files the reports write, with poppler's command-line
// tools: the text of each page, the words with their boxes, the paper size of
// each page and page images.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace probe {

// Text of each page (pdftotext -layout). Throws std::runtime_error when the
// tool fails.
QStringList pageTexts(const QString &pdf);

struct Word {
    int page; // 1-based
    QString text;
    QRectF box; // points from the page's top-left corner
};
QList<Word> words(const QString &pdf);
// The first word equal to `text` (on `page` when page > 0); a null box when
// there is none.
Word findWord(const QList<Word> &words, const QString &text, int page = 0);

// MediaBox of each page, in points.
QList<QSizeF> mediaBoxes(const QString &pdf);

// One page as an image at `dpi`, written next to `pngPrefix` + ".png".
QImage pageImage(const QString &pdf, int page, int dpi, const QString &pngPrefix);

// Pixels darker than mid-grey inside a rectangle of an image.
int darkPixels(const QImage &image, const QRect &rect);

} // namespace probe
