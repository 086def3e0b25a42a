#pragma once
// Command line of erp-host.
//
//   erp-host [--host H] [--port N] [--dbname D] [--user ROLE]
//            [--language 1|2|3] [--company N] [--non-modal] [--library PATH]
//            [--tour DIR]
//
// Connection options fall back to PGHOST, PGPORT, PGDATABASE and PGUSER, then
// to the private demo database. The password is never an option: the client
// library reads it from PGPASSWORD or ~/.pgpass.

#include <QString>
#include <QStringList>
#include <optional>

struct HostOptions {
    QString host;
    int port = 0;
    QString dbname;
    QString user;
    int language = 1;
    int company = 1;
    bool modal = true;
    QString library; // empty: the library beside the host (../module/)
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
