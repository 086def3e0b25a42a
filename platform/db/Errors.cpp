/*
 * Builds the shared exceptions and the messages shown to the user; Refusal and Error each keep the
 * QString message and give the standard what() a converted std::string copy.
 */
#include "Errors.h"

#include <QCoreApplication>

Refusal::Refusal(const QString &message, Kind kind)
    : m_message(message), m_kind(kind), m_what(message.toStdString()) { }

namespace db {

Error::Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) { }

DatabaseError::DatabaseError(const QString &message, const QString &sqlState, const QString &serverText)
    : Error(message), m_sqlState(sqlState), m_serverText(serverText)
{
}

bool DatabaseError::connectionLost() const { return connectionLost(m_sqlState); }

bool DatabaseError::connectionLost(const QString &sqlState)
{
    // Decided on SQLSTATE alone: class 08 and 57P01 to 57P03 count, so "08006" is lost while
    // "57P04" or an empty state is not.
    return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01")
        || sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03");
}

QString connectionLostMessage()
{
    // The context "db::Database" is where translation files must list this text.
    return QCoreApplication::translate("db::Database",
                                       "A conexão com o banco de dados foi perdida.\nO que estava em andamento não "
                                       "foi gravado; tente novamente e o sistema se conectará de novo.");
}

RecordChangedError::RecordChangedError(const QString &message) : DatabaseError(message) { }

QString recordChangedMessage() { return QStringLiteral("O registro foi alterado ou excluído por outro usuário."); }

} // namespace db
