/*
 * Shows a data source's query in a table view and keeps the view's current row and the query's
 * cursor in step. QueryModel reads cells from the query's buffered rows through a column-to-field
 * index and writes edits back through the query. BandHeader draws optional band captions over
 * groups of columns, GridView gives the grid's own shortcuts priority and draws a no-data message,
 * and Footer paints summaries under their columns. Impl holds the columns, bands and summaries,
 * which the model, header and footer read through pointers.
 */
#include "DBGrid.h"

#include "GridLocalizer.h"
#include "Guard.h"
#include "platform/db/Values.h"
#include "platform/report/DisplayFormat.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace ui {

// --- QueryModel ---------------------------------------------------------------

QueryModel::QueryModel(QObject *parent) : QAbstractTableModel(parent) { }

void QueryModel::setDataSource(DataSource *source)
{
    // Connections to the previous source are dropped first, so its signals no longer reach this
    // model.
    for (const QMetaObject::Connection &c : std::as_const(m_links))
        disconnect(c);
    m_links.clear();
    // The reset wraps the pointer swap and the field mapping, so a view never sees the rows of one
    // source with the columns of another.
    beginResetModel();
    m_source = source;
    mapFields();
    endResetModel();
    if (!source)
        return;
    m_links << connect(source, &DataSource::rowsReset, this, [this] {
        // m_changing is true only while the views adjust to the change; the rollback restores its
        // earlier value when the lambda ends.
        const QScopedValueRollback<bool> changing(m_changing, true);
        beginResetModel();
        mapFields();
        endResetModel();
    });
    // Rows are added or removed one at a time, at the index the source reports; the model stores
    // no row data, so the begin and end calls are all it needs.
    m_links << connect(source, &DataSource::rowInserted, this, [this](int row) {
        const QScopedValueRollback<bool> changing(m_changing, true);
        beginInsertRows({}, row, row);
        endInsertRows();
    });
    m_links << connect(source, &DataSource::rowRemoved, this, [this](int row) {
        const QScopedValueRollback<bool> changing(m_changing, true);
        beginRemoveRows({}, row, row);
        endRemoveRows();
    });
    m_links << connect(source, &DataSource::rowChanged, this, [this](int row) {
        // A row outside the current count is ignored rather than signalled.
        if (row >= 0 && row < rowCount())
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // Colour rules look at the state (nothing is coloured while editing).
    m_links << connect(source, &DataSource::stateChanged, this, [this] {
        if (rowCount() > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

void QueryModel::setColumns(const QList<GridColumn> *columns)
{
    beginResetModel();
    m_columns = columns;
    mapFields();
    endResetModel();
}

// Rebuilds the field index with one entry per column, in column order; a column whose field the
// source lacks, or every column while there is no source, maps to -1.
void QueryModel::mapFields()
{
    m_fieldIndex.clear();
    if (!m_columns)
        return;
    for (const GridColumn &c : *m_columns) {
        const db::Field *f = m_source ? m_source->field(c.fieldName) : nullptr;
        m_fieldIndex.append(f ? f->index() : -1);
    }
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    // There are no rows without a source and an active data set; a table model has no children, so
    // a valid parent also gives 0.
    if (parent.isValid() || !m_source || !m_source->dataSet() || !m_source->dataSet()->isActive())
        return 0;
    return m_source->dataSet()->recordCount();
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_columns ? 0 : int(m_columns->size());
}

QVariant QueryModel::cellValue(int row, int column) const
{
    // QList::value gives -1 past the mapped list, so an unmapped or out-of-range column yields an
    // empty value.
    const int f = m_fieldIndex.value(column, -1);
    if (f < 0 || row < 0 || row >= rowCount())
        return {};
    return m_source->dataSet()->rowValue(row, f);
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_columns || index.column() >= m_columns->size())
        return {};
    const GridColumn &col = (*m_columns)[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        if (col.checkBox)
            return {};
        // A column with a translation context shows its value formatted without displayFormat and
        // translated in that context.
        if (col.valueContext)
            return QCoreApplication::translate(
                col.valueContext, report::formatValue(cellValue(index.row(), index.column())).toUtf8().constData());
        if (col.memo) {
            // Multi-line text breaks where its lines end, whichever way the
            // database ends them ("\r\n", "\r" or "\n").
            QString texto = report::formatValue(cellValue(index.row(), index.column()), col.displayFormat);
            // Example: "a", CR LF, "b", CR becomes "a", LF, "b", LF, and then, with the trailing
            // break chopped, "a", LF, "b".
            texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            while (texto.endsWith(QLatin1Char('\n')))
                texto.chop(1);
            return texto;
        }
        return report::formatValue(cellValue(index.row(), index.column()), col.displayFormat);
    // Editors start from the value formatted without the column's display format.
    case Qt::EditRole: return report::formatValue(cellValue(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (!col.checkBox)
            return {};
        // A box is checked only when the cell's text equals checkedValue exactly; any other value
        // shows unchecked.
        return db::values::toText(cellValue(index.row(), index.column())) == col.checkedValue ? Qt::Checked
                                                                                              : Qt::Unchecked;
    // Alignments travel as int, a type Qt itself knows: a flags type put in
    // a QVariant here would be registered from this library, and a host
    // that unloads the library would leave Qt's type registry pointing into
    // freed code.
    case Qt::TextAlignmentRole: return int(col.alignment);
    case Qt::ForegroundRole:
        // A valid colour from the row rule wins; an invalid one leaves the view's default text
        // colour.
        if (rowTextColor) {
            const QColor c = rowTextColor(index.row());
            if (c.isValid())
                return c;
        }
        return {};
    default: return {};
    }
}

bool QueryModel::writeCell(int row, int column, const QVariant &value, bool post)
{
    // Returns false without touching the query when the column has no field or there is no data
    // set.
    const int f = m_fieldIndex.value(column, -1);
    if (f < 0 || !m_source || !m_source->dataSet())
        return false;
    db::Query *q = m_source->dataSet();
    const bool ok = guarded([&] {
        // The query is moved to the row and put into edit state only when needed; a string is
        // converted to the field's data type with db::values::fromTyped before it is stored.
        if (q->recNo() != row)
            q->setRecNo(row);
        if (q->state() == db::State::Browse)
            q->edit();
        // A typed cell reads as the entries read what a person types.
        db::Field &field = q->field(f);
        field.setValue(value.typeId() == QMetaType::QString ? db::values::fromTyped(value.toString(), field.dataType())
                                                            : value);
        if (post)
            q->post();
    });
    // When any step of a posting write fails, an edit still open is cancelled, also guarded, so
    // the record is not left half written; a write without post leaves its edit open.
    if (!ok && post && q->isEditing())
        guarded([q] { q->cancel(); });
    return ok;
}

bool QueryModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Writes are refused where the flags allow neither editing nor checking, which covers
    // read-only grids, read-only columns and unmapped fields.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const GridColumn &col = (*m_columns)[index.column()];
    if (role == Qt::CheckStateRole && col.checkBox) {
        const bool checked = value.toInt() == Qt::Checked;
        // A check toggle writes checkedValue or uncheckedValue and posts at once only when
        // postOnCheck is set; typed edits never post here.
        return writeCell(index.row(), index.column(), checked ? col.checkedValue : col.uncheckedValue, col.postOnCheck);
    }
    if (role == Qt::EditRole && !col.checkBox)
        return writeCell(index.row(), index.column(), value, false);
    return false;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !m_columns)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &col = (*m_columns)[index.column()];
    // A cell is writable only when neither the grid nor the column is read-only and the column
    // maps to a field; check-box columns become user-checkable instead of editable.
    if (!readOnly && !col.readOnly && m_fieldIndex.value(index.column(), -1) >= 0)
        f |= col.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || !m_columns || section < 0 || section >= m_columns->size())
        return {};
    if (role == Qt::DisplayRole)
        return (*m_columns)[section].caption;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

// --- Header with bands -----------------------------------------------------------

namespace {

struct Band {
    QString caption;
    int width = 0;
};

// The column titles; in a banded view the upper half carries the band
// captions over their columns.
class BandHeader : public QHeaderView {
public:
    BandHeader(const QList<GridColumn> *columns, const QList<Band> *bands, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent), m_columns(columns), m_bands(bands)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

    bool banded() const { return !m_bands->isEmpty(); }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        // A banded header is twice as tall: band captions in the upper half, column titles in the
        // lower.
        if (banded())
            s.setHeight(s.height() * 2);
        return s;
    }

    // The horizontal extent of a band's visible columns in viewport
    // coordinates; empty when none is visible.
    std::optional<std::pair<int, int>> bandSpan(int band) const
    {
        // The span widens over each visible column of the band; when none is found, left stays
        // above right and no span is returned. Example: columns at 0 to 80 and 80 to 200 give the
        // span (0, 200).
        int left = INT_MAX, right = INT_MIN;
        for (int i = 0; i < m_columns->size(); ++i) {
            if ((*m_columns)[i].band != band || isSectionHidden(i))
                continue;
            const int x = sectionViewportPosition(i);
            left = std::min(left, x);
            right = std::max(right, x + sectionSize(i));
        }
        if (left >= right)
            return std::nullopt;
        return std::make_pair(left, right);
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int logical) const override
    {
        if (!banded()) {
            QHeaderView::paintSection(p, rect, logical);
            return;
        }
        // Column titles are painted only in the lower half of their section.
        QHeaderView::paintSection(p, rect.adjusted(0, rect.height() / 2, 0, 0), logical);
    }

    void paintEvent(QPaintEvent *e) override
    {
        // The sections are painted first; the upper half is then covered with the button colour
        // and each band caption is drawn across its columns.
        QHeaderView::paintEvent(e);
        if (!banded())
            return;
        QPainter p(viewport());
        const int half = viewport()->height() / 2;
        p.fillRect(QRect(0, 0, viewport()->width(), half), palette().button());
        for (int b = 0; b < m_bands->size(); ++b) {
            const auto span = bandSpan(b);
            if (!span)
                continue;
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = QRect(span->first, 0, span->second - span->first, half);
            opt.text = (*m_bands)[b].caption;
            opt.textAlignment = Qt::AlignCenter;
            opt.position = QStyleOptionHeader::Middle;
            opt.state |= QStyle::State_Enabled | QStyle::State_Raised;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
    }

    // Presses, releases and double clicks on the band half are swallowed, so they neither sort nor
    // resize columns.
    bool onBand(const QMouseEvent *e) const { return banded() && e->position().y() < height() / 2; }

    void mousePressEvent(QMouseEvent *e) override
    {
        if (onBand(e))
            return e->accept();
        QHeaderView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (onBand(e))
            return e->accept();
        QHeaderView::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        if (onBand(e))
            return e->accept();
        QHeaderView::mouseDoubleClickEvent(e);
    }

private:
    const QList<GridColumn> *m_columns;
    const QList<Band> *m_bands;
};

class GridView : public QTableView {
public:
    GridView(DBGrid *grid) : QTableView(grid), m_grid(grid) { }
    using QTableView::updateGeometries;

protected:
    // The grid's own menu items come before the window's: a key that both
    // the grid and its window give to an item (Insert adds a row to the
    // grid, a new record to the window) is the grid's while it has the
    // focus, as a control's pop-up menu comes first. A key only the grid
    // has is left to the shortcut it is.
    bool event(QEvent *e) override
    {
        // Accepting the ShortcutOverride makes Qt deliver the key to this widget instead of firing
        // the window's shortcut; the action is triggered only by the KeyPress that follows.
        if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(e);
            if (QAction *action = gridAction(*key)) {
                e->accept();
                if (e->type() == QEvent::KeyPress)
                    action->trigger();
                return true;
            }
        }
        return QTableView::event(e);
    }

private:
    QAction *gridAction(const QKeyEvent &key) const
    {
        if (key.key() == Qt::Key_unknown || !key.key())
            return nullptr;
        const QKeySequence pressed(key.keyCombination());
        QAction *own = firstFor(m_grid->actions(), pressed);
        if (!own)
            return nullptr;
        // The search climbs through the parents up to and including the window, and returns the
        // grid's first matching action.
        for (QWidget *w = m_grid->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (firstFor(w->actions(), pressed))
                return own;
        return nullptr;
    }

    static QAction *firstFor(const QList<QAction *> &actions, const QKeySequence &pressed)
    {
        // Only enabled, visible actions whose shortcut matches the whole pressed sequence count; a
        // partial match is ignored.
        for (QAction *a : actions)
            if (a->isEnabled() && a->isVisible() && !a->shortcut().isEmpty()
                && a->shortcut().matches(pressed) == QKeySequence::ExactMatch)
                return a;
        return nullptr;
    }

    // An empty grid says so, in the grid toolkit's words.
    void paintEvent(QPaintEvent *e) override
    {
        QTableView::paintEvent(e);
        // The message appears only when the model has no rows, in the disabled text colour,
        // centred at the top.
        if (!model() || model()->rowCount() > 0)
            return;
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        p.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop, m_grid->noDataText());
    }

    DBGrid *m_grid;
};

// The summaries under their columns, following the columns' positions.
class Footer : public QWidget {
public:
    Footer(DBGrid *grid, QHeaderView *header) : QWidget(grid), m_grid(grid), m_header(header)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAutoFillBackground(true);
    }

    std::function<QList<std::pair<int, QString>>()> cells; // column, text

    QSize sizeHint() const override { return {100, fontMetrics().height() + 8}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(rect().topLeft(), rect().topRight());
        // offset is the header's left edge in footer coordinates; added to each section's viewport
        // position, it keeps the cells under their columns as they move or scroll.
        const int offset = m_header->mapTo(m_grid, QPoint(0, 0)).x() - x();
        for (const auto &[column, text] : cells()) {
            if (m_header->isSectionHidden(column))
                continue;
            // Each cell is inset one pixel from its section's sides and two pixels from the
            // footer's top and bottom.
            const QRect cell(offset + m_header->sectionViewportPosition(column) + 1, 2,
                             m_header->sectionSize(column) - 2, height() - 4);
            p.setPen(palette().color(QPalette::Mid));
            p.setBrush(palette().base());
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::Text));
            p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignRight, text);
        }
    }

private:
    DBGrid *m_grid;
    QHeaderView *m_header;
};

} // namespace

