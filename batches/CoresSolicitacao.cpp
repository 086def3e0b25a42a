/*
 * Gives a request's grid text colour from its approval flag, purchase process, purchase order and
 * write-off date, read from a buffered query row. corSolicitacao tests its rules in a fixed order,
 * and the first rule that matches wins.
 */
#include "CoresSolicitacao.h"

#include "platform/db/Query.h"

namespace batches {

namespace {

const QColor kPurpura(128, 0, 128);
const QColor kVerde(0, 128, 0);
const QColor kAzul(0, 0, 255);
const QColor kVermelho(255, 0, 0);
const QColor kPreto(0, 0, 0);
const QColor kCinza(128, 128, 128);

// A field absent from the query yields a null value, which situacaoDaLinha turns into empty text
// or 0.
QVariant valor(const db::Query &query, int row, const char *campo)
{
    const db::Field *f = query.findField(QString::fromLatin1(campo));
    return f ? query.rowValue(row, f->index()) : QVariant();
}

QString texto(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return v.toString();
}

} // namespace

QColor corSolicitacao(const SituacaoSolicitacao &s, int utilizaBaixa, UltimaRegra ultima)
{
    const bool baixada = !s.dataBaixa.isEmpty();
    // Live means not written off when write-offs are in use, and always live when they are not. An
    // utilizaBaixa of 1 with a stored write-off date, or any value other than 0 and 1, makes it
    // false.
    const bool viva = (utilizaBaixa == 1 && !baixada) || utilizaBaixa == 0;
    const QString &a = s.aprovado;
    if (a == QLatin1String("P") && viva)
        return kPurpura;
    if (a == QLatin1String("S") && s.numeroProcesso == 0 && viva)
        return kVerde;
    if (a == QLatin1String("N") && viva)
        return kVermelho;
    // Green is tested first, so an approved request only reaches here when it has a process:
    // aprovado 'S', process 5, order 0 gives blue.
    if (s.numeroProcesso != 0 && s.ordemCompra == 0 && a != QLatin1String("N") && viva)
        return kAzul;
    if (s.ordemCompra > 0 && viva)
        return kPreto;
    if (utilizaBaixa == 1 && baixada)
        return kCinza;
    if (ultima == UltimaRegra::Purpura)
        return kPurpura;
    return a != QLatin1String("I") ? kPurpura : kPreto;
}

SituacaoSolicitacao situacaoDaLinha(const db::Query &query, int row)
{
    SituacaoSolicitacao s;
    s.aprovado = texto(valor(query, row, "APROVADO"));
    s.numeroProcesso = valor(query, row, "NUMERO_PROCESSO").toDouble();
    s.ordemCompra = valor(query, row, "ORDEM_COMPRA").toDouble();
    s.dataBaixa = texto(valor(query, row, "DATA_BAIXA"));
    return s;
}

QColor corTextoSelecao() { return QColor(255, 255, 255); }
QColor corFundoSelecao() { return QColor(10, 36, 106); } // 6956042, BGR

} // namespace batches
