#pragma once
// A band: a horizontal strip of the page (title, page header, column header,
// detail, summary, page footer) with its elements. Heights are millimetres;
// the band spans the page between the margins.

#include "Elements.h"

#include <QColor>
#include <functional>
#include <memory>
#include <vector>

namespace report {

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };

// Pages on which a page header or footer prints. A page header can be
// restricted to the first page or to all but the first; the last page is known
// only after the layout, so LastPageOnly and AllButLastPage are for footers.
enum class PageScope { EveryPage, FirstPageOnly, AllButFirstPage, LastPageOnly, AllButLastPage };

// One printing of a band: its final height and its resolved pieces.
struct BandInstance {
    double height = 0;
    QColor background;
    std::vector<std::unique_ptr<Piece>> pieces;

    // The lowest cut in (from, to] that does not split a line of text; `to`
    // itself when every such cut would split a line.
    double pageCut(double from, double to) const;
};

class Band {
public:
    explicit Band(BandKind kind) : m_kind(kind) { }
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    BandKind kind() const { return m_kind; }
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    const QColor &background() const { return m_background; }
    void setBackground(const QColor &color) { m_background = color; }
    PageScope scope() const { return m_scope; }
    void setScope(PageScope scope) { m_scope = scope; }

    template <class T, class... Args>
    T &add(Args &&...args)
    {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T &ref = *element;
        m_elements.push_back(std::move(element));
        return ref;
    }
    const std::vector<std::unique_ptr<Element>> &elements() const { return m_elements; }
    Element *find(const QString &name) const;
    void clear() { m_elements.clear(); }

    // A band takes part in the report when it is visible and designed
    // (a height or elements).
    bool isUsed() const { return m_visible && (m_height > 0 || !m_elements.empty()); }

    // Called before each printing of the band, for the row it prints.
    std::function<void(Band &, const PrintContext &)> beforePrint;

    // Runs beforePrint and resolves the elements; null when the band is
    // hidden for this printing. A stretching text that outgrows the band
    // makes it taller (keeping the text's gap to the bottom, up to 1 mm);
    // lines and frames that follow the band grow with it.
    std::shared_ptr<const BandInstance> instantiate(const ResolveContext &context);

private:
    BandKind m_kind;
    double m_height = 0;
    bool m_visible = true;
    QColor m_background;
    PageScope m_scope = PageScope::EveryPage;
    std::vector<std::unique_ptr<Element>> m_elements;
};

} // namespace report
