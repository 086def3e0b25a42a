#pragma once
// One-off statements: a query created on the spot on "Data_Base", freed on
// every path when the helper goes out of scope.
//
//   TempQuery q;                          // or TempQuery q("data_base")
//   q->addSql("SELECT ... WHERE X = :X");
//   q->paramByName("X").setAsFloat(1);
//   q->open();

#include "Query.h"

namespace db {

class TempQuery {
public:
    explicit TempQuery(const QString &databaseName = QStringLiteral("Data_Base"));
    Query *operator->() { return &m_query; }
    Query &operator*() { return m_query; }

private:
    Query m_query;
};

} // namespace db
