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
//
// No statement waits without end: each one is sent asynchronously and the
// answer awaited for at most the statement timeout. When it expires the
// server is asked to cancel the statement, which then fails with a clear
// message (SQLSTATE 57014). The cancel request travels on a thread of its
// own, so that a server that takes no new connection (stopped, unreachable)
// holds the screen for a few seconds at most; a cancel that cannot be sent in
// that time, or that the statement does not obey within a short grace, counts
// as a lost connection (08006), and the connection refuses every later
// statement. Database then connects again on the next action.

#include "Errors.h"
#include "Param.h"
#include "Types.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

struct pg_conn;
struct pg_result;
class QSqlDatabase;

namespace db {

// Observes the text of every statement run (as sent: with $n placeholders,
// values never included; a read answered from what was read ahead counts
// when it is run). For tests that check what reaches the server.
using StatementObserver = std::function<void(const QString &)>;
void setStatementObserver(StatementObserver observer);

class Connection;

// While it lives, the connection's statements get their results in the
// server's binary form: a bytea value then arrives as its bytes instead of a
// text two to four times its size, read twice over by the client library.
// For statements that fetch large BLOBs; only columns of built-in types can
// be read this way (db::Error otherwise).
class BinaryResults {
public:
    explicit BinaryResults(Connection &connection);
    ~BinaryResults();
    BinaryResults(const BinaryResults &) = delete;
    BinaryResults &operator=(const BinaryResults &) = delete;

private:
    Connection &m_connection;
    bool m_previous;
};

struct ColumnInfo {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;
    // numeric(precision, scale): digits in all and after the point; 0 when
    // the column sets no precision.
    int precision = 0;
    int scale = 0;
};

// A statement with its values, in the order of its placeholders.
struct Statement {
    QString sql;
    QVector<const Param *> params;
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
    // The libpq connection the driver holds, also while its link is down
    // (null when the driver holds none).
    static pg_conn *driverHandle(const QSqlDatabase &db);

    explicit Connection(pg_conn *conn);
    ~Connection();

    // Runs one statement (parsed placeholders $1.. with values in order).
    ResultSet exec(const QString &sqlWithPlaceholders, const QVector<const Param *> &params);
    // Sends reads (SELECT statements) together, answered in one round
    // trip. Each answer is kept until exec() runs the same text with the same
    // values, which takes it instead of asking the server; an answer is
    // taken once (a read given twice is answered twice). A read whose answer
    // is already waiting is not sent again, and nothing at all is sent when
    // every answer is waiting. What was kept is dropped by any other
    // statement that is not a SELECT, by a transaction's start or end and by
    // dropReadAhead(). Nothing is sent inside a transaction. A read that
    // fails here is not kept: run for real, it fails in its own place.
    void readAhead(const QVector<Statement> &reads);
    void dropReadAhead();
    // Runs text with no parameters (BEGIN, COMMIT, SET ...) and returns the
    // server's command tag ("COMMIT", or "ROLLBACK" for a COMMIT of a failed
    // transaction).
    QString execPlain(const QString &sql);

    // Opens a transaction. BEGIN is not sent on its own: it goes with the
    // transaction's first statement, in the same round trip.
    void begin();
    // Ends the transaction with COMMIT (or ROLLBACK) and returns the
    // server's command tag; a transaction that sent nothing ends without a
    // round trip.
    QString end(bool commit);
    bool inTransaction() const;     // from the server's transaction status
    bool transactionFailed() const; // open, but a statement in it failed
    bool isOpen() const;
    pg_conn *handle() const { return m_conn; }
    // Longest wait for one statement's answer, in milliseconds; 0: no limit.
    void setStatementTimeout(int ms) { m_timeoutMs = ms; }
    int statementTimeout() const { return m_timeoutMs; }
    // How long a cancelled statement may take to end before the connection
    // counts as lost.
    static constexpr int cancelGraceMs = 5000;
    // How long sending the cancel request itself may take.
    static constexpr int cancelSendMs = 3000;
    // The link is gone: the server ended it (also while nothing was
    // running: its farewell is read here), or it stopped answering.
    bool lost() const;
    // The server's number of the transaction the last end(true) committed,
    // learnt before its COMMIT was sent; empty when it wrote nothing (or
    // before any commit). When the COMMIT's answer is lost, the server
    // tells afterwards whether it took it (transactionStatus).
    QString commitTransactionId() const { return m_commitXid; }
    // "committed", "aborted", "in progress" or empty (unknown number).
    QString transactionStatus(const QString &transactionId);
    // Connects the libpq connection again with its own settings (PQreset,
    // which keeps the handle and the password it was opened with), waiting
    // at most `ms`. False with the reason in `why` when it could not.
    static bool reconnect(pg_conn *conn, int ms, QString *why);
    // The session settings the server reports to the client (encoding, date
    // style, time zone) as they are now; restoreSettings sets again those
    // that a new session has otherwise.
    using Settings = QList<std::pair<QByteArray, QByteArray>>;
    Settings reportedSettings() const;
    void restoreSettings(const Settings &settings);
    // Statements sent since the connection was adopted, and the answers
    // waited for: statements sent together cost one round trip (for
    // benchmarks).
    quint64 statementCount() const { return m_statements; }
    quint64 roundTripCount() const { return m_roundTrips; }
    // A number no other connection of this process had: what a session
    // reads once is kept under it.
    quint64 serial() const { return m_serial; }

private:
    // Sends the statement and collects its result within the timeout; the
    // caller owns the result (null only with the connection refusing work).
    pg_result *run(const QByteArray &statement, int nParams, const unsigned *types, const char *const *values,
                   const int *lengths, const int *formats, bool plain, int resultFormat = 0);
    friend class BinaryResults;
    struct Deadline {
        explicit Deadline(int timeoutMs) : limitMs(timeoutMs > 0 ? timeoutMs : -1) { clock.start(); }
        QElapsedTimer clock;
        qint64 limitMs; // -1: none
        bool cancelled = false;
    };
    // Waits until a result can be taken without blocking; false when the
    // link failed (the next result tells how). Past the deadline the server
    // is asked to cancel; without an answer within the grace the connection
    // is lost (DatabaseError, 08006).
    bool awaitResult(Deadline &deadline);
    ResultSet convert(pg_result *result, bool binary);
    QHash<QByteArray, QList<pg_result *>> m_readAhead; // answers by statement and values
    bool m_binaryResults = false;
    pg_conn *m_conn;
    quint64 m_statements = 0;
    quint64 m_roundTrips = 0;
    const quint64 m_serial;
    bool m_beginPending = false; // begin() called, BEGIN not yet sent
    int m_timeoutMs = 0;
    bool m_unresponsive = false; // a cancel went unanswered: the link is dead
    QString m_commitXid;
    QString commitReportingTransaction();
    struct TypeCache;
    struct TypeEntry;
    const TypeEntry &resolveType(unsigned oid);
    std::unique_ptr<TypeCache> m_types;
};

} // namespace db
