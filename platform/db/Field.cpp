/*
 * A Field keeps no value: reads and writes go through its Query by column index, so value()
 * follows the current record or edit buffer and the typed readers only convert what it returns.
 */
#include "Field.h"

#include "Errors.h"
#include "Query.h"
#include "Values.h"

#include <cmath>

namespace db {

Field::Field(Query &query, int index, QString name, FieldType type, int size)
    : m_query(&query), m_index(index), m_name(std::move(name)), m_type(type), m_size(size)
{
}

QVariant Field::value() const { return m_query->currentValue(m_index); }

void Field::setValue(const QVariant &v) { m_query->setFieldValue(m_index, v); }

bool Field::holds(double valor) const
{
    // NaN and infinities never fit; a column without precision takes any other value.
    if (!std::isfinite(valor))
        return false;
    if (m_precision <= 0)
        return true;
    const double fator = std::pow(10.0, m_scale);
    // Rounds to the scale and counts digits: for numeric(5,2), 999.99 gives 99999, below 100000,
    // so it fits, while 1000 gives 100000 and does not.
    return std::round(std::fabs(valor) * fator) < std::pow(10.0, m_precision);
}

QVariant Field::oldValue() const { return m_query->originalValue(m_index); }

QString Field::asString() const { return values::toText(value()); }
double Field::asFloat() const { return values::toDouble(value()); }
qint64 Field::asInteger() const { return values::toInteger(value()); }
bool Field::asBoolean() const { return values::toBoolean(value()); }
QDateTime Field::asDateTime() const { return values::toDateTime(value()); }
QByteArray Field::asBytes() const { return values::toBytes(value()); }

void Field::loadFromFile(const QString &path)
{
    if (!m_query->isEditing())
        throw Error(QStringLiteral("Não é possível alterar o campo '%1': a consulta não está em edição.").arg(m_name));
    const QByteArray bytes = values::readFile(path);
    // Memo and String columns get the bytes decoded as UTF-8; other kinds get them as they are.
    if (m_type == FieldType::Memo || m_type == FieldType::String)
        setValue(QString::fromUtf8(bytes));
    else
        setValue(bytes); // shared, not copied
}

void Field::saveToFile(const QString &path) const { values::writeFile(path, asBytes()); }

bool Field::modified() const { return m_query->fieldModified(m_index); }

} // namespace db
