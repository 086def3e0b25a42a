#pragma once
// Conversions of values between the kinds of fields and parameters, shared by
// fields, parameters and the connection. NULL is an invalid QVariant.

#include "Types.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace db::values {

// A number the system wrote as text ("12.5", as toText writes it) or an old
// text of either convention: "12,5", "1.234,5", "-3"; blanks around it are
// ignored. Empty when it is not a number. Not for what a person types: a
// dot alone is always the decimal point here.
std::optional<double> parseNumber(const QString &text);

// A number as a person types it in the locale (by default the session's):
// an optional sign, the digits, the locale's group separator only between
// groups of three ("1.500" is 1500 in Portuguese, "1,500" in English), and
// the locale's decimal separator ("1,5" in Portuguese, "1.5" in English);
// blanks around it are ignored. Empty for anything else, so that a text the
// locale reads otherwise ("1.5" in Portuguese) is refused, never taken for
// another number.
std::optional<double> parseTypedNumber(const QString &text, const QLocale &locale = QLocale());

// What a person typed into a field of `kind`, as its value: numbers read by
// parseTypedNumber, other kinds as convert() reads them. Throws db::Error
// when the text is not a value of the kind.
QVariant fromTyped(const QString &text, FieldType kind);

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
