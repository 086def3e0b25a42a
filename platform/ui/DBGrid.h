#pragma once
// A grid over a query: table view or banded view (a two-level header of bands
// over columns), title clicks, a per-view rule for each row's text colour,
// the selected row's colours, read-only or editable cells (text and check
// boxes), footer summaries (count, sum with a display format) and multi-line
// memo cells. The grid's current row is the query's cursor, both ways.

#include "DataSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>

namespace ui {

struct GridColumn {
    QString name; // objectName of the column ("cxGrid1DBTableView1CODIGO")
    QString fieldName;
    QString caption;
    int width = 80; // pixels at 100 % scaling
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString displayFormat; // "###,##0.00", "dd/mm/yyyy"; empty = the field's text
    bool visible = true;
    int band = -1;     // index of its band in a banded view
    bool memo = false; // multi-line cell
    bool checkBox = false;
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    bool readOnly = true; // cells of an editable grid that accept typing
    // A check-box click posts the record at once (otherwise it only edits
    // the buffer).
    bool postOnCheck = false;
    // Words the database gives in Portuguese ("Lote", "Estoque") are shown
    // translated in this translation context; null: shown as they come.
    const char *valueContext = nullptr;
    // The column's own sort state (a title click toggles it).
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    bool sorted = false;
};

enum class SummaryKind { Count, Sum };

struct GridSummary {
    QString fieldName; // column it stands under
    SummaryKind kind = SummaryKind::Count;
    QString format; // "Total:,0", "###,##0.00"
};

// Model of the rows of a query for Qt views (used by DBGrid).
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(QObject *parent = nullptr);
    void setDataSource(DataSource *source);
    void setColumns(const QList<GridColumn> *columns);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    std::function<QColor(int row)> rowTextColor;
    bool readOnly = false; // the whole grid

    // Field index of each column in the current query (-1: none).
    void mapFields();
    // True while rows are being inserted, removed or reset: the view's
    // current row then moves on its own and must not move the query.
    bool changingRows() const { return m_changing; }

private:
    QVariant cellValue(int row, int column) const;
    bool writeCell(int row, int column, const QVariant &value, bool post);

    QPointer<DataSource> m_source;
    const QList<GridColumn> *m_columns = nullptr;
    QVector<int> m_fieldIndex;
    QList<QMetaObject::Connection> m_links;
    bool m_changing = false;
};

class DBGrid : public QWidget {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;

    int addColumn(const GridColumn &column);
    GridColumn &column(int index);
    int columnCount() const;
    int columnOfField(const QString &fieldName) const; // -1 when none
    void setColumnVisible(int index, bool visible);
    void setColumnCaption(int index, const QString &caption);

    // Banded view: bands are captions over groups of columns.
    int addBand(const QString &caption, int width = 0);
    void setBandCaption(int index, const QString &caption);
    bool banded() const;

    // Text colour of each row (the view's colour rule); default black.
    void setRowTextColor(std::function<QColor(int row)> rule);
    // Colours of the selected row (e.g. white on RGB(10, 36, 106)).
    void setSelectionColors(const QColor &text, const QColor &background);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    void addSummary(const GridSummary &summary);
    void setFooterVisible(bool visible);
    QString summaryText(int index) const; // what the footer shows

    // What an empty grid shows (the grid toolkit's text).
    QString noDataText() const;

    // Sorts by the column as a title click does, in the given direction:
    // the column is marked sorted and titleClicked is emitted.
    void sortBy(int column, Qt::SortOrder order);

    int focusedColumn() const;
    void setFocusedColumn(int column);
    // Enter in the grid: next column, wrapping from the last to the first.
    void focusNextColumn();

    QTableView *view() const;
    QueryModel *model() const;
    // The height of a row when it holds no memo text.
    int rowHeight() const;

Q_SIGNALS:
    void titleClicked(int column);
    void cellDoubleClicked(int row, int column);

private:
    void followCursor();
    int firstVisibleColumn() const;
    void applyColumn(int index);
    void scheduleRowFit();
    void fitVisibleRows();

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace ui
