#include "HostSession.h"

#include "HostSql.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/prctl.h>

namespace {

QString oneLine(const QString &text) { return text.simplified(); }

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
    m_db.setHostName(m_options.host);
    m_db.setPort(m_options.port);
    m_db.setDatabaseName(m_options.dbname);
    m_db.setUserName(m_options.user);
    // A server or network that dies without a word is found in about a
    // minute (libpq applies these to TCP connections only).
    m_db.setConnectOptions(QStringLiteral(
        "keepalives=1;keepalives_idle=30;keepalives_interval=10;keepalives_count=3;tcp_user_timeout=60000"));
    const bool opened = m_db.open();
    forgetEnvironmentPassword();
    if (!opened) {
        throw std::runtime_error(
            QCoreApplication::translate("erp-host", "não foi possível conectar ao banco %1 em %2:%3 como %4: %5")
                .arg(m_options.dbname, m_options.host)
                .arg(m_options.port)
                .arg(m_options.user, oneLine(m_db.lastError().text()))
                .toStdString());
    }
}

void HostSession::writeSessionSettings()
{
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("LANGUAGE"), QString::number(m_options.language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(m_options.company)},
        {QStringLiteral("SERVER NAME"), m_options.host},
        {QStringLiteral("USER NAME"), m_options.user},
        {QStringLiteral("DATABASE NAME"), m_options.dbname},
    };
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
