/*
 * Adapts a db::Query's buffered rows to RowSource, reading any row by index and caching each
 * field's column number under its upper-cased name until the query signals rowsReset.
 */
#include "QueryRowSource.h"

#include "platform/db/Query.h"
#include "platform/report/ReportError.h"

namespace report {

QueryRowSource::QueryRowSource(db::Query &query)
    : m_query(query), m_reset(QObject::connect(&query, &db::Query::rowsReset, [this] { m_columns.clear(); }))
{
}

// Disconnecting the reset handler stops the query from calling into a destroyed source.
QueryRowSource::~QueryRowSource() { QObject::disconnect(m_reset); }

int QueryRowSource::rowCount() const { return m_query.isActive() ? m_query.recordCount() : 0; }

int QueryRowSource::column(const QString &fieldName) const
{
    const QString key = fieldName.toUpper();
    auto it = m_columns.constFind(key);
    if (it == m_columns.cend()) {
        const db::Field *field = m_query.findField(fieldName);
        // A missing field is cached as -1 too, so it is looked up only once per reset.
        it = m_columns.insert(key, field ? field->index() : -1);
    }
    return *it;
}

bool QueryRowSource::hasField(const QString &fieldName) const { return column(fieldName) >= 0; }

QVariant QueryRowSource::value(int row, const QString &fieldName) const
{
    const int c = column(fieldName);
    if (c < 0)
        throw ReportError(QStringLiteral("Campo \"%1\" não encontrado.").arg(fieldName));
    return m_query.rowValue(row, c);
}

} // namespace report
