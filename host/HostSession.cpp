#include "HostSession.h"

#include "HostSql.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <pg_config_manual.h>
#include <stdexcept>
#include <sys/prctl.h>

namespace {

QString oneLine(const QString &text) { return text.simplified(); }

PGconn *libpqHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

// A setting as the client library takes it: the one given, else its
// environment or its own default.
QString givenOrLibpq(const QString &given, const char *keyword)
{
    if (!given.isEmpty())
        return given;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> defaults(PQconndefaults(), PQconninfoFree);
    for (const PQconninfoOption *o = defaults.get(); o && o->keyword; ++o)
        if (qstrcmp(o->keyword, keyword) == 0 && o->val)
            return QString::fromLocal8Bit(o->val);
    return {};
}

} // namespace

void protectHostProcess() { ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

void forgetEnvironmentPassword()
{
    const char *const name = "PGPASSWORD";
    if (char *value = std::getenv(name)) {
        volatile char *p = value;
        for (std::size_t i = 0, n = std::strlen(value); i < n; ++i)
            p[i] = '\0';
        ::unsetenv(name);
    }
}

HostSession::HostSession(const HostOptions &options) : m_options(options), m_connectionName(QStringLiteral("erp_host"))
{
}

HostSession::~HostSession()
{
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void HostSession::open()
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    if (!m_db.isValid())
        throw std::runtime_error(
            QCoreApplication::translate("erp-host", "o driver QPSQL do Qt não está disponível").toStdString());
    // Only what was said: everything else is the client library's
    // (PGHOST, PGPORT, PGSERVICE, the service file, ~/.pgpass, port 5432).
    if (!m_options.host.isEmpty())
        m_db.setHostName(m_options.host);
    if (m_options.port > 0)
        m_db.setPort(m_options.port);
    if (!m_options.dbname.isEmpty())
        m_db.setDatabaseName(m_options.dbname);
    if (!m_options.user.isEmpty())
        m_db.setUserName(m_options.user);
    // A server or network that dies without a word is found in about a
    // minute (libpq applies these to TCP connections only).
    m_db.setConnectOptions(QStringLiteral(
        "keepalives=1;keepalives_idle=30;keepalives_interval=10;keepalives_count=3;tcp_user_timeout=60000"));
    const bool opened = m_db.open();
    forgetEnvironmentPassword();
    if (!opened) {
        // Where libpq tried: a database left out is the user's, a host its
        // local socket folder.
        const QString user = givenOrLibpq(m_options.user, "user");
        QString dbname = givenOrLibpq(m_options.dbname, "dbname");
        if (dbname.isEmpty())
            dbname = user;
        QString host = givenOrLibpq(m_options.host, "host");
        if (host.isEmpty())
            host = QStringLiteral(DEFAULT_PGSOCKET_DIR);
        const QString port = givenOrLibpq(m_options.port > 0 ? QString::number(m_options.port) : QString(), "port");
        throw std::runtime_error(
            QCoreApplication::translate("erp-host", "não foi possível conectar ao banco %1 em %2:%3 como %4: %5")
                .arg(dbname, host, port, user, oneLine(m_db.lastError().text()))
                .toStdString());
    }
    // The session settings name the server, database and user connected to,
    // whoever chose them.
    if (PGconn *c = libpqHandle(m_db)) {
        m_options.host = QString::fromLocal8Bit(PQhost(c));
        m_options.port = QString::fromLatin1(PQport(c)).toInt();
        m_options.dbname = QString::fromLocal8Bit(PQdb(c));
        m_options.user = QString::fromLocal8Bit(PQuser(c));
    }
}

void HostSession::writeSessionSettings()
{
    QList<QPair<QString, QString>> rows = {
        {QStringLiteral("LANGUAGE"), QString::number(m_options.language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(m_options.company)},
        {QStringLiteral("SERVER NAME"), m_options.host},
        {QStringLiteral("USER NAME"), m_options.user},
        {QStringLiteral("DATABASE NAME"), m_options.dbname},
    };
    if (!m_options.statementTimeout.isEmpty())
        rows.append({QStringLiteral("STATEMENT TIMEOUT"), m_options.statementTimeout});
    QSqlQuery q(m_db);
    const auto fail = [&q] {
        return std::runtime_error(
            QString(QCoreApplication::translate("erp-host", "não foi possível gravar os parâmetros da sessão: ")
                    + oneLine(q.lastError().text()))
                .toStdString());
    };
    if (!q.prepare(host::sql::gravaParametroSessao()))
        throw fail();
    int position = 0;
    for (const auto &[name, value] : rows) {
        q.bindValue(0, QString(QStringLiteral("*BDE*") + name));
        q.bindValue(1, value);
        q.bindValue(2, ++position);
        if (!q.exec())
            throw fail();
    }
}

void HostSession::setCurrentCompany()
{
    QSqlQuery q(m_db);
    const auto fail = [&q] {
        return std::runtime_error(
            QString(QCoreApplication::translate("erp-host", "não foi possível definir a empresa da sessão: ")
                    + oneLine(q.lastError().text()))
                .toStdString());
    };
    if (!q.exec(host::sql::parametrosNls()))
        throw fail();
    // A procedure call cannot be prepared: the company is a number the
    // options have checked, written as a numeric literal.
    if (!q.exec(host::sql::defineEmpresa(m_options.company)))
        throw fail();
}
