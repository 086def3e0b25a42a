// Parameters found in statement text, and what is not a parameter.

#include "platform/db/Dialect.h"
#include "platform/db/Errors.h"
#include "platform/db/Param.h"
#include "platform/db/SqlText.h"
#include "platform/db/Values.h"

#include <QtTest>

using namespace db;

// Each pair of slots follows the QtTest convention: a `_data` slot adds named rows and the slot of
// the same name runs once per row, reading the columns with QFETCH.
class TestSqlText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void commentOnly_data();
    void commentOnly();
    void paramListKeepsValuesOfRemainingNames();
    void paramValues();
    void numbers_data();
    void numbers();
    void dialect();
    void writtenRowOfModify_data();
    void writtenRowOfModify();
};

void TestSqlText::parse_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    // Names match without regard to case and keep the spelling of their first use. Each distinct
    // name gets one `$n` in order of first appearance, so `:Cod` and `:COD` both become `$1`, and
    // `:x` becomes `$2`.
    QTest::newRow("name used twice, any case")
        << "SELECT * FROM T WHERE A = :Cod OR B = :COD AND C = :x"
        << "SELECT * FROM T WHERE A = $1 OR B = $1 AND C = $2" << QStringList{"Cod", "x"};
    // A `::` cast is not a parameter. `:a::numeric` yields `$1` followed by the untouched cast,
    // and `x::text` stays as it is.
    QTest::newRow("casts") << "SELECT :a::numeric, x::text FROM t"
                           << "SELECT $1::numeric, x::text FROM t" << QStringList{"a"};
    // A doubled quote keeps the string open, so `:no` inside `'it''s :no'` and the `':x'` literal
    // stay text. Only `:yes` outside them is replaced.
    QTest::newRow("strings with quotes and colons") << "SELECT 'it''s :no', ':x' || :yes FROM t"
                                                    << "SELECT 'it''s :no', ':x' || $1 FROM t" << QStringList{"yes"};
    // In an `E'...'` string a backslash escapes the quote after it, so the string runs on past
    // `\'` and swallows `:no`.
    QTest::newRow("escape string") << "SELECT E'a\\' :no', :p"
                                   << "SELECT E'a\\' :no', $1" << QStringList{"p"};
    // Colons inside double-quoted identifiers, including one with a doubled `""`, are not
    // parameters.
    QTest::newRow("quoted identifiers") << "SELECT \"A:B\", \"x\"\":y\" AS \"USER\" FROM t WHERE k = :k"
                                        << "SELECT \"A:B\", \"x\"\":y\" AS \"USER\" FROM t WHERE k = $1"
                                        << QStringList{"k"};
    // A line comment runs to the newline, so `:a` on the next line is still found.
    QTest::newRow("line comment") << "SELECT 1 -- :no here\nFROM t WHERE a = :a"
                                  << "SELECT 1 -- :no here\nFROM t WHERE a = $1" << QStringList{"a"};
    QTest::newRow("block comments, nested, program tag")
        << "SELECT /*prg# 2073*/ x /* :no /* :no */ :no */ FROM t WHERE a=:a"
        << "SELECT /*prg# 2073*/ x /* :no /* :no */ :no */ FROM t WHERE a=$1" << QStringList{"a"};
    // A name may be all digits. Its `$n` comes from order of appearance, not from the digits, and
    // `:1` used twice gives one name.
    QTest::newRow("numbered") << "SELECT X FROM T WHERE K = :1 AND (Y = :1)"
                              << "SELECT X FROM T WHERE K = $1 AND (Y = $1)" << QStringList{"1"};
    // Text between matching `$body$` tags is skipped, while `:p` after the block is found.
    QTest::newRow("dollar quoting") << "DO $body$ BEGIN PERFORM :no; END $body$; SELECT :p"
                                    << "DO $body$ BEGIN PERFORM :no; END $body$; SELECT $1" << QStringList{"p"};
    // Underscores and digits belong to the name, so `:OLD_ID` is one name and `:_b1` is accepted.
    QTest::newRow("OLD_ prefix and underscores")
        << "UPDATE T SET A = :A WHERE ID = :OLD_ID AND B = :_b1"
        << "UPDATE T SET A = $1 WHERE ID = $2 AND B = $3" << QStringList{"A", "OLD_ID", "_b1"};
    // A colon followed by a blank or by `=` starts no parameter, and the text is left unchanged.
    QTest::newRow("lone colon and assignment") << "SELECT a : b, x := 1"
                                               << "SELECT a : b, x := 1" << QStringList{};
    // Letters outside ASCII count as name characters.
    QTest::newRow("accented name") << "SELECT :descrição"
                                   << "SELECT $1" << QStringList{"descrição"};
}

