#pragma once
// The insert, modify and delete statements that write a query's changes.
// Parameters name fields of the record: :FIELD is the new value, :OLD_FIELD
// the value read from the database. A statement of blanks and comments only
// writes nothing (it makes a query editable in memory).

#include <QObject>
#include <QStringList>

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
};

} // namespace db
