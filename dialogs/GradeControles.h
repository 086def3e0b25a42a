#pragma once
// Controls of the filter dialog's criteria grid: a data-aware drop-down list
// of fixed entries, a navigator reduced to the buttons a screen asks for, and
// a control grid that repeats one panel of controls for every row of a query.

#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QScrollBar;
class QToolButton;

namespace controles {

// Drop-down list of fixed entries bound to a text field: picking an entry
// writes it into the field (putting the query into edit mode, or inserting a
// row into an empty one); a field whose text is no entry shows no selection.
class DBComboBox : public QComboBox, public ui::FieldLink {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    void setDataBinding(ui::DataSource *source, const QString &field)
    {
        bind(this, source, field);
        refreshFromField();
    }
    void setEntries(const QStringList &entries);
    // Runs, inside the handler guard, after the user picked an entry.
    ui::ChangeHandler onChange;

protected:
    void refreshFromField() override;

private:
    void pick(int index);
};

// A navigator with only the insert and delete buttons (objectNames
// "nbInsert" and "nbDelete"). Delete asks nothing; deleting a row being
// inserted cancels it.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DBNavigator(QWidget *parent = nullptr);
    void setDataSource(ui::DataSource *source);
    QToolButton *insertButton() const { return m_insert; }
    QToolButton *deleteButton() const { return m_delete; }
    // Runs before either button acts: writes what is typed in the row's
    // controls into the record, as leaving them would.
    std::function<void()> beforeAction;

private:
    void follow();
    QPointer<ui::DataSource> m_source;
    QList<QMetaObject::Connection> m_links;
    QToolButton *m_insert;
    QToolButton *m_delete;
};

// A control grid: `rows` panels one under the other, one per row of the
// query. The panel of the current row holds the live controls; the other
// rows show their values in painted copies of those controls, and a click on
// one makes its row the current one. A scroll bar pages through the rows.
class DBCtrlGrid : public QWidget {
    Q_OBJECT
public:
    explicit DBCtrlGrid(QWidget *parent = nullptr);
    void setDataSource(ui::DataSource *source);
    void setRowCount(int rows);
    int rowCount() const { return m_rows; }
    // Where the live controls go; a control added to it is painted in the
    // other rows with the field it shows.
    QWidget *panel() const { return m_panel; }
    void addControl(QWidget *control, const QString &fieldName);
    // The first row shown.
    int topRow() const { return m_top; }
    int panelHeight() const;
    // The query row shown at a point of the grid; -1 when none.
    int rowAt(const QPoint &pos) const;
    // Runs before a click moves to another row (see DBNavigator).
    std::function<void()> beforeMove;

    // Room for every row's panel at the size its layout needs, beside the
    // scroll bar.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Painted {
        QPointer<QWidget> control;
        QString fieldName;
    };
    db::Query *query() const;
    void follow();
    void place();
    void paintRow(QPainter &p, int row, int slot);

    QPointer<ui::DataSource> m_source;
    QList<QMetaObject::Connection> m_links;
    QWidget *m_panel;
    QScrollBar *m_scroll;
    QList<Painted> m_controls;
    int m_rows = 8;
    int m_top = 0;
};

} // namespace controles
