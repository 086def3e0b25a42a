#pragma once
// The printable elements of a band. Positions and sizes are millimetres from
// the band's top-left corner; font sizes are points. Elements are changed
// freely between prints (texts, visibility, pictures), typically from a band's
// before-print handler.

#include "Piece.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace report {

class RowSource;
class TextMeasurer;

// What a band prints for: the data row (-1 when there is none, e.g. the
// header of an empty report) and the number of the page being filled (a band
// that then does not fit moves on to the next one).
struct PrintContext {
    const RowSource *source = nullptr;
    int row = -1;
    int pageNumber = 1;
    // The field of the current row; NULL without a row. Throws ReportError
    // for a field the source does not have, or when there is no source.
    QVariant value(const QString &fieldName) const;
};

struct ResolveContext : PrintContext {
    const TextMeasurer *measurer = nullptr;
    QFont defaultFont;
};

class Element {
public:
    explicit Element(const QRectF &rect) : m_rect(rect) { }
    virtual ~Element() = default;
    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QRectF &rect() const { return m_rect; }
    void setRect(const QRectF &rect) { m_rect = rect; }
    void moveBy(double dx, double dy) { m_rect.translate(dx, dy); }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Lines and frames may follow the band's height when it stretches.
    bool followsBand() const { return m_followsBand; }

    virtual std::unique_ptr<Piece> resolve(const ResolveContext &context) const = 0;

protected:
    QRectF m_rect;
    bool m_followsBand = false;

private:
    QString m_name;
    bool m_visible = true;
};

// Common look of the text elements. The font is the report's default font
// with the element's own family, size, bold and italic laid over it.
class TextElement : public Element {
public:
    using Element::Element;

    void setFontFamily(const QString &family) { m_family = family; }
    void setFontSize(double points) { m_size = points; }
    void setBold(bool bold) { m_bold = bold; }
    void setItalic(bool italic) { m_italic = italic; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setColor(const QColor &color) { m_color = color; }
    void setBackground(const QColor &color) { m_background = color; }
    // Long lines break at word boundaries to the element's width.
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    // The element grows downwards to show all its lines (the band with it).
    void setStretch(bool stretch) { m_stretch = stretch; }
    // Lines wider than the element end in an ellipsis (without word wrap).
    void setElide(bool elide) { m_elide = elide; }
    bool stretches() const { return m_stretch; }
    bool wordWrap() const { return m_wordWrap; }
    // The element's font laid over the report's default font.
    QFont fontOver(const QFont &reportFont) const;

protected:
    QFont fontFor(const ResolveContext &context) const;
    TextStyle styleFor(const ResolveContext &context) const;
    std::unique_ptr<Piece> textPiece(const QString &text, const ResolveContext &context) const;

private:
    std::optional<QString> m_family;
    std::optional<double> m_size;
    std::optional<bool> m_bold;
    std::optional<bool> m_italic;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor m_color = Qt::black;
    QColor m_background;
    bool m_wordWrap = false;
    bool m_stretch = false;
    bool m_elide = false;
};

// Fixed text (a caption that handlers may change).
class Label : public TextElement {
public:
    Label(const QRectF &rect, const QString &text) : TextElement(rect), m_text(text) { }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    std::unique_ptr<Piece> resolve(const ResolveContext &context) const override;

private:
    QString m_text;
};

// A field of the current row, printed through an optional display format.
class DataText : public TextElement {
public:
    DataText(const QRectF &rect, const QString &fieldName, const QString &displayFormat = QString())
        : TextElement(rect), m_field(fieldName), m_format(displayFormat)
    {
    }
    const QString &fieldName() const { return m_field; }
    void setDisplayFormat(const QString &format) { m_format = format; }
    std::unique_ptr<Piece> resolve(const ResolveContext &context) const override;

private:
    QString m_field;
    QString m_format;
};

// Page number, page count or the issue date and time (format as for dates;
// "dd/mm/yyyy hh:nn" by default).
class SystemText : public TextElement {
public:
    SystemText(const QRectF &rect, SystemField field, const QString &format = QString())
        : TextElement(rect), m_field(field), m_format(format)
    {
    }
    std::unique_ptr<Piece> resolve(const ResolveContext &context) const override;

private:
    SystemField m_field;
    QString m_format;
};

class Picture : public Element {
public:
    explicit Picture(const QRectF &rect, const QImage &image = QImage(), ImageScaling scaling = ImageScaling::Stretch)
        : Element(rect), m_image(image), m_scaling(scaling)
    {
    }
    const QImage &image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    void setScaling(ImageScaling scaling) { m_scaling = scaling; }
    std::unique_ptr<Piece> resolve(const ResolveContext &context) const override;

private:
    QImage m_image;
    ImageScaling m_scaling;
};

class Line : public Element {
public:
    Line(const QPointF &from, const QPointF &to) : Element(QRectF(from, to).normalized()), m_line(from, to) { }
    void setPen(const PenStyle &pen) { m_pen = pen; }
    void setFollowsBand(bool follows) { m_followsBand = follows; }
    std::unique_ptr<Piece> resolve(const ResolveContext &context) const override;

private:
    QLineF m_line;
    PenStyle m_pen;
};

// A rectangle: framed, shaded, or both.
class Frame : public Element {
public:
    explicit Frame(const QRectF &rect) : Element(rect) { }
    void setPen(const PenStyle &pen) { m_pen = pen; }
    void setFill(const QColor &fill) { m_fill = fill; }
    void setFollowsBand(bool follows) { m_followsBand = follows; }
    std::unique_ptr<Piece> resolve(const ResolveContext &context) const override;

private:
    PenStyle m_pen;
    QColor m_fill;
};

// A box with a tick. Either bound to a field (ticked when the field equals
// the checked value; numbers compare as numbers) or set by hand.
class CheckMark : public Element {
public:
    explicit CheckMark(const QRectF &rect) : Element(rect) { }
    void bind(const QString &fieldName, const QVariant &checkedValue);
    void setChecked(bool checked); // unbinds
    bool isChecked(const PrintContext &context) const;
    void setPen(const PenStyle &pen) { m_pen = pen; }
    std::unique_ptr<Piece> resolve(const ResolveContext &context) const override;

private:
    QString m_field;
    QVariant m_checkedValue;
    bool m_checked = false;
    PenStyle m_pen{0.2, Qt::black};
};

} // namespace report
