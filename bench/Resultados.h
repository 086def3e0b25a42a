#pragma once
// The figures of a run as a table on the terminal and as a JSON array, one
// object per figure: name, scale, median, min, max, unit, baseline, target,
// met.

#include "Figura.h"

#include <QByteArray>
#include <QTextStream>

namespace bench {

QByteArray json(const Figuras &figuras);
void imprimeTabela(QTextStream &out, const Figuras &figuras);

} // namespace bench
