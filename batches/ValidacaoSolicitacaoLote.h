#pragma once
// The gate between the user's entry and the database when a request of a
// batch is saved: the checks run in a fixed order (approval-authority rules,
// material, cost object, quantity, account, dates, requester, stock record)
// and derive on the request its approval state, its unit of measure, its
// cost object and, for stock requests, its account. The first check that
// fails shows its message, puts the focus on the entry concerned on the
// request screen and stops the post with Abort; nothing has been written
// by then. Whatever was derived before stays on the record in edit and is
// derived again on the next save.

#include "DetalheSolicitacaoLote.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <functional>

namespace db {
class Field;
class Param;
class Query;
class ReadAhead;
} // namespace db
namespace ui {
enum class MsgType;
}

namespace batches {

// The statements of the two queries of the batch detail that the checks
// reuse: the batch's reference item (any stored request of the batch, with
// its cost object, family and group, NULL read as 0) and the employee of a
// database user.
void preparaDadosPrimeiroItemIncluido(db::Query &query);
void preparaFuncionario(db::Query &query);

class ValidacaoSolicitacaoLote {
    Q_DECLARE_TR_FUNCTIONS(ValidacaoSolicitacaoLote)
public:
    struct Contexto {
        db::Query &solicitacao;          // the request being posted
        const db::Query &lote;           // the batch: DATA_SOLICITACAO
        DetalheSolicitacaoLote &detalhe; // the screen that is saving it
        db::Query &primeiroItem;         // Q_DadosPrimeiroItemIncluido
        db::Query &funcionario;          // Q_Funcionario
        std::function<bool(double)> materialBloqueado;
    };

    explicit ValidacaoSolicitacaoLote(Contexto contexto);

    // Runs every check in order; returns when the request may be written.
    void valida();

private:
    using Campo = DetalheSolicitacaoLote::Campo;

    // The statements the checks read with, by check.
    enum class Leitura {
        MaterialNoAlmoxarifado,
        MaterialPermitido,
        MaterialProduto,
        MaterialTipo,
        UnidadePadrao,
        LiberacaoParaCompra,
        GrupoAtivo,
        ContaExigeObjetoCusto,
        ObjetoCustoDoUsuario,
        ContaDoEstoque,
        ObjetoCustoDoAlmoxarifado,
        EstoqueCadastrado,
    };
    // One of them set on `q` with the request's values.
    void prepara(Leitura leitura, db::Query &q);
    // The reads the chain will make, on the record as it stands.
    void leAntes(db::ReadAhead &adiante);

    void materialNoAlmoxarifado();
    void materialDesbloqueado();
    void materialPermitido();
    void materialNaoEProduto();
    void materialCompativelComOTipo();
    void unidadePadrao();
    void liberadoParaCompra();
    void grupoAtivo();
    void situacaoAprovacao();
    void objetoCustoExigidoPelaConta();
    void objetoCustoPermitidoAoUsuario();
    void quantidadePositiva();
    void regrasDaConta();
    void contaEObjetoCustoDoEstoque();
    void saiContaInformada();
    void previsaoNaoAnteriorAoLote();
    void contaInformada();
    void solicitanteInformado();
    void estoqueCadastrado();

    // The message, the focus on the entry concerned, then Abort.
    [[noreturn]] void recusa(const QString &texto, ui::MsgType tipo, Campo campo);
    // The error of a group that cannot be bought from, with the family and
    // group read by materialPermitido.
    QString mensagemGrupoDesativado() const;

    db::Field &campo(const char *nome) const;
    // A code of the request bound as a whole number, NULL when empty.
    void ligaCodigo(db::Param &param, const char *nome) const;
    bool classificacaoConsumo() const;
    const QString &usuario();

    Contexto m_c;
    // Read by materialPermitido and reused by grupoAtivo.
    QString m_codigoFamilia, m_familia, m_codigoGrupo, m_grupo;
    // Read by liberadoParaCompra: the identification's CONFIRMA and the
    // server's clock.
    qint64 m_confirma = 0;
    QDateTime m_agora;
    QString m_usuario; // the database user, read once per save
};

} // namespace batches
