#include "Errors.h"

namespace db {

Error::Error(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

DatabaseError::DatabaseError(const QString &message, const QString &sqlState)
    : Error(message), m_sqlState(sqlState)
{
}

bool DatabaseError::connectionLost() const
{
    return m_sqlState.startsWith(QLatin1String("08"))
        || m_sqlState == QLatin1String("57P01") || m_sqlState == QLatin1String("57P02")
        || m_sqlState == QLatin1String("57P03");
}

RecordChangedError::RecordChangedError(const QString &message)
    : DatabaseError(message)
{
}

} // namespace db
