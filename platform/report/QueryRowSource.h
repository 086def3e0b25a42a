#pragma once
// The buffered rows of a data-engine query as report rows. Reads rows by
// index without moving the query's cursor; each field name is looked up once
// per opening of the query (the cache is dropped when its rows are reset).

#include "platform/report/RowSource.h"

#include <QMetaObject>

namespace db {
class Query;
}

namespace report {

class QueryRowSource : public RowSource {
public:
    explicit QueryRowSource(db::Query &query);
    ~QueryRowSource() override;
    QueryRowSource(const QueryRowSource &) = delete;
    QueryRowSource &operator=(const QueryRowSource &) = delete;

    int rowCount() const override;
    bool hasField(const QString &fieldName) const override;
    QVariant value(int row, const QString &fieldName) const override;

private:
    int column(const QString &fieldName) const; // -1 when missing

    const db::Query &m_query;
    QMetaObject::Connection m_reset;
    mutable QHash<QString, int> m_columns; // upper-case name -> column
};

} // namespace report
