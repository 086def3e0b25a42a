#pragma once
// The account rules of the request screen: the commitment or accounting
// account typed or chosen (exists, active, fits the material's group and
// company), the cost object it brings or leaves open, and the cost-object
// entry's own check.

#include <QCoreApplication>

namespace db {
class Query;
class ReadAhead;
} // namespace db

namespace requests {

class TelaSolicitacao;

class RegrasConta {
    // The screen's messages, translated with the screen.
    Q_DECLARE_TR_FUNCTIONS(TF_Detalhe_Solicitacao_Compra_Usuario)
public:
    // The screen's queries the rules run.
    struct Consultas {
        db::Query &contaContabil; // Q_ContaContabil
        db::Query &verificaConta; // Q_Verifica_conta_contabil
        db::Query &checagem3;     // Q_Checagem3
    };

    RegrasConta(TelaSolicitacao &tela, Consultas consultas);

    // Reads the account's row (centre and object of cost) and sets the
    // cost object from it or opens it to the person (verifica_conta_contabil).
    void verificaContaContabil(double codigo_empenho);
    // Its read, read ahead.
    void leAntesVerificacao(db::ReadAhead &adiante, double codigo_empenho) const;
    // The account entry's exit check (DBEdit14Exit).
    void saiConta();
    // The cost-object entry's exit check (DBEdit12Exit).
    void saiObjetoCusto();

private:
    void preparaVerificacao(db::Query &conta, double codigo_empenho) const;
    TelaSolicitacao &m_tela;
    Consultas m_q;
};

} // namespace requests
