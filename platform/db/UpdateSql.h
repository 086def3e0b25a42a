#pragma once
// The insert, modify and delete statements that write a query's changes.
// Parameters name fields of the record: :FIELD is the new value, :OLD_FIELD
// the value read from the database. A statement of blanks and comments only
// writes nothing (it makes a query editable in memory).

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class Query;
enum class UpdateKind;

class UpdateSql : public QObject {
    Q_OBJECT
public:
    explicit UpdateSql(QObject *parent = nullptr) : QObject(parent) {}

    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;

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
    };
    const Cached &parsed(UpdateKind kind) const;
    mutable Cached m_cache[3];
};

} // namespace db
