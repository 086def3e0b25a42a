/*
 * Runs the bench's own plain queries through db::Query: one configuration read, and the three
 * statements VarreduraLista issues in order, the third built from the keys the second returned.
 */
#include "SqlBench.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace bench {

int utilizaBaixaSolicitCompra(db::Database &base)
{
    db::Query q;
    q.setDatabase(&base);
    q.setSql({QStringLiteral("select utiliza_baixa_solicit_compra from velta.config_velta")});
    q.open();
    // Only the first row's first column is read; no row gives 0.
    return q.isEmpty() ? 0 : int(q.field(0).asInteger());
}

VarreduraLista::VarreduraLista(db::Database &base, double empresa, QDate inicio, QDate fim)
    : m_base(base), m_empresa(empresa), m_inicio(inicio), m_fim(fim)
{
}

int VarreduraLista::executa()
{
    db::Query avulsas, lotes, doLote;
    for (db::Query *q : {&avulsas, &lotes, &doLote})
        q->setDatabase(&m_base);
    // Adding one to the end date makes the range run up to the start of the following day, so rows
    // of the last day count whatever their time.
    avulsas.setSql({QStringLiteral("select * from velta_mat.solicitacao_compra"),
                    QStringLiteral("where codigo_empresa = :e and data >= :i and data < :f + 1"),
                    QStringLiteral("and id_solicitacao_lote is null")});
    lotes.setSql(
        {QStringLiteral("select * from velta_mat.solicitacao_lote"),
         QStringLiteral("where codigo_empresa = :e and data_solicitacao >= :i and data_solicitacao < :f + 1")});
    for (db::Query *q : {&avulsas, &lotes}) {
        q->paramByName(QStringLiteral("e")).setAsFloat(m_empresa);
        q->paramByName(QStringLiteral("i")).setAsDate(m_inicio);
        q->paramByName(QStringLiteral("f")).setAsDate(m_fim);
        q->open();
    }
    // The batch keys go as one array parameter.
    QStringList ids;
    // Batch keys become integer text for a PostgreSQL array literal; with no batches it is "{}",
    // which matches no request.
    const int coluna = lotes.fieldByName(QStringLiteral("id_solicitacao_lote")).index();
    for (int r = 0; r < lotes.recordCount(); ++r)
        ids << QString::number(lotes.rowValue(r, coluna).toLongLong());
    doLote.setSql({QStringLiteral("select * from velta_mat.solicitacao_compra"),
                   QStringLiteral("where id_solicitacao_lote = any(cast(:ids as numeric[]))")});
    doLote.paramByName(QStringLiteral("ids"))
        .setAsString(QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}'));
    doLote.open();
    // The count is the rows of all three result sets together.
    return avulsas.recordCount() + lotes.recordCount() + doLote.recordCount();
}

} // namespace bench
