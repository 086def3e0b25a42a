/*
 * Turns band elements into drawable pieces for one data row. Text elements lay their own font over
 * the report's default font, break and measure their lines through the context's measurer, and
 * become text pieces. A data text reads its field through PrintContext::value and formats it
 * first. Lines, frames and pictures only copy their geometry and look into a piece. A check mark
 * works out whether it is ticked, either from a bound field or from a flag set by hand.
 */
#include "Elements.h"

#include "DisplayFormat.h"
#include "ReportError.h"
#include "RowSource.h"
#include "TextMeasurer.h"

namespace report {

// The two throws come before the row check, so a misspelt field name fails even when there is no
// row. A row outside the source, such as -1 for the header of an empty report, gives NULL instead.
QVariant PrintContext::value(const QString &fieldName) const
{
    if (!source)
        throw ReportError(QStringLiteral("O relatório não tem dados para o campo \"%1\".").arg(fieldName));
    if (!source->hasField(fieldName))
        throw ReportError(QStringLiteral("Campo \"%1\" não encontrado.").arg(fieldName));
    if (row < 0 || row >= source->rowCount())
        return QVariant();
    return source->value(row, fieldName);
}

// --- Texts ------------------------------------------------------------------

QFont TextElement::fontFor(const ResolveContext &context) const { return fontOver(context.defaultFont); }

// Only the attributes the element sets replace the report font's. An element that sets just size
// 12 keeps the report's family, weight and slant.
QFont TextElement::fontOver(const QFont &reportFont) const
{
    QFont font = reportFont;
    if (m_family)
        font.setFamily(*m_family);
    if (m_size)
        font.setPointSizeF(*m_size);
    if (m_bold)
        font.setBold(*m_bold);
    if (m_italic)
        font.setItalic(*m_italic);
    // No ligatures: "fi" stays two letters, so the PDF's text reads and
    // searches as typed.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

TextStyle TextElement::styleFor(const ResolveContext &context) const
{
    return TextStyle{fontFor(context), m_alignment, m_color, m_background};
}

std::unique_ptr<Piece> TextElement::textPiece(const QString &text, const ResolveContext &context) const
{
    TextStyle style = styleFor(context);
    const double lineHeight = context.measurer->lineHeight(style.font);
    QStringList lines = context.measurer->lines(text, style.font, m_rect.width(), m_wordWrap);
    // Elision is applied only without word wrap, because wrapped lines are already broken to the
    // element's width.
    if (m_elide && !m_wordWrap)
        for (QString &line : lines)
            line = context.measurer->elided(line, style.font, m_rect.width());
    QRectF rect = m_rect;
    // Stretching only grows the box. Three lines of 4.2 mm in a 10 mm box make it 12.6 mm, while
    // one line leaves it at 10 mm.
    if (m_stretch)
        rect.setHeight(std::max(rect.height(), lines.size() * lineHeight));
    // Lines that still overflow, because the element does not stretch or a word is wider than the
    // box, are clipped to the box.
    const bool fits = context.measurer->fits(lines, style.font, lineHeight, rect.size());
    return std::make_unique<TextPiece>(rect, std::move(style), std::move(lines), lineHeight,
                                       fits ? TextPiece::Clip::None : TextPiece::Clip::ToBox);
}

std::unique_ptr<Piece> Label::resolve(const ResolveContext &context) const { return textPiece(m_text, context); }

std::unique_ptr<Piece> DataText::resolve(const ResolveContext &context) const
{
    return textPiece(formatValue(context.value(m_field), m_format), context);
}

// The piece keeps the field and format instead of finished text. The page number, page count and
// issue time come later, from the PageInfo given when the page is painted.
std::unique_ptr<Piece> SystemText::resolve(const ResolveContext &context) const
{
    TextStyle style = styleFor(context);
    const double lineHeight = context.measurer->lineHeight(style.font);
    return std::make_unique<SystemTextPiece>(m_rect, std::move(style), lineHeight, m_field, m_format);
}

// --- Graphics ---------------------------------------------------------------

std::unique_ptr<Piece> Picture::resolve(const ResolveContext &) const
{
    return std::make_unique<ImagePiece>(m_rect, m_image, m_scaling);
}

std::unique_ptr<Piece> Line::resolve(const ResolveContext &) const
{
    // The line keeps its shape; moving the element moves it.
    const QPointF shift = m_rect.topLeft() - QRectF(m_line.p1(), m_line.p2()).normalized().topLeft();
    return std::make_unique<LinePiece>(m_line.translated(shift), m_pen);
}

std::unique_ptr<Piece> Frame::resolve(const ResolveContext &) const
{
    return std::make_unique<FramePiece>(m_rect, m_pen, m_fill);
}

void CheckMark::bind(const QString &fieldName, const QVariant &checkedValue)
{
    m_field = fieldName;
    m_checkedValue = checkedValue;
}

void CheckMark::setChecked(bool checked)
{
    // Clearing the field makes isChecked use the flag from now on.
    m_field.clear();
    m_checked = checked;
}

bool CheckMark::isChecked(const PrintContext &context) const
{
    if (m_field.isEmpty())
        return m_checked;
    const QVariant value = context.value(m_field);
    // A NULL field is never ticked, even when the checked value is itself NULL.
    if (value.isNull())
        return false;
    bool valueIsNumber = false;
    bool checkedIsNumber = false;
    const double a = value.toDouble(&valueIsNumber);
    const double b = m_checkedValue.toDouble(&checkedIsNumber);
    // When both sides convert to numbers, the text "1.0" and the number 1 compare equal. Otherwise
    // the two sides are compared as text.
    if (valueIsNumber && checkedIsNumber)
        return a == b;
    return value.toString() == m_checkedValue.toString();
}

std::unique_ptr<Piece> CheckMark::resolve(const ResolveContext &context) const
{
    return std::make_unique<CheckPiece>(m_rect, m_pen, isChecked(context));
}

} // namespace report
