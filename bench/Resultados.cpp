/*
 * Turns the figures into two outputs. json writes one object per figure, with absent baselines,
 * targets and verdicts as null. imprimeTabela builds every row as text first, measures each
 * column's widest cell, then pads and prints the rows under a dashed rule. Both ask the figure
 * itself, through atingida, whether it met its limits.
 */
#include "Resultados.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace bench {

namespace {

// Absent values become JSON null rather than being left out, so every object has the same keys.
QJsonValue opcional(const std::optional<double> &v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

// The target as the table shows it: "< 300", "≤ 3× base", "≤ 2".
QString textoMeta(const Figura &f)
{
    QStringList partes;
    if (f.meta)
        partes << (f.limiteIncluido() ? QStringLiteral("≤ ") : QStringLiteral("< ")) + QString::number(*f.meta);
    if (f.multiploBase)
        partes << QStringLiteral("≤ %1× base").arg(*f.multiploBase);
    return partes.join(QStringLiteral(", "));
}

// Fewer decimals as the value grows: 1234.6 prints "1235", 12.34 prints "12.3", 1.234 prints
// "1.23".
QString numero(double v) { return QString::number(v, 'f', v >= 100 ? 0 : (v >= 10 ? 1 : 2)); }

} // namespace

QByteArray json(const Figuras &figuras)
{
    QJsonArray lista;
    for (const Figura &f : figuras) {
        QJsonObject o;
        o.insert(QStringLiteral("name"), f.nome);
        o.insert(QStringLiteral("scale"), f.escala);
        o.insert(QStringLiteral("median"), f.valor.mediana);
        o.insert(QStringLiteral("min"), f.valor.minimo);
        o.insert(QStringLiteral("max"), f.valor.maximo);
        o.insert(QStringLiteral("unit"), f.unidade);
        o.insert(QStringLiteral("baseline"), opcional(f.base));
        o.insert(QStringLiteral("target"), opcional(f.meta));
        const std::optional<bool> ok = f.atingida();
        o.insert(QStringLiteral("met"), ok ? QJsonValue(*ok) : QJsonValue(QJsonValue::Null));
        lista.append(o);
    }
    // multiploBase, linhas and nota stay out of the JSON; the multiple shows only through the met
    // verdict.
    return QJsonDocument(lista).toJson(QJsonDocument::Indented);
}

void imprimeTabela(QTextStream &out, const Figuras &figuras)
{
    const QStringList titulos{QStringLiteral("figure"),     QStringLiteral("scale"),  QStringLiteral("median"),
                              QStringLiteral("min"),        QStringLiteral("max"),    QStringLiteral("unit"),
                              QStringLiteral("baseline"),   QStringLiteral("target"), QStringLiteral("met"),
                              QStringLiteral("rows / note")};
    QList<QStringList> linhas{titulos};
    for (const Figura &f : figuras) {
        const std::optional<bool> ok = f.atingida();
        // The last column joins the row count and the note with "; ", e.g. "42; cold cache";
        // either part may be missing.
        QString nota = f.linhas >= 0 ? QString::number(f.linhas) : QString();
        if (!f.nota.isEmpty())
            nota += (nota.isEmpty() ? QString() : QStringLiteral("; ")) + f.nota;
        linhas << QStringList{f.nome,
                              f.escala,
                              numero(f.valor.mediana),
                              numero(f.valor.minimo),
                              numero(f.valor.maximo),
                              f.unidade,
                              f.base ? numero(*f.base) : QStringLiteral("-"),
                              textoMeta(f),
                              ok ? (*ok ? QStringLiteral("yes") : QStringLiteral("NO")) : QStringLiteral("-"),
                              nota};
    }
    // Widths cover the header too, since it is the first row.
    QVector<int> largura(titulos.size(), 0);
    for (const QStringList &l : linhas)
        for (int c = 0; c < l.size(); ++c)
            largura[c] = std::max(largura[c], int(l[c].size()));
    for (int i = 0; i < linhas.size(); ++i) {
        QString texto;
        for (int c = 0; c < linhas[i].size(); ++c) {
            // Columns 2 to 6, median through baseline, are right-aligned so the numbers line up by
            // their ends.
            const bool numerica = c >= 2 && c <= 6;
            texto += (numerica ? linhas[i][c].rightJustified(largura[c]) : linhas[i][c].leftJustified(largura[c]));
            texto += QStringLiteral("  ");
        }
        // trimmed drops the padding and gap after the last column.
        out << texto.trimmed() << '\n';
        if (i == 0) {
            int total = 0;
            for (int w : largura)
                total += w + 2;
            // Each column adds its width plus a two-space gap; the rule drops the last gap so it
            // ends where the widest row would.
            out << QString(total - 2, QLatin1Char('-')) << '\n';
        }
    }
    out.flush();
}

} // namespace bench
