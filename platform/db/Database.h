#pragma once
// The database component every query names ("Data_Base").
//
// It adopts the host's open connection: the handle is a pointer to the host's
// QSqlDatabase, which the module shares and never closes. Before a handle is
// attached the first query opens a connection of the component's own from its
// parameter list and runs afterConnect; attaching a handle never does.
//
// When the server ends the session of the host's connection (a restart, a
// failover, an administrator, an idle limit), the statement that was running
// fails as a lost connection and nothing of it is kept. The next statement
// outside that action's transaction connects the same handle again with its
// own settings and runs afterReconnect on the new session; nothing of the
// old session (read-ahead answers, cached types, what Sessao kept) survives.
// A COMMIT whose answer was lost is asked about on the new session: the
// save stands when the server took it, and is reported otherwise.

#include "Errors.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

class Query;
class Connection;

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    // Name that queries use to find this component, compared without regard
    // to case.
    QString databaseName() const { return m_name; }
    void setDatabaseName(const QString &name) { m_name = name; }
    static Database *find(const QString &name);

    // The host's connection. Null detaches (the host's connection stays open).
    QSqlDatabase *handle() const { return m_handle; }
    void setHandle(QSqlDatabase *host);

    // "NAME=value" lines. They can only be replaced while not connected
    // (db::Error otherwise). Recognised for a connection of our own: HOST,
    // PORT, DATABASE NAME, USER NAME, PASSWORD.
    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &lines);
    // Value of the first "NAME=" line (name without regard to case), or null.
    QString paramValue(const QString &name) const;

    // Longest wait for the answer to one statement, in milliseconds (0: no
    // limit). Unless set here (ms >= 0; -1 goes back to automatic), it comes
    // from the parameter STATEMENT TIMEOUT (seconds), else from the
    // environment variable ERP_STATEMENT_TIMEOUT (seconds), else it is
    // defaultStatementTimeoutMs. A connection of our own also gets it as the
    // server's statement_timeout; the host's session settings are left alone.
    void setStatementTimeout(int ms);
    int statementTimeout() const;
    static constexpr int defaultStatementTimeoutMs = 60000;

    bool connected() const;
    // Opens a connection of our own from the parameters when no handle is
    // attached, then runs afterConnect (which may throw: the connection stays).
    void open();
    // Closes every dataset, then detaches the handle or closes our own
    // connection.
    void close();
    void closeDataSets();
    QList<Query *> dataSets() const { return m_dataSets; }

    // Runs once after a connection of our own was opened.
    std::function<void(Database &)> afterConnect;
    // Runs on the new session after the host's connection was connected
    // again. A failure propagates, and the next statement runs it again.
    std::function<void(Database &)> afterReconnect;
    // Longest wait for the server to take the connection again.
    static constexpr int reconnectMs = 10000;
    // libpq connection options for a connection of our own: a dead peer or
    // network is found in about a minute instead of the system's hours.
    static QString keepaliveOptions();

    // The single transaction of the connection.
    bool inTransaction() const;
    void startTransaction();
    void commit();
    void rollback(); // a no-op when none is open; never throws for a lost connection

    // The live connection, opened on demand (see open()).
    Connection &connection();

    // Used by Query.
    void registerDataSet(Query *q);
    void unregisterDataSet(Query *q);

private:
    void adoptHost();
    void reconnectHost();
    // The COMMIT's answer was lost (`lost`): returns when the server took
    // the transaction, else throws what the person is told.
    void confirmCommit(const QString &transactionId, const DatabaseError &lost);
    void closeOwnConnection();

    QString m_name = QStringLiteral("Data_Base");
    QSqlDatabase *m_handle = nullptr;
    QStringList m_params;
    QList<Query *> m_dataSets;
    std::unique_ptr<Connection> m_connection;
    QString m_ownConnectionName;    // our own QSqlDatabase, when we opened one
    int m_statementTimeoutMs = -1;  // -1: from the parameters, the environment or the default
    bool m_transactionOpen = false; // started and not yet ended by commit or rollback
    bool m_sessionPending = false;  // connected again, afterReconnect not yet done
    bool m_restoring = false;       // afterReconnect is running
    QList<std::pair<QByteArray, QByteArray>> m_reportedSettings; // of the adopted session
};

// What the person reads when the answer to a save's COMMIT was lost and the
// server could not tell afterwards whether it took it.
QString commitUnknownMessage();

// A transaction for the length of a scope, with the two policies the code
// needs:
//  - JoinOrStart: for work that must leave nothing behind when it fails.
//    Joins the transaction already open or starts one; commit() commits,
//    and leaving the scope without it rolls back, only a transaction it
//    started.
//  - CommitWhatIsOpen: the save pattern's. Starts a transaction when none
//    is open; commit() commits, and rollback() or leaving the scope without
//    a commit rolls back, whatever transaction is open, also one the caller
//    started.
class Transaction {
public:
    enum class Policy { JoinOrStart, CommitWhatIsOpen };

    Transaction(Database &db, Policy policy);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    // Rolls back at once (before the error reaches the person), as leaving
    // the scope would; never throws for a lost connection.
    void rollback();
    bool started() const { return m_started; }

private:
    bool endsTheTransaction() const { return m_started || m_policy == Policy::CommitWhatIsOpen; }

    Database &m_db;
    const Policy m_policy;
    bool m_started = false;
    bool m_done = false;
};

} // namespace db
