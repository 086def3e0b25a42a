// The library's load and unload steps.
//
// The load step runs as one of the library's initialisers, in an order the
// link line decides. It relies on nothing another initialiser prepares:
// every static object of the library is a constant the compiler initialises
// (or a function-local static, built at its first use), and the embedded
// resources are registered here before the module is built (Qt keeps one
// registration of the same data, so the resource file's own initialiser,
// whenever it runs, changes nothing). The build checks that no object of
// the library initialises a static object at run time (test
// camadas_inicializacao).

#include "ModuleApplication.h"

#include <QtGlobal>
#include <cstdio>
#include <exception>

// The resource functions rcc generates live in the global namespace, which
// is where Q_INIT_RESOURCE declares them.
static void registraRecursos()
{
    Q_INIT_RESOURCE(erp_core_translations);
    Q_INIT_RESOURCE(icones);
}
static void liberaRecursos()
{
    Q_CLEANUP_RESOURCE(icones);
    Q_CLEANUP_RESOURCE(erp_core_translations);
}

namespace {

// Runs when the library is loaded, after the Qt libraries it depends on.
__attribute__((constructor)) void libraryLoad()
{
    registraRecursos();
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
    liberaRecursos();
}

} // namespace
