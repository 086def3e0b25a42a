// erp-host: opens the database connection, writes the session settings,
// loads the purchase-request module and drives it as the ERP's executable
// does: DBSync, ex_solicitacao_compra_usuario, LibExit, unload.

#include "HostOptions.h"
#include "HostSession.h"
#include "ModuleLibrary.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

QString envVar(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

int failure(const QString &message)
{
    std::fprintf(stderr, "erp-host: %s\n", qPrintable(message));
    return 2;
}

bool anyWindowVisible()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Options first: a wrong option is reported even without a display.
    const HostOptionsResult parsed = parseHostOptions(args, envVar);
    if (!parsed.options)
        return failure(parsed.error);
    const HostOptions &options = *parsed.options;
    if (options.help) {
        std::fputs(qPrintable(hostUsage()), stdout);
        return 0;
    }

    QApplication app(argc, argv);
    const QString library = options.library.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../module/libsolicitacaocompra.so"))
        : options.library;

    try {
        HostSession session(options);
        session.open();
        session.writeSessionSettings();

        ModuleLibrary module(library);
        module.dbSync(&session.database());
        module.openScreen(options.modal);
        if (!options.modal && anyWindowVisible())
            app.exec();
        module.libExit();
    } catch (const std::exception &e) {
        return failure(QString::fromUtf8(e.what()));
    } catch (...) {
        return failure(QStringLiteral("erro desconhecido"));
    }
    return 0;
}
