#pragma once
// The material rules of the request screen: the type a material admits,
// the checks of a material typed or chosen (blocked, stocked in the
// warehouse, requested by the user's family groups, purchasable), the
// account it proposes, its names, its panel and the delivery forecast.

#include <QCoreApplication>

namespace db {
class Query;
}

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

private:
    // The default account of the material's family and group.
    void propoeContaPadrao(qint64 familia, qint64 grupo);
    // The delivery forecast from the material's lead time, when used.
    void atualizaPrevisaoEntrega();

    TelaSolicitacao &m_tela;
    Consultas m_q;
};

} // namespace requests
