#pragma once
// Paints a laid-out report on a paged device (PDF writer, printer, preview):
// millimetres become device pixels through the device's own resolution.

class QPagedPaintDevice;

namespace report {

struct ReportLayout;

class PageRenderer {
public:
    // Sets the device's paper, orientation and margins, then paints one device
    // page per layout page. Throws ReportError when the device cannot be
    // painted on or fails to finish (e.g. a file that cannot be written).
    static void render(const ReportLayout &layout, QPagedPaintDevice &device);
};

} // namespace report
