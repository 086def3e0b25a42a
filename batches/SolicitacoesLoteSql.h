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

// The lookups of the batch detail's code entries, and the condition that
// keeps a code's name lookup to the batch's company.
QString pesquisaAlmoxarifados(qint64 empresa);
QString pesquisaSolicitantes();
QString pesquisaOrdensServico(qint64 empresa);
QString condicaoEmpresa(qint64 empresa);

} // namespace batches
