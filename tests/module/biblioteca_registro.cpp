// A stand-in for the module that writes to stdout what the host hands it and
// in which order it is called, so the host's side of the contract can be
// checked without opening a screen.

#include "module/Exports.h"

#include <QGuiApplication>
#include <QIcon>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <sys/prctl.h>

namespace {
void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

__attribute__((destructor)) void unloaded() { say(QStringLiteral("unload")); }
} // namespace

extern "C" {

ERP_MODULE_EXPORT void ERP_REGISTER_CALL DBSync(void *first, void *hostDatabase, void *third)
{
    auto *db = static_cast<QSqlDatabase *>(hostDatabase);
    say(QStringLiteral("DBSync %1 %2 %3")
            .arg(first ? "x" : "0", db && db->isOpen() ? "open" : "closed", third ? "x" : "0"));
    QSqlQuery q(*db);
    q.exec(QStringLiteral("select name, c_value, n_value from velta.velta_session order by n_value"));
    while (q.next())
        say(q.value(0).toString() + QLatin1Char('=') + q.value(1).toString() + QLatin1Char('@')
            + q.value(2).toString());
    // The session's current company, as the host set it on its connection.
    q.exec(QStringLiteral("select pkg_velta.get_empresa()"));
    say(QStringLiteral("current company %1").arg(q.next() ? q.value(0).toString() : QStringLiteral("?")));
    // Whether the process may be dumped, and what a program started now
    // inherits of the connection's password.
    say(QStringLiteral("dumpable %1").arg(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0)));
    QProcess child;
    child.start(QStringLiteral("/usr/bin/env"), {});
    child.waitForFinished();
    const QByteArray env = child.readAllStandardOutput();
    say(QStringLiteral("child environment: %1, PGPASSWORD %2")
            .arg(env.contains("PATH=") ? "read" : "not read", env.contains("PGPASSWORD") ? "set" : "not set"));
}

ERP_MODULE_EXPORT void ERP_REGISTER_CALL ex_solicitacao_compra_usuario(void *, unsigned char modal)
{
    say(QStringLiteral("ex_solicitacao_compra_usuario %1").arg(int(modal)));
    // What the desktop shows for the windows the module opens.
    QStringList sizes;
    for (const QSize &size : QGuiApplication::windowIcon().availableSizes())
        sizes << QString::number(size.width());
    say(QStringLiteral("windows: %1 (%2), icon %3")
            .arg(QGuiApplication::applicationDisplayName(), QGuiApplication::desktopFileName(), sizes.join(u' ')));
}

ERP_MODULE_EXPORT void ERP_REGISTER_CALL LibExit() { say(QStringLiteral("LibExit")); }

} // extern "C"