void TestSqlText::parse()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const ParsedSql p = parseSql(sql);
    QCOMPARE(p.text, text);
    QCOMPARE(p.names, names);
    QVERIFY(!p.empty);
    // `parameterNames` must give the same list as `parseSql` does for the same text.
    QCOMPARE(parameterNames(sql), names);
}

void TestSqlText::commentOnly_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("empty");
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("blanks") << "  \n\t " << true;
    QTest::newRow("block comment") << "/* inserido para permitir alterar */" << true;
    // `:x` inside a line comment leaves the statement empty and adds no name.
    QTest::newRow("line comments") << "-- a\n  -- b :x\n" << true;
    QTest::newRow("comment then statement") << "/* x */ DELETE FROM t" << false;
    // Comment markers inside a string literal do not make a comment, so the text counts as a
    // statement.
    QTest::newRow("a string") << "'/* no */'" << false;
}

void TestSqlText::commentOnly()
{
    QFETCH(QString, sql);
    QFETCH(bool, empty);
    QCOMPARE(parseSql(sql).empty, empty);
    if (empty)
        QVERIFY(parseSql(sql).names.isEmpty());
}

// `rebuild` orders the list by the new names, keeps the value of each name that remains, and
// starts new names null. `byName` finds names without regard to case (`"a"` finds `"A"`). For a
// name that is gone, `find` returns nothing and `byName` throws an `Error` whose message quotes
// the name.
void TestSqlText::paramListKeepsValuesOfRemainingNames()
{
    ParamList list;
    list.rebuild({"A", "B"});
    list.byName("a").setAsFloat(1.5);
    list.byName("B").setAsString("x");
    list.rebuild({"C", "A"});
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.at(0).name(), QString("C"));
    QVERIFY(list.at(0).isNull());
    QCOMPARE(list.byName("A").value(), QVariant(1.5));
    QVERIFY(!list.find("B"));
    try {
        list.byName("B");
        QFAIL("a missing parameter must throw");
    } catch (const Error &e) {
        QVERIFY(e.message().contains("'B'"));
    }
}

void TestSqlText::paramValues()
{
    Param p("x");
    // A null or empty string makes the parameter null, yet its type still becomes String.
    p.setValue(QString());
    QVERIFY(p.isNull());
    QCOMPARE(p.dataType(), FieldType::String);
    p.setAsString("");
    QVERIFY(p.isNull());
    // The type follows the value set: qint64 gives Integer, double gives Float, QDateTime gives
    // DateTime.
    p.setValue(QVariant(qint64(7)));
    QCOMPARE(p.dataType(), FieldType::Integer);
    p.setValue(2.5);
    QCOMPARE(p.dataType(), FieldType::Float);
    QCOMPARE(p.asString(), QString("2.5"));
    p.setValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5)));
    QCOMPARE(p.dataType(), FieldType::DateTime);
    // A date-time is written as day/month/year with seconds, for example 29 Feb 2024 13:05 as
    // `29/02/2024 13:05:00`.
    QCOMPARE(p.asString(), QString("29/02/2024 13:05:00"));
    // Loading from a file that does not exist throws `Error`.
    QVERIFY_THROWS_EXCEPTION(Error, p.loadFromFile("/nonexistent/file.bin"));
}

void TestSqlText::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "12,5" << true << 12.5;
    QTest::newRow("dot") << "12.5" << true << 12.5;
    // Either separator may be the decimal one. In `1.234,5` the comma is the decimal and the dot
    // groups thousands; in `1,234.5` it is the other way round.
    QTest::newRow("thousands pt") << "1.234,5" << true << 1234.5;
    QTest::newRow("thousands en") << "1,234.5" << true << 1234.5;
    QTest::newRow("negative, blanks") << " -3 " << true << -3.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    // Two commas leave no single decimal separator, so the text is refused.
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestSqlText::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto n = values::parseNumber(text);
    QCOMPARE(n.has_value(), ok);
    if (ok)
        QCOMPARE(*n, value);
    // statement text of numbers: whole numbers without decimals, others exact
    QCOMPARE(values::numberText(12.0), QByteArray("12"));
    QCOMPARE(values::numberText(-0.1), QByteArray("-0.1"));
    // A third must read back to the same double, so the text keeps enough digits.
    QCOMPARE(values::numberText(1.0 / 3).toDouble(), 1.0 / 3);
}

