#pragma once
// The module's format settings: how dates are written and read as text in
// captions, filters and date entries. Set once when the library loads.

#include <QDate>
#include <QString>

namespace fmt {

// Qt date format; "dd/MM/yyyy" (day/month/four-digit year) once loaded.
QString shortDateFormat();
void setShortDateFormat(const QString &format);

QString dateToStr(const QDate &date);
// An invalid QDate when the text is not a date in the short format.
QDate strToDate(const QString &text);

} // namespace fmt