// --- DBGrid ------------------------------------------------------------------------

struct DBGrid::Impl {
    QList<GridColumn> columns;
    QList<Band> bands;
    QList<GridSummary> summaries;
    // One entry per summary, kept in step with summaries by addSummary; an empty entry is
    // recomputed on the footer's next paint.
    mutable QList<std::optional<double>> summaryValues; // cached sums
    QPointer<DataSource> source;
    QueryModel *model = nullptr;
    GridView *view = nullptr;
    BandHeader *header = nullptr;
    Footer *footer = nullptr;
    bool readOnly = true;
    bool syncing = false; // the view follows the query: do not move the query
    // Set while a row fit is queued, so a burst of signals queues only one fit.
    bool fitPending = false;

    // Row fitting runs only when this is true, that is, when some visible column is a memo.
    bool hasMemo() const
    {
        for (const GridColumn &c : columns)
            if (c.memo && c.visible)
                return true;
        return false;
    }
};

DBGrid::DBGrid(QWidget *parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    setProperty("habilitaControles", QStringLiteral("enabled"));
    d->model = new QueryModel(this);
    // The model keeps a pointer to d->columns rather than a copy, so it sees later changes to the
    // columns.
    d->model->setColumns(&d->columns);
    d->view = new GridView(this);
    d->header = new BandHeader(&d->columns, &d->bands, d->view);
    d->view->setHorizontalHeader(d->header);
    d->view->setModel(d->model);
    d->view->verticalHeader()->hide();
    d->view->verticalHeader()->setMinimumSectionSize(4);
    d->view->verticalHeader()->setDefaultSectionSize(rowHeight());
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing is off here; setReadOnly, at the end of the constructor, sets the triggers it should
    // have.
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->view->setWordWrap(true);
    // Tab moves focus out of the grid instead of moving between cells.
    d->view->setTabKeyNavigation(false);
    d->view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    d->view->setAlternatingRowColors(false);
    d->footer = new Footer(this, d->header);
    // The footer asks for its cells on every paint: each summary whose field has a column, as that
    // column and its text; summaries on fields without a column are not shown.
    d->footer->cells = [this] {
        QList<std::pair<int, QString>> out;
        for (int i = 0; i < d->summaries.size(); ++i) {
            const int c = columnOfField(d->summaries[i].fieldName);
            if (c >= 0)
                out.append({c, summaryText(i)});
        }
        return out;
    };
    d->footer->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->view);
    layout->addWidget(d->footer);
    setFocusProxy(d->view);

    // A grid that sorts on a title click also offers, on the title's menu,
    // both directions, in the grid toolkit's words.
    d->header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(d->header, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const int coluna = d->header->logicalIndexAt(pos);
        // The menu appears only over a column and only when something handles titleClicked, since
        // sortBy marks the column but reorders no rows.
        if (coluna < 0 || !isSignalConnected(QMetaMethod::fromSignal(&DBGrid::titleClicked)))
            return;
        QMenu menu(this);
        const auto ordena = [this, coluna](Qt::SortOrder ordem) { sortBy(coluna, ordem); };
        menu.addAction(gridText(QStringLiteral("cxSGridSortColumnAsc"),
                                QCoreApplication::translate("DBGrid", "Ordenar crescente")),
                       this, [ordena] { ordena(Qt::AscendingOrder); })
            ->setObjectName(QStringLiteral("ordenaCrescente"));
        menu.addAction(gridText(QStringLiteral("cxSGridSortColumnDesc"),
                                QCoreApplication::translate("DBGrid", "Ordenar decrescente")),
                       this, [ordena] { ordena(Qt::DescendingOrder); })
            ->setObjectName(QStringLiteral("ordenaDecrescente"));
        menu.exec(d->header->mapToGlobal(pos));
    });

    // A title click sorts by its column: ascending first, then toggling.
    d->header->setSortIndicatorShown(false);
    connect(d->header, &QHeaderView::sectionClicked, this, [this](int clicked) {
        const GridColumn &c = d->columns.value(clicked);
        // A click on the column already sorted ascending sorts it descending; any other click
        // sorts ascending.
        sortBy(clicked, c.sorted && c.sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    connect(d->view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Q_EMIT cellDoubleClicked(i.row(), i.column()); });

    // The view's row moves the query's cursor.
    connect(d->view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                db::Query *q = d->source ? d->source->dataSet() : nullptr;
                // Moves made while the grid follows the cursor, while the model changes rows, or
                // onto the query's current row are ignored, so the view and the query do not echo
                // each other.
                if (d->syncing || d->model->changingRows() || !q || !current.isValid() || current.row() == q->recNo())
                    return;
                // When the query refuses the move, the view goes back to the query's row on the
                // next event loop pass, after the selection change has finished.
                if (!guarded([&] { q->setRecNo(current.row()); }))
                    QTimer::singleShot(0, this, [this] { followCursor(); });
            });

    // Summaries and the footer follow the data and the columns.
    auto invalidate = [this] {
        // Any model change drops every cached sum; they are recomputed when the footer next
        // paints.
        for (auto &v : d->summaryValues)
            v.reset();
        d->footer->update();
    };
    connect(d->model, &QAbstractItemModel::modelReset, this, invalidate);
    connect(d->model, &QAbstractItemModel::rowsInserted, this, invalidate);
    connect(d->model, &QAbstractItemModel::rowsRemoved, this, invalidate);
    connect(d->model, &QAbstractItemModel::dataChanged, this, invalidate);
    // The footer repaints when sections resize, the header's geometry changes or the view scrolls
    // sideways.
    connect(d->header, &QHeaderView::sectionResized, d->footer, qOverload<>(&QWidget::update));
    connect(d->header, &QHeaderView::geometriesChanged, d->footer, qOverload<>(&QWidget::update));
    connect(d->view->horizontalScrollBar(), &QScrollBar::valueChanged, d->footer, qOverload<>(&QWidget::update));

    // Memo cells: rows as high as their text, measured only where seen.
    auto scheduleFit = [this] { scheduleRowFit(); };
    connect(d->model, &QAbstractItemModel::modelReset, this, scheduleFit);
    connect(d->model, &QAbstractItemModel::rowsInserted, this, scheduleFit);
    connect(d->model, &QAbstractItemModel::dataChanged, this, scheduleFit);
    // Vertical scrolling and column resizes bring other memo text into view, so they also queue a
    // fit.
    connect(d->view->verticalScrollBar(), &QScrollBar::valueChanged, this, scheduleFit);
    connect(d->header, &QHeaderView::sectionResized, this, scheduleFit);

    setSelectionColors(Qt::white, QColor(10, 36, 106));
    setReadOnly(true);
}

