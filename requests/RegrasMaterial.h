#pragma once
// The material rules of the request screen: the type a material admits,
// the checks of a material typed or chosen (blocked, stocked in the
// warehouse, requested by the user's family groups, purchasable), the
// account it proposes, its names, its panel and the delivery forecast.

#include <QCoreApplication>

#include <optional>

namespace db {
class Query;
class ReadAhead;
} // namespace db

namespace requests {

class TelaSolicitacao;

class RegrasMaterial {
    // The screen's messages, translated with the screen.
    Q_DECLARE_TR_FUNCTIONS(TF_Detalhe_Solicitacao_Compra_Usuario)
public:
    // The screen's queries the rules run.
    struct Consultas {
        db::Query &checagem;         // Q_Checagem
        db::Query &verificaConta;    // Q_Verifica_conta_contabil
        db::Query &pesquisaMaterial; // Q_Pesquisa_Material
        db::Query &leadTime;         // Q_Lead_Time
        db::Query &validacao;        // q_validacao
    };

    RegrasMaterial(TelaSolicitacao &tela, Consultas consultas);

    // A material of direct application refuses the stock type.
    void validaTipoAplicacao();
    // The material entry's exit check (DBEdit2Exit).
    void saiMaterial();
    // The reads of that check for `material` in the request's warehouse
    // (none: any), read ahead; those that need the material's family and
    // group the check reads ahead itself once it knows them.
    void leAntes(db::ReadAhead &adiante, qint64 material, std::optional<qint64> almoxarifado) const;

private:
    // The stock rows of `material` of the request's type.
    void preparaEstoque(db::Query &q, qint64 material, std::optional<qint64> almoxarifado) const;
    // The default account of the material's family and group.
    void propoeContaPadrao(qint64 familia, qint64 grupo);
    // Their statements' values: the group's count (Q_Checagem) and the
    // account list of the request's company.
    static void preparaChecagem(db::Query &q, qint64 familia, qint64 grupo);
    void preparaContas(db::Query &q, qint64 familia, qint64 grupo) const;
    // The delivery forecast from the material's lead time, when used.
    void atualizaPrevisaoEntrega();

    TelaSolicitacao &m_tela;
    Consultas m_q;
};

// The stock panel's statement for `material` on the request `solicitacao`,
// set on `q`.
void preparaPainelEstoque(db::Query &q, const db::Query &solicitacao, double material);

} // namespace requests
