#pragma once
// How a list window reaches the filter dialog and the listing report without
// depending on them: the dialogs register a maker here when the module
// starts; a list window asks for one on each use. While nothing is
// registered, the list's filter and print buttons have nothing to run.

#include <QString>
#include <functional>
#include <memory>

class QWidget;
namespace db {
class Query;
}
namespace ui {
class DBGrid;
}

namespace framework {

// The criteria filter dialog as the list window drives it.
class FilterDialog {
public:
    virtual ~FilterDialog() = default;
    // The criteria table (connector, field, operator, value 1, value 2).
    virtual db::Query &Q_Criterio() = 0;
    // Lets the user edit the criteria, rewrites the WHERE section of
    // mainTable's SQL and reopens it.
    virtual void Filtro(db::Query &mainTable) = 0;
    // True when the user applied the filter.
    virtual bool OK() const = 0;
};

// The listing report generated from a grid.
class ListingReport {
public:
    virtual ~ListingReport() = default;
    virtual void CriaRelatorio(ui::DBGrid *grid) = 0;
    virtual void setTitulo(const QString &title) = 0; // the title label QRLabel1
    virtual void preview() = 0;
};

struct ListDialogMakers {
    std::function<std::unique_ptr<FilterDialog>(QWidget *owner)> filtro;
    std::function<std::unique_ptr<ListingReport>()> listagem;
};

ListDialogMakers &listDialogMakers();

} // namespace framework