DBGrid::~DBGrid()
{
    // The view, its header and the footer read the columns and summaries
    // held in d: they go first.
    delete d->footer;
    // Deleting the view also deletes the header, which is its child.
    delete d->view;
}

// Rows are the font's text height plus 6 pixels; fitVisibleRows may make memo rows taller, never
// shorter.
int DBGrid::rowHeight() const { return fontMetrics().height() + 6; }

void DBGrid::setDataSource(DataSource *source)
{
    // Only this grid's own connections to the old source are dropped; the model manages its own.
    if (d->source)
        disconnect(d->source, nullptr, this, nullptr);
    d->source = source;
    d->model->setDataSource(source);
    if (source) {
        connect(source, &DataSource::currentChanged, this, [this] { followCursor(); });
        connect(source, &DataSource::rowsReset, this, [this] { followCursor(); });
    }
    // The view moves at once to the new source's current row, or clears its selection when there
    // is none.
    followCursor();
}

DataSource *DBGrid::dataSource() const { return d->source; }

// The view's current row is the query's cursor.
void DBGrid::followCursor()
{
    db::Query *q = d->source ? d->source->dataSet() : nullptr;
    const int row = q && q->isActive() ? q->recNo() : -1;
    QItemSelectionModel *sel = d->view->selectionModel();
    // syncing stays true until this method returns, so the selection changes below do not move the
    // query back.
    const QScopedValueRollback<bool> guard(d->syncing, true);
    // No source, an inactive query or a cursor outside the model's rows clears the selection.
    if (row < 0 || row >= d->model->rowCount()) {
        sel->clear();
        return;
    }
    // The current column is kept when it is visible; otherwise the first visible one is used, and
    // with none visible nothing is selected.
    int column = d->view->currentIndex().isValid() ? d->view->currentIndex().column() : -1;
    if (column < 0 || d->view->isColumnHidden(column))
        column = firstVisibleColumn();
    if (column < 0)
        return;
    const QModelIndex target = d->model->index(row, column);
    // The selection is set only when it differs, which avoids needless currentRowChanged signals.
    if (d->view->currentIndex() != target || !sel->isRowSelected(row))
        sel->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    d->view->scrollTo(target);
}

