#pragma once
// Links data-aware controls and grids to a query: they show the current
// record, follow the cursor and the state, and write what the user types
// into the query's edit buffer.

#include "platform/db/Query.h"

#include <QObject>
#include <QPointer>

namespace ui {

class FieldLink;

// The query's editor of the current record: what its bound controls hold
// reaches the record before the query posts it.
class DataSource : public QObject, public db::RecordEditor {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    db::Query *dataSet() const { return m_query; }
    void setDataSet(db::Query *query);

    // The field of the current query, or null while it is closed or has no
    // such field (names without regard to case).
    db::Field *field(const QString &name) const;
    db::State state() const;
    // Editing or inserting.
    bool editing() const;
    // Typing into a bound control of a browsing query puts it into edit mode
    // (through edit()) while autoEdit is on.
    bool autoEdit = true;
    void edit();

    // Bound controls register themselves while they are bound.
    void addLink(FieldLink *link);
    void removeLink(FieldLink *link);
    void updateRecord() override;
    bool holdsChange() const override;

Q_SIGNALS:
    void dataSetChanged(); // another query; opened, closed, reloaded
    void recordChanged();  // cursor moved or values of the record changed
    void stateChanged(db::State state);
    void fieldChanged(db::Field *field); // one field of the edit buffer was set
    // The query's row signals, for grids.
    void rowsReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);

private:
    QPointer<db::Query> m_query;
    QList<QMetaObject::Connection> m_links;
    QList<FieldLink *> m_controls;
};

} // namespace ui
