#pragma once
// Statements of a batch's closing: the rows of the closing report and the
// writes of the stored report.

#include <QStringList>

namespace batches {

struct RelatorioSql {
    // One row per request of the batch (parameter id_solicitacao_lote) whose
    // material has an active stock record for the request's warehouse, with
    // the batch's header, the request, the stock, the consumption and the
    // prices; ordered by material.
    static QStringList relatorio();
    // Stores the report (RELATORIO_APROVACAO, ID_SOLICITACAO_LOTE).
    static QStringList gravaRelatorio();
    // Removes the stored report (ID_SOLICITACAO_LOTE).
    static QStringList limpaRelatorio();
};

} // namespace batches