int DBGrid::firstVisibleColumn() const
{
    for (int i = 0; i < d->columns.size(); ++i)
        if (!d->view->isColumnHidden(i))
            return i;
    return -1;
}

void DBGrid::scheduleRowFit()
{
    // Nothing is queued without a visible memo column; otherwise one zero-delay timer fits the
    // rows once the current signals are handled.
    if (d->fitPending || !d->hasMemo())
        return;
    d->fitPending = true;
    QTimer::singleShot(0, this, [this] {
        d->fitPending = false;
        fitVisibleRows();
    });
}

void DBGrid::fitVisibleRows()
{
    const int rows = d->model->rowCount();
    if (rows == 0)
        return;
    // rowAt gives -1 when no row lies at the viewport's top, and fitting then starts at row 0.
    int first = d->view->rowAt(0);
    if (first < 0)
        first = 0;
    // A multi-line column is as wide as its widest line shown (up to a
    // limit), so that a line breaks where it ends, not in the middle.
    const int limite = 3 * rowHeight() * 10;
    // The width cap is thirty times the row height: 660 pixels for 22-pixel rows.
    for (int c = 0; c < d->columns.size(); ++c) {
        if (!d->columns[c].memo || d->view->isColumnHidden(c))
            continue;
        int largura = d->header->sectionSize(c);
        // At most 201 rows from the first visible one are measured, which keeps large result sets
        // cheap.
        const int ultima = std::min(rows - 1, first + 200);
        // Each line asks for its advance plus 12 pixels, up to the cap; with a cap of 660, lines
        // of 150 and 700 pixels ask for 162 and 660.
        for (int r = first; r <= ultima; ++r)
            for (const QString &linha : d->model->index(r, c).data().toString().split(QLatin1Char('\n')))
                largura = std::max(largura, std::min(limite, d->view->fontMetrics().horizontalAdvance(linha) + 12));
        // Columns only widen here, never narrow.
        if (largura > d->header->sectionSize(c))
            d->header->resizeSection(c, largura);
    }
    // Rows only grow below while measured; a second pass fills the viewport.
    for (int pass = 0; pass < 2; ++pass) {
        // When the rows end above the viewport's bottom, rowAt gives -1 and the pass runs to the
        // last row.
        int last = d->view->rowAt(d->view->viewport()->height() - 1);
        if (last < 0)
            last = rows - 1;
        const QAbstractItemView *view = d->view;
        // A row takes its size hint but never less than rowHeight().
        for (int r = first; r <= last; ++r)
            d->view->setRowHeight(r, std::max(rowHeight(), view->sizeHintForRow(r)));
    }
}

