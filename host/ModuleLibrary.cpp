/*
 * Loads the module library and resolves its three exports, throwing a one-line error when the file
 * is missing, will not load, or lacks an export. Each call into the module goes through
 * callModule, which turns anything the module throws into a host runtime_error holding a copied
 * message. The destructor calls LibExit at most once, guarded by m_exited, and then unloads the
 * library.
 */
#include "ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

QString ModuleLibrary::defaultPath(const QString &executableDir)
{
    const QDir dir(executableDir);
    const QString installed
        = QDir::cleanPath(dir.filePath(QStringLiteral(ERP_MODULE_INSTALLED_DIR "/" ERP_MODULE_FILE)));
    const QString built = QDir::cleanPath(dir.filePath(QStringLiteral(ERP_MODULE_BUILD_DIR "/" ERP_MODULE_FILE)));
    // The build-tree path is chosen only when the installed one is missing and the built one
    // exists; when neither exists the installed path is returned, so errors name that place.
    return !QFileInfo::exists(installed) && QFileInfo::exists(built) ? built : installed;
}

ModuleLibrary::ModuleLibrary(const QString &path) : m_library(path)
{
    // Checked before loading so a missing file gets its own message rather than the loader's.
    if (!QFileInfo::exists(path))
        throw std::runtime_error(
            QCoreApplication::translate("erp-host", "a biblioteca %1 não existe").arg(path).toStdString());
    if (!m_library.load())
        throw std::runtime_error(
            QCoreApplication::translate("erp-host", "não foi possível carregar a biblioteca %1: %2")
                .arg(path, m_library.errorString().simplified())
                .toStdString());
    m_dbSync = reinterpret_cast<DBSyncFn>(m_library.resolve("DBSync"));
    m_open = reinterpret_cast<ExSolicitacaoCompraUsuarioFn>(m_library.resolve("ex_solicitacao_compra_usuario"));
    m_libExit = reinterpret_cast<LibExitFn>(m_library.resolve("LibExit"));
    QStringList missing;
    if (!m_dbSync)
        missing << QStringLiteral("DBSync");
    if (!m_open)
        missing << QStringLiteral("ex_solicitacao_compra_usuario");
    if (!m_libExit)
        missing << QStringLiteral("LibExit");
    if (!missing.isEmpty()) {
        // A constructor that throws gets no destructor run, so the library is unloaded here,
        // without LibExit.
        m_library.unload();
        throw std::runtime_error(QCoreApplication::translate("erp-host", "a biblioteca %1 não exporta %2")
                                     .arg(path, missing.join(QStringLiteral(", ")))
                                     .toStdString());
    }
}

ModuleLibrary::~ModuleLibrary()
{
    // LibExit's failure is only printed to stderr, so the destructor never throws and the library
    // is still unloaded.
    try {
        libExit();
    } catch (const std::exception &e) {
        std::fprintf(
            stderr, "erp-host: %s\n",
            qPrintable(QCoreApplication::translate("erp-host", "LibExit falhou: %1").arg(QString::fromUtf8(e.what()))));
    }
    m_library.unload();
}

namespace {

// An error the module throws is its own object, whose type and message live
// in the library's code; the library may be unloaded before the host's
// handler reads it. The message is copied into an error of the host's while
// the library is still loaded.
template <typename Call>
void callModule(Call &&call)
{
    try {
        call();
    } catch (const std::exception &e) {
        // simplified folds the module's message onto one line.
        throw std::runtime_error(QString::fromUtf8(e.what()).simplified().toStdString());
    } catch (...) {
        throw std::runtime_error(QCoreApplication::translate("erp-host", "erro desconhecido").toStdString());
    }
}

} // namespace

void ModuleLibrary::dbSync(void *hostDatabase)
{
    callModule([&] { m_dbSync(nullptr, hostDatabase, nullptr); });
}

void ModuleLibrary::openScreen(bool modal)
{
    callModule([&] { m_open(nullptr, modal ? 1 : 0); });
}

void ModuleLibrary::libExit()
{
    if (m_exited)
        return;
    // Set before the call, so a LibExit that throws is not attempted a second time from the
    // destructor.
    m_exited = true;
    callModule([&] { m_libExit(); });
}
