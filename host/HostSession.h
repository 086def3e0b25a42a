#pragma once
// The host's database connection and the session settings it hands to the
// module through velta.velta_session on that same connection.

#include "HostOptions.h"

#include <QSqlDatabase>
#include <QString>

class HostSession {
public:
    explicit HostSession(const HostOptions &options);
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    // Both throw std::runtime_error with one line saying what failed.
    void open();
    // LANGUAGE, DEFAULT COMPANY and the connection parameters, in this order.
    // Never the password: the table is readable text.
    void writeSessionSettings();
    // What the ERP's executable sets on its connection at log-in: the
    // session's date settings and the chosen company as the current one.
    void setCurrentCompany();

    QSqlDatabase &database() { return m_db; }

private:
    HostOptions m_options;
    QString m_connectionName;
    QSqlDatabase m_db;
};