void TestSqlText::dialect()
{
    const Dialect &d = Dialect::current();
    // Blanks around the sequence name are trimmed before it goes into the `nextval` literal.
    QCOMPARE(d.nextSequenceValue(" VELTA_MAT.SQ_SOLICITACAO_LOTE "),
             QString("nextval('VELTA_MAT.SQ_SOLICITACAO_LOTE')"));
    // A quote inside the name is doubled, so the whole name stays in one string literal.
    QCOMPARE(d.nextSequenceValue("a'); DROP TABLE x; --"), QString("nextval('a''); DROP TABLE x; --')"));
    QCOMPARE(d.currentUser(), QString("user"));
    QCOMPARE(d.serverDateTime(), QString("sysdate()"));
    // Arguments are placed as given, and with no arguments the parentheses stay empty.
    QCOMPARE(d.callProcedure("pkg_velta.set_empresa", {":empresa"}), QString("CALL pkg_velta.set_empresa(:empresa)"));
    QCOMPARE(d.callProcedure("velta.set_nls_parameters"), QString("CALL velta.set_nls_parameters()"));
    // Each statement is indented two spaces and given a semicolon between the `DO $$ BEGIN` and
    // `END $$` lines.
    QCOMPARE(d.anonymousBlock({"CALL a.b()", "DELETE FROM t"}),
             QStringList({"DO $$ BEGIN", "  CALL a.b();", "  DELETE FROM t;", "END $$"}));
    QCOMPARE(d.oneSecondBefore("trunc(x)"), QString("trunc(x) - interval '1 second'"));
    QCOMPARE(d.asNumeric("round(y, 2)"), QString("round(y, 2)::numeric"));
    QCOMPARE(d.oneMonthBefore("m"), QString("m - interval '1 month'"));
    QCOMPARE(d.startOfMonth("sysdate()"), QString("date_trunc('month', sysdate())"));
    QCOMPARE(d.binaryLength("a.anexo"), QString("octet_length(a.anexo)"));
    QCOMPARE(d.binarySlice("a.anexo", ":i", ":n"), QString("substring(a.anexo from :i for :n)"));
}

void TestSqlText::writtenRowOfModify_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("dayColumns");
    QTest::newRow("plain") << "UPDATE itens SET id = :ID, nome = :NOME WHERE id = :OLD_ID"
                           << "itens" << QStringList{"id"} << QStringList{"id", "nome"} << QStringList{};
    // Key columns come from `col = :OLD_col` conditions joined by `and`, matched without regard to
    // case, and keep the spelling used in the statement (`K2`). A column set through `TRUNC(:D)`
    // is both a column and a day column.
    QTest::newRow("comments, lines, a day, two keys")
        << "update /*PRG# 1*/ s.t\nset a = :A, -- the day\n d = TRUNC( :D ),\n b = :B\n"
           "where k1 = :OLD_K1 and K2 = :old_k2"
        << "s.t" << QStringList{"k1", "K2"} << QStringList{"a", "d", "b"} << QStringList{"d"};
    // Only a column set directly from its own parameter counts, so `c = :OTHER` and `nvl(:E, 0)`
    // are left out.
    QTest::newRow("a column from another field or an expression is not compared")
        << "update t set c = :OTHER, e = nvl(:E, 0), f = :F where id = :OLD_ID"
        << "t" << QStringList{"id"} << QStringList{"f"} << QStringList{};
    // A comma inside a call does not split assignments, so `coalesce(:A, 1)` stays one expression
    // and is left out.
    QTest::newRow("a comma inside a call") << "update t set a = coalesce(:A, 1), b = :B where id = :OLD_ID"
                                           << "t" << QStringList{"id"} << QStringList{"b"} << QStringList{};
    // Each of the following rows yields an invalid row with an empty table and key.
    QTest::newRow("a key not compared with its old value") << "update t set a = :A where id = :ID"
                                                           << "" << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("a condition that is no key") << "update t set a = :A where id = :OLD_ID or 1 = 1"
                                                << "" << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("not an update") << "DELETE FROM t WHERE id = :OLD_ID"
                                   << "" << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("comments only") << "/* inserido para permitir alterar */"
                                   << "" << QStringList{} << QStringList{} << QStringList{};
}

void TestSqlText::writtenRowOfModify()
{
    QFETCH(QString, sql);
    QFETCH(QString, table);
    QFETCH(QStringList, key);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, dayColumns);
    const WrittenRow row = writtenRow(sql);
    // Validity is tied to a non-empty table. Table and key are compared on every row, while
    // columns only when valid.
    QCOMPARE(row.isValid(), !table.isEmpty());
    QCOMPARE(row.table, table);
    QCOMPARE(row.key, key);
    if (row.isValid()) {
        QCOMPARE(row.columns, columns);
        QCOMPARE(row.dayColumns, dayColumns);
    }
}

// The GUI-less main runs without a display. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestSqlText)
#include "tst_SqlText.moc"
