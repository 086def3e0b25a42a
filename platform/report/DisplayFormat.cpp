/*
 * Turns numbers and date-times into display text by format strings, with separators and day and
 * month names from the default locale. formatValue picks the path by the variant's type: numbers,
 * and text that reads as a number when a format is given, go to formatNumber; dates, times and
 * date-times go to formatDateTime. formatNumber splits the format at ';' outside quotes into
 * positive, negative and zero sections, parses the chosen one into a NumberPattern, rounds the
 * absolute value to the pattern's places with roundAbs and assembles prefix, digits and suffix
 * with render. formatDateTime scans the format left to right, taking each run of one letter as a
 * field and copying other characters.
 */
#include "DisplayFormat.h"

#include <QLocale>
#include <QMetaType>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Separators and names come from the default locale, which follows the
// session's language.
QString decimalSep() { return QLocale().decimalPoint(); }
QString groupSep() { return QLocale().groupSeparator(); }

// Either quote opens literal text, which only the same character closes.
bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// Splits at ';' outside quoted text.
QStringList splitSections(const QString &format)
{
    // Starts with one empty section, so a format without ';' yields exactly one; quote characters
    // are kept for NumberPattern::parse to strip. "0.00;(0.00);'zero'" gives three sections.
    QStringList out(QString{});
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out.append(QString{});
            continue;
        }
        out.last().append(c);
    }
    return out;
}

// One section of a number format, taken apart.
struct NumberPattern {
    enum class Kind { Zero, Hash, Literal };
    struct DecimalToken {
        Kind kind;
        QString text;
    };
    QString prefix;       // before the first digit or the decimal point
    QString afterInteger; // literals among the integer digits
    QString suffix;       // after the last digit
    int minInteger = 0;   // '0' placeholders before the point
    bool grouping = false;
    bool hasDigits = false;
    QList<DecimalToken> decimals;
    int maxDecimals = 0;
    int minDecimals = 0; // up to the last '0' after the point

    static NumberPattern parse(const QString &section);
};

