/*
 * Keeps report rows in memory and resolves field names case-insensitively through a map from
 * upper-cased name to column.
 */
#include "RowSource.h"

#include "ReportError.h"

namespace report {

TableRowSource::TableRowSource(const QStringList &fieldNames)
{
    for (int i = 0; i < fieldNames.size(); ++i)
        m_columns.insert(fieldNames[i].toUpper(), i);
}

void TableRowSource::addRow(const QVariantList &values)
{
    // A row must hold exactly one value per entry in the column map; a shorter or longer list is
    // rejected before it is stored.
    if (values.size() != m_columns.size())
        throw ReportError(
            QStringLiteral("Linha com %1 valores para %2 campos.").arg(values.size()).arg(m_columns.size()));
    m_rows.push_back(values);
}

bool TableRowSource::hasField(const QString &fieldName) const { return m_columns.contains(fieldName.toUpper()); }

QVariant TableRowSource::value(int row, const QString &fieldName) const
{
    const auto it = m_columns.constFind(fieldName.toUpper());
    if (it == m_columns.cend())
        throw ReportError(QStringLiteral("Campo \"%1\" não encontrado.").arg(fieldName));
    // The row index is bounds-checked by std::vector::at.
    return m_rows.at(std::size_t(row)).at(*it);
}

} // namespace report
