#include "LockedRow.h"

#include "Field.h"
#include "Param.h"

#include <QDateTime>

namespace db {

namespace {

// A date and time as its column keeps it: whole seconds (the date columns
// are timestamp(0)), or the day alone for a column written through TRUNC.
// A record holds what the screen set, which may be finer, until it is read
// again.
QVariant asStored(const QVariant &v, bool day)
{
    QDateTime t;
    if (v.typeId() == QMetaType::QDate)
        t = v.toDate().startOfDay();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime();
    else
        return v;
    if (day)
        return t.date().startOfDay(t.timeSpec());
    const int ms = t.time().msec();
    return t.addMSecs(ms >= 500 ? 1000 - ms : -ms);
}

bool isNullOrEmpty(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

LockedRow::LockedRow(Database &database, const WrittenRow &row, const QVariantList &keyValues) : m_row(row)
{
    QStringList conditions;
    for (const QString &k : row.key)
        conditions << k + QStringLiteral(" = :") + k;
    const QStringList columns = row.columns.isEmpty() ? row.key : row.columns;
    m_query.setDatabase(&database);
    m_query.addSql(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")));
    m_query.addSql(QStringLiteral("FROM ") + row.table + QStringLiteral(" WHERE ")
                   + conditions.join(QStringLiteral(" AND ")));
    m_query.addSql(QStringLiteral("FOR UPDATE"));
    for (qsizetype i = 0; i < row.key.size(); ++i)
        m_query.paramByName(row.key[i]).setValue(keyValues.value(i));
    m_query.open();
}

QVariant LockedRow::value(const QString &column) const { return m_query.fieldByName(column).value(); }

bool LockedRow::holds(const std::function<QVariant(const QString &)> &read, const QStringList &except) const
{
    if (!exists())
        return false;
    for (const QString &c : m_row.columns)
        if (!except.contains(c, Qt::CaseInsensitive)
            && !sameValue(read(c), value(c), m_row.dayColumns.contains(c, Qt::CaseInsensitive)))
            return false;
    return true;
}

bool LockedRow::sameValue(const QVariant &read, const QVariant &stored, bool day)
{
    if (isNullOrEmpty(read) || isNullOrEmpty(stored))
        return isNullOrEmpty(read) == isNullOrEmpty(stored);
    return asStored(read, day) == asStored(stored, day);
}

} // namespace db
