// erp-host: opens the database connection, writes the session settings,
// loads the purchase-request module and drives it as the ERP's executable
// does: DBSync, ex_solicitacao_compra_usuario, LibExit, unload. With
// --tour DIR a scripted user walks the road of one request offscreen and the
// pictures of the screens go into DIR.

#include "HostLanguage.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "ModuleLibrary.h"
#include "Tour.h"
#include "UserScript.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace {

QString envVar(const char *name) { return QString::fromLocal8Bit(qgetenv(name)); }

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

// Opens the list non-modally and plays the road in the application's loop.
int runTour(QApplication &app, ModuleLibrary &module, HostSession &session, const QString &directory)
{
    host::Tour tour(directory, session.database());
    tour.prepare();
    host::UserScript script;
    tour.addSteps(script);
    QObject::connect(&script, &host::UserScript::stepStarted, &app,
                     [](const QString &what) { std::fprintf(stderr, "erp-host: %s\n", qPrintable(what)); });
    QObject::connect(&script, &host::UserScript::stepFailed, &app,
                     [](const QString &why) { std::fprintf(stderr, "erp-host: falhou: %s\n", qPrintable(why)); });
    QObject::connect(
        &script, &host::UserScript::finished, &app,
        [&script] {
            // A window of the module that would not close keeps its modal loop
            // running, and the application could never return: end here.
            if (script.failed() && QApplication::activeModalWidget()) {
                std::fprintf(stderr, "erp-host: o passeio parou em \"%s\" e uma janela modal não fechou\n",
                             qPrintable(script.failure()));
                std::fflush(stderr);
                std::_Exit(2);
            }
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    module.openScreen(false);
    script.start();
    app.exec();
    module.libExit();

    for (const QString &file : tour.written())
        std::fprintf(stdout, "%s\n", qPrintable(file));
    for (const QString &note : tour.notShown())
        std::fprintf(stderr, "erp-host: tela fora do passeio: %s\n", qPrintable(note));
    if (script.failed())
        return failure(QStringLiteral("o passeio parou em \"%1\"").arg(script.failure()));
    return 0;
}

// The offscreen platform on a screen the size of a desk's (1920 x 1080), so
// that the tour's windows open at the size a person sees; its description
// goes into `dir`. Plain offscreen (an 800 x 800 screen) when it cannot.
QByteArray offscreenDesk(const QTemporaryDir &dir)
{
    const QString config = dir.filePath(QStringLiteral("tela.json"));
    QFile f(config);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly)
        || f.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
            <= 0)
        return "offscreen";
    return QByteArray("offscreen:configfile=") + QFile::encodeName(config);
}

// The name and icon the desktop shows for every window of the process; the
// desktop file name ties the windows to the menu entry.
void showsAsTheApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("erp-host"));
    QApplication::setApplicationDisplayName(QCoreApplication::translate("erp-host", "Solicitação de Compra"));
    QApplication::setApplicationVersion(QStringLiteral(ERP_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("solicitacaocompra"));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/erp-host/icone-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
}

} // namespace

int main(int argc, char *argv[])
{
    protectHostProcess();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The host's texts in the language asked for, from the first one on.
    host::HostLanguage language(host::requestedLanguage(args));
    std::optional<HostOptions> parsedOptions;
    {
        // Options first: a wrong option is reported even without a display,
        // so they are read in an application without one.
        QCoreApplication texts(argc, argv);
        language.install();
        const HostOptionsResult parsed = parseHostOptions(args, envVar);
        if (!parsed.options || parsed.options->help)
            forgetEnvironmentPassword(); // no connection comes
        if (!parsed.options)
            return failure(parsed.error);
        if (parsed.options->help) {
            std::fputs(qPrintable(hostUsage()), stdout);
            return 0;
        }
        parsedOptions = parsed.options;
    }
    const HostOptions &options = *parsedOptions;

    // The tour needs no display: it draws offscreen unless a platform is
    // asked for explicitly.
    QTemporaryDir screenDir;
    if (!options.tour.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", offscreenDesk(screenDir));
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(erp_host); // the icons, before anything reads them
    language.install();        // before the display name, which is translated
    showsAsTheApplication(app);
    const QString library = options.library.isEmpty()
        ? ModuleLibrary::defaultPath(QCoreApplication::applicationDirPath())
        : options.library;

    try {
        HostSession session(options);
        session.open();
        session.setCurrentCompany();
        session.writeSessionSettings();

        ModuleLibrary module(library);
        module.dbSync(&session.database());
        if (!options.tour.isEmpty())
            return runTour(app, module, session, options.tour);
        module.openScreen(options.modal);
        if (!options.modal && anyWindowVisible())
            app.exec();
        module.libExit();
    } catch (const std::exception &e) {
        return failure(QString::fromUtf8(e.what()));
    } catch (...) {
        return failure(QCoreApplication::translate("erp-host", "erro desconhecido"));
    }
    return 0;
}
