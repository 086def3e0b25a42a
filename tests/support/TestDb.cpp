/*
 * Gives each test its own PostgreSQL database. The constructor clones the template under a name
 * unique to the process and instance, then runs the database's configuration procedure on a
 * superuser connection. It then opens two named QPSQL connections: a superuser one for exec and
 * scalar, and one as the role under test. The destructor closes both and force-drops the database.
 * The server location and template come from environment variables, with compiled-in fallbacks,
 * and every failure throws std::runtime_error carrying the driver's error text.
 */
#include "TestDb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace {
// Atomic, so instances created on different threads get distinct numbers.
QAtomicInt g_counter;

QString env(const char *name, const char *fallback)
{
    const QByteArray v = qgetenv(name);
    // An unset variable and an empty one both give the fallback.
    return v.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(v);
}

[[noreturn]] void fail(const QString &what, const QSqlError &e)
{
    throw std::runtime_error(QString(what + QStringLiteral(": ") + e.text()).toStdString());
}
} // namespace

QString TestDb::socketDir() { return env("ERP_TEST_PGSOCK", ERP_TEST_PGSOCK); }
// The default port goes through text so the environment value and the fallback are read the same
// way. A non-numeric value becomes 0.
int TestDb::port() { return env("ERP_TEST_PGPORT", QByteArray::number(ERP_TEST_PGPORT).constData()).toInt(); }
QString TestDb::templateName() { return env("ERP_TEST_TEMPLATE", ERP_TEST_TEMPLATE); }

QString TestDb::connectionString(const QString &database, const QString &role)
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(socketDir()).arg(port()).arg(database, role);
}

QSqlDatabase TestDb::open(const QString &connectionName, const QString &database, const QString &role)
{
    // addDatabase with a name already in use replaces the earlier connection of that name.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(socketDir());
    db.setPort(port());
    db.setDatabaseName(database);
    db.setUserName(role);
    if (!db.open())
        fail(QStringLiteral("cannot connect to %1 as %2").arg(database, role), db.lastError());
    return db;
}

TestDb::TestDb(const QString &role)
{
    const int n = g_counter.fetchAndAddRelaxed(1);
    // fetchAndAdd returns the old value starting at 0, so the third instance in process 4321 is
    // named t_4321_2.
    m_name = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
    m_adminName = m_name + QStringLiteral("_admin");
    m_connName = m_name + QStringLiteral("_conn");
    {
        // Inner scope, so the QSqlDatabase and query handles are released before removeDatabase,
        // which warns about connections still in use.
        QSqlDatabase admin
            = open(m_adminName + QStringLiteral("_create"), QStringLiteral("postgres"), QStringLiteral("postgres"));
        QSqlQuery q(admin);
        // Removes a leftover database with the same name; its result is ignored.
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
        if (!q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, templateName())))
            fail(QStringLiteral("cannot clone the template"), q.lastError());
    }
    QSqlDatabase::removeDatabase(m_adminName + QStringLiteral("_create"));
    {
        // Database-level settings (search path, server time zone) are not
        // copied by a clone: apply them before the connections under test open.
        QSqlDatabase admin = open(m_adminName + QStringLiteral("_setup"), m_name, QStringLiteral("postgres"));
        QSqlQuery q(admin);
        if (!q.exec(QStringLiteral("CALL velta.configura_banco()")))
            fail(QStringLiteral("cannot configure the cloned database"), q.lastError());
    }
    QSqlDatabase::removeDatabase(m_adminName + QStringLiteral("_setup"));
    // Kept open under m_adminName; exec and scalar look it up by that name.
    open(m_adminName, m_name, QStringLiteral("postgres"));
    m_db = open(m_connName, m_name, role);
}

TestDb::~TestDb()
{
    // m_db is closed and reset before removeDatabase for the same reason as the scopes above.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connName);
    QSqlDatabase::removeDatabase(m_adminName);
    const QString dropper = m_name + QStringLiteral("_drop");
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), dropper);
        admin.setHostName(socketDir());
        admin.setPort(port());
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setUserName(QStringLiteral("postgres"));
        if (admin.open()) {
            QSqlQuery q(admin);
            // FORCE also ends other sessions, such as connectAs connections still open. A failure
            // here is ignored, so the destructor never throws.
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        }
    }
    QSqlDatabase::removeDatabase(dropper);
}

QSqlDatabase TestDb::connectAs(const QString &role, const QString &connectionName)
{
    // Opens under the name given; removing that connection is left to the caller.
    return open(connectionName, m_name, role);
}

void TestDb::exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_adminName));
    if (!q.exec(sql))
        fail(QStringLiteral("statement failed: ") + sql, q.lastError());
}

QVariant TestDb::scalar(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_adminName));
    if (!q.exec(sql))
        fail(QStringLiteral("statement failed: ") + sql, q.lastError());
    // Returns the first column of the first row, or an invalid QVariant when there are no rows.
    return q.next() ? q.value(0) : QVariant();
}
