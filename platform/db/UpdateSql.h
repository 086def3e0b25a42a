#pragma once
// The insert, modify and delete statements that write a query's changes.
// Parameters name fields of the record: :FIELD is the new value, :OLD_FIELD
// the value read from the database. A statement of blanks and comments only
// writes nothing (it makes a query editable in memory).

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

#include "SqlText.h"

namespace db {

class Query;
enum class UpdateKind;

// One change about to be written: its kind and the record's values by
// field name, as written (value) and as read from the database (oldValue,
// NULL for a new record).
class RowChange {
public:
    RowChange(const Query &query, UpdateKind kind, const QVector<QVariant> &newValues,
              const QVector<QVariant> &oldValues)
        : m_query(query), m_kind(kind), m_new(newValues), m_old(oldValues)
    {
    }
    UpdateKind kind() const { return m_kind; }
    // Both throw db::Error for a name the query has no field of.
    QVariant value(const QString &field) const;
    QVariant oldValue(const QString &field) const;

private:
    int index(const QString &field) const;
    const Query &m_query;
    UpdateKind m_kind;
    const QVector<QVariant> &m_new;
    const QVector<QVariant> &m_old;
};

class UpdateSql : public QObject {
    Q_OBJECT
public:
    explicit UpdateSql(QObject *parent = nullptr) : QObject(parent) { }

    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;

    // Runs right before each change is written, in the transaction that
    // writes it: what must hold the rows it reads until the commit (a row
    // locked and compared with what the record read) goes here, never into
    // a before-post check, which may wait for the person. It may throw to
    // stop the write (the caller rolls back).
    std::function<void(const RowChange &)> beforeApply;
    // Runs right after each change is written, in the same transaction.
    std::function<void(const RowChange &)> afterApply;

    // Before a modify is written (after beforeApply), the row it writes is
    // locked until the commit and the change refused (RecordChangedError)
    // when the stored row differs from what the record read in any column
    // the modify writes from the field of its own name, but `except`: a
    // record read before another user's save never overwrites it. The
    // modify statement must name its row (see WrittenRow); throws db::Error
    // when it does not.
    void checkRowUnchanged(const QStringList &except = {});

    // Runs the statement for kind on the given buffered row of query and
    // returns the rows it reached. A modify or delete that reaches no row
    // throws RecordChangedError.
    int apply(Query &query, int row, UpdateKind kind);

    // Runs the statement for kind with the given values of a record of
    // query (new values, and the values read from the database; NULL for a
    // new record). A statement of comments only sends nothing and returns 0.
    int applyValues(Query &query, UpdateKind kind, const QVector<QVariant> &newValues,
                    const QVector<QVariant> &oldValues);

    // True when the statement for kind writes nothing.
    bool isEmpty(UpdateKind kind) const;

private:
    struct Cached {
        QString source;
        QString text;
        QStringList names;
        bool empty = true;
        WrittenRow row; // modify only
    };
    const Cached &parsed(UpdateKind kind) const;
    void confirmRowUnchanged(Query &query, const Cached &stmt, const QVector<QVariant> &oldValues) const;
    mutable Cached m_cache[3];
    bool m_checkRow = false;
    QStringList m_checkExcept;
};

} // namespace db
