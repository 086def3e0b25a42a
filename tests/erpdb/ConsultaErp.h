#pragma once
// Small query helpers for the ERP database tests: run a statement on a given
// connection and hand back the first value, or the error text.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <stdexcept>

namespace erpdb_teste {

// First column of the first row; throws with the server's message on error.
inline QVariant valor(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        const QString erro = sql + QStringLiteral(" -> ") + q.lastError().text();
        qWarning("%s", qPrintable(erro));
        throw std::runtime_error(erro.toStdString());
    }
    return q.next() ? q.value(0) : QVariant();
}

inline void executa(const QSqlDatabase &db, const QString &sql) { valor(db, sql); }

// Runs a statement that must fail and returns the error text the client got
// (empty when it did not fail).
inline QString erroDe(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return QString();
    return q.lastError().text();
}

inline double numero(const QSqlDatabase &db, const QString &sql) { return valor(db, sql).toDouble(); }

} // namespace erpdb_teste
