/*
 * Converts QVariant values between field kinds, reads numbers and dates from text, writes values
 * as text, compares them and moves whole files in and out as bytes. convert is the hub: fromTyped
 * sends numbers through parseTypedNumber and then through convert, toBoolean wraps convert and
 * turns its refusals into false, and convert uses toText for the text kinds. Every refusal goes
 * through cannotConvert, which throws db::Error naming the value's text and the kind. Invalid and
 * null variants both count as NULL and map to NULL, empty text, zero, false or an invalid
 * date-time depending on the function.
 */
#include "Values.h"

#include "Errors.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <cmath>

namespace db::values {

namespace {

// Bool counts as a number, so convert to Float turns true into 1.0 and sameValue finds true equal
// to 1.
bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

QDateTime parseDateTimeText(const QString &text)
{
    const QString s = text.trimmed();
    // Tried in order and the first valid result wins, so "05/03/2024 10:30" is read by the second
    // form and "2024-03-05" by the last.
    static const char *const formats[] = {
        "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm",    "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss.zzz",
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd",
    };
    for (const char *f : formats) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    // The dd and MM forms above need two digits, so "5/3/2024" reaches this fallback and becomes
    // midnight of that day; anything else gives an invalid date-time, which convert refuses and
    // toDateTime returns as is.
    const QDate d = QDate::fromString(s, QStringLiteral("d/M/yyyy"));
    return d.isValid() ? d.startOfDay() : QDateTime();
}

// Marked noreturn so the cases of convert can end on it without a return; the message shows the
// value through toText.
[[noreturn]] void cannotConvert(const QVariant &v, FieldType kind)
{
    throw Error(
        QStringLiteral("'%1' não é um valor válido para um campo do tipo %2").arg(toText(v), fieldTypeName(kind)));
}

} // namespace

std::optional<double> parseNumber(const QString &text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    const bool comma = s.contains(QLatin1Char(','));
    const bool dot = s.contains(QLatin1Char('.'));
    if (comma && dot) {
        // 1.234,5 (dots group thousands) or 1,234.5 (commas group thousands)
        if (s.lastIndexOf(QLatin1Char(',')) > s.lastIndexOf(QLatin1Char('.'))) {
            // The comma comes last, so it is the decimal point: "1.234.567,8" loses all its dots
            // and gives 1234567.8.
            s.remove(QLatin1Char('.'));
            s.replace(QLatin1Char(','), QLatin1Char('.'));
        } else {
            s.remove(QLatin1Char(','));
        }
    } else if (comma) {
        // A single comma is the decimal point, so "12,5" is 12.5; two or more commas without a
        // dot, as in "1,234,567", are refused.
        if (s.count(QLatin1Char(',')) > 1)
            return std::nullopt;
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    // A text with dots only reaches here untouched, so "1.234" is 1.234, not 1234.
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    // Infinities and NaN are refused along with unreadable text.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<double> parseTypedNumber(const QString &text, const QLocale &locale)
{
    const QString s = text.trimmed();
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    // An empty separator never matches, so a locale without a group separator accepts no grouping
    // at all.
    const auto at
        = [&s](int i, const QString &what) { return !what.isEmpty() && QStringView(s).mid(i).startsWith(what); };
    const auto digit = [&s](int i) { return i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); };
    const auto exponent
        = [&s](int i) { return i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E')); };
    QString plain; // the number as the C locale writes it
    int i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        plain += s[i++];
    // The integer digits, in groups of three after the first when grouped.
    int run = 0, groups = 0, digits = 0;
    // Stops at the decimal separator or an exponent letter. In Portuguese, "1.500,25": '1' opens
    // the first group, the dot closes it, "500" fills a group of three and the comma ends the loop
    // with plain "1500".
    for (; i < s.size() && !at(i, decimal) && !exponent(i); ++i) {
        if (digit(i)) {
            plain += s[i];
            ++run;
            ++digits;
        } else if (at(i, group) && run > 0 && (groups == 0 ? run <= 3 : run == 3)) {
            ++groups;
            run = 0;
            // Skips the rest of a separator longer than one character; the loop's ++i makes the
            // last step.
            i += int(group.size()) - 1;
        } else {
            return std::nullopt;
        }
    }
    // The last group must also have three digits: Portuguese "1.5" ends with a run of 1 and is
    // refused rather than read as 1.5 or 15.
    if (groups > 0 && run != 3)
        return std::nullopt;
    if (at(i, decimal)) { // at least one digit after the separator
        i += int(decimal.size());
        plain += QLatin1Char('.');
        if (!digit(i))
            return std::nullopt;
        for (; digit(i); ++i, ++digits)
            plain += s[i];
    }
    // digits counts both parts, so ",5" is 0.5 while a lone sign or separator is refused.
    if (digits == 0)
        return std::nullopt;
    if (exponent(i)) { // "1e20", "2,5E-3" in Portuguese
        plain += QLatin1Char('e');
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            plain += s[i++];
        if (!digit(i))
            return std::nullopt;
        for (; digit(i); ++i)
            plain += s[i];
    }
    // Anything left over, such as a unit or a second separator, refuses the whole text.
    if (i != s.size())
        return std::nullopt;
    bool ok = false;
    // plain is now in C locale form, e.g. "1500.25" for the Portuguese "1.500,25".
    const double d = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QVariant fromTyped(const QString &text, FieldType kind)
{
    // Only Float and Integer use the typed reading; dates, booleans and text go straight to
    // convert.
    if (kind != FieldType::Float && kind != FieldType::Integer)
        return convert(text, kind);
    // Blank text is NULL here, whereas convert refuses blank text for a number.
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<double> n = parseTypedNumber(text);
    // The error message shows the trimmed text.
    if (!n)
        cannotConvert(text.trimmed(), kind);
    // Passing through convert gives Integer its rounding: "2,5" typed in Portuguese becomes 2.5
    // and then 3.
    return convert(*n, kind);
}

QVariant convert(const QVariant &v, FieldType kind)
{
    // NULL stays NULL for every kind.
    if (!v.isValid() || v.isNull())
        return {};
    const bool isText = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar;
    // Only empty text becomes NULL; blanks are kept, so "  " stays "  " for String and is refused
    // for Integer.
    if (isText && v.toString().isEmpty())
        return {};

    switch (kind) {
    // Byte arrays are decoded as UTF-8; other values take toText's form, so 12.0 becomes "12" and
    // a date "05/03/2024".
    case FieldType::String:
    case FieldType::Memo:
        if (v.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        return toText(v);
    case FieldType::Integer: {
        double d;
        // Text is read by parseNumber, the system's convention, not by the typed one.
        if (isText) {
            const auto n = parseNumber(v.toString());
            if (!n)
                cannotConvert(v, kind);
            d = *n;
        } else if (isNumeric(v)) {
            // Integer types, and Bool with true giving 1, are returned as qint64 without passing
            // through double.
            if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)
                return v.toLongLong();
            d = v.toDouble();
        } else {
            cannotConvert(v, kind);
        }
        // llround rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
        return qint64(std::llround(d));
    }
    case FieldType::Float:
        if (isText) {
            const auto n = parseNumber(v.toString());
            if (!n)
                cannotConvert(v, kind);
            return *n;
        }
        if (!isNumeric(v))
            cannotConvert(v, kind);
        return v.toDouble();
    case FieldType::Boolean:
        if (isText) {
            // Accepted texts ignore case and surrounding blanks; any other text, such as "yes",
            // throws.
            const QString s = v.toString().trimmed().toUpper();
            if (s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("S")
                || s == QLatin1String("1"))
                return true;
            if (s == QLatin1String("F") || s == QLatin1String("FALSE") || s == QLatin1String("N")
                || s == QLatin1String("0"))
                return false;
            cannotConvert(v, kind);
        }
        if (!isNumeric(v))
            cannotConvert(v, kind);
        // Any nonzero number is true, 0.5 included.
        return v.toDouble() != 0;
    case FieldType::Date:
    case FieldType::DateTime: {
        QDateTime dt;
        // Only QDateTime, QDate (at midnight) and text are read; any other type, numbers included,
        // leaves dt invalid and throws.
        if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate)
            dt = v.toDate().startOfDay();
        else if (isText)
            dt = parseDateTimeText(v.toString());
        if (!dt.isValid())
            cannotConvert(v, kind);
        // The Date kind keeps only the date and drops any time.
        if (kind == FieldType::Date)
            return dt.date();
        // A date-time in another spec, such as UTC, is converted to local time.
        return dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
    }
    case FieldType::Blob:
        // Byte arrays pass through unchanged; text becomes its UTF-8 bytes; anything else throws.
        if (v.typeId() == QMetaType::QByteArray)
            return v;
        if (isText)
            return v.toString().toUtf8();
        cannotConvert(v, kind);
    // An Unknown kind returns the value unchanged below.
    case FieldType::Unknown: break;
    }
    return v;
}

QString toText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    // Doubles go through numberText, so 12.0 prints "12" and 12.5 prints "12.5" with a dot in
    // every locale, which parseNumber reads back.
    case QMetaType::Float: return QString::fromLatin1(numberText(v.toDouble()));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // These read back through convert's Boolean case, which compares in upper case.
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

double toDouble(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    // Text that is not a number gives 0 rather than throwing.
    if (v.typeId() == QMetaType::QString)
        return parseNumber(v.toString()).value_or(0);
    return v.toDouble();
}

qint64 toInteger(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    // Doubles and text are rounded half away from zero, "2,5" to 3; other types use QVariant's own
    // conversion.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || v.typeId() == QMetaType::QString)
        return std::llround(toDouble(v));
    return v.toLongLong();
}

bool toBoolean(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    try {
        // Whatever convert refuses gives false, so toBoolean never throws.
        return convert(v, FieldType::Boolean).toBool();
    } catch (const Error &) {
        return false;
    }
}

QDateTime toDateTime(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    // Never throws and keeps the stored time spec, unlike convert: a QDate becomes its midnight
    // and unreadable text an invalid date-time.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QString)
        return parseDateTimeText(v.toString());
    return v.toDateTime();
}

QByteArray toBytes(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // Anything but bytes becomes its toText form in UTF-8, so 12.0 gives "12".
    return toText(v).toUtf8();
}

QByteArray numberText(double d)
{
    // Whole values under 9e15 in magnitude are written as integers: 3.0 gives "3" and -0.0 gives
    // "0".
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
        return QByteArray::number(qint64(d));
    // The rest use fixed notation with the shortest digits that read back to the same double: 0.1
    // gives "0.1".
    return QByteArray::number(d, 'f', QLocale::FloatingPointShortest);
}

bool sameValue(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an && bn;
    if (isNumeric(a) && isNumeric(b))
        return a.toDouble() == b.toDouble();
    if (isNumeric(a) != isNumeric(b)) {
        // A number against text parses the text with parseNumber, so 1234.5 equals "1.234,5"; text
        // that is no number equals no number.
        const auto x = isNumeric(a) ? std::optional<double>(a.toDouble()) : parseNumber(a.toString());
        const auto y = isNumeric(b) ? std::optional<double>(b.toDouble()) : parseNumber(b.toString());
        return x && y && *x == *y;
    }
    const bool aTime = a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime;
    const bool bTime = b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime;
    // If either side is a date, both go through toDateTime, so a QDate equals the QDateTime at its
    // midnight and also the text "05/03/2024".
    if (aTime || bTime)
        return toDateTime(a) == toDateTime(b);
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    // Everything else compares as text; bytes against a string use the bytes decoded as UTF-8.
    return toText(a).compare(toText(b), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // Open and read failures throw the same message, with the path and QFile's reason.
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(path, f.errorString()));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(path, f.errorString()));
    if (bytes.isNull())
        bytes = QByteArray("", 0); // an empty file is empty content, not NULL
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Truncate discards earlier content; a short write or a failed flush throws like a failed
    // open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, f.errorString()));
}

} // namespace db::values
