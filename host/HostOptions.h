#pragma once
// Command line of erp-host.
//
//   erp-host [--host H] [--port N] [--dbname D] [--user ROLE]
//            [--statement-timeout SECONDS] [--language 1|2|3] [--company N]
//            [--non-modal] [--library PATH] [--tour DIR]
//
// A connection option left out is the client library's to decide: its
// environment (PGHOST, PGPORT, PGDATABASE, PGUSER, PGSERVICE ...), the
// service file, and its own defaults (the local socket, port 5432, the
// system user's name). The password is never an option: the client library
// reads it from PGPASSWORD or ~/.pgpass.

#include <QString>
#include <QStringList>
#include <optional>

struct HostOptions {
    QString host; // empty: the client library's
    int port = 0; // 0: the client library's
    QString dbname;
    QString user;
    // The module's longest wait for one statement, in seconds, as the
    // session's STATEMENT TIMEOUT; from ERP_STATEMENT_TIMEOUT when not given,
    // empty when neither is (the module's own default then applies).
    QString statementTimeout;
    int language = 1;
    int company = 1;
    bool modal = true;
    QString library; // empty: ModuleLibrary::defaultPath(), the module installed beside the host
    QString tour;    // not empty: play the road of one request offscreen, pictures into this folder
    bool help = false;
};

struct HostOptionsResult {
    std::optional<HostOptions> options;
    QString error; // one line when options is empty
};

// args without the program name; env(name) reads an environment variable.
HostOptionsResult parseHostOptions(const QStringList &args, QString (*env)(const char *name));

QString hostUsage();
