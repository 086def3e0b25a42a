#pragma once
// Display formats of the system's reports and grids, written as format strings
// in the style the ERP has always used, printed with the separators and the
// day and month names of the default QLocale (the session's language).
//
// Numbers ("#,0.00;-#,0.00", "###,##0.00", "Total:,0"):
//   '0' digit always printed, '#' digit printed when significant, '.' the
//   decimal point, ',' anywhere before it turns on thousands grouping; text in
//   single or double quotes and any other character is copied. Up to three
//   sections separated by ';': positive, negative, zero. A negative value
//   printed with its own section gets no automatic minus sign; without one it
//   takes the first section and a leading '-'. The section is chosen after
//   rounding, so -0.001 with two decimals prints as zero. Literal text inside
//   the integer digits is printed after them (e.g. "0-0" is not a mask).
//   Output: the locale's decimal and group separators ("1.234,50" in
//   Brazilian Portuguese, "1,234.50" in English).
// Dates and times ("dd/mm/yyyy hh:nn"):
//   d dd ddd dddd, m mm mmm mmmm (minutes right after an hour), yy yyyy,
//   h hh, n nn, s ss, z zzz, t (hh:nn), tt (hh:nn:ss), c (date and time),
//   am/pm and a/p (12-hour clock), '/' and ':' separators, quoted literals.
//   Letters are case-insensitive; names are the locale's.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace report {

QString formatNumber(double value, const QString &format);
QString formatDateTime(const QDateTime &value, const QString &format);

// A field's value as printed: numbers and dates through the format when one
// is given, otherwise in their default form (numbers with up to 15 significant
// digits and the locale's decimal separator; dates "dd/mm/yyyy", with " hh:nn:ss" when the
// time is not midnight). Text holding a number is formatted as a number when
// a format is given. NULL prints empty.
QString formatValue(const QVariant &value, const QString &format = QString());

} // namespace report
