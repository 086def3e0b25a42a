#pragma once
// What every scenario of one database needs: the data engine's database on
// the bench connection, the scale's label, the repetitions, and the company
// and day the list screens open on.

#include "Medicao.h"

#include <QDate>
#include <QString>

namespace db {
class Database;
}

namespace bench {

struct Ambiente {
    db::Database *base = nullptr;
    QString escala;
    Repeticoes repeticoes;
    double empresa = 0;
    QDate hoje;                // the server's date
    double loteDetalhe = 0;    // a batch with 500 requests
    double loteFechamento = 0; // an open batch with 1,000 requests awaiting approval
    double loteGravacao = 0;   // an open batch with 10 requests, new requests are saved into
};

} // namespace bench
