/*
 * Implements three data-bound widgets that share one pattern. Each widget reads a ui::DataSource,
 * and every user action runs inside ui::guarded. DBComboBox writes the picked entry through
 * fieldForWriting and reads the field back in refreshFromField, with signals blocked so its own
 * index changes never loop back into pick. DBNavigator and DBCtrlGrid keep a list of connections
 * that setDataSource replaces, and route the source's signals to follow(). In the navigator,
 * follow() sets which buttons are enabled. In the grid, follow() works out the first row shown and
 * the scroll bar, then place() moves the single live panel onto the current row and paintEvent
 * draws the other rows from the query's row values.
 */
#include "GradeControles.h"

#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWheelEvent>

namespace controles {

// --- DBComboBox ------------------------------------------------------------------

DBComboBox::DBComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    // activated is sent only on a user choice, not on setCurrentIndex, so refreshFromField's own
    // changes never call pick.
    connect(this, &QComboBox::activated, this, [this](int index) { ui::guarded([&] { pick(index); }); });
}

void DBComboBox::setEntries(const QStringList &entries)
{
    // Blocked so that clearing and refilling send no selection signals. The field's value is then
    // looked up again among the new entries.
    const QSignalBlocker block(this);
    clear();
    addItems(entries);
    refreshFromField();
}

void DBComboBox::pick(int index)
{
    // The field is written only when its trimmed text differs, so picking the entry already shown
    // leaves the record's value as it is.
    db::Field *f = fieldForWriting();
    const QString entry = itemText(index);
    if (f->asString().trimmed() != entry)
        f->setValue(entry);
    refreshFromField();
    if (onChange)
        onChange(this);
}

void DBComboBox::refreshFromField()
{
    const db::Field *f = field();
    // Trimmed so that a value padded with blanks, such as "E   ", still finds its entry "E". With
    // no field, or with a text that is no entry, the index is -1, which shows no selection.
    const int index = f ? findText(f->asString().trimmed()) : -1;
    // The index is set only when it changes, and with signals blocked, so reading the field never
    // counts as a pick.
    if (index != currentIndex()) {
        const QSignalBlocker block(this);
        setCurrentIndex(index);
    }
}

// --- DBNavigator -----------------------------------------------------------------

namespace {

// Builds one fixed 25×20 button from a standard icon, a name and a tooltip.
QToolButton *botaoNavegador(QWidget *parent, const QString &name, QStyle::StandardPixmap picture, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setToolTip(hint);
    b->setAutoRaise(false);
    b->setFixedSize(25, 20);
    return b;
}

} // namespace

DBNavigator::DBNavigator(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_insert = botaoNavegador(this, QStringLiteral("nbInsert"), QStyle::SP_FileDialogNewFolder, tr("Inserir registro"));
    // The standard icon is dropped in favour of a bold text sign. The delete button uses a true
    // minus sign, U+2212.
    m_insert->setText(QStringLiteral("+"));
    m_insert->setIcon(QIcon());
    m_delete = botaoNavegador(this, QStringLiteral("nbDelete"), QStyle::SP_TrashIcon, tr("Excluir registro"));
    m_delete->setText(QStringLiteral("\u2212"));
    m_delete->setIcon(QIcon());
    QFont bold = font();
    bold.setBold(true);
    m_insert->setFont(bold);
    m_delete->setFont(bold);
    row->addWidget(m_insert);
    row->addWidget(m_delete);
    // With no source or no query the click does nothing. beforeAction runs first, so text still
    // being typed reaches the current record before the new row is inserted.
    connect(m_insert, &QToolButton::clicked, this, [this] {
        ui::guarded([this] {
            if (!m_source || !m_source->dataSet())
                return;
            if (beforeAction)
                beforeAction();
            m_source->dataSet()->insert();
        });
    });
    connect(m_delete, &QToolButton::clicked, this, [this] {
        ui::guarded([this] {
            if (!m_source || !m_source->dataSet())
                return;
            if (beforeAction)
                beforeAction();
            // A row still being inserted is cancelled rather than deleted. On an empty query with
            // no insert pending the click does nothing, and no confirmation is asked.
            db::Query &q = *m_source->dataSet();
            if (q.state() == db::State::Insert)
                q.cancel();
            else if (!q.isEmpty())
                q.deleteRecord();
        });
    });
    // With no source yet, both buttons start disabled.
    follow();
}

