// Display formats of numbers and dates, printed with Brazilian separators
// (the default locale of a Portuguese session).

#include "platform/report/DisplayFormat.h"

#include <QtTest>

using report::formatDateTime;
using report::formatNumber;
using report::formatValue;

class TestDisplayFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sets the default locale to Brazilian Portuguese before any row runs, so every expected
    // string uses "." to group thousands and "," for decimals; each formatting call depends on
    // this setting.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void values_data();
    void values();
};

void TestDisplayFormat::numbers_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Two sections, positive and negative, with no zero section, so zero is printed by the first
    // section.
    const QString money = QStringLiteral("#,0.00;-#,0.00");
    QTest::newRow("money thousands") << money << 1234.5 << "1.234,50";
    QTest::newRow("money negative") << money << -3.0 << "-3,00";
    QTest::newRow("money zero") << money << 0.0 << "0,00";
    QTest::newRow("money millions") << money << 1234567.891 << "1.234.567,89";
    // The value rounds to zero at two decimals, and the row expects no minus sign, so the sign is
    // chosen after rounding.
    QTest::newRow("money below a cent, negative") << money << -0.004 << "0,00";
    QTest::newRow("money half cent rounds up") << money << 0.005 << "0,01";
    // As a binary double 1.005 sits just below 1.005, yet the row expects 1,01, so rounding must
    // follow the decimal digits.
    QTest::newRow("money decimal half, not binary") << money << 1.005 << "1,01";
    QTest::newRow("money negative rounding") << money << -1234.565 << "-1.234,57";
    QTest::newRow("money fraction") << money << 0.5 << "0,50";

    const QString grouped = QStringLiteral("###,##0.00");
    QTest::newRow("grouped zero") << grouped << 0.0 << "0,00";
    QTest::newRow("grouped thousands") << grouped << 1234.5 << "1.234,50";
    // Rounding to two decimals carries 999999.999 up to 1000000, which adds a digit and opens a
    // new thousands group.
    QTest::newRow("grouped carry into new group") << grouped << 999999.999 << "1.000.000,00";
    // With no negative section, a negative value gets a leading minus in front of the positive
    // pattern.
    QTest::newRow("grouped negative without section") << grouped << -12.3 << "-12,30";

    QTest::newRow("optional decimals dropped") << "#.##" << 12.0 << "12";
    QTest::newRow("optional decimals kept") << "#.##" << 1.234 << "1,23";
    // A "#" integer part prints no digit for a zero integer part, so 0.5 shows only the separator
    // and the fraction.
    QTest::newRow("no integer zero") << "#.##" << 0.5 << ",5";
    // "0.0##" keeps at least one decimal and at most three: 2.0 gives "2,0" and 2.1234 gives
    // "2,123".
    QTest::newRow("min one decimal") << "0.0##" << 2.0 << "2,0";
    QTest::newRow("max three decimals") << "0.0##" << 2.1234 << "2,123";
    QTest::newRow("integer padding") << "000" << 7.0 << "007";
    // The half rounds up to 3 rather than down to the even 2.
    QTest::newRow("integer rounding") << "#,0" << 2.5 << "3";
    // Unquoted letters and the colon are copied as they stand; the comma that follows still marks
    // grouping.
    QTest::newRow("prefix literal") << "Total:,0" << 1234.0 << "Total:1.234";
    QTest::newRow("quoted prefix") << "\"R$ \"#,0.00" << 3.5 << "R$ 3,50";
    // Three sections: positive, negative and zero. The negative section shows the absolute value
    // inside its own parentheses.
    QTest::newRow("own negative section") << "#,0.00;(#,0.00);zero" << -5.0 << "(5,00)";
    QTest::newRow("zero section") << "#,0.00;(#,0.00);zero" << 0.0 << "zero";
    // A semicolon inside single quotes is literal text, not a section separator.
    QTest::newRow("semicolon quoted") << "0 'a;b'" << 1.0 << "1 a;b";
    // An empty format uses the general form: no grouping, only the decimals the value needs, and
    // none for a whole number.
    QTest::newRow("general") << "" << 1234.5 << "1234,5";
    QTest::newRow("general integral") << "" << 5.0 << "5";
}

void TestDisplayFormat::numbers()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatNumber(value, format), expected);
}

void TestDisplayFormat::dates_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");

    // The 12 milliseconds check that "zzz" pads to three digits.
    const QDateTime morning(QDate(2026, 3, 7), QTime(9, 5, 4, 12));
    const QDateTime evening(QDate(2026, 11, 20), QTime(21, 30, 0));
    QTest::newRow("issue stamp") << "dd/mm/yyyy hh:nn" << morning << "07/03/2026 09:05";
    QTest::newRow("unpadded") << "d/m/yy" << morning << "7/3/26";
    // "mm" right after an hour code stands for minutes, not for the month.
    QTest::newRow("m after hour is minutes") << "hh:mm" << morning << "09:05";
    QTest::newRow("seconds and millis") << "hh:nn:ss.zzz" << morning << "09:05:04.012";
    QTest::newRow("month name with literal") << "dd 'de' mmmm" << morning << "07 de março";
    QTest::newRow("iso order") << "yyyy-mm-dd" << morning << "2026-03-07";
    // The 12-hour "h" turns 21 into an unpadded 9, and the am/pm marker follows the lower case
    // used in the format.
    QTest::newRow("twelve hour") << "h:nn am/pm" << evening << "9:30 pm";
    QTest::newRow("upper case letters") << "DD/MM/YYYY" << evening << "20/11/2026";
    // "t" alone is the short time, which comes out in 24-hour form here.
    QTest::newRow("short time") << "t" << evening << "21:30";
}

void TestDisplayFormat::dates()
{
    QFETCH(QString, format);
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);
    QCOMPARE(formatDateTime(value, format), expected);
}

void TestDisplayFormat::values_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // A null value prints as an empty string whatever the format.
    QTest::newRow("null") << QVariant() << "#,0.00"
                          << "";
    QTest::newRow("date") << QVariant(QDate(2026, 3, 7)) << ""
                          << "07/03/2026";
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4))) << ""
                               << "07/03/2026 09:05:04";
    // A date-time whose time is midnight prints as the date alone; any other time adds hh:nn:ss.
    QTest::newRow("date time at midnight") << QVariant(QDateTime(QDate(2026, 3, 7), QTime(0, 0))) << ""
                                           << "07/03/2026";
    QTest::newRow("date time formatted") << QVariant(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4))) << "dd/mm/yyyy hh:nn"
                                         << "07/03/2026 09:05";
    // Text that parses as a number, with a dot as the decimal point, is formatted as that number.
    QTest::newRow("numeric text formatted") << QVariant(QStringLiteral("1234.5")) << "#,0.00;-#,0.00"
                                            << "1.234,50";
    // Text that is not numeric comes back unchanged.
    QTest::newRow("plain text ignores format") << QVariant(QStringLiteral("abc")) << "#,0.00"
                                               << "abc";
    QTest::newRow("integer") << QVariant(42) << ""
                             << "42";
    QTest::newRow("integer formatted") << QVariant(qlonglong(1234567)) << "#,0"
                                       << "1.234.567";
    QTest::newRow("double") << QVariant(2.5) << ""
                            << "2,5";
}

void TestDisplayFormat::values()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(formatValue(value, format), expected);
}

QTEST_GUILESS_MAIN(TestDisplayFormat)
#include "tst_DisplayFormat.moc"
