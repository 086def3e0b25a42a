#pragma once
// Conversions of values between the kinds of fields and parameters, shared by
// fields, parameters and the connection. NULL is an invalid QVariant.

#include "Types.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace db::values {

// A number typed by a user or read as text: "12,5", "12.5", "1.234,5",
// "-3"; blanks around it are ignored. Empty when it is not a number.
std::optional<double> parseNumber(const QString &text);

// The value converted to kind (empty text becomes NULL). Throws db::Error
// when it cannot be converted.
QVariant convert(const QVariant &v, FieldType kind);

// Text form: NULL is "", dates "dd/MM/yyyy", date-times "dd/MM/yyyy hh:mm:ss"
// (just the date at midnight), numbers without needless decimals.
QString toText(const QVariant &v);
double toDouble(const QVariant &v);
qint64 toInteger(const QVariant &v);
bool toBoolean(const QVariant &v);
QDateTime toDateTime(const QVariant &v);
QByteArray toBytes(const QVariant &v);

// A number as statement text: whole numbers without decimals, others with
// the shortest text that reads back as the same double.
QByteArray numberText(double d);

// Equality used by locate and refresh: numbers compare by value, text with or
// without regard to case, NULL equals only NULL.
bool sameValue(const QVariant &a, const QVariant &b, bool caseInsensitive = false);

// Whole files as BLOB content; both throw db::Error with the path and reason.
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace db::values
