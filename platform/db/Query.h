#pragma once
// A query: statement text kept as lines, named parameters, all rows buffered,
// a cursor, edit states, events and cached updates through an update object.
//
// States: Inactive (closed), Browse, Edit (changing the current record),
// Insert (a new record being filled). Posting a record with cached updates
// on records the change in the update log; applyUpdates() runs the update
// object's statements for the log and commitUpdates() clears it. Without
// cached updates a post or delete with an update object is written at once;
// without an update object the query is read-only.
//
// Event handlers may throw: Abort in a before-event cancels the operation
// silently (the state stays as it was), any other exception propagates to the
// caller after the same undo.

#include "Errors.h"
#include "Field.h"
#include "Param.h"
#include "Types.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Database;
class UpdateSql;
struct ResultSet;
struct Statement;

enum class State { Inactive, Browse, Edit, Insert };
enum class UpdateKind { Unmodified, Modified, Inserted, Deleted };

// What shows a query's current record and may hold a change the user made
// that has not reached the record yet: text typed into an entry that still
// has the focus. The query asks its editors to write such a change before a
// post, so what the person typed is what is checked and saved.
class RecordEditor {
public:
    virtual ~RecordEditor() = default;
    // Writes the held change into the record; throws when it is refused (a
    // date that is no date), and then the record keeps its value.
    virtual void updateRecord() = 0;
    virtual bool holdsChange() const = 0;
};

class Query : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(Query &)>;
    using Bookmark = quint64; // 0 is no bookmark

    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    // --- Connection -------------------------------------------------------
    // The database is found by name among the open Database objects, without
    // regard to case ("Data_Base", "data_base"); setDatabase names one directly.
    void setDatabaseName(const QString &name);
    QString databaseName() const;
    void setDatabase(Database *db);
    Database &database() const; // throws db::Error when none is found

    // --- Statement ---------------------------------------------------------
    // Lines of the statement. Changing them closes an open query and rebuilds
    // the parameter list (values of names that remain are kept).
    const QStringList &sql() const { return m_sql; }
    void setSql(const QStringList &lines);
    void setSqlText(const QString &text); // split at line breaks
    void clearSql() { setSql({}); }
    void addSql(const QString &line); // appends one line
    void setSqlLine(int index, const QString &line);
    void insertSqlLine(int index, const QString &line);
    void removeSqlLine(int index);
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }

    // The statement as sent, its placeholders' parameters in order.
    Statement statement();
    ParamList &params() { return m_params; }
    const ParamList &params() const { return m_params; }
    Param &paramByName(const QString &name) { return m_params.byName(name); }

    // --- Open / close / execute --------------------------------------------
    void open(); // runs the statement and buffers every row
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    void setActive(bool a) { a ? open() : close(); }
    // Runs a statement that returns no rows; returns the rows it affected.
    int execSql();
    // Closes and opens again, keeping the current record when it still exists.
    void refresh();

    // --- Fields -------------------------------------------------------------
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int i) const { return *m_fields[i]; }
    Field *findField(const QString &name) const;   // without regard to case
    Field &fieldByName(const QString &name) const; // throws db::Error when missing
    QStringList fieldNames() const;

    // --- Navigation ---------------------------------------------------------
    State state() const { return m_state; }
    // Edit or Insert: the record is being changed.
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    int recNo() const { return m_current; } // 0-based row, -1 when none
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    void setRecNo(int row);
    // Finds the first row whose fields (names separated by ';') equal the
    // values; moves there and returns true, or stays and returns false.
    bool locate(const QString &fieldNames, const QVariantList &values, bool caseInsensitive = false);

    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b); // throws db::Error when the row is gone

    // --- Editing ------------------------------------------------------------
    void append(); // new record at the end
    void insert(); // new record before the current one
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // True while editing or inserting and a field of the buffer was set.
    bool modified() const;

    // The editors of the current record (data sources of controls).
    void attachEditor(RecordEditor *editor);
    void detachEditor(RecordEditor *editor);
    // Writes into the record what its editors hold (post() begins with it;
    // a check may call it before it reads the record). Throws what an
    // editor's refusal throws.
    void updateRecord();
    // True while an editor holds a change not yet in the record.
    bool editorsHoldChanges() const;

    // --- Cached updates -------------------------------------------------------
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on);
    UpdateSql *updateObject() const { return m_updateObject; }
    void setUpdateObject(UpdateSql *u) { m_updateObject = u; }
    bool updatesPending() const;
    UpdateKind updateStatus() const; // of the current record
    // Runs the update object's statements for every logged change, in the
    // order the records were first changed. A failure raises and keeps the
    // whole log, so the caller can roll back, correct and apply again.
    void applyUpdates();
    void commitUpdates(); // forgets the log; the buffered rows stay as they are
    void cancelUpdates(); // undoes every logged change in the buffer

    // --- Grids and reports ------------------------------------------------------
    // Suspends the change signals (nested); enableControls() at level 0 emits
    // rowsReset() once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    // Row-wise access that does not move the cursor (row 0..recordCount-1).
    // The current row while editing or inserting reads from the edit buffer.
    QVariant rowValue(int row, int column) const;

    // --- Events -----------------------------------------------------------------
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;

Q_SIGNALS:
    void stateChanged(db::State state);
    void rowsReset(); // opened, closed, refreshed, re-sorted
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);            // values of a row changed
    void currentChanged(int row);        // the cursor moved
    void fieldChanged(db::Field *field); // a field of the edit buffer was set

private:
    friend class Field;
    friend class UpdateSql;
    struct Impl;
    struct Row;
    using RowPtr = std::shared_ptr<Row>;

    void requireActive() const;
    void checkBrowseMode();
    void fire(const Event &e)
    {
        if (e)
            e(*this);
    }
    void scrollTo(int row, bool bof, bool eof);
    void beginInsert(bool append);
    void writeRecord();
    void discardEdit();
    void removeVisibleRow(int index);
    void runStatement(bool keepCursor);
    void buildFields(const ResultSet &rs);
    int rowIndex(Bookmark b) const;
    QVariant currentValue(int column) const;
    QVariant originalValue(int column) const;
    // The values of a buffered row as written and as read (NULL for a new row).
    void rowValues(int row, QVector<QVariant> &current, QVector<QVariant> &original) const;
    void setFieldValue(int column, const QVariant &v);
    bool fieldModified(int column) const;
    bool quiet() const { return m_disableCount > 0; }
    void setState(State s);

    std::unique_ptr<Impl> d;

    QStringList m_sql;
    ParamList m_params;
    std::vector<std::unique_ptr<Field>> m_fields;
    State m_state = State::Inactive;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_cachedUpdates = false;
    UpdateSql *m_updateObject = nullptr;
    int m_disableCount = 0;
    QList<RecordEditor *> m_editors;
};

} // namespace db
