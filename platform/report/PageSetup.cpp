/*
 * Derives a report's page geometry in millimetres from its PageSetup: the sheet size turned for
 * landscape, the area left inside the margins, and the matching QPageLayout that output devices
 * are given.
 */
#include "PageSetup.h"

namespace report {

namespace {
// Any paper other than Letter maps to A4.
QPageSize pageSizeOf(Paper paper) { return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4); }
} // namespace

QSizeF PageSetup::pageSize() const
{
    const QSizeF s = pageSizeOf(paper).size(QPageSize::Millimeter);
    return orientation == Orientation::Landscape ? s.transposed() : s;
}

QSizeF PageSetup::contentSize() const
{
    const QSizeF s = pageSize();
    return {s.width() - margins.left() - margins.right(), s.height() - margins.top() - margins.bottom()};
}

QPageLayout PageSetup::pageLayout() const
{
    return QPageLayout(pageSizeOf(paper),
                       orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

} // namespace report
