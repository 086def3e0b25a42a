#pragma once
// One measured figure of a run, and the checks against its target.

#include "Medicao.h"

#include <QList>
#include <QString>
#include <optional>

namespace bench {

struct Figura {
    QString nome;
    QString escala; // "0.5", "1.0", or "0.5→1.0" for growth
    Estatistica valor;
    QString unidade;            // "ms", "MB", "statements", "round trips", "ratio"
    std::optional<double> base; // same-run baseline, same unit
    std::optional<double> meta; // the median must stay below it
    // A further limit on the median: at most this many times the baseline.
    std::optional<double> multiploBase;
    qint64 linhas = -1; // rows the operation returned, -1 when none
    QString nota;

    // True when every limit holds, null when the figure has none.
    std::optional<bool> atingida() const;
    // Growths and counts may reach their target; times and sizes stay
    // below it. Neither kind grows with the scale.
    bool limiteIncluido() const;
};

using Figuras = QList<Figura>;

// For each figure measured at both scales, its growth from the smaller to
// the larger: the ratios of the medians, minima and maxima, target 2.
Figuras crescimento(const Figuras &medidas, const QString &menor, const QString &maior);

} // namespace bench