void DBNavigator::setDataSource(ui::DataSource *source)
{
    // Drops the old source's connections, so its signals no longer update this widget.
    for (const QMetaObject::Connection &c : std::as_const(m_links))
        disconnect(c);
    m_links.clear();
    m_source = source;
    if (source) {
        m_links << connect(source, &ui::DataSource::dataSetChanged, this, [this] { follow(); });
        m_links << connect(source, &ui::DataSource::stateChanged, this, [this] { follow(); });
        m_links << connect(source, &ui::DataSource::rowsReset, this, [this] { follow(); });
        m_links << connect(source, &ui::DataSource::rowInserted, this, [this] { follow(); });
        m_links << connect(source, &ui::DataSource::rowRemoved, this, [this] { follow(); });
    }
    follow();
}

void DBNavigator::follow()
{
    const db::Query *q = m_source ? m_source->dataSet() : nullptr;
    const bool active = q && q->isActive();
    m_insert->setEnabled(active);
    // q is not null here whenever active holds. Delete is enabled when there is a row to remove or
    // an insert to cancel.
    m_delete->setEnabled(active && (!q->isEmpty() || q->state() == db::State::Insert));
}

// --- DBCtrlGrid ------------------------------------------------------------------

DBCtrlGrid::DBCtrlGrid(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("PanelAtivo"));
    m_panel->setAutoFillBackground(true);
    QPalette pal = m_panel->palette();
    // The panel's own background colour marks the current row among the painted copies.
    pal.setColor(QPalette::Window, QColor(0xDC, 0xE6, 0xF5));
    m_panel->setPalette(pal);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("BarraRolagem"));
    // A user scroll moves the first row shown without touching the current record. follow() blocks
    // this signal when it sets the value itself.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) {
        m_top = v;
        place();
    });
}

// Null unless there is a source, a query and the query is open. Every caller treats null as
// nothing to show.
db::Query *DBCtrlGrid::query() const
{
    db::Query *q = m_source ? m_source->dataSet() : nullptr;
    return q && q->isActive() ? q : nullptr;
}

void DBCtrlGrid::setDataSource(ui::DataSource *source)
{
    for (const QMetaObject::Connection &c : std::as_const(m_links))
        disconnect(c);
    m_links.clear();
    m_source = source;
    if (source) {
        for (auto signal :
             {&ui::DataSource::dataSetChanged, &ui::DataSource::recordChanged, &ui::DataSource::rowsReset})
            m_links << connect(source, signal, this, [this] { follow(); });
        m_links << connect(source, &ui::DataSource::rowInserted, this, [this] { follow(); });
        m_links << connect(source, &ui::DataSource::rowRemoved, this, [this] { follow(); });
        // A changed row value moves neither the current row nor the row count, so a repaint is
        // enough.
        m_links << connect(source, &ui::DataSource::rowChanged, this, [this] { update(); });
        m_links << connect(source, &ui::DataSource::currentChanged, this, [this] { follow(); });
    }
    follow();
}

void DBCtrlGrid::setRowCount(int rows)
{
    // Kept at 1 or more, because panelHeight divides by it.
    m_rows = std::max(1, rows);
    follow();
}

void DBCtrlGrid::addControl(QWidget *control, const QString &fieldName) { m_controls.append({control, fieldName}); }

// Integer division: a height of 170 with 8 rows gives panels of 21 pixels, and the 2 pixels left
// over stay unused at the bottom.
int DBCtrlGrid::panelHeight() const { return height() / m_rows; }

QSize DBCtrlGrid::minimumSizeHint() const
{
    const QSize painel = m_panel->layout() ? m_panel->layout()->minimumSize() : QSize(0, 0);
    // Width is one panel plus the scroll bar; height is one panel per row.
    return QSize(painel.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent), painel.height() * m_rows);
}

QSize DBCtrlGrid::sizeHint() const
{
    const QSize painel = m_panel->layout() ? m_panel->layout()->sizeHint() : QSize(0, 0);
    return QSize(painel.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent), painel.height() * m_rows);
}

int DBCtrlGrid::rowAt(const QPoint &pos) const
{
    const db::Query *q = query();
    // Points over the scroll bar, or to its right, hit no row.
    if (!q || pos.x() >= m_scroll->x() || panelHeight() <= 0)
        return -1;
    // With m_top 5, panels of 21 pixels and y 50, the row is 5 + 2 = 7. When the query holds only
    // 7 rows, the result is -1.
    const int row = m_top + pos.y() / panelHeight();
    return row < q->recordCount() ? row : -1;
}

