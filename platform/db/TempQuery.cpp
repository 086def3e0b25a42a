/*
 * Holds a query by value and names its database on construction.
 */
#include "TempQuery.h"

namespace db {

TempQuery::TempQuery(const QString &databaseName) { m_query.setDatabaseName(databaseName); }

} // namespace db
