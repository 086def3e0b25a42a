#pragma once
// The pages of a report: where each band instance lies on which page. Made
// once per print (every handler runs during the layout) and painted as it is
// on every device.

#include "Band.h"
#include "PageSetup.h"
#include "TextMeasurer.h"

#include <QDateTime>
#include <memory>
#include <vector>

namespace report {

class Report;

// A band instance, or the part of it that fits, at `top` mm below the
// page's top margin. A band taller than the room on a fresh page is split into
// slices (sliceTop..sliceTop+sliceHeight of the band) over several pages,
// cut between lines of text where possible.
struct Placement {
    std::shared_ptr<const BandInstance> band;
    BandKind kind;
    int row;
    double top;
    double sliceTop;
    double sliceHeight;
    bool isSlice() const { return sliceTop > 0 || sliceHeight < band->height - 1e-6; }
};

struct PageLayout {
    std::vector<Placement> placements;
};

struct ReportLayout {
    PageSetup page;
    QDateTime issued;
    std::vector<PageLayout> pages;
    int pageCount() const { return int(pages.size()); }
};

// Page order: page header, then on the first page the title, then the column
// header; detail bands, one per row, and the summary after the last row; the
// page footer at the bottom of the page. The footer's room is kept free on
// every page; a footer prints at its designed height. A band that does not fit
// under the bands already on the page moves to the next page; one that does
// not fit on a fresh page is split. Header bands taller than the page are
// clipped. Throws ReportError when the headers and footer leave no room for
// the data.
class LayoutEngine {
public:
    explicit LayoutEngine(Report &report);
    ReportLayout run();

private:
    ResolveContext context(int row) const;
    double bodyBottom() const;
    void newPage(int row);
    void placeHeader(Band &band, int row);
    void placeBody(const std::shared_ptr<const BandInstance> &band, BandKind kind, int row);
    void placeFooters();
    void add(const std::shared_ptr<const BandInstance> &band, BandKind kind, int row, double sliceTop,
             double sliceHeight);

    Report &m_report;
    TextMeasurer m_measurer;
    ReportLayout m_layout;
    std::vector<int> m_pageRows; // last row printed on each page
    double m_cursor = 0;
    double m_bodyStart = 0;
};

} // namespace report