void DBCtrlGrid::follow()
{
    const db::Query *q = query();
    const int count = q ? q->recordCount() : 0;
    const int current = q ? q->recNo() : -1;
    // With 20 records and 8 rows, the first row shown can be at most 12. The current row is then
    // brought into view: with current 3 and top 5, top becomes 3; with current 15 and top 3, top
    // becomes 15 − 8 + 1 = 8, so the current row sits in the last slot.
    const int maxTop = std::max(0, count - m_rows);
    int top = std::min(m_top, maxTop);
    if (current >= 0 && current < top)
        top = current;
    if (current >= top + m_rows)
        top = current - m_rows + 1;
    {
        // Blocked so place() runs once here, and not again from valueChanged.
        const QSignalBlocker block(m_scroll);
        m_scroll->setRange(0, maxTop);
        m_scroll->setPageStep(m_rows);
        m_scroll->setValue(top);
    }
    m_top = top;
    place();
}

void DBCtrlGrid::place()
{
    const db::Query *q = query();
    // With no query, or no current record, the panel goes to the slot of row 0.
    const int current = q && q->recNo() >= 0 ? q->recNo() : 0;
    const int slot = current - m_top;
    // The scroll bar is placed on every resize, also before the grid is
    // first shown: the rows end where it begins.
    const int w = m_scroll->isHidden() ? width() : m_scroll->x();
    // Clamped so the panel keeps a geometry inside the grid even when its row is scrolled out of
    // view; it is then hidden just below.
    m_panel->setGeometry(0, std::clamp(slot, 0, m_rows - 1) * panelHeight(), w, panelHeight());
    // The other rows paint copies of the controls where the panel's layout
    // puts them, also while the panel itself is hidden.
    if (QLayout *l = m_panel->layout())
        l->setGeometry(m_panel->rect());
    m_panel->setVisible(slot >= 0 && slot < m_rows);
    // Without an open query the live controls stay disabled.
    m_panel->setEnabled(q != nullptr);
    update();
}

void DBCtrlGrid::resizeEvent(QResizeEvent *)
{
    const int sw = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The scroll bar runs along the right edge at full height. The panel is then placed again,
    // since its width ends where the bar begins.
    m_scroll->setGeometry(width() - sw, 0, sw, height());
    place();
}

void DBCtrlGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const db::Query *q = query();
    const int count = q ? q->recordCount() : 0;
    const int current = q ? q->recNo() : -1;
    const int w = m_scroll->x();
    for (int slot = 0; slot < m_rows; ++slot) {
        const int row = m_top + slot;
        const QRect area(0, slot * panelHeight(), w, panelHeight());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(area.bottomLeft(), area.bottomRight());
        // The current row is skipped because the live panel covers it. Slots past the last record
        // get only their separator line.
        if (row < count && row != current)
            paintRow(p, row, slot);
    }
}

void DBCtrlGrid::paintRow(QPainter &p, int row, int slot)
{
    const db::Query *q = query();
    const QPoint origin(0, slot * panelHeight());
    for (const Painted &c : std::as_const(m_controls)) {
        if (!c.control || c.control->isHidden())
            continue;
        // An unknown field name paints an empty value. Values are read by row and field index, and
        // trimmed as the combo box trims its field.
        const db::Field *f = q->findField(c.fieldName);
        const QString text = f ? q->rowValue(row, f->index()).toString().trimmed() : QString();
        const QRect r = c.control->geometry().translated(origin);
        if (auto *combo = qobject_cast<QComboBox *>(c.control.data())) {
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            // Focus and hover are removed so that a painted copy never looks like the live
            // control.
            opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            opt.rect = r;
            opt.currentText = text;
            opt.editable = false;
            opt.frame = true;
            style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, this);
            style()->drawControl(QStyle::CE_ComboBoxLabel, &opt, &p, this);
        } else {
            QStyleOptionFrame opt;
            opt.initFrom(c.control);
            opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            opt.rect = r;
            opt.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this);
            opt.state |= QStyle::State_Sunken;
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
            p.setPen(palette().color(QPalette::Text));
            // Plain controls are drawn as a sunken line-edit frame, with the text inset 4 pixels
            // on each side.
            p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
}

void DBCtrlGrid::mousePressEvent(QMouseEvent *e)
{
    // Clicks outside the rows are ignored before any guarded work starts.
    const int row = rowAt(e->position().toPoint());
    if (row < 0)
        return;
    ui::guarded([&] {
        db::Query *q = query();
        // A click on the current row changes nothing. beforeMove runs before setRecNo, so typed
        // text reaches the record being left.
        if (!q || row == q->recNo())
            return;
        if (beforeMove)
            beforeMove();
        q->setRecNo(row);
    });
}

void DBCtrlGrid::wheelEvent(QWheelEvent *e)
{
    // One notch is 120 units. Smaller touchpad deltas round to 0 and are ignored. Scrolling up
    // lowers the scroll value; the bar clamps it to its range, and its valueChanged moves the
    // rows.
    const int steps = e->angleDelta().y() / 120;
    if (steps != 0)
        m_scroll->setValue(m_scroll->value() - steps);
}

} // namespace controles
