#include "CabecalhoLote.h"

#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <QDateTime>

namespace batches {

namespace {

// What the list's modify statement writes back.
const QStringList &colunasGravadasLote()
{
    static const QStringList c{QStringLiteral("codigo_empresa"),
                               QStringLiteral("data_solicitacao"),
                               QStringLiteral("descricao"),
                               QStringLiteral("data_criacao"),
                               QStringLiteral("usuario_criacao"),
                               QStringLiteral("origem"),
                               QStringLiteral("tipo"),
                               QStringLiteral("codigo_almoxarifado"),
                               QStringLiteral("codigo_funcionario"),
                               QStringLiteral("sequencial_ordem_servico"),
                               QStringLiteral("prioridade"),
                               QStringLiteral("uso_interno"),
                               QStringLiteral("data_fechamento"),
                               QStringLiteral("usuario_fechamento")};
    return c;
}

// Empty text is stored as NULL.
bool nulo(const QVariant &v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); }

// A date and time as its column keeps it: whole seconds (every date column
// here is a timestamp(0)), or the day alone for a column the statements
// write through TRUNC. A record holds what the screen set, which may be
// finer than that, until it is read again.
QVariant comoGravado(const QVariant &v, bool dia)
{
    QDateTime t;
    if (v.typeId() == QMetaType::QDate)
        t = v.toDate().startOfDay();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime();
    else
        return v;
    if (dia)
        return t.date().startOfDay(t.timeSpec());
    const int ms = t.time().msec();
    return t.addMSecs(ms >= 500 ? 1000 - ms : -ms);
}

bool mesmoValor(const QVariant &lido, const QVariant &gravado, bool dia = false)
{
    if (nulo(lido) || nulo(gravado))
        return nulo(lido) == nulo(gravado);
    return comoGravado(lido, dia) == comoGravado(gravado, dia);
}

} // namespace

LinhaTravada::LinhaTravada(const QString &tabela, const QStringList &chave, const QVariantList &valoresChave,
                           const QStringList &colunas, const QStringList &colunasDia)
    : m_colunas(colunas), m_colunasDia(colunasDia), m_linha(QStringLiteral("Data_Base"))
{
    QStringList condicoes;
    for (const QString &c : chave)
        condicoes << c + QStringLiteral(" = :") + c;
    m_linha->addSql(QStringLiteral("SELECT /*PRG# 2076*/ ") + colunas.join(QStringLiteral(", ")));
    m_linha->addSql(QStringLiteral("FROM ") + tabela + QStringLiteral(" WHERE ")
                    + condicoes.join(QStringLiteral(" AND ")));
    m_linha->addSql(QStringLiteral("FOR UPDATE"));
    for (qsizetype i = 0; i < chave.size(); ++i)
        m_linha->paramByName(chave[i]).setValue(valoresChave.value(i));
    m_linha->open();
}

bool LinhaTravada::existe() const { return !m_linha->isEmpty(); }

QVariant LinhaTravada::valor(const QString &coluna) const { return m_linha->fieldByName(coluna).value(); }

void LinhaTravada::confirmaInalterado(const db::RowChange &alteracao) const
{
    bool igual = existe();
    for (const QString &c : m_colunas) {
        if (!igual)
            break;
        igual = mesmoValor(alteracao.oldValue(c), valor(c), m_colunasDia.contains(c));
    }
    if (!igual)
        recusa();
}

void LinhaTravada::recusa() { throw db::RecordChangedError(db::recordChangedMessage()); }

const QStringList &CabecalhoLote::colunasCopiadas()
{
    static const QStringList c{
        QStringLiteral("codigo_almoxarifado"), QStringLiteral("codigo_funcionario"),       QStringLiteral("origem"),
        QStringLiteral("prioridade"),          QStringLiteral("sequencial_ordem_servico"), QStringLiteral("tipo"),
        QStringLiteral("uso_interno")};
    return c;
}

CabecalhoLote::CabecalhoLote(const QVariant &id)
    : m_linha(QStringLiteral("velta_mat.solicitacao_lote"), {QStringLiteral("id_solicitacao_lote")}, {id},
              colunasGravadasLote(), {QStringLiteral("data_solicitacao")})
{
}

void CabecalhoLote::confirmaCabecalho(const db::Query &registro) const
{
    for (const QString &c : colunasCopiadas())
        if (!mesmoValor(registro.fieldByName(c).value(), valor(c)))
            LinhaTravada::recusa();
}

bool CabecalhoLote::fechado() const
{
    return existe()
        && !(valor(QStringLiteral("usuario_fechamento")).isNull() && valor(QStringLiteral("data_fechamento")).isNull());
}

} // namespace batches