void DBGrid::applyColumn(int index)
{
    const GridColumn &c = d->columns[index];
    d->view->setColumnHidden(index, !c.visible);
    // Never narrower than its title: a title is read whole in every language.
    const int titulo = d->header->fontMetrics().horizontalAdvance(c.caption)
        + 2 * d->header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, d->header) + 2;
    // A column is at least as wide as its caption's advance plus a header margin on each side plus
    // 2 pixels: an 80-pixel caption with 4-pixel margins needs 90.
    d->header->resizeSection(index, std::max(c.width, titulo));
}

int DBGrid::addColumn(const GridColumn &column)
{
    d->columns.append(column);
    // setColumns resets the model and remaps every field; visibility and width are then applied
    // again to every column, not only the new one.
    d->model->setColumns(&d->columns);
    for (int i = 0; i < d->columns.size(); ++i)
        applyColumn(i);
    d->view->updateGeometries();
    // followCursor runs again so the current index lands on a visible column.
    followCursor();
    return int(d->columns.size()) - 1;
}

GridColumn &DBGrid::column(int index) { return d->columns[index]; }

int DBGrid::columnCount() const { return int(d->columns.size()); }

int DBGrid::columnOfField(const QString &fieldName) const
{
    // Field names compare without regard to case, and the first matching column wins.
    for (int i = 0; i < d->columns.size(); ++i)
        if (d->columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DBGrid::setColumnVisible(int index, bool visible)
{
    d->columns[index].visible = visible;
    applyColumn(index);
    // The header's viewport repaints so band captions span the new set of visible columns.
    d->header->viewport()->update();
    d->footer->update();
}

void DBGrid::setColumnCaption(int index, const QString &caption)
{
    d->columns[index].caption = caption;
    applyColumn(index);
    Q_EMIT d->model->headerDataChanged(Qt::Horizontal, index, index);
}

int DBGrid::addBand(const QString &caption, int width)
{
    d->bands.append({caption, width});
    // The first band doubles the header's height, so the view recomputes its geometries.
    d->view->updateGeometries();
    d->header->viewport()->update();
    return int(d->bands.size()) - 1;
}

void DBGrid::setBandCaption(int index, const QString &caption)
{
    d->bands[index].caption = caption;
    d->header->viewport()->update();
}

bool DBGrid::banded() const { return !d->bands.isEmpty(); }

void DBGrid::setRowTextColor(std::function<QColor(int)> rule)
{
    d->model->rowTextColor = std::move(rule);
    // The view repaints at once so the rule colours the rows already shown.
    d->view->viewport()->update();
}

void DBGrid::setSelectionColors(const QColor &text, const QColor &background)
{
    QPalette pal = d->view->palette();
    // Both the active and the inactive group get the colours, so the selection looks the same when
    // the window loses focus.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, background);
        pal.setColor(g, QPalette::HighlightedText, text);
    }
    d->view->setPalette(pal);
}

void DBGrid::setReadOnly(bool readOnly)
{
    d->readOnly = readOnly;
    d->model->readOnly = readOnly;
    // An editable grid opens an editor on a double click, the edit key, any typed key or a click
    // on the selected cell.
    d->view->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Every cell is signalled as changed so the views query the new item flags; with no rows or
    // columns both ends of the range are clamped to 0.
    Q_EMIT d->model->dataChanged(
        d->model->index(0, 0),
        d->model->index(std::max(0, d->model->rowCount() - 1), std::max(0, d->model->columnCount() - 1)));
}

bool DBGrid::isReadOnly() const { return d->readOnly; }

void DBGrid::addSummary(const GridSummary &summary)
{
    d->summaries.append(summary);
    // The cache entry is appended with the summary, so summaries and summaryValues keep equal
    // lengths.
    d->summaryValues.append(std::nullopt);
    d->footer->update();
}

void DBGrid::setFooterVisible(bool visible) { d->footer->setVisible(visible); }

QString DBGrid::noDataText() const
{
    return gridText(QStringLiteral("scxGridNoDataInfo"),
                    QCoreApplication::translate("DBGrid", "<Nenhum dado para exibir>"));
}

void DBGrid::sortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= d->columns.size())
        return;
    // Only one column is marked sorted at a time; the rows themselves are left to whatever handles
    // titleClicked.
    for (int i = 0; i < d->columns.size(); ++i)
        d->columns[i].sorted = false;
    GridColumn &c = d->columns[column];
    c.sortOrder = order;
    c.sorted = true;
    d->header->setSortIndicator(column, order);
    d->header->setSortIndicatorShown(true);
    Q_EMIT titleClicked(column);
}

