#include "PageRenderer.h"

#include "Layout.h"
#include "ReportError.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace report {

namespace {
// Glyphs and rules at the very edge of a band may reach a little beyond it.
constexpr double kBandSlackMm = 1.0;

void paintPlacement(QPainter &painter, const DeviceMap &map, const QPointF &origin, double width,
                    const Placement &placement, const PageInfo &page)
{
    painter.save();
    painter.translate(origin + QPointF(0, map.y(placement.top - placement.sliceTop)));
    const QRectF slice(0, placement.sliceTop, width, placement.sliceHeight);
    // A slice of a split band shows exactly its part; a whole band may spill
    // a little so that nothing at its edge is cut.
    const QRectF clip = placement.isSlice() ? slice.adjusted(-kBandSlackMm, 0, kBandSlackMm, 0)
                                            : slice.adjusted(-kBandSlackMm, -kBandSlackMm, kBandSlackMm, kBandSlackMm);
    painter.setClipRect(map.rect(clip));
    if (placement.band->background.isValid())
        painter.fillRect(map.rect(slice), placement.band->background);
    for (const auto &piece : placement.band->pieces)
        if (piece->overlaps(slice))
            piece->paint(painter, map, page, slice);
    painter.restore();
}
} // namespace

void PageRenderer::render(const ReportLayout &layout, QPagedPaintDevice &device)
{
    device.setPageLayout(layout.page.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    const DeviceMap map(device.logicalDpiX(), device.logicalDpiY());
    // A printer may not accept margins as small as the report's; the
    // painter's origin is then the printer's margin, and the report moves
    // back to its own.
    const QMarginsF actual = device.pageLayout().margins(QPageLayout::Millimeter);
    const QPointF origin(map.x(layout.page.margins.left() - actual.left()),
                         map.y(layout.page.margins.top() - actual.top()));
    const double width = layout.page.contentSize().width();

    PageInfo page;
    page.count = layout.pageCount();
    page.printed = layout.issued;
    for (int i = 0; i < layout.pageCount(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("Não foi possível iniciar uma nova página do relatório."));
        }
        page.number = i + 1;
        for (const Placement &placement : layout.pages[std::size_t(i)].placements)
            paintPlacement(painter, map, origin, width, placement, page);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("Não foi possível concluir a impressão do relatório."));
}

} // namespace report
