#pragma once
// The module library, loaded with its three exports resolved. Whatever
// happens after a successful load, LibExit is called once and the library is
// unloaded when this object goes away.

#include "module/Exports.h"

#include <QLibrary>
#include <QString>

class ModuleLibrary {
public:
    // Throws std::runtime_error (one line) when the library cannot be loaded
    // or lacks one of the exports.
    explicit ModuleLibrary(const QString &path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary &) = delete;
    ModuleLibrary &operator=(const ModuleLibrary &) = delete;

    // The module the host loads when none is named, relative to the folder
    // of its executable: where the install rules put it, else (a host run
    // from the build tree) where the build leaves it. The installed place
    // when neither exists.
    static QString defaultPath(const QString &executableDir);

    void dbSync(void *hostDatabase);
    void openScreen(bool modal);
    void libExit();

private:
    QLibrary m_library;
    DBSyncFn m_dbSync = nullptr;
    ExSolicitacaoCompraUsuarioFn m_open = nullptr;
    LibExitFn m_libExit = nullptr;
    bool m_exited = false;
};
