/*
 * Lays out a report's bands on pages in a single pass. run calls the report's beforePrint handler
 * and opens the first page, then places one detail band per row and then the summary. Page footers
 * are added last, once the page count is known. m_cursor holds the millimetres used on the current
 * page, and bodyBottom keeps the footer's room free. newPage places the headers, and placeBody
 * either moves a band to a fresh page or splits it. m_pageRows keeps the last row of each page, so
 * each footer sees that page's data.
 */
#include "Layout.h"

#include "Report.h"
#include "ReportError.h"
#include "RowSource.h"

namespace report {

namespace {
constexpr double kEpsilon = 1e-6;
// Less room than this under the headers cannot take any data.
constexpr double kMinimumRoom = 1.0;

// A count of -1 means the page total is not known yet. In that case the last-page scopes answer
// true on every page, while the footers pass the real count.
bool printsOn(PageScope scope, int index, int count)
{
    switch (scope) {
    case PageScope::EveryPage: return true;
    case PageScope::FirstPageOnly: return index == 0;
    case PageScope::AllButFirstPage: return index > 0;
    case PageScope::LastPageOnly: return count < 0 || index == count - 1;
    case PageScope::AllButLastPage: return count < 0 || index < count - 1;
    }
    return true;
}
} // namespace

LayoutEngine::LayoutEngine(Report &report) : m_report(report) { }

ResolveContext LayoutEngine::context(int row) const
{
    ResolveContext c;
    c.source = m_report.rowSource();
    c.row = row;
    // The page being filled is the newest one. Before the first page exists the count is 0, so the
    // number is kept at 1.
    c.pageNumber = std::max(1, m_layout.pageCount());
    c.measurer = &m_measurer;
    c.defaultFont = m_report.defaultFont();
    return c;
}

double LayoutEngine::bodyBottom() const
{
    const Band &footer = m_report.pageFooter();
    // With 270 mm of content and a 15 mm footer, the body ends at 255 mm.
    return m_layout.page.contentSize().height() - (footer.isUsed() ? footer.height() : 0.0);
}

ReportLayout LayoutEngine::run()
{
    if (m_report.beforePrint)
        m_report.beforePrint(m_report);
    m_layout.page = m_report.page();
    m_layout.issued = m_report.issueTime().isValid() ? m_report.issueTime() : QDateTime::currentDateTime();

    const RowSource *source = m_report.rowSource();
    const int rows = source ? source->rowCount() : 0;
    // The first page gets row 0 when there is data, and -1 otherwise, so that the header of an
    // empty report reads NULL fields.
    newPage(rows > 0 ? 0 : -1);
    for (int row = 0; row < rows; ++row)
        if (auto band = m_report.detail().instantiate(context(row)))
            placeBody(band, BandKind::Detail, row);
    // The summary sees the last row, or -1 when there are no rows.
    if (auto band = m_report.summary().instantiate(context(rows - 1)))
        placeBody(band, BandKind::Summary, rows - 1);
    placeFooters();
    return std::move(m_layout);
}

void LayoutEngine::add(const std::shared_ptr<const BandInstance> &band, BandKind kind, int row, double sliceTop,
                       double sliceHeight)
{
    m_layout.pages.back().placements.push_back({band, kind, row, m_cursor, sliceTop, sliceHeight});
    m_cursor += sliceHeight;
}

void LayoutEngine::newPage(int row)
{
    m_layout.pages.emplace_back();
    m_pageRows.push_back(row);
    m_cursor = 0;
    const int index = m_layout.pageCount() - 1;
    if (printsOn(m_report.pageHeader().scope(), index, -1))
        placeHeader(m_report.pageHeader(), row);
    // The title follows the page header and prints only on the first page.
    if (index == 0)
        placeHeader(m_report.title(), row);
    if (printsOn(m_report.columnHeader().scope(), index, -1))
        placeHeader(m_report.columnHeader(), row);
    // m_bodyStart marks where the page's data begins, so placeBody can tell whether a page is
    // still fresh.
    m_bodyStart = m_cursor;
}

void LayoutEngine::placeHeader(Band &band, int row)
{
    auto instance = band.instantiate(context(row));
    if (!instance)
        return;
    // A header is cut to the room left above the footer. It is skipped when no room is left.
    const double height = std::min(instance->height, bodyBottom() - m_cursor);
    if (height > kEpsilon)
        add(instance, band.kind(), row, 0, height);
}

void LayoutEngine::placeBody(const std::shared_ptr<const BandInstance> &band, BandKind kind, int row)
{
    const double height = band->height;
    // A band moves to a new page only if the current page already holds data. On a fresh page it
    // is split instead, which avoids opening empty pages forever.
    if (m_cursor + height > bodyBottom() + kEpsilon && m_cursor > m_bodyStart + kEpsilon)
        newPage(row);
    double offset = 0;
    for (;;) {
        const double room = bodyBottom() - m_cursor;
        if (height - offset <= room + kEpsilon) {
            add(band, kind, row, offset, height - offset);
            break;
        }
        if (room < kMinimumRoom)
            throw ReportError(
                QStringLiteral("O cabeçalho e o rodapé do relatório não deixam espaço para os dados na página."));
        // pageCut picks a cut between the band's offset and the page's remaining room. A 300 mm
        // band with 200 mm of room prints 0..cut on this page, and the next pass continues from
        // the cut.
        const double cut = band->pageCut(offset, offset + room);
        add(band, kind, row, offset, cut - offset);
        offset = cut;
        newPage(row);
    }
    // newPage already recorded the row for each page it opened. This line updates the last row of
    // the page the band ends on.
    m_pageRows.back() = row;
}

void LayoutEngine::placeFooters()
{
    Band &footer = m_report.pageFooter();
    if (!footer.isUsed())
        return;
    const int count = m_layout.pageCount();
    const double top = m_layout.page.contentSize().height() - footer.height();
    for (int index = 0; index < count; ++index) {
        if (!printsOn(footer.scope(), index, count))
            continue;
        ResolveContext c = context(m_pageRows[index]);
        // context() would report the final page as the page number, so each footer gets its own
        // page number here.
        c.pageNumber = index + 1;
        auto instance = footer.instantiate(c);
        if (!instance)
            continue;
        m_layout.pages[index].placements.push_back(
            {instance, BandKind::PageFooter, m_pageRows[index], top, 0, std::min(instance->height, footer.height())});
    }
}

} // namespace report
