#pragma once
// The library's contract with the host: three C functions, called in this
// order on the host's user-interface thread:
//   DBSync(unused, &hostDatabase, unused)   once, with the host's open QSqlDatabase
//   ex_solicitacao_compra_usuario(unused, modal)   any number of times
//   LibExit()                               once, right before the library is unloaded
//
// On 32-bit x86 the arguments travel in registers (EAX, EDX, ECX); elsewhere
// the platform's own C convention applies.

#if defined(__i386__) && (defined(__GNUC__) || defined(__clang__))
#define ERP_REGISTER_CALL __attribute__((regparm(3)))
#else
#define ERP_REGISTER_CALL
#endif

#if defined(_WIN32)
#define ERP_MODULE_EXPORT __declspec(dllexport)
#else
#define ERP_MODULE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
using DBSyncFn = void(ERP_REGISTER_CALL *)(void *, void *hostDatabase, void *);
using ExSolicitacaoCompraUsuarioFn = void(ERP_REGISTER_CALL *)(void *, unsigned char modal);
using LibExitFn = void(ERP_REGISTER_CALL *)();
}
