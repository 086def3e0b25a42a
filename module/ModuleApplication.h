#pragma once
// The module's application object: it owns the module-global forms, the data
// module and every batch screen, and carries the module through its states:
// loaded -> synchronised (DBSync) -> finalised (LibExit) -> unloaded.
//
// Widgets need the host's QApplication: when there is none at load, the
// module reports it once and refuses every call instead of crashing.

#include <QObject>
#include <QPointer>
#include <vector>

namespace module {

class ModuleApplication {
public:
    enum class State { Loaded, Synchronised, Finalised };

    // Library start-up: creates the global forms and the data module.
    // Returns null (after one line on stderr) when no QApplication exists.
    static ModuleApplication *load();
    // Library unload: releases what the application object still owns. An
    // unload without LibExit is reported and then cleaned up as LibExit would,
    // as long as the QApplication still exists; after it is gone nothing is
    // touched.
    static void unload();
    static ModuleApplication *instance();
    // The instance when the module can serve `call`, else null after one line
    // on stderr saying why.
    static ModuleApplication *forCall(const char *call);

    State state() const { return m_state; }

    // Adopts the host's connection (a QSqlDatabase*) and its session settings.
    void dbSync(void *hostDatabase);
    // Creates a batch screen and shows it, modally after the clock check.
    void openBatchScreen(bool modal);
    // Frees the global forms and the data module.
    void libExit();

    ~ModuleApplication();

private:
    ModuleApplication() = default;
    ModuleApplication(const ModuleApplication &) = delete;
    ModuleApplication &operator=(const ModuleApplication &) = delete;

    template <class T>
    T *create()
    {
        T *object = new T();
        std::erase_if(m_owned, [](const QPointer<QObject> &p) { return p.isNull(); });
        m_owned.emplace_back(object);
        return object;
    }
    void createGlobals();
    void releaseOwned();

    State m_state = State::Loaded;
    std::vector<QPointer<QObject>> m_owned; // in creation order
};

} // namespace module
