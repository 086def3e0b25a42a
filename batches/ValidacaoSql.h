#pragma once
// The statements of the save checks of a batch's request, in the order the
// checks run, and the employee of a database user that the batch screens
// read. Parameters are bound by the checks.

#include <QString>
#include <QStringList>

namespace batches {

// Where the approval-authority rules of one kind of item live: by cost
// object for direct application, by family and group for stock.
struct TipoDeRegra {
    QString tabela;       // the rules, alcada_valor 0 (fixed levels) or 1 (by value)
    QString tabelaValor;  // the value bands of a rule by value
    QString ligacaoValor; // joins a band to its rule
    QStringList chaves;   // the item's columns that select its rules
};

class ValidacaoSql {
public:
    static const TipoDeRegra &regraPorObjetoCusto();
    static const TipoDeRegra &regraPorGrupo();

    // The batch's reference item: any stored request of the batch, with its
    // cost object, family and group (NULL read as 0).
    static QStringList primeiroItemIncluido();
    // The employee (and cost object) of a database user; `programa` is the
    // program number the statement carries.
    static QStringList funcionarioDoUsuario(const QString &programa);

    // Whether the company uses approval-authority rules for purchases.
    static QStringList parametroAlcadas();
    // The material with its family and group, when the session user may request its group.
    static QStringList materialPermitido();
    // The material when it is a product.
    static QStringList materialProduto();
    // The material's kind: stock or direct application.
    static QStringList materialTipo();
    // The material's default unit of measure.
    static QStringList unidadePadrao();
    // The server's clock with the material's identification: confirmation, purchase and release.
    static QStringList liberacaoParaCompra();
    // The material when its group is active.
    static QStringList grupoAtivo();
    // Whether the account (of the request's company) needs a cost object.
    static QStringList contaExigeObjetoCusto();
    // The cost object when the user may charge to it (own or granted).
    static QStringList objetoCustoDoUsuario();
    // The cost object when it is active and apportioned to the account.
    static QStringList objetoCustoDaConta();
    // The account when it is active and visible to the financial module for the company.
    static QStringList contaVisivelNoFinanceiro();
    // The stock account of the material's group, by group or by the group's company accounts.
    static QStringList contaDoEstoque();
    // The warehouse's cost object.
    static QStringList objetoCustoDoAlmoxarifado();
    // A stock row of the material in the warehouse.
    static QStringList estoqueCadastrado();
    // The item's rules of its kind (:codigo_empresa and the kind's keys).
    static QStringList regraExiste(const TipoDeRegra &regra);
    // Rows of the new item's rules (keys suffixed _1) that the reference
    // item's rules (suffixed _2) lack: fixed levels, or value bands.
    static QStringList regraDiverge(const TipoDeRegra &regra, bool porValor);
    // The material in the warehouse, of a group the user may request;
    // `soEstoque` leaves out direct-application materials.
    static QStringList materialNoAlmoxarifado(bool soEstoque);
};

} // namespace batches
