/*
 * Manages one PostgreSQL session. The session is either adopted from a host QSqlDatabase given to
 * setHandle, or opened on a QPSQL connection of its own built from "NAME=value" parameter lines.
 * connection() calls open() on every use, so a host link that was lost is connected again on the
 * next action outside a transaction, with the reported session settings restored and
 * afterReconnect run. commit() refuses to pass a silently rolled-back transaction as success, and
 * when a COMMIT's answer is lost it asks the server what became of the transaction. Transaction is
 * a scope guard whose destructor rolls back unless commit() or rollback() already ran.
 */
#include "Database.h"

#include "Connection.h"
#include "Query.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>

namespace db {

namespace {

// Every live Database, in construction order; find() returns the first one whose databaseName
// matches, ignoring case.
QList<Database *> &registry()
{
    static QList<Database *> list;
    return list;
}

// Numbers the names of owned connections (erp_db_0, erp_db_1, ...), because addDatabase with a
// name already in use would replace that connection.
QAtomicInt g_connectionCounter;

} // namespace

Database::Database(QObject *parent) : QObject(parent) { registry().append(this); }

Database::~Database()
{
    registry().removeAll(this);
    // The Connection wraps the driver's libpq handle without owning it, so it goes before the
    // QSqlDatabase is closed.
    m_connection.reset();
    if (!m_ownConnectionName.isEmpty()) {
        QSqlDatabase::database(m_ownConnectionName, false).close();
        QSqlDatabase::removeDatabase(m_ownConnectionName);
    }
}

Database *Database::find(const QString &name)
{
    for (Database *db : registry())
        if (db->databaseName().compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

void Database::setHandle(QSqlDatabase *host)
{
    // Setting the same host again does nothing. setHandle(nullptr) while an owned connection
    // exists still goes on and closes it.
    if (host == m_handle && (host || !m_connection))
        return;
    closeDataSets();
    m_connection.reset();
    closeOwnConnection();
    m_handle = host;
}

void Database::setParams(const QStringList &lines)
{
    if (connected())
        throw Error(QStringLiteral("Os parâmetros do banco de dados só podem ser alterados com ele desconectado."));
    m_params = lines;
}

QString Database::paramValue(const QString &name) const
{
    for (const QString &line : m_params) {
        // Lines without '=' are skipped. The name is compared trimmed and case-insensitively,
        // while the value keeps its spaces: " Host = db1" read as "HOST" gives " db1".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (QStringView(line).left(eq).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

namespace {

// A count of seconds as milliseconds; -1 when the text is not one.
int secondsToMs(const QString &text)
{
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    // "2.5" gives 2500 and "0" gives 0 (no limit). Text that is not a number, a negative value or
    // more than a day gives -1, so the caller tries its next source.
    if (!ok || seconds < 0 || seconds > 24 * 3600)
        return -1;
    return int(seconds * 1000);
}

} // namespace

void Database::setStatementTimeout(int ms)
{
    // Any negative value means unset, so statementTimeout() falls back to the parameters, the
    // environment and then the default.
    m_statementTimeoutMs = ms < 0 ? -1 : ms;
    if (m_connection)
        m_connection->setStatementTimeout(statementTimeout());
}

int Database::statementTimeout() const
{
    if (m_statementTimeoutMs >= 0)
        return m_statementTimeoutMs;
    const int fromParams = secondsToMs(paramValue(QStringLiteral("STATEMENT TIMEOUT")));
    if (fromParams >= 0)
        return fromParams;
    const int fromEnv = secondsToMs(QString::fromLocal8Bit(qgetenv("ERP_STATEMENT_TIMEOUT")));
    if (fromEnv >= 0)
        return fromEnv;
    return defaultStatementTimeoutMs;
}

bool Database::connected() const
{
    // With a host, the host's open state decides, even before any Connection was adopted.
    if (m_handle)
        return m_handle->isOpen();
    return m_connection && m_connection->isOpen();
}

void Database::open()
{
    if (m_handle) {
        adoptHost();
        return;
    }
    if (m_connection && m_connection->isOpen())
        return;
    // A closed connection left from before is dropped before a new name is taken.
    m_connection.reset();
    closeOwnConnection();

    m_ownConnectionName = QStringLiteral("erp_db_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase own = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_ownConnectionName);
    own.setHostName(paramValue(QStringLiteral("HOST")));
    const QString port = paramValue(QStringLiteral("PORT"));
    if (!port.isEmpty())
        own.setPort(port.toInt());
    own.setDatabaseName(paramValue(QStringLiteral("DATABASE NAME")));
    own.setUserName(paramValue(QStringLiteral("USER NAME")));
    own.setPassword(paramValue(QStringLiteral("PASSWORD")));
    own.setConnectOptions(keepaliveOptions());
    if (!own.open()) {
        // The driver's text names the server and the user, never the password.
        const QString reason = own.lastError().text().trimmed();
        // The local copy is released first, because removeDatabase warns about a connection that
        // is still referenced.
        own = QSqlDatabase();
        closeOwnConnection();
        throw DatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(reason),
                            QStringLiteral("08001"));
    }
    m_connection = Connection::adopt(own);
    const int timeout = statementTimeout();
    m_connection->setStatementTimeout(timeout);
    // Our own session: the server ends an overlong statement by itself too.
    m_connection->execPlain(QStringLiteral("SET statement_timeout = %1").arg(timeout));
    if (afterConnect)
        afterConnect(*this); // a failure propagates; the connection stays open
}

QString Database::keepaliveOptions()
{
    // libpq applies them to TCP connections only.
    return QStringLiteral("keepalives=1;keepalives_idle=30;keepalives_interval=10;keepalives_count=3;"
                          "tcp_user_timeout=60000");
}

void Database::adoptHost()
{
    // The connection we work on lost its link; the driver keeps the handle
    // (and reports it closed).
    pg_conn *held = Connection::driverHandle(*m_handle);
    // Same handle as before: a lost link is reconnected here. While restoring, calls that re-enter
    // through connection() must not reconnect again, so a link lost at that point throws instead.
    if (m_connection && held && m_connection->handle() == held) {
        if (m_restoring) {
            if (m_connection->lost())
                throw DatabaseError(connectionLostMessage(), QStringLiteral("08006"));
            return;
        }
        // m_sessionPending means PQreset succeeded but restoring the settings failed, so only the
        // restoration is tried again.
        if (m_connection->lost() || m_sessionPending)
            reconnectHost();
        return;
    }
    // The host may have reopened its connection since we adopted it.
    const pg_conn *current = Connection::nativeHandle(*m_handle);
    // The host closed the connection we had adopted: it counts as lost rather than being silently
    // replaced.
    if (!current && m_connection)
        throw DatabaseError(connectionLostMessage(), QStringLiteral("08006"));
    if (!m_connection || !current || m_connection->handle() != current) {
        m_connection = Connection::adopt(*m_handle);
        m_connection->setStatementTimeout(statementTimeout());
        // Kept so that a session reconnected later can be given the same encoding, date style and
        // time zone.
        m_reportedSettings = m_connection->reportedSettings();
        m_sessionPending = false;
    }
}

void Database::reconnectHost()
{
    // The action whose transaction was lost ends first: its scope rolls
    // back, and only a later statement connects again.
    if (m_transactionOpen)
        throw DatabaseError(connectionLostMessage(), QStringLiteral("08006"));
    // When restoration is only being retried, the handle is not reset a second time.
    if (!m_sessionPending) {
        pg_conn *held = m_connection->handle();
        QString why;
        if (!Connection::reconnect(held, reconnectMs, &why))
            throw DatabaseError(connectionLostMessage(), QStringLiteral("08006"), why);
        // A new session: nothing of the old one's answers, types or
        // remembered values goes along (Sessao keys them by the serial).
        // The datasets keep their rows and what the person typed.
        m_connection = std::make_unique<Connection>(held);
        m_connection->setStatementTimeout(statementTimeout());
        m_sessionPending = true;
    }
    // If restoration throws, m_restoring is cleared but m_sessionPending stays true, so the next
    // action retries it.
    m_restoring = true;
    try {
        m_connection->restoreSettings(m_reportedSettings);
        if (afterReconnect)
            afterReconnect(*this);
    } catch (...) {
        m_restoring = false;
        throw;
    }
    m_restoring = false;
    m_sessionPending = false;
}

void Database::closeOwnConnection()
{
    if (m_ownConnectionName.isEmpty())
        return;
    {
        // The inner scope ends this copy before removeDatabase runs.
        QSqlDatabase own = QSqlDatabase::database(m_ownConnectionName, false);
        own.close();
    }
    QSqlDatabase::removeDatabase(m_ownConnectionName);
    m_ownConnectionName.clear();
}

void Database::close()
{
    closeDataSets();
    m_connection.reset();
    closeOwnConnection();
    m_handle = nullptr;
}

void Database::closeDataSets()
{
    // A copy is iterated because closing a query may unregister it. The contains() check skips
    // queries removed meanwhile.
    const QList<Query *> sets = m_dataSets;
    for (Query *q : sets)
        if (m_dataSets.contains(q))
            q->close();
}

Connection &Database::connection()
{
    open();
    return *m_connection;
}

bool Database::inTransaction() const
{
    // A lost link reports no transaction without calling connection(), which could try to
    // reconnect.
    if (!connected() || (m_connection && m_connection->lost()))
        return false;
    return const_cast<Database *>(this)->connection().inTransaction();
}

void Database::startTransaction()
{
    Connection &c = connection();
    if (c.inTransaction())
        throw Error(QStringLiteral("Já existe uma transação aberta neste banco de dados."));
    c.begin();
    m_transactionOpen = true;
}

void Database::commit()
{
    Connection &c = connection();
    if (!c.inTransaction())
        throw Error(QStringLiteral("Não há transação aberta para confirmar."));
    // A failed statement has already doomed the transaction: the server would
    // answer COMMIT with a silent rollback, which must not pass for success.
    const bool failed = c.transactionFailed();
    // Cleared before ending, so that after a lost COMMIT a later action may reconnect.
    m_transactionOpen = false;
    QString tag;
    try {
        tag = c.end(!failed);
    } catch (const DatabaseError &e) {
        // Only a commit that should have succeeded and lost its link is worth checking on the
        // server.
        if (failed || !e.connectionLost())
            throw;
        confirmCommit(c.commitTransactionId(), e);
        return;
    }
    // The server answers COMMIT of a failed transaction with the tag "ROLLBACK".
    if (failed || tag == QLatin1String("ROLLBACK"))
        throw DatabaseError(QStringLiteral("A transação foi desfeita porque um comando dentro dela falhou."),
                            QStringLiteral("25P02"));
}

void Database::confirmCommit(const QString &transactionId, const DatabaseError &lost)
{
    // Nothing written: nothing was lost either.
    if (transactionId.isEmpty())
        throw lost;
    // "committed" returns quietly and "aborted" rethrows the lost-link error. Any other answer, or
    // losing the link again, raises 08007 because the outcome is unknown.
    QString status;
    try {
        status = connection().transactionStatus(transactionId);
    } catch (const DatabaseError &e) {
        if (!e.connectionLost())
            throw;
        throw DatabaseError(commitUnknownMessage(), QStringLiteral("08007"), lost.serverText());
    }
    if (status == QLatin1String("committed"))
        return;
    if (status == QLatin1String("aborted"))
        throw lost;
    throw DatabaseError(commitUnknownMessage(), QStringLiteral("08007"), lost.serverText());
}

void Database::rollback()
{
    // Cleared first, so reconnecting is allowed again even when the rollback itself fails.
    m_transactionOpen = false;
    if (!connected() || !m_connection || !m_connection->inTransaction())
        return;
    try {
        m_connection->end(false);
    } catch (const DatabaseError &e) {
        // A lost link is ignored, because the server discards an open transaction together with
        // its connection.
        if (!e.connectionLost())
            throw;
    }
}

QString commitUnknownMessage()
{
    return QCoreApplication::translate("db::Database",
                                       "A conexão com o banco de dados foi perdida ao confirmar a gravação, e não foi "
                                       "possível saber se ela foi concluída.\nConsulte o registro antes de gravar "
                                       "novamente.");
}

void Database::registerDataSet(Query *q)
{
    if (!m_dataSets.contains(q))
        m_dataSets.append(q);
}

void Database::unregisterDataSet(Query *q) { m_dataSets.removeAll(q); }

// ---------------------------------------------------------------------------

Transaction::Transaction(Database &db, Policy policy) : m_db(db), m_policy(policy)
{
    // Scopes nest: a transaction is started only when none is open, and m_started records whether
    // this scope began it.
    if (!m_db.inTransaction()) {
        m_db.startTransaction();
        m_started = true;
    }
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        rollback();
    } catch (...) {
        // a destructor must not throw; the server ends the transaction
        // with the connection anyway
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    // Marked done before ending, so the destructor never tries a rollback after a commit that
    // threw.
    m_done = true;
    // A transaction already ended, for instance by a lost link, is not committed again.
    if (endsTheTransaction() && m_db.inTransaction())
        m_db.commit();
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    // Unlike commit(), this asks Database::rollback(), which itself returns when no transaction is
    // open.
    if (endsTheTransaction())
        m_db.rollback();
}

} // namespace db
