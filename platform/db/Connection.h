#pragma once
// Statement execution on one PostgreSQL connection. This is the only place
// that knows the server's wire protocol and type system; an Oracle back end
// would supply its own Connection.
//
// Statements run with real bound parameters (text, integers and whole
// numbers sent untyped, so the server infers the type from the context as
// Oracle converts implicitly; fractions as numeric; dates as date; date-times
// as timestamp; BLOBs as binary bytea), and every row of a result is fetched
// in one round trip.

#include "Errors.h"
#include "Param.h"
#include "Types.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

struct pg_conn;
class QSqlDatabase;

namespace db {

struct ColumnInfo {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;
};

struct ResultSet {
    QVector<ColumnInfo> columns;
    QVector<QVector<QVariant>> rows;
    int affected = 0; // rows reached by INSERT/UPDATE/DELETE
};

class Connection {
public:
    // Wraps the libpq connection of an open QPSQL QSqlDatabase (not owned).
    static std::unique_ptr<Connection> adopt(const QSqlDatabase &db);
    // The libpq connection of an open QPSQL QSqlDatabase; null when it is not
    // open; db::Error for another driver.
    static pg_conn *nativeHandle(const QSqlDatabase &db);

    explicit Connection(pg_conn *conn);
    ~Connection();

    // Runs one statement (parsed placeholders $1.. with values in order).
    ResultSet exec(const QString &sqlWithPlaceholders, const QVector<const Param *> &params);
    // Runs text with no parameters (BEGIN, COMMIT, SET ...) and returns the
    // server's command tag ("COMMIT", or "ROLLBACK" for a COMMIT of a failed
    // transaction).
    QString execPlain(const QString &sql);

    bool inTransaction() const; // from the server's transaction status
    bool transactionFailed() const; // open, but a statement in it failed
    bool isOpen() const;
    pg_conn *handle() const { return m_conn; }
    // Statements sent since the connection was adopted (for benchmarks).
    quint64 statementCount() const { return m_statements; }

private:
    pg_conn *m_conn;
    quint64 m_statements = 0;
    struct TypeCache;
    struct TypeEntry;
    const TypeEntry &resolveType(unsigned oid);
    std::unique_ptr<TypeCache> m_types;
};

} // namespace db
