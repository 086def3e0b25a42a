#pragma once
// The reading figures, each with its bare scan (a plain SELECT of the rows
// the operation needs, no joins or aggregates) measured in the same run:
// opening the batch list for a period, opening a batch's requests, and a
// material word search of the lookup dialog.

#include "Ambiente.h"
#include "Figura.h"

#include <optional>

namespace bench {

// The batch list with every situation wanted, for the last `dias` days.
Figura medeListaLotes(const Ambiente &a, const QString &nome, int dias, std::optional<double> meta,
                      std::optional<double> multiploBase);
// The requests of the batch detail screen for a batch with 500 requests.
Figura medeDetalheLote(const Ambiente &a);
// A search of the material lookup by name with one comparison ("Iniciado",
// "Contendo") and a word.
Figura medePesquisaMaterial(const Ambiente &a, const QString &nome, const QString &operador, const QString &palavra,
                            double meta);

} // namespace bench