NumberPattern NumberPattern::parse(const QString &section)
{
    // Here '.' and ',' are pattern characters; the separators printed come from the locale in
    // render.
    enum class T { Zero, Hash, Point, Comma, Literal };
    struct Tok {
        T t;
        QString text;
    };
    QList<Tok> toks;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (isQuote(c)) {
            // Quoted text becomes one literal without its quotes; an unclosed quote runs to the
            // end of the section.
            const int end = section.indexOf(c, i + 1);
            const int stop = end < 0 ? section.size() : end;
            toks.append({T::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('0')) {
            toks.append({T::Zero, {}});
        } else if (c == QLatin1Char('#')) {
            toks.append({T::Hash, {}});
        } else if (c == QLatin1Char('.')) {
            toks.append({T::Point, {}});
        } else if (c == QLatin1Char(',')) {
            toks.append({T::Comma, {}});
        } else {
            toks.append({T::Literal, QString(c)});
        }
    }

    NumberPattern p;
    // first and last mark the first and last digit placeholder, point the first '.'.
    int first = -1, last = -1, point = -1;
    for (int i = 0; i < toks.size(); ++i) {
        if (toks[i].t == T::Zero || toks[i].t == T::Hash) {
            if (first < 0)
                first = i;
            last = i;
        } else if (toks[i].t == T::Point && point < 0) {
            point = i;
        }
    }
    if (first < 0) { // no digits: the section is plain text
        // Point and comma tokens are dropped, so "'n/a'" renders as just its text.
        for (const Tok &t : toks)
            if (t.t == T::Literal)
                p.prefix += t.text;
        return p;
    }
    p.hasDigits = true;
    // The span runs from the first placeholder or point to the last; literals outside it become
    // prefix and suffix.
    const int start = point >= 0 ? std::min(first, point) : first;
    const int end = point >= 0 ? std::max(last, point) : last;
    const int intEnd = point >= 0 ? point : last + 1;
    // For "Total: #,##0.00 kg": prefix "Total: ", grouping on, minInteger 1, maxDecimals and
    // minDecimals 2, suffix " kg".
    for (int i = 0; i < toks.size(); ++i) {
        const Tok &t = toks[i];
        if (t.t == T::Comma && (point < 0 || i < point))
            p.grouping = true; // anywhere before the point, "Total:,0" too
        if (i < start || i > end) {
            if (t.t == T::Literal)
                (i < start ? p.prefix : p.suffix) += t.text;
            continue;
        }
        // Before the point, '0' counts toward minInteger, '#' only allows digits, and literals
        // collect into afterInteger, printed after all integer digits rather than where they
        // stand.
        if (i < intEnd) {
            if (t.t == T::Zero)
                ++p.minInteger;
            else if (t.t == T::Literal)
                p.afterInteger += t.text;
        } else if (i > intEnd || point < 0) {
            // After the point each placeholder adds one decimal; minDecimals follows the last '0',
            // so "0.0#" gives minDecimals 1 and maxDecimals 2.
            if (t.t == T::Zero || t.t == T::Hash) {
                ++p.maxDecimals;
                if (t.t == T::Zero)
                    p.minDecimals = p.maxDecimals;
                p.decimals.append({t.t == T::Zero ? Kind::Zero : Kind::Hash, {}});
            } else if (t.t == T::Literal) {
                p.decimals.append({Kind::Literal, t.text});
            }
        }
    }
    return p;
}

// |value| rounded half away from zero to `decimals` places, as digit
// strings. Rounds the value's 15 significant digits, so 1.005 reads 1,01 at
// two places as the value typed suggests, not 1,00 as its binary form would.
struct Digits {
    QString integer;  // without leading zeros, empty for zero
    QString fraction; // exactly `decimals` digits
    bool isZero() const
    {
        const auto zero = [](QChar c) { return c == QLatin1Char('0'); };
        return std::all_of(integer.cbegin(), integer.cend(), zero)
            && std::all_of(fraction.cbegin(), fraction.cend(), zero);
    }
};

Digits roundAbs(double value, int decimals)
{
    // 'e' with 14 decimals gives 15 significant digits: 1.005 gives "1.00500000000000e+00", so
    // digits "100500000000000" and point 1.
    const QString e = QString::number(std::fabs(value), 'e', 14);
    const int ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    int point = e.mid(ePos + 1).toInt() + 1;
    // Values below 1 get leading zeros so that point is 1: 0.0042 has exponent -3, point -2, and
    // three zeros are prepended.
    if (point <= 0) {
        digits.prepend(QString(1 - point, QLatin1Char('0')));
        point = 1;
    }
    // Large values get zeros appended up to the point, e.g. 1e20 has point 21 but 15 digits.
    if (point > digits.size())
        digits.append(QString(point - digits.size(), QLatin1Char('0')));
    QString whole = digits.left(point + decimals);
    // Decided by the first dropped digit: for 1.005 at two places whole is "100" and the next
    // digit '5' makes it "101".
    const bool roundUp = digits.size() > point + decimals && digits[point + decimals] >= QLatin1Char('5');
    // Pads when more decimals are wanted than digits remain.
    if (whole.size() < point + decimals)
        whole.append(QString(point + decimals - whole.size(), QLatin1Char('0')));
    // Carries through nines: 9.996 at two places turns "999" into "000", and the new leading 1
    // moves the point, giving 10.00.
    if (roundUp) {
        int i = whole.size() - 1;
        for (; i >= 0; --i) {
            if (whole[i] == QLatin1Char('9')) {
                whole[i] = QLatin1Char('0');
            } else {
                whole[i] = QChar(whole[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            whole.prepend(QLatin1Char('1'));
            ++point;
        }
    }
    Digits d;
    d.integer = whole.left(point);
    d.fraction = whole.mid(point);
    // Leading zeros are dropped, so 0.0042 at two places leaves integer empty and fraction "00".
    int lead = 0;
    while (lead < d.integer.size() && d.integer[lead] == QLatin1Char('0'))
        ++lead;
    d.integer.remove(0, lead);
    return d;
}

QString render(const NumberPattern &p, const Digits &d)
{
    // A section without digits prints only its literal text.
    if (!p.hasDigits)
        return p.prefix;
    QString integer = d.integer;
    // minInteger pads, so "0.00" prints 0.5 as "0,50" while "#.00" prints ",50" in a comma locale.
    if (integer.size() < p.minInteger)
        integer.prepend(QString(p.minInteger - integer.size(), QLatin1Char('0')));
    // Group separators go every three digits from the right, after the padding.
    if (p.grouping)
        for (int i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, groupSep());

    // keep starts at minDecimals and extends to the last nonzero digit: "0.0#" prints 2.50 as
    // "2,5" and 2.57 as "2,57" in a comma locale.
    int keep = p.minDecimals;
    for (int i = d.fraction.size() - 1; i >= keep; --i)
        if (d.fraction[i] != QLatin1Char('0')) {
            keep = i + 1;
            break;
        }
    QString fraction;
    int digit = 0;
    for (const auto &t : p.decimals) {
        // Literals among the decimals always print; only digits beyond keep are left out.
        if (t.kind == NumberPattern::Kind::Literal)
            fraction += t.text;
        else if (digit < keep)
            fraction += d.fraction[digit++];
    }
    QString out = p.prefix + integer + p.afterInteger;
    // No separator when no digit follows it: "0.##" prints 3 as "3".
    if (keep > 0)
        out += decimalSep();
    return out + fraction + p.suffix;
}

QString generalNumber(double value)
{
    // Non-finite values keep Qt's own text.
    if (!std::isfinite(value))
        return QString::number(value);
    // 15 significant digits with the locale's separator and a capital E: 1e20 gives "1E+20".
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), decimalSep());
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

// Pads to at least width; wider numbers keep all their digits.
QString pad(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// Counts the run case-insensitively, so "Dd" is a run of two.
int runLength(const QString &f, int i)
{
    const QChar c = f[i].toLower();
    int n = 1;
    while (i + n < f.size() && f[i + n].toLower() == c)
        ++n;
    return n;
}

} // namespace

QString formatNumber(double value, const QString &format)
{
    // An empty format or a non-finite value uses the general form.
    if (format.isEmpty() || !std::isfinite(value))
        return generalNumber(value);
    const QStringList sections = splitSections(format);
    const NumberPattern positive = NumberPattern::parse(sections[0]);
    // A negative section is used only when the value is negative and the section is present and
    // non-empty.
    const bool ownNegative = value < 0 && sections.size() > 1 && !sections[1].isEmpty();
    const NumberPattern pattern = ownNegative ? NumberPattern::parse(sections[1]) : positive;
    // Rounded with the chosen pattern's places, so the zero test below sees the value as it would
    // print.
    const Digits digits = roundAbs(value, pattern.maxDecimals);
    // A value that rounds to zero uses the third section when it is non-empty, otherwise the
    // positive one, and never shows a minus: -0.001 with "0.00" prints "0,00".
    if (digits.isZero()) {
        if (sections.size() > 2 && !sections[2].isEmpty()) {
            const NumberPattern zero = NumberPattern::parse(sections[2]);
            return render(zero, roundAbs(0, zero.maxDecimals));
        }
        return render(positive, roundAbs(0, positive.maxDecimals));
    }
    // Without a negative section the minus goes before the positive rendering, prefix included;
    // with one, digits are absolute, so "0.00;(0.00)" prints -1.5 as "(1,50)".
    if (value < 0 && !ownNegative)
        return QLatin1Char('-') + render(positive, digits);
    return render(pattern, digits);
}

QString formatDateTime(const QDateTime &value, const QString &format)
{
    if (!value.isValid())
        return QString();
    const QDate date = value.date();
    const QTime time = value.time();
    const QString lower = format.toLower();
    // The 12-hour clock applies to the whole format when am/pm or a/p appears anywhere in it.
    const bool twelveHour = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p"));
    QString out;
    // Whether the last field was an hour, so that a following m means minutes.
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar l = c.toLower();
        if (isQuote(c)) {
            const int end = format.indexOf(c, i + 1);
            const int stop = end < 0 ? format.size() : end;
            // Quoted text is copied without its quotes; an unclosed quote runs to the end.
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lower.mid(i, 5) == QLatin1String("am/pm")) {
            const QString s = time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            // The case of the marker's first letter picks the case: "AM/PM" prints "AM", "am/pm"
            // prints "am".
            out += c.isUpper() ? s.toUpper() : s;
            i += 5;
            continue;
        }
        if (lower.mid(i, 3) == QLatin1String("a/p")) {
            const QString s = time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            out += c.isUpper() ? s.toUpper() : s;
            i += 3;
            continue;
        }
        // Each branch consumes the whole run unless it sets used lower.
        const int n = runLength(format, i);
        int used = n;
        if (l == QLatin1Char('d')) {
            // d and dd give the day, ddd and dddd day names, ddddd the date as dd/mm/yyyy through
            // recursion, six or more the locale's long date.
            if (n == 1 || n == 2)
                out += pad(date.day(), n);
            else if (n == 3)
                out += QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (n == 5)
                out += formatDateTime(value, QStringLiteral("dd/mm/yyyy"));
            else
                out += QLocale().toString(date, QLocale::LongFormat);
            afterHour = false;
        } else if (l == QLatin1Char('m')) {
            // m and mm right after an hour field are minutes; literals in between keep afterHour,
            // so "hh:mm" prints minutes, while every other field resets it.
            if (afterHour && n <= 2) {
                out += pad(time.minute(), n);
            } else if (n <= 2) {
                out += pad(date.month(), n);
            } else if (n == 3) {
                out += QLocale().monthName(date.month(), QLocale::ShortFormat);
            } else {
                out += QLocale().monthName(date.month(), QLocale::LongFormat);
            }
            afterHour = false;
        } else if (l == QLatin1Char('y')) {
            // y and yy print two digits; three or more print the year padded to four.
            out += n <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            afterHour = false;
        } else if (l == QLatin1Char('h')) {
            int h = time.hour();
            // With the 12-hour clock, hour 0 prints 12 and hour 13 prints 1.
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            // Only two letters are consumed, so "hhh" is "hh" followed by "h".
            used = std::min(n, 2);
            out += pad(h, used);
            afterHour = true;
        } else if (l == QLatin1Char('n')) {
            used = std::min(n, 2);
            out += pad(time.minute(), used);
            afterHour = false;
        } else if (l == QLatin1Char('s')) {
            used = std::min(n, 2);
            out += pad(time.second(), used);
            afterHour = false;
        } else if (l == QLatin1Char('z')) {
            // Three or more z print milliseconds padded to three digits and consume three letters;
            // shorter runs consume one letter and print them unpadded.
            used = n >= 3 ? 3 : 1;
            out += pad(time.msec(), used);
            afterHour = false;
        } else if (l == QLatin1Char('t')) {
            used = std::min(n, 2);
            // The recursive format has no am/pm, so these times are always 24-hour.
            out += formatDateTime(value, used == 2 ? QStringLiteral("hh:nn:ss") : QStringLiteral("hh:nn"));
            afterHour = false;
        } else if (l == QLatin1Char('c')) {
            used = 1;
            // Prints formatValue's default form: the date alone at midnight, otherwise date and
            // time.
            out += formatValue(value);
            afterHour = false;
        } else {
            used = 1;
            out += c; // '/', ':', blanks and any other character
        }
        i += used;
    }
    return out;
}

QString formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return formatNumber(value.toDouble(), format);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    // Integers without a format print plain digits with no group separators; with one they go
    // through formatNumber as doubles.
    case QMetaType::UShort: return format.isEmpty() ? value.toString() : formatNumber(value.toDouble(), format);
    case QMetaType::QDate:
        // The default prints day/month/year: m is a month here since no hour precedes it.
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)),
                              format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format);
    case QMetaType::QTime:
        // A time is paired with 1899-12-30 so the date-time formatter can print it; date fields in
        // its format would print that day.
        return formatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()),
                              format.isEmpty() ? QStringLiteral("hh:nn:ss") : format);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty())
            return formatDateTime(dt, format);
        return formatDateTime(
            dt, dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    }
    // Booleans ignore the format.
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: break;
    }
    const QString text = value.toString();
    if (!format.isEmpty()) {
        bool ok = false;
        // Other values print as text, unless a format is given and the trimmed text reads as a
        // number with a dot decimal point: "1234.5" with "#,##0.00" prints "1.234,50" in
        // Portuguese.
        const double number = text.trimmed().toDouble(&ok);
        if (ok)
            return formatNumber(number, format);
    }
    return text;
}

} // namespace report
