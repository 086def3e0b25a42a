#pragma once
// Statements of the bench itself: the bare scans that the figures are
// compared with, and the one configuration value the list reads.

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace bench {

// Configuration Utiliza_Baixa_Solicit_Compra (0 when there is no row).
int utilizaBaixaSolicitCompra(db::Database &base);

// The rows the batch list needs, read plainly: the loose requests and the
// batches of the company and period, then the requests of those batches.
class VarreduraLista {
public:
    VarreduraLista(db::Database &base, double empresa, QDate inicio, QDate fim);
    // Reads and buffers the three sets; returns the rows read.
    int executa();

private:
    db::Database &m_base;
    double m_empresa;
    QDate m_inicio, m_fim;
};

} // namespace bench
