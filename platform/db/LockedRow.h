#pragma once
// A stored row read and locked (FOR UPDATE) until the transaction ends, to
// refuse a write whose record was read before another user's save.

#include <QStringList>
#include <QVariant>

#include <functional>

#include "Query.h"
#include "SqlText.h"

namespace db {

class Database;

class LockedRow {
public:
    // `row` names fixed identifiers of the caller, never typed text.
    LockedRow(Database &database, const WrittenRow &row, const QVariantList &keyValues);

    bool exists() const { return !m_query.isEmpty(); }
    QVariant value(const QString &column) const;

    // True when the row exists and `read(column)` is its stored value in
    // every column but `except`. Empty text and NULL are the same; dates
    // compare as stored (whole seconds, or the day for a day column).
    bool holds(const std::function<QVariant(const QString &)> &read, const QStringList &except = {}) const;

private:
    static bool sameValue(const QVariant &read, const QVariant &stored, bool day);
    WrittenRow m_row;
    Query m_query;
};

} // namespace db
