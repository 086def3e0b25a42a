/*
 * Keeps one shared short date format in a function-local static; the setter replaces it and both
 * conversions read it again on each call.
 */
#include "FormatSettings.h"

namespace fmt {

namespace {
QString &format()
{
    static QString f = QStringLiteral("dd/MM/yyyy");
    return f;
}
} // namespace

QString shortDateFormat() { return format(); }
void setShortDateFormat(const QString &f) { format() = f; }

QString dateToStr(const QDate &date) { return date.toString(format()); }
QDate strToDate(const QString &text) { return QDate::fromString(text.trimmed(), format()); }

} // namespace fmt
