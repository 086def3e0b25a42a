/*
 * Times one operation and summarises the samples: mede runs the warm-ups, then the measured runs
 * with preparo untimed before each, and hands the milliseconds to resume for median, minimum and
 * maximum. statusProcesso reads memory figures of the process, apart from any timing.
 */
#include "Medicao.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <stdexcept>

namespace bench {

qint64 statusProcesso(const char *chave)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Lines look like "VmHWM:    5120 kB"; the first number is in kB, so 5120 becomes 5242880
    // bytes.
    const QByteArray prefixo = QByteArray(chave) + ':';
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

Estatistica resume(QVector<double> amostras)
{
    if (amostras.isEmpty())
        throw std::invalid_argument("no samples");
    std::sort(amostras.begin(), amostras.end());
    const qsizetype n = amostras.size();
    Estatistica e;
    e.minimo = amostras.front();
    e.maximo = amostras.back();
    // An even count takes the mean of the two middle values: sorted 2, 3, 5, 9 gives 4.
    e.mediana = n % 2 ? amostras[n / 2] : (amostras[n / 2 - 1] + amostras[n / 2]) / 2;
    return e;
}

Estatistica mede(const Repeticoes &r, const std::function<void()> &preparo, const std::function<void()> &operacao)
{
    for (int i = 0; i < r.aquecimento; ++i) {
        if (preparo)
            preparo();
        operacao();
    }
    QVector<double> amostras;
    // At least one measured run, so resume never sees an empty list.
    for (int i = 0; i < std::max(1, r.medidas); ++i) {
        if (preparo)
            preparo();
        QElapsedTimer t;
        t.start();
        operacao();
        amostras << double(t.nsecsElapsed()) / 1e6;
    }
    return resume(amostras);
}

} // namespace bench
