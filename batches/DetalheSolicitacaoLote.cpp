/*
 * Keeps the one registered factory in a function-local static. Registering replaces it, and
 * creation returns null while it is empty.
 */
#include "DetalheSolicitacaoLote.h"

namespace batches {

namespace {
FabricaDetalheSolicitacaoLote &fabricaRegistrada()
{
    static FabricaDetalheSolicitacaoLote fabrica;
    return fabrica;
}
} // namespace

void registraDetalheSolicitacaoLote(FabricaDetalheSolicitacaoLote fabrica) { fabricaRegistrada() = std::move(fabrica); }

std::unique_ptr<DetalheSolicitacaoLote> criaDetalheSolicitacaoLote(QWidget *parent)
{
    const auto &fabrica = fabricaRegistrada();
    return fabrica ? fabrica(parent) : nullptr;
}

} // namespace batches
