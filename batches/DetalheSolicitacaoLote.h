#pragma once
// What the batch detail asks of the request detail screen: adding, changing
// and deleting one request of the batch on the batch's request query. The
// request screen registers the factory that creates it; the batch detail
// creates one when it shows and releases it when it closes.

#include <QString>
#include <functional>
#include <memory>

class QWidget;
namespace db { class Query; }

enum tModoOperacao { tmInsertUpdate, tmVisualizacao };

namespace batches {

class DetalheSolicitacaoLote {
public:
    virtual ~DetalheSolicitacaoLote() = default;
    // 'L': the request belongs to a batch; 'P': a loose request.
    virtual void setOrigem(const QString &vOrigem) = 0;
    virtual void setModoOperacao(tModoOperacao pModo) = 0;
    // Inserts a request and shows the screen modally.
    virtual void NovoRegistro(db::Query &query) = 0;
    // Edits the current request and shows the screen modally.
    virtual void AlteraRegistro(db::Query &query) = 0;
    // Asks, then deletes the current request inside a transaction.
    virtual void ExcluiRegistro(db::Query &query, bool Pergunta, int Retorno) = 0;
};

using FabricaDetalheSolicitacaoLote = std::function<std::unique_ptr<DetalheSolicitacaoLote>(QWidget *parent)>;

// The factory of the request detail screen; an empty one unregisters it.
void registraDetalheSolicitacaoLote(FabricaDetalheSolicitacaoLote fabrica);
// A new request detail screen, or null while none is registered.
std::unique_ptr<DetalheSolicitacaoLote> criaDetalheSolicitacaoLote(QWidget *parent);

} // namespace batches
