#pragma once
// Statements of the batch list: the list itself (loose requests and batches
// with their situations and counts), the companies, the counts of one batch,
// and one loose request read and written for editing.

#include <QStringList>

namespace batches {

struct ListaLoteSql {
    // Loose requests and batches of one company and period, filtered by
    // situation. Parameters: codigo_empresa (the one company listed; 0, no
    // company, lists nothing), data_inicial,
    // data_final, utiliza_baixa and the flags aguardando, aprovada,
    // nao_aprovada, em_compra, comprada, incompleta ('S' = wanted).
    static QStringList mainTable();
    // Companies the user may see, "( 09) Name".
    static QStringList empresas();
    // Request counts of one batch by situation.
    static QStringList solicitacaoRelacionada();
    // One loose request with the names shown by its detail screen.
    static QStringList solicitacaoCompraPadrao();

    // One row while the batch (:id_solicitacao_lote) is still in the
    // database.
    static QStringList loteExiste();

    // Writes of the batch row.
    static QStringList loteInsert();
    static QStringList loteModify();
    static QStringList loteDelete();
    // Copies the batch's shared header values to every request of the batch.
    static QStringList copiaCabecalho();
};

} // namespace batches
