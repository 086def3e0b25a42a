#pragma once
// The statements of the requests of one batch: the query the batch detail
// reads them with, and the update object that writes them (the batch form of
// the request update: its insert also writes ORIGEM).

#include <QStringList>

namespace db {
class UpdateSql;
}

namespace batches {

// The requests of the batch :id_solicitacao_lote with the names shown beside
// their codes.
QStringList sqlSolicitacoesDoLote();

// Insert, modify and delete of a request, keyed on the request's old year
// and number. The batch variant (comOrigem) also inserts ORIGEM; the
// loose-request variant does not.
void configuraUpdSolicitacaoCompra(db::UpdateSql &upd, bool comOrigem);

} // namespace batches
