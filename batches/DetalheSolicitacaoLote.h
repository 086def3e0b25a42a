#pragma once
// What the batch detail asks of the request detail screen: adding, changing
// and deleting one request of the batch on the batch's request query. The
// request screen registers the factory that creates it; the batch detail
// creates one when it shows and releases it when it closes.

#include <QString>
#include <functional>
#include <memory>

class QWidget;
namespace db {
class Query;
}

enum tModoOperacao { tmVisualizacao = 0, tmInsertUpdate = 1 };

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

    // What the save-time checks of a request of a batch read from, and do
    // on, the screen that is saving it.
    enum class Campo {
        Almoxarifado,    // DBEdit13
        ObjetoCusto,     // DBEdit12
        Quantidade,      // DBEdit3
        Conta,           // DBEdit14
        Solicitante,     // DBEdit11
        PrevisaoEntrega, // AdrockDBDateTimeEdit2
    };
    // Configuration read when the screen was shown.
    virtual int utilizaBaixaSolicitCompra() const = 0;
    virtual int planoContasUnificado() const = 0;
    // The group "Classificação Consumo" (GroupBox1) is shown.
    virtual bool classificacaoConsumoVisivel() const = 0;
    // verifica_conta_contabil; afterwards contaContabil() is the account's
    // row (possui_centro_custo, possui_objeto_custo, codigo_conta_contabil).
    virtual void verificaContaContabil(double codigo_empenho) = 0;
    virtual db::Query &contaContabil() = 0;
    // The account entry's leave-field handler (DBEdit14Exit).
    virtual void saiContaContabil() = 0;
    // The text the entry shows, and the focus put on it when it can take it.
    virtual QString textoCampo(Campo campo) const = 0;
    virtual void focaCampo(Campo campo) = 0;
};

using FabricaDetalheSolicitacaoLote = std::function<std::unique_ptr<DetalheSolicitacaoLote>(QWidget *parent)>;

// The factory of the request detail screen; an empty one unregisters it.
void registraDetalheSolicitacaoLote(FabricaDetalheSolicitacaoLote fabrica);
// A new request detail screen, or null while none is registered.
std::unique_ptr<DetalheSolicitacaoLote> criaDetalheSolicitacaoLote(QWidget *parent);

} // namespace batches
