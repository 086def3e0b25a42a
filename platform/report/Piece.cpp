/*
 * Paints the pieces of a report layout: text lines, page-time system fields, pictures, lines,
 * frames and check boxes. Each piece is kept in band millimetres and mapped to device pixels by a
 * DeviceMap built from the device's resolution. Text pieces use lineTop both for painting and for
 * addUncuttable, so page cuts and painted lines agree. Every paint call gets the band slice shown
 * on the current page, but only text uses it, to pick the one page that owns each line.
 */
#include "Piece.h"

#include "DisplayFormat.h"

#include <QPainter>
#include <QPen>

namespace report {

namespace {
constexpr double kMmPerInch = 25.4;

// Glyphs may reach a little outside their line box (italics, accents); the
// clip leaves them that much room.
constexpr double kClipSlackMm = 0.3;

QPen penFor(const PenStyle &pen, const DeviceMap &map, double factor = 1.0)
{
    // The width is scaled by factor first, then mapped with the mean of the two axis scales; miter
    // joins and flat caps keep strokes from reaching past their end points.
    QPen p(pen.color, map.penWidth(pen.width * factor));
    p.setJoinStyle(Qt::MiterJoin);
    p.setCapStyle(Qt::FlatCap);
    return p;
}
} // namespace

// Pixels per millimetre on each axis: at 300 dpi, 300 / 25.4 ≈ 11.81, so 10 mm maps to about 118
// pixels.
DeviceMap::DeviceMap(double dpiX, double dpiY) : m_sx(dpiX / kMmPerInch), m_sy(dpiY / kMmPerInch) { }

// --- Text -------------------------------------------------------------------

TextPiece::TextPiece(const QRectF &rect, TextStyle style, QStringList lines, double lineHeight, Clip clip)
    : Piece(rect), m_style(std::move(style)), m_lines(std::move(lines)), m_lineHeight(lineHeight), m_clip(clip)
{
}

double TextPiece::lineTop(int index, int count) const
{
    const double block = count * m_lineHeight;
    double top = m_rect.top();
    // Alignment shifts only a block shorter than the box; a block that fills or overflows the box
    // starts at its top. Example: a 20 mm box holding three 5 mm lines, centred, starts (20 - 15)
    // / 2 = 2.5 mm down.
    if (block < m_rect.height()) {
        if (m_style.alignment & Qt::AlignVCenter)
            top += (m_rect.height() - block) / 2;
        else if (m_style.alignment & Qt::AlignBottom)
            top += m_rect.height() - block;
    }
    return top + index * m_lineHeight;
}

void TextPiece::addUncuttable(std::vector<std::pair<double, double>> &spans) const
{
    // A line's bottom is computed as the next line's top, so a cut at a line
    // boundary is bit for bit the top of the line below it.
    const int count = int(m_lines.size());
    // Both ends use the same count, so each span runs exactly from one line's top to the next
    // line's top.
    for (int i = 0; i < count; ++i)
        spans.emplace_back(lineTop(i, count), lineTop(i + 1, count));
}

void TextPiece::paint(QPainter &painter, const DeviceMap &map, const PageInfo &, const QRectF &visible) const
{
    paintLines(painter, map, m_lines, visible);
}

void TextPiece::paintLines(QPainter &painter, const DeviceMap &map, const QStringList &lines,
                           const QRectF &visible) const
{
    const QRectF box = map.rect(m_rect);
    if (m_style.background.isValid())
        painter.fillRect(box, m_style.background);
    const bool clip = m_clip == Clip::ToBox;
    if (clip) {
        painter.save();
        const double slackX = map.x(kClipSlackMm);
        const double slackY = map.y(kClipSlackMm);
        // The clip grows by the slack on every side and is intersected with any clip already set;
        // save and restore undo it after the lines.
        painter.setClipRect(box.adjusted(-slackX, -slackY, slackX, slackY), Qt::IntersectClip);
    }
    painter.setFont(m_style.font);
    painter.setPen(m_style.color);

    Qt::Alignment horizontal = m_style.alignment & Qt::AlignHorizontal_Mask;
    // Justified text is painted left-aligned, since each line is drawn on its own.
    if (horizontal & Qt::AlignJustify)
        horizontal = Qt::AlignLeft;
    const int flags = int(horizontal) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    // Only the top decides where a line goes. Testing the bottom against the
    // slice's top as well would hand a line ending on a page cut to both
    // pages whenever its computed bottom lands a rounding error below the
    // next line's top.
    const bool firstSlice = visible.top() <= kCutTolerance;
    const int count = int(lines.size());
    for (int i = 0; i < count; ++i) {
        const double top = lineTop(i, count);
        // Empty lines draw nothing. A top at or below the slice's bottom belongs to a later page,
        // and on a later slice a top above the slice was already painted on an earlier page.
        if (lines[i].isEmpty() || top >= visible.bottom() - kCutTolerance
            || (!firstSlice && top < visible.top() - kCutTolerance))
            continue;
        const QRectF line(m_rect.left(), top, m_rect.width(), m_lineHeight);
        painter.drawText(map.rect(line), flags, lines[i]);
    }
    if (clip)
        painter.restore();
}

// A single empty line gives the piece one line of geometry; paint replaces it with the field's
// text.
SystemTextPiece::SystemTextPiece(const QRectF &rect, TextStyle style, double lineHeight, SystemField field,
                                 QString format)
    : TextPiece(rect, std::move(style), QStringList(QString()), lineHeight), m_field(field), m_format(std::move(format))
{
}

void SystemTextPiece::paint(QPainter &painter, const DeviceMap &map, const PageInfo &page, const QRectF &visible) const
{
    QString text;
    switch (m_field) {
    case SystemField::PageNumber: text = QString::number(page.number); break;
    case SystemField::PageCount: text = QString::number(page.count); break;
    case SystemField::DateTime:
        // Without a format the time is written with a fixed default pattern.
        text = formatDateTime(page.printed, m_format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : m_format);
        break;
    }
    paintLines(painter, map, QStringList(text), visible);
}

// --- Picture ----------------------------------------------------------------

ImagePiece::ImagePiece(const QRectF &rect, QImage image, ImageScaling scaling)
    : Piece(rect), m_image(std::move(image)), m_scaling(scaling)
{
}

void ImagePiece::paint(QPainter &painter, const DeviceMap &map, const PageInfo &, const QRectF &) const
{
    if (m_image.isNull())
        return;
    QRectF target = map.rect(m_rect);
    // KeepAspect fits the image inside the box and keeps the box's top-left corner, so the picture
    // is not centred.
    if (m_scaling == ImageScaling::KeepAspect) {
        const QSizeF size = QSizeF(m_image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target.setSize(size);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
    painter.restore();
}

// --- Lines, frames, check marks -----------------------------------------------

LinePiece::LinePiece(const QLineF &line, PenStyle pen)
    : Piece(QRectF(line.p1(), line.p2()).normalized()), m_line(line), m_pen(pen)
{
}

void LinePiece::grow(double growth)
{
    // The end lower in the band (p2 when both are level) moves down by growth, and the bounding
    // rectangle is rebuilt from the new ends.
    if (m_line.p2().y() >= m_line.p1().y())
        m_line.setP2(m_line.p2() + QPointF(0, growth));
    else
        m_line.setP1(m_line.p1() + QPointF(0, growth));
    m_rect = QRectF(m_line.p1(), m_line.p2()).normalized();
}

void LinePiece::paint(QPainter &painter, const DeviceMap &map, const PageInfo &, const QRectF &) const
{
    if (m_pen.width <= 0)
        return;
    painter.save();
    painter.setPen(penFor(m_pen, map));
    painter.drawLine(QLineF(map.point(m_line.p1()), map.point(m_line.p2())));
    painter.restore();
}

FramePiece::FramePiece(const QRectF &rect, PenStyle pen, QColor fill) : Piece(rect), m_pen(pen), m_fill(std::move(fill))
{
}

void FramePiece::paint(QPainter &painter, const DeviceMap &map, const PageInfo &, const QRectF &) const
{
    const QRectF box = map.rect(m_rect);
    painter.save();
    if (m_fill.isValid())
        painter.fillRect(box, m_fill);
    if (m_pen.width > 0) {
        painter.setPen(penFor(m_pen, map));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    painter.restore();
}

CheckPiece::CheckPiece(const QRectF &rect, PenStyle pen, bool checked) : Piece(rect), m_pen(pen), m_checked(checked) { }

void CheckPiece::paint(QPainter &painter, const DeviceMap &map, const PageInfo &, const QRectF &) const
{
    const QRectF box = map.rect(m_rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (m_pen.width > 0) {
        painter.setPen(penFor(m_pen, map));
        painter.drawRect(box);
    }
    if (m_checked) {
        // The tick is 1.8 times the border pen, or the default PenStyle when there is no border,
        // with rounded ends and joins.
        QPen tick = penFor(m_pen.width > 0 ? m_pen : PenStyle{}, map, 1.8);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        painter.setPen(tick);
        const auto at = [&box](double fx, double fy) {
            return QPointF(box.left() + fx * box.width(), box.top() + fy * box.height());
        };
        // Points are fractions of the box: in a 10-pixel square at the origin they are (2, 5.2),
        // (4.2, 7.6) and (8, 2.2).
        const QPointF points[] = {at(0.2, 0.52), at(0.42, 0.76), at(0.8, 0.22)};
        painter.drawPolyline(points, 3);
    }
    painter.restore();
}

} // namespace report
