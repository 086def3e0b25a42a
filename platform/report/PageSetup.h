#pragma once
// Paper, orientation and margins of a report, in millimetres.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

namespace report {

enum class Paper { A4, Letter };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // left, top, right, bottom

    QSizeF pageSize() const;    // the sheet as it lies (landscape: wide)
    QSizeF contentSize() const; // inside the margins
    QPageLayout pageLayout() const;
};

} // namespace report
