/*
 * Judges each figure against its fixed target and against its multiple of the bare scan, and
 * derives growth ratios for the same figure at two scales.
 */
#include "Figura.h"

namespace bench {

std::optional<bool> Figura::atingida() const
{
    if (!meta && !multiploBase)
        return std::nullopt;
    bool ok = true;
    // A growth or a count may reach its limit; a time must stay below its own.
    if (meta)
        ok = ok && (limiteIncluido() ? valor.mediana <= *meta : valor.mediana < *meta);
    // The multiple applies only when a base was measured: a multiplier of 3 and a base of 10 ms
    // allow a median up to 30 ms.
    if (multiploBase && base)
        ok = ok && valor.mediana <= *multiploBase * *base;
    return ok;
}

bool Figura::limiteIncluido() const
{
    return unidade == QLatin1String("ratio") || unidade == QLatin1String("round trips")
        || unidade == QLatin1String("statements");
}

Figuras crescimento(const Figuras &medidas, const QString &menor, const QString &maior)
{
    Figuras out;
    for (const Figura &a : medidas) {
        // Ratios and counts are skipped. A growth from 40 ms to 70 ms gives 1.75, under the target
        // of 2; a zero smaller value gives 0.
        if (a.escala != menor || a.limiteIncluido())
            continue;
        for (const Figura &b : medidas) {
            if (b.escala != maior || b.nome != a.nome)
                continue;
            auto razao = [](double x, double y) { return y > 0 ? x / y : 0.0; };
            Figura g;
            g.nome = QStringLiteral("crescimento_") + a.nome;
            g.escala = menor + QStringLiteral("→") + maior;
            g.valor.mediana = razao(b.valor.mediana, a.valor.mediana);
            g.valor.minimo = razao(b.valor.minimo, a.valor.minimo);
            g.valor.maximo = razao(b.valor.maximo, a.valor.maximo);
            g.unidade = QStringLiteral("ratio");
            g.meta = 2.0;
            out << g;
        }
    }
    return out;
}

} // namespace bench
