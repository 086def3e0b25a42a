// The library's load and unload steps.
//
// This object is linked after everything else of the library (see
// CMakeLists.txt): initialisers run in link order, so the module is built
// only after every static object of the core and its embedded resources is
// ready, and it is taken down at unload before any of them goes.

#include "ModuleApplication.h"

#include <cstdio>
#include <exception>

namespace {

// Runs when the library is loaded, after the Qt libraries it depends on and
// the rest of the library are initialised.
__attribute__((constructor)) void libraryLoad()
{
    try {
        module::ModuleApplication::load();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "solicitacaocompra: falha ao carregar o módulo: %s\n", e.what());
    }
}

__attribute__((destructor)) void libraryUnload()
{
    try {
        module::ModuleApplication::unload();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "solicitacaocompra: falha ao descarregar o módulo: %s\n", e.what());
    }
}

} // namespace
