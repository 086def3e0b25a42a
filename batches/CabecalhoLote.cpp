/*
 * Reads one batch row by its id through a locked-row helper, over the columns a request copies
 * from its batch plus the two closing columns. fechado reads the closing columns from that row,
 * and confirmaCabecalho compares the row with a screen's batch record.
 */
#include "CabecalhoLote.h"

#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace batches {

namespace {

constexpr QLatin1StringView kUsuarioFechamento{"usuario_fechamento"};
constexpr QLatin1StringView kDataFechamento{"data_fechamento"};

db::WrittenRow linhaDoLote()
{
    db::WrittenRow linha;
    linha.table = QStringLiteral("velta_mat.solicitacao_lote");
    linha.key = QStringList{QStringLiteral("id_solicitacao_lote")};
    linha.columns = CabecalhoLote::colunasCopiadas();
    linha.columns << kUsuarioFechamento << kDataFechamento;
    return linha;
}

} // namespace

const QStringList &CabecalhoLote::colunasCopiadas()
{
    static const QStringList c{
        QStringLiteral("codigo_almoxarifado"), QStringLiteral("codigo_funcionario"),       QStringLiteral("origem"),
        QStringLiteral("prioridade"),          QStringLiteral("sequencial_ordem_servico"), QStringLiteral("tipo"),
        QStringLiteral("uso_interno")};
    return c;
}

CabecalhoLote::CabecalhoLote(db::Database &database, const QVariant &id) : m_linha(database, linhaDoLote(), {id}) { }

void CabecalhoLote::confirmaCabecalho(const db::Query &registro) const
{
    // The lambda gives each column as registro holds it now, so the comparison is made against the
    // screen's current field values.
    const bool igual = m_linha.holds([&registro](const QString &c) { return registro.fieldByName(c).value(); },
                                     {kUsuarioFechamento, kDataFechamento});
    if (!igual)
        throw db::RecordChangedError(db::recordChangedMessage());
}

bool CabecalhoLote::fechado() const
{
    // A missing row is never closed. Either closing column being non-null is enough: a user with a
    // null date gives true.
    return existe() && !(m_linha.value(kUsuarioFechamento).isNull() && m_linha.value(kDataFechamento).isNull());
}

} // namespace batches
