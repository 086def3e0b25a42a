#pragma once
// Timing of one operation: a few unmeasured warm-up runs, then repeated
// measured runs; what each run needs beforehand (closing a query, reopening
// a batch) goes in `preparo` and is not timed.

#include <QVector>
#include <QtGlobal>
#include <functional>

namespace bench {

struct Estatistica {
    double mediana = 0;
    double minimo = 0;
    double maximo = 0;
};

// Median, minimum and maximum of the samples (at least one).
Estatistica resume(QVector<double> amostras);

struct Repeticoes {
    int aquecimento = 2;
    int medidas = 7;
};

// A line of /proc/self/status of this process in bytes ("VmHWM", "VmRSS");
// -1 when unknown.
qint64 statusProcesso(const char *chave);

// Milliseconds of `operacao` over the measured runs.
Estatistica mede(const Repeticoes &r, const std::function<void()> &preparo, const std::function<void()> &operacao);

} // namespace bench