QString DBGrid::summaryText(int index) const
{
    if (index < 0 || index >= d->summaries.size())
        return {};
    const GridSummary &s = d->summaries[index];
    std::optional<double> &value = d->summaryValues[index];
    if (!value) {
        db::Query *q = d->source ? d->source->dataSet() : nullptr;
        const int rows = q && q->isActive() ? q->recordCount() : 0;
        // Count is the number of rows in the active query; any other kind sums the field over
        // every row, giving 0 when the field is missing or the query is inactive.
        if (s.kind == SummaryKind::Count) {
            value = rows;
        } else {
            const db::Field *f = q && q->isActive() ? q->findField(s.fieldName) : nullptr;
            double sum = 0;
            for (int r = 0; f && r < rows; ++r)
                sum += db::values::toDouble(q->rowValue(r, f->index()));
            value = sum;
        }
    }
    return s.format.isEmpty() ? report::formatValue(*value) : report::formatNumber(*value, s.format);
}

int DBGrid::focusedColumn() const
{
    const QModelIndex i = d->view->currentIndex();
    // With no current cell, the first visible column is reported, or -1 when every column is
    // hidden.
    return i.isValid() ? i.column() : firstVisibleColumn();
}

void DBGrid::setFocusedColumn(int column)
{
    // With no current row, row 0 is used; an empty model or an out-of-range column leaves the
    // selection unchanged.
    const int row = std::max(0, d->view->currentIndex().row());
    if (column < 0 || column >= d->columns.size() || row >= d->model->rowCount())
        return;
    d->view->selectionModel()->setCurrentIndex(d->model->index(row, column),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DBGrid::focusNextColumn()
{
    const int n = int(d->columns.size());
    const int from = focusedColumn();
    for (int step = 1; step <= n; ++step) {
        // The search wraps around and skips hidden columns: with 4 columns and column 3 focused it
        // tries 0, 1, 2 and then 3. With no columns the loop does not run.
        const int c = (from + step) % n;
        if (!d->view->isColumnHidden(c)) {
            setFocusedColumn(c);
            return;
        }
    }
}

QTableView *DBGrid::view() const { return d->view; }

QueryModel *DBGrid::model() const { return d->model; }

} // namespace ui
