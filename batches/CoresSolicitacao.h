#pragma once
// The text colour of a purchase request in the request grids, from the
// request's approval, purchase process, purchase order and write-off.
// The batch list and the batch detail share the rules; they differ only in
// what a request that matches none of them looks like.

#include <QColor>
#include <QString>

namespace db {
class Query;
}

namespace batches {

// What the colour depends on, read from one row.
struct SituacaoSolicitacao {
    QString aprovado;          // APROVADO as text, empty when NULL
    double numeroProcesso = 0; // NUMERO_PROCESSO, 0 when NULL
    double ordemCompra = 0;    // ORDEM_COMPRA, 0 when NULL
    QString dataBaixa;         // DATA_BAIXA as text, empty when NULL
};

// The list falls back to purple for a request not yet sent ('I') and black
// otherwise; the batch detail falls back to purple for everything.
enum class UltimaRegra { PurpuraSenaoIncompleta, Purpura };

QColor corSolicitacao(const SituacaoSolicitacao &s, int utilizaBaixa, UltimaRegra ultima);

// The situation of a buffered row of the query (by the fields APROVADO,
// NUMERO_PROCESSO, ORDEM_COMPRA and DATA_BAIXA).
SituacaoSolicitacao situacaoDaLinha(const db::Query &query, int row);

// The selected row: white text on dark blue.
QColor corTextoSelecao();
QColor corFundoSelecao();

} // namespace batches
