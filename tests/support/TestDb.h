#pragma once
// A fresh ERP database per test: cloned from the template that the ctest
// fixture built, on the private cluster, dropped again at the end.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TestDb {
public:
    // Clones the template into a new database and opens a QPSQL connection
    // to it as `role` (a superuser by default).
    explicit TestDb(const QString &role = QStringLiteral("postgres"));
    ~TestDb();
    TestDb(const TestDb &) = delete;
    TestDb &operator=(const TestDb &) = delete;

    const QString &name() const { return m_name; }
    // The connection opened by the constructor.
    QSqlDatabase &db() { return m_db; }
    // Another connection to the same database, as another role.
    QSqlDatabase connectAs(const QString &role, const QString &connectionName);

    // Administrative statements on a separate superuser connection (so they
    // do not disturb the connection under test). Both fail the test (throw
    // std::runtime_error) on error.
    void exec(const QString &sql);
    QVariant scalar(const QString &sql);

    static QString socketDir();
    static int port();
    static QString templateName();
    // libpq connection string of a database of the private cluster.
    static QString connectionString(const QString &database, const QString &role);

private:
    QSqlDatabase open(const QString &connectionName, const QString &database, const QString &role);
    QString m_name;
    QString m_connName;
    QString m_adminName;
    QSqlDatabase m_db;
};
