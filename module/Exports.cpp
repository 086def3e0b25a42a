// The library's exports. Its load and unload steps are in LibraryLifetime.cpp.

#include "Exports.h"

#include "ModuleApplication.h"

// Errors are not caught here: they reach the host.
extern "C" {

ERP_MODULE_EXPORT void ERP_REGISTER_CALL DBSync(void *, void *hostDatabase, void *)
{
    if (auto *app = module::ModuleApplication::forCall("DBSync"))
        app->dbSync(hostDatabase);
}

ERP_MODULE_EXPORT void ERP_REGISTER_CALL ex_solicitacao_compra_usuario(void *, unsigned char modal)
{
    if (auto *app = module::ModuleApplication::forCall("ex_solicitacao_compra_usuario"))
        app->openBatchScreen(modal != 0);
}

ERP_MODULE_EXPORT void ERP_REGISTER_CALL LibExit()
{
    if (auto *app = module::ModuleApplication::forCall("LibExit"))
        app->libExit();
}

} // extern "C"
