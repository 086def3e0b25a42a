#pragma once
// What an element prints for one band instance: its place in the band (mm)
// and its resolved content (texts broken into lines, check state, picture).
// Pieces are made once by the layout and painted on any device.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QStringList>
#include <utility>
#include <vector>

class QPainter;

namespace report {

// Two band positions (mm) closer than this are the same position. A page cut
// lies on a line boundary up to this much, whatever rounding the sums of line
// heights and slice heights picked up on the way.
constexpr double kCutTolerance = 1e-6;

struct PageInfo {
    int number = 1; // 1-based
    int count = 1;
    QDateTime printed; // the report's issue time, the same on every page
};

// Millimetres to device pixels for one device.
class DeviceMap {
public:
    DeviceMap(double dpiX, double dpiY);
    double x(double mm) const { return mm * m_sx; }
    double y(double mm) const { return mm * m_sy; }
    QPointF point(const QPointF &mm) const { return {x(mm.x()), y(mm.y())}; }
    QRectF rect(const QRectF &mm) const { return {x(mm.x()), y(mm.y()), x(mm.width()), y(mm.height())}; }
    double penWidth(double mm) const { return mm * (m_sx + m_sy) / 2; }

private:
    double m_sx;
    double m_sy;
};

class Piece {
public:
    explicit Piece(const QRectF &rect) : m_rect(rect) { }
    virtual ~Piece() = default;
    Piece(const Piece &) = delete;
    Piece &operator=(const Piece &) = delete;

    const QRectF &rect() const { return m_rect; }
    // Lengthens a piece that follows the band's height by `growth` mm.
    virtual void grow(double growth) { m_rect.setHeight(m_rect.height() + growth); }
    // Vertical spans (mm in the band) that a page break should not cut.
    virtual void addUncuttable(std::vector<std::pair<double, double>> &) const { }
    // `visible` is the part of the band (mm, band coordinates) shown on this
    // page; pieces outside it are not painted at all.
    virtual void paint(QPainter &painter, const DeviceMap &map, const PageInfo &page, const QRectF &visible) const = 0;
    bool overlaps(const QRectF &visible) const
    {
        return m_rect.top() < visible.bottom() && m_rect.bottom() >= visible.top();
    }

protected:
    QRectF m_rect;
};

struct TextStyle {
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
};

// Lines of text, one under the other, clipped to the piece.
class TextPiece : public Piece {
public:
    // A text known to stay inside its box is painted without a clip of its
    // own: each clip costs a graphics state and a path in a PDF, and a
    // report is mostly such texts.
    enum class Clip { ToBox, None };
    TextPiece(const QRectF &rect, TextStyle style, QStringList lines, double lineHeight, Clip clip = Clip::ToBox);
    void addUncuttable(std::vector<std::pair<double, double>> &spans) const override;
    void paint(QPainter &painter, const DeviceMap &map, const PageInfo &page, const QRectF &visible) const override;

protected:
    // Each line is painted on exactly one page: the one whose slice of the
    // band (`visible`) holds the line's top. The first slice also takes lines
    // above the band's top; lines starting at or below `visible`'s bottom
    // belong to a later page (or to none, below the band).
    void paintLines(QPainter &painter, const DeviceMap &map, const QStringList &lines, const QRectF &visible) const;
    // Top (mm in the band) of line `index` of a block of `count` lines, after
    // the vertical alignment: the same place for painting and for page cuts.
    double lineTop(int index, int count) const;

private:
    TextStyle m_style;
    QStringList m_lines;
    double m_lineHeight;
    Clip m_clip;
};

enum class SystemField { PageNumber, PageCount, DateTime };

// Page number, page count or issue time: known only when the page is painted.
class SystemTextPiece : public TextPiece {
public:
    SystemTextPiece(const QRectF &rect, TextStyle style, double lineHeight, SystemField field, QString format);
    void paint(QPainter &painter, const DeviceMap &map, const PageInfo &page, const QRectF &visible) const override;

private:
    SystemField m_field;
    QString m_format;
};

enum class ImageScaling { Stretch, KeepAspect };

class ImagePiece : public Piece {
public:
    ImagePiece(const QRectF &rect, QImage image, ImageScaling scaling);
    void paint(QPainter &painter, const DeviceMap &map, const PageInfo &page, const QRectF &visible) const override;

private:
    QImage m_image;
    ImageScaling m_scaling;
};

struct PenStyle {
    double width = 0.25; // mm; 0 draws no line
    QColor color = Qt::black;
};

class LinePiece : public Piece {
public:
    LinePiece(const QLineF &line, PenStyle pen);
    void grow(double growth) override;
    void paint(QPainter &painter, const DeviceMap &map, const PageInfo &page, const QRectF &visible) const override;

private:
    QLineF m_line;
    PenStyle m_pen;
};

class FramePiece : public Piece {
public:
    FramePiece(const QRectF &rect, PenStyle pen, QColor fill);
    void paint(QPainter &painter, const DeviceMap &map, const PageInfo &page, const QRectF &visible) const override;

private:
    PenStyle m_pen;
    QColor m_fill;
};

class CheckPiece : public Piece {
public:
    CheckPiece(const QRectF &rect, PenStyle pen, bool checked);
    void paint(QPainter &painter, const DeviceMap &map, const PageInfo &page, const QRectF &visible) const override;

private:
    PenStyle m_pen;
    bool m_checked;
};

} // namespace report
