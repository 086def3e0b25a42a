#pragma once
// The host's database connection and the session settings it hands to the
// module through velta.velta_session on that same connection.

#include "HostOptions.h"

#include <QSqlDatabase>
#include <QString>

// The host holds the connection's password from before it connects (the
// client library reads PGPASSWORD or ~/.pgpass and keeps a copy for a
// reset) to its end: the process cannot be dumped, nor read by a debugger
// of another user. Call first thing.
void protectHostProcess();

// PGPASSWORD out of the environment, its text overwritten: a program
// started later (the one an attachment opens with) does not inherit it.
// open() does it right after connecting, whether or not that worked.
void forgetEnvironmentPassword();

class HostSession {
public:
    explicit HostSession(const HostOptions &options);
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    // Both throw std::runtime_error with one line saying what failed.
    // open() leaves PGPASSWORD out of the environment either way.
    void open();
    // LANGUAGE, DEFAULT COMPANY and the connection parameters, in this order
    // (the server, user and database the connection has, then STATEMENT
    // TIMEOUT when one was given).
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
