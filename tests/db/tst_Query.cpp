// Queries: column kinds, parameters, errors, states and events, fields,
// navigation, bookmarks, signals and BLOB files.

#include "DbFixture.h"
#include "platform/db/TempQuery.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace db;

// Each private slot is run by QTest as one test case, with its own DbFixture, so no test sees rows
// left by another; events is table-driven and gets its rows from events_data.
class TestQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnKinds();
    void parameters();
    void serverErrors();
    void events_data();
    void events();
    void beforeHandlerThrowKeepsState();
    void abortInBeforePostWritesNothing();
    void invalidOperations();
    void fieldValues();
    void emptyTextIsStoredAsNull();
    void navigationAndBookmarks();
    void signalsFollowRowsAndCursor();
    void sqlLinesAndRefresh();
    void blobThroughFiles();
    void tempQueryIsFreedOnError();
};

void TestQuery::columnKinds()
{
    // Two rows: one with a value in every column and one with NULL in every column; the session
    // time zone is set to UTC before the insert so the timestamptz literal is read as UTC.
    DbFixture f({
        "CREATE TABLE k (i integer, s smallint, b bigint, bo boolean, n numeric(10,2), f8 double precision,"
        " vc varchar(20), ch char(3), tx text, d date, ts timestamp(0), tz timestamptz, by bytea,"
        " od oracle.date, v2 oracle.varchar2(15))",
        "SET TIME ZONE 'UTC'",
        "INSERT INTO k VALUES (42, -3, 9007199254740993, true, 12.34, 0.1, 'Ação', 'ab', 'linha1\nlinha2',"
        " '2024-02-29', '2024-02-29 13:14:15', '2024-02-29 13:14:15.25+00', '\\x00ff10',"
        " '2023-12-31 23:59:58', 'oráculo')",
        "INSERT INTO k VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL)",
    });
    Query q;
    // NULLS LAST puts the all-NULL row second, so the first pass checks values and the pass after
    // next() checks nulls.
    q.setSqlText("SELECT * FROM k ORDER BY i NULLS LAST");
    q.open();
    QCOMPARE(q.recordCount(), 2);

    // The timestamptz column is expected back as local time, with its 250 ms fraction kept, while
    // timestamp(0) and oracle.date come back with no zone conversion.
    const QDateTime tz = QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 250), QTimeZone::utc()).toLocalTime();
    struct Case {
        const char *name;
        FieldType type;
        int size;
        QVariant value;
    };
    // Field sizes are the declared lengths only for varchar, char and varchar2 (20, 3, 15); every
    // other kind reports 0. Field names are matched without regard to case ("I" finds column i).
    // Boolean comes back as Integer 1, and char(3) keeps its padding ('ab' becomes "ab ").
    const Case cases[] = {
        {"I", FieldType::Integer, 0, qint64(42)},
        {"s", FieldType::Integer, 0, qint64(-3)},
        {"b", FieldType::Integer, 0, qint64(9007199254740993LL)},
        {"bo", FieldType::Integer, 0, qint64(1)},
        {"n", FieldType::Float, 0, 12.34},
        {"f8", FieldType::Float, 0, 0.1},
        {"vc", FieldType::String, 20, QString("Ação")},
        {"ch", FieldType::String, 3, QString("ab ")},
        {"tx", FieldType::Memo, 0, QString("linha1\nlinha2")},
        {"d", FieldType::Date, 0, QDate(2024, 2, 29)},
        {"ts", FieldType::DateTime, 0, QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15))},
        {"tz", FieldType::DateTime, 0, tz},
        {"by", FieldType::Blob, 0, QByteArray("\x00\xff\x10", 3)},
        {"od", FieldType::DateTime, 0, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58))},
        {"v2", FieldType::String, 15, QString("oráculo")},
    };
    // The value 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so this row only
    // passes if bigint is read as a 64-bit integer and not through a double.
    for (const Case &c : cases) {
        Field *field = q.findField(c.name);
        QVERIFY2(field, c.name);
        QCOMPARE(field->dataType(), c.type);
        QCOMPARE(field->size(), c.size);
        QCOMPARE(field->value(), c.value);
        // QVariant equality can convert between numeric types, so the type id is compared as well
        // to pin the exact C++ type of each kind.
        QCOMPARE(field->value().typeId(), c.value.typeId());
    }
    q.next();
    for (const Case &c : cases) {
        // A NULL column yields an invalid QVariant, not a typed null one.
        QVERIFY2(q.fieldByName(c.name).isNull(), c.name);
        QVERIFY(!q.fieldByName(c.name).value().isValid());
    }
    // Typed getters on a NULL field return the zero value of the type instead of throwing.
    QCOMPARE(q.fieldByName("n").asFloat(), 0.0);
    QCOMPARE(q.fieldByName("vc").asString(), QString());
    // findField returns null for an unknown name, but fieldByName throws Error.
    QVERIFY_THROWS_EXCEPTION(Error, q.fieldByName("nao_existe"));
}

void TestQuery::parameters()
{
    DbFixture f({
        "CREATE TABLE p (cod numeric(10), qtd integer, nome varchar(20), quando timestamp(0))",
        "INSERT INTO p VALUES (10, 5, 'dez', '2024-01-02 03:04:05'), (11, 6, 'onze', NULL)",
    });
    Query q;
    // a key bound as text compared with a numeric column, the same name twice
    q.setSql({"SELECT nome FROM p", "WHERE cod = :1 OR (qtd = :Q AND cod = :1)"});
    QCOMPARE(q.params().count(), 2);
    q.paramByName("1").setAsString("10");
    q.paramByName("q").setAsInteger(6);
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.fieldByName("NOME").asString(), QString("dez"));

    struct Case {
        const char *what;
        std::function<void(Param &)> set;
        QString expected;
    };
    // "<null>" comes from coalesce, so it marks a parameter sent as SQL NULL. An empty string
    // counts as NULL, the same as clear(). Whole doubles are sent with no ".0" (12.0 gives "12").
    const Case cases[] = {
        {"whole double", [](Param &p) { p.setAsFloat(12.0); }, "12"},
        {"fraction", [](Param &p) { p.setAsFloat(0.1); }, "0.1"},
        {"negative", [](Param &p) { p.setAsFloat(-1234.5678); }, "-1234.5678"},
        {"integer", [](Param &p) { p.setAsInteger(-7); }, "-7"},
        {"text with quote", [](Param &p) { p.setAsString("d'água"); }, "d'água"},
        {"empty text is null", [](Param &p) { p.setAsString(""); }, "<null>"},
        {"cleared", [](Param &p) { p.clear(); }, "<null>"},
        {"date-time", [](Param &p) { p.setAsDateTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))); },
         "2024-05-06 07:08:09"},
    };
    Query e;
    e.setSqlText("SELECT coalesce(CAST(:v AS text), '<null>') AS r");
    for (const Case &c : cases) {
        // Each case closes first, so the next open runs the statement again with the new value
        // instead of keeping the earlier result.
        e.close();
        c.set(e.paramByName("V"));
        e.open();
        QCOMPARE(e.fieldByName("r").asString(), c.expected);
    }

    // a BLOB goes as binary bytea
    e.setSqlText("SELECT encode(:v, 'hex') AS r");
    e.paramByName("v").setAsBlob(QByteArray("\x00\x01\x02", 3));
    e.open();
    QCOMPARE(e.fieldByName("r").asString(), QString("000102"));

    // a date-time parameter against a timestamp column; NULL matches nothing
    Query t;
    // Only row 10 has this quando. Row 11 has a NULL quando, yet after clear() the count is 0,
    // because "= NULL" is never true.
    t.setSqlText("SELECT count(*) AS n FROM p WHERE quando = :d");
    t.paramByName("d").setAsDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    t.open();
    QCOMPARE(t.fieldByName("n").asInteger(), 1);
    t.close();
    t.paramByName("d").clear();
    t.open();
    QCOMPARE(t.fieldByName("n").asInteger(), 0);

    // a fraction next to an integer column, a date in an overloaded function
    t.setSqlText("SELECT count(*) AS n FROM p WHERE qtd < :lim AND trunc(quando) = trunc(:dia)");
    // The limit 5.5 must stay a fraction: qtd values 5 and 6 leave only row 10, and row 11 also
    // fails the trunc test on its NULL quando.
    t.paramByName("lim").setAsFloat(5.5);
    t.paramByName("dia").setAsDate(QDate(2024, 1, 2));
    t.open();
    QCOMPARE(t.fieldByName("n").asInteger(), 1);

    // execSql reports the rows reached
    Query u;
    u.setSqlText("UPDATE p SET qtd = qtd + 1 WHERE cod >= :c");
    // cod >= 10 reaches both rows, so execSql returns 2 and the sum goes from 5 + 6 to 6 + 7 = 13.
    u.paramByName("c").setAsFloat(10);
    QCOMPARE(u.execSql(), 2);
    QCOMPARE(f.t.scalar("SELECT sum(qtd) FROM p").toInt(), 13);
}

void TestQuery::serverErrors()
{
    DbFixture f;
    Query q;
    q.setSqlText("SELECT * FROM nao_existe");
    try {
        q.open();
        // Reached only if open() returned normally; the catch below must receive a DatabaseError.
        QFAIL("must throw");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.sqlState(), QString("42P01"));
        // The message keeps the server's severity prefix and names the missing table, with any
        // trailing newline removed.
        QVERIFY2(e.message().startsWith("ERROR:") && e.message().contains("nao_existe"), qPrintable(e.message()));
        QVERIFY(!e.message().endsWith('\n'));
        QVERIFY(!e.connectionLost());
    }
    // A failed open leaves the query Inactive, so it can be opened again.
    QCOMPARE(q.state(), State::Inactive);

    // the server ends the connection between two statements: the next one
    // connects again and is answered by a new server process
    const QString pid = QString::number(f.t.scalar("SELECT 0").toInt()); // keep admin connection warm
    Q_UNUSED(pid);
    Query who;
    who.setSqlText("SELECT pg_backend_pid() AS pid");
    who.open();
    const qint64 antes = who.fieldByName("pid").asInteger();
    // Waits until the server has ended it.
    f.t.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 60000)").arg(antes));
    who.close();
    who.open();
    // A different backend pid proves the query connected again on its own, without throwing.
    QVERIFY(who.fieldByName("pid").asInteger() != antes);
    // rollback() with no transaction open must not throw.
    f.database.rollback(); // nothing open: nothing to do
}

// Operations by name, applied in sequence to an open query over itens with
// cached updates; each row lists the events the last operation fires.
using Step = std::function<void(Query &)>;
// Built once as a function-local static. A name missing from the table makes value() return an
// empty std::function, and calling it throws std::bad_function_call, so events_data rows may only
// use these names.
static const QHash<QString, Step> &steps()
{
    static const QHash<QString, Step> s = {
        {"open", [](Query &q) { q.open(); }},
        {"close", [](Query &q) { q.close(); }},
        {"append", [](Query &q) { q.append(); }},
        {"insert", [](Query &q) { q.insert(); }},
        {"edit", [](Query &q) { q.edit(); }},
        {"set", [](Query &q) { q.fieldByName("nome").setValue("novo"); }},
        {"setid", [](Query &q) { q.fieldByName("id").setValue(99); }},
        {"post", [](Query &q) { q.post(); }},
        {"cancel", [](Query &q) { q.cancel(); }},
        {"delete", [](Query &q) { q.deleteRecord(); }},
        {"next", [](Query &q) { q.next(); }},
        {"last", [](Query &q) { q.last(); }},
        {"first", [](Query &q) { q.first(); }},
    };
    return s;
}

void TestQuery::events_data()
{
    // Each column holds a space-separated list; "events" is compared exactly, in firing order, so
    // an empty string means the step must fire no event.
    QTest::addColumn<QString>("before"); // steps run first, events not recorded
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("state");

    // Opening fires afterScroll but no beforeScroll, and cancelling an insert fires afterScroll
    // alone. An edit with no field set is cancelled when moving, not posted, and next() at the end
    // fires nothing.
    QTest::newRow("open") << ""
                          << "open"
                          << "beforeOpen afterOpen afterScroll"
                          << "Browse";
    QTest::newRow("close") << "open"
                           << "close"
                           << "beforeClose afterClose"
                           << "Inactive";
    QTest::newRow("append") << "open"
                            << "append"
                            << "beforeInsert beforeScroll afterInsert afterScroll"
                            << "Insert";
    QTest::newRow("insert") << "open next"
                            << "insert"
                            << "beforeInsert beforeScroll afterInsert afterScroll"
                            << "Insert";
    QTest::newRow("edit") << "open"
                          << "edit"
                          << "beforeEdit afterEdit"
                          << "Edit";
    QTest::newRow("edit while editing") << "open edit"
                                        << "edit"
                                        << ""
                                        << "Edit";
    QTest::newRow("post edit") << "open edit set"
                               << "post"
                               << "beforePost afterPost"
                               << "Browse";
    QTest::newRow("post insert") << "open append setid"
                                 << "post"
                                 << "beforePost afterPost"
                                 << "Browse";
    QTest::newRow("post in browse") << "open"
                                    << "post"
                                    << ""
                                    << "Browse";
    QTest::newRow("cancel edit") << "open edit set"
                                 << "cancel"
                                 << "beforeCancel afterCancel"
                                 << "Browse";
    QTest::newRow("cancel insert") << "open append"
                                   << "cancel"
                                   << "beforeCancel afterCancel afterScroll"
                                   << "Browse";
    QTest::newRow("delete") << "open"
                            << "delete"
                            << "beforeDelete beforeScroll afterDelete afterScroll"
                            << "Browse";
    QTest::newRow("delete while inserting cancels") << "open append"
                                                    << "delete"
                                                    << "beforeCancel afterCancel afterScroll"
                                                    << "Browse";
    QTest::newRow("next posts a modified edit") << "open edit set"
                                                << "next"
                                                << "beforePost afterPost beforeScroll afterScroll"
                                                << "Browse";
    QTest::newRow("next cancels an unmodified edit") << "open edit"
                                                     << "next"
                                                     << "beforeCancel afterCancel beforeScroll afterScroll"
                                                     << "Browse";
    QTest::newRow("append posts a modified edit")
        << "open edit set"
        << "append"
        << "beforePost afterPost beforeInsert beforeScroll afterInsert afterScroll"
        << "Insert";
    QTest::newRow("next at the end") << "open last next"
                                     << "next"
                                     << ""
                                     << "Browse";
    QTest::newRow("first") << "open last"
                           << "first"
                           << "beforeScroll afterScroll"
                           << "Browse";
}

void TestQuery::events()
{
    QFETCH(QString, before);
    QFETCH(QString, step);
    QFETCH(QString, events);
    QFETCH(QString, state);

    // makeEditable pairs the query with upd. The rows expect a table of at least three rows, since
    // "open last next" must end at the end.
    DbFixture f(kItens);
    Query q;
    UpdateSql upd;
    DbFixture::makeEditable(q, upd);
    q.setSqlText("SELECT * FROM itens ORDER BY id");

    QStringList log;
    bool recording = false;
    // name points to a string literal, so the inner lambda may keep the pointer; log and recording
    // are captured by reference so the flag flip below takes effect in every handler.
    auto rec = [&](const char *name) {
        return [&log, &recording, name](Query &) {
            if (recording)
                log << QString::fromLatin1(name);
        };
    };
    q.beforeOpen = rec("beforeOpen");
    q.afterOpen = rec("afterOpen");
    q.beforeClose = rec("beforeClose");
    q.afterClose = rec("afterClose");
    q.beforeInsert = rec("beforeInsert");
    q.afterInsert = rec("afterInsert");
    q.beforeEdit = rec("beforeEdit");
    q.afterEdit = rec("afterEdit");
    q.beforePost = rec("beforePost");
    q.afterPost = rec("afterPost");
    q.beforeCancel = rec("beforeCancel");
    q.afterCancel = rec("afterCancel");
    q.beforeDelete = rec("beforeDelete");
    q.afterDelete = rec("afterDelete");
    q.beforeScroll = rec("beforeScroll");
    q.afterScroll = rec("afterScroll");

    // Set-up steps run while recording is false, so only events of the final step reach the log.
    for (const QString &s : before.split(' ', Qt::SkipEmptyParts))
        steps().value(s)(q);
    recording = true;
    steps().value(step)(q);
    QCOMPARE(log.join(' '), events);
    // The array order must match the numeric values of State, since it is indexed by
    // int(q.state()).
    static const char *const names[] = {"Inactive", "Browse", "Edit", "Insert"};
    QCOMPARE(QString::fromLatin1(names[int(q.state())]), state);
}

void TestQuery::beforeHandlerThrowKeepsState()
{
    DbFixture f(kItens);
    Query q;
    UpdateSql upd;
    DbFixture::makeEditable(q, upd);
    q.setSqlText("SELECT * FROM itens ORDER BY id");
    q.open();
    q.next();

    // A throwing before-handler vetoes the operation: state, row count, cursor and pending updates
    // all stay as they were.
    q.beforeInsert = [](Query &) { throw Abort(); };
    QVERIFY_THROWS_EXCEPTION(Abort, q.append());
    QCOMPARE(q.state(), State::Browse);
    QCOMPARE(q.recordCount(), 3);
    QCOMPARE(q.recNo(), 1);

    q.beforeDelete = [](Query &) { throw Error("não pode"); };
    QVERIFY_THROWS_EXCEPTION(Error, q.deleteRecord());
    QCOMPARE(q.recordCount(), 3);
    // With cached updates a delete would leave a pending update, so false here shows the vetoed
    // delete recorded nothing.
    QVERIFY(!q.updatesPending());

    q.beforeEdit = [](Query &) { throw Abort(); };
    QVERIFY_THROWS_EXCEPTION(Abort, q.edit());
    QCOMPARE(q.state(), State::Browse);

    // a before-scroll veto leaves the cursor where it was
    q.beforeEdit = nullptr;
    q.beforeScroll = [](Query &) { throw Abort(); };
    // A vetoed scroll leaves recNo at 1 rather than moving to 2.
    QVERIFY_THROWS_EXCEPTION(Abort, q.next());
    QCOMPARE(q.recNo(), 1);
}

void TestQuery::abortInBeforePostWritesNothing()
{
    // Without cached updates the update object writes at post time.
    DbFixture f(kItens);
    Query q;
    UpdateSql upd;
    DbFixture::makeEditable(q, upd);
    // Cached updates are turned off, so post and deleteRecord send their statements through upd at
    // once and the table can be checked right after.
    q.setCachedUpdates(false);
    q.setSqlText("SELECT * FROM itens ORDER BY id");
    q.open();
    bool veto = true;
    q.beforePost = [&](Query &) {
        if (veto)
            throw Abort();
    };
    q.edit();
    q.fieldByName("nome").setValue("mudado");
    // A veto in beforePost keeps the query in Edit with the new value in the buffer, and nothing
    // reaches the table (id 1 still reads "um").
    QVERIFY_THROWS_EXCEPTION(Abort, q.post());
    QCOMPARE(q.state(), State::Edit);
    QCOMPARE(q.fieldByName("nome").asString(), QString("mudado"));
    QCOMPARE(f.t.scalar("SELECT nome FROM itens WHERE id = 1").toString(), QString("um"));

    veto = false;
    q.post();
    QCOMPARE(q.state(), State::Browse);
    QCOMPARE(f.t.scalar("SELECT nome FROM itens WHERE id = 1").toString(), QString("mudado"));

    // a failing statement also keeps the edit
    q.edit();
    // Setting id 1 to 2 clashes with an existing row, so the UPDATE fails with DatabaseError. The
    // edit stays open and cancel restores the old id.
    q.fieldByName("id").setValue(2); // duplicate key
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.post());
    QCOMPARE(q.state(), State::Edit);
    q.cancel();
    QCOMPARE(q.fieldByName("id").asInteger(), 1);

    // delete at once, and a delete that reaches nothing
    q.last();
    q.deleteRecord();
    QCOMPARE(f.t.scalar("SELECT count(*) FROM itens").toInt(), 2);
    // Once id 3 is deleted, last() lands on id 2. Removing that row behind the query's back makes
    // the DELETE reach zero rows, which raises RecordChangedError and keeps the row in the query.
    f.t.exec("DELETE FROM itens WHERE id = 2");
    q.last();
    QVERIFY_THROWS_EXCEPTION(RecordChangedError, q.deleteRecord());
    QCOMPARE(q.recordCount(), 2);
}

void TestQuery::invalidOperations()
{
    DbFixture f(kItens);
    Query q;
    q.setSqlText("SELECT * FROM itens WHERE id < 0");
    // DatabaseError is caught before Error, so a server error fails the check instead of passing
    // as a plain Error; the message must contain the given fragment.
    auto expectError = [](const std::function<void()> &op, const QString &fragment) {
        try {
            op();
            QFAIL("must throw db::Error");
        } catch (const DatabaseError &) {
            QFAIL("not a server error");
        } catch (const Error &e) {
            QVERIFY2(e.message().contains(fragment), qPrintable(e.message()));
        }
    };
    Query none;
    expectError([&] { none.open(); }, "SQL");
    none.setSql({"/* só um comentário */"});
    // SQL holding only a comment counts as no SQL for open, while execSql on it returns 0 without
    // throwing.
    expectError([&] { none.open(); }, "SQL");
    QCOMPARE(none.execSql(), 0);
    expectError([&] { q.edit(); }, "fechada");
    expectError([&] { q.next(); }, "fechada");
    q.open();
    QVERIFY(q.isEmpty());
    // On an empty result eof and bof are both true.
    QVERIFY(q.eof() && q.bof());
    expectError([&] { q.deleteRecord(); }, "vazia");
    // a query without an update object and without cached updates is read-only
    q.append();
    q.fieldByName("id").setValue(5);
    expectError([&] { q.post(); }, "somente leitura");
    q.cancel();
    // with cached updates it works in memory; applying has nowhere to write
    q.setCachedUpdates(true);
    q.append();
    q.fieldByName("id").setValue(5);
    // With cached updates the post only changes memory (the row count goes from 0 to 1);
    // applyUpdates then fails for lack of an update object.
    q.post();
    QCOMPARE(q.recordCount(), 1);
    expectError([&] { q.applyUpdates(); }, "objeto de atualização");
    // writing a field outside edit state
    expectError([&] { q.fieldByName("nome").setValue("x"); }, "edição");
}

void TestQuery::fieldValues()
{
    DbFixture f(kItens);
    Query q;
    UpdateSql upd;
    DbFixture::makeEditable(q, upd);
    q.setSqlText("SELECT i.*, current_date AS hoje FROM itens i ORDER BY id");
    q.open();
    q.edit();
    Field &valor = q.fieldByName("VALOR");
    struct Case {
        QVariant in;
        QVariant stored; // invalid: rejected
    };
    // A stored value of QVariant(int) is a marker for input that must be rejected. Both "," and
    // "." are accepted as decimal separators, surrounding spaces are trimmed, an integer is stored
    // as double, and an empty string becomes NULL.
    const Case cases[] = {
        {QString("12,5"), 12.5}, {QString("12.5"), 12.5},   {QString(" 7 "), 7.0},
        {qint64(3), 3.0},        {QString(""), QVariant()}, {QString("doze"), QVariant(QMetaType::fromType<int>())},
    };
    for (const Case &c : cases) {
        // The field is first set to 1.0 so the check after the rejected write proves the value did
        // not change.
        if (c.stored.typeId() == QMetaType::Int) {
            valor.setValue(1.0);
            QVERIFY_THROWS_EXCEPTION(Error, valor.setValue(c.in));
            QCOMPARE(valor.value(), QVariant(1.0)); // unchanged
        } else {
            valor.setValue(c.in);
            QCOMPARE(valor.value(), c.stored);
        }
    }
    Field &id = q.fieldByName("id");
    id.setValue(QString("8"));
    QCOMPARE(id.value(), QVariant(qint64(8)));
    // hoje is a computed column that is not in the table, yet its buffer takes a date in
    // day/month/year text.
    q.fieldByName("hoje").setValue(QString("25/12/2024"));
    QCOMPARE(q.fieldByName("hoje").value(), QVariant(QDate(2024, 12, 25)));

    // old and new values, per-field modified flags
    QVERIFY(id.modified());
    QVERIFY(!q.fieldByName("nome").modified());
    QCOMPARE(id.oldValue(), QVariant(qint64(1)));
    QCOMPARE(id.newValue(), QVariant(qint64(8)));
    QVERIFY(q.modified());
    // After post, per-field and record modified flags are cleared, but oldValue still holds 1, and
    // updateStatus reports the row as Modified.
    q.post();
    QCOMPARE(q.updateStatus(), UpdateKind::Modified);
    QCOMPARE(id.oldValue(), QVariant(qint64(1)));
    QCOMPARE(id.value(), QVariant(qint64(8)));
    QVERIFY(!id.modified());
    QVERIFY(!q.modified());
    q.append();
    // An appended row has no old values, and its status is Inserted.
    QVERIFY(id.oldValue().isNull());
    QCOMPARE(q.updateStatus(), UpdateKind::Inserted);
    q.cancel();

    // read-only fields refuse writes
    q.edit();
    // Even in Edit state a read-only field throws on write.
    id.setReadOnly(true);
    QVERIFY_THROWS_EXCEPTION(Error, id.setValue(9));
}

void TestQuery::emptyTextIsStoredAsNull()
{
    DbFixture f(kItens);
    Query q;
    UpdateSql upd;
    DbFixture::makeEditable(q, upd);
    q.setCachedUpdates(false);
    q.setSqlText("SELECT * FROM itens WHERE id = 1");
    q.open();
    q.edit();
    // Setting empty text makes the field NULL in the buffer, and post writes SQL NULL, not ''.
    q.fieldByName("nome").setAsString("");
    QVERIFY(q.fieldByName("nome").isNull());
    q.post();
    QCOMPARE(f.t.scalar("SELECT count(*) FROM itens WHERE id = 1 AND nome IS NULL").toInt(), 1);
}

void TestQuery::navigationAndBookmarks()
{
    DbFixture f(kItens);
    Query q;
    UpdateSql upd;
    DbFixture::makeEditable(q, upd);
    q.setSqlText("SELECT * FROM itens ORDER BY id");
    q.open();
    // recNo counts from 0; right after open the cursor is on row 0 with bof set.
    QVERIFY(q.bof() && !q.eof());
    QCOMPARE(q.recNo(), 0);

    // the classic loop visits every row once
    QStringList seen;
    for (q.first(); !q.eof(); q.next())
        seen << q.fieldByName("id").asString();
    QCOMPARE(seen.join(','), QString("1,2,3"));
    // At the end of the loop eof is set but the cursor stays on the last row (recNo 2), not past
    // it.
    QCOMPARE(q.recNo(), 2);
    q.prior();
    q.prior();
    // From recNo 2 the first two priors reach rows 1 and 0; the third cannot move and only sets
    // bof.
    q.prior();
    QVERIFY(q.bof());
    QCOMPARE(q.recNo(), 0);
    // moveBy stops at the last row: 10 steps from row 0 lands on row 2 and sets eof.
    q.moveBy(10);
    QVERIFY(q.eof());
    QCOMPARE(q.recNo(), 2);

    q.setRecNo(1);
    const Query::Bookmark two = q.bookmark();
    q.first();
    const Query::Bookmark one = q.bookmark();
    // Bookmarks are never 0 and differ between rows.
    QVERIFY(one != two && one != 0);

    // inserting before row 2 and deleting row 1 keep the bookmark of row 2
    q.setRecNo(1);
    // insert() puts the new row before the current one (recNo 1), which gives the order 1,10,2,3.
    q.insert();
    q.fieldByName("id").setValue(10);
    q.post();
    QCOMPARE(columnOf(q, "id"), QString("1,10,2,3"));
    q.first();
    q.deleteRecord();
    // Deleting row id 1 voids only its own bookmark. The bookmark of id 2 still works although the
    // row moved from index 2 to 1 (rows are now 10,2,3).
    QVERIFY(!q.bookmarkValid(one));
    QVERIFY(q.bookmarkValid(two));
    q.gotoBookmark(two);
    QCOMPARE(q.fieldByName("id").asInteger(), 2);
    QCOMPARE(q.recNo(), 1);
    QVERIFY_THROWS_EXCEPTION(Error, q.gotoBookmark(one));

    // locate: numbers by value, text with or without case
    QVERIFY(q.locate("nome", {"TRES"}, true));
    QCOMPARE(q.fieldByName("id").asInteger(), 3);
    QVERIFY(!q.locate("nome", {"TRES"}, false));
    QCOMPARE(q.fieldByName("id").asInteger(), 3);
    // Several field names are separated by ";" and matched against the values in order. id 2 is
    // found at recNo 1.
    QVERIFY(q.locate("id;VALOR", {2, 2.0}));
    QCOMPARE(q.recNo(), 1);
    // Row 10 got only an id when it was inserted, so its valor is NULL and it is the first row to
    // match.
    QVERIFY(q.locate("valor", {QVariant()})); // NULL matches NULL: the first such row
    QCOMPARE(q.fieldByName("id").asInteger(), 10);

    // deleting the last row moves to the new last row
    q.last();
    // After the last row (id 3) is deleted, the new last row, id 2, becomes current and eof stays
    // set.
    q.deleteRecord();
    QCOMPARE(q.fieldByName("id").asInteger(), 2);
    QVERIFY(q.eof());

    // cancelled updates bring every row back in its place
    q.cancelUpdates();
    QCOMPARE(columnOf(q, "id"), QString("1,2,3"));
    QVERIFY(q.bookmarkValid(one));
    QCOMPARE(q.fieldByName("id").asInteger(), 2); // the current row stays current
}

void TestQuery::signalsFollowRowsAndCursor()
{
    DbFixture f(kItens);
    Query q;
    UpdateSql upd;
    DbFixture::makeEditable(q, upd);
    q.setSqlText("SELECT * FROM itens ORDER BY id");
    // The spies are created before open so they catch the signals open emits.
    QSignalSpy reset(&q, &Query::rowsReset);
    QSignalSpy inserted(&q, &Query::rowInserted);
    QSignalSpy removed(&q, &Query::rowRemoved);
    QSignalSpy changed(&q, &Query::rowChanged);
    QSignalSpy current(&q, &Query::currentChanged);
    QSignalSpy state(&q, &Query::stateChanged);
    QSignalSpy field(&q, &Query::fieldChanged);

    q.open();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(state.count(), 1);
    q.next();
    // Each signal's first argument is a row index or value; takeLast/takeFirst pop it so later
    // counts start fresh.
    QCOMPARE(current.takeLast().at(0).toInt(), 1);

    q.insert();
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.takeFirst().at(0).toInt(), 1);
    QCOMPARE(state.takeLast().at(0).value<State>(), State::Insert);
    q.fieldByName("id").setValue(7);
    QCOMPARE(field.count(), 1);
    QCOMPARE(field.takeFirst().at(0).value<Field *>(), q.findField("id"));
    // Before post, rowValue already shows the edited buffer at row 1, column 0.
    QCOMPARE(q.rowValue(1, 0), QVariant(qint64(7))); // the grid sees the buffer
    changed.clear();
    q.post();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.takeFirst().at(0).toInt(), 1);

    // Rows are now 1,7,2,3, so next() goes to row 2 and the delete reports index 2.
    q.next();
    current.clear();
    q.deleteRecord();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.takeFirst().at(0).toInt(), 2);

    // whoever hears of a removal sees a query in browse state on a valid
    // row: a grid that moves the cursor then must not cancel a second time
    int heardState = -1, heardRow = -2;
    // Cancelling an append removes the appended row and emits rowRemoved. The handler must see
    // Browse on a valid row, and its first() must not cancel again, so the row count ends where it
    // started.
    const auto link = connect(&q, &Query::rowRemoved, &q, [&] {
        heardState = int(q.state());
        heardRow = q.recNo();
        q.first();
    });
    q.last();
    const int rowsBefore = q.recordCount();
    q.append();
    q.cancel();
    disconnect(link);
    QCOMPARE(heardState, int(State::Browse));
    QVERIFY(heardRow >= 0 && heardRow < rowsBefore);
    QCOMPARE(q.recordCount(), rowsBefore);
    removed.clear();

    // suspended signals: nothing while disabled, one reset at the end
    reset.clear();
    current.clear();
    inserted.clear();
    // disableControls nests: two calls need two enableControls, signals stay silent meanwhile, and
    // only the last enable emits a single rowsReset.
    q.disableControls();
    q.disableControls();
    q.first();
    q.append();
    q.cancel();
    q.enableControls();
    QCOMPARE(reset.count(), 0);
    QCOMPARE(current.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QVERIFY(q.controlsDisabled());
    q.enableControls();
    QVERIFY(!q.controlsDisabled());
    QCOMPARE(reset.count(), 1);
}

void TestQuery::sqlLinesAndRefresh()
{
    DbFixture f(kItens);
    Query q;
    // "data_base" must find the connection the fixture registers (TempQuery below uses
    // "DATA_BASE").
    q.setDatabaseName("data_base"); // found without regard to case
    q.setSql({"SELECT * FROM itens", "/* Clausula WHERE */", "WHERE id >= :minimo", "/* Clausula ORDER BY */",
              "ORDER BY id"});
    q.paramByName("minimo").setAsInteger(2);
    q.open();
    QCOMPARE(columnOf(q, "id"), QString("2,3"));

    // editing a line closes the query and keeps the values of remaining names
    q.setSqlLine(4, "ORDER BY id DESC");
    QVERIFY(!q.isActive());
    // Inserting at 3 puts the AND before the ORDER BY comment. Parameters are parsed again, but
    // the value of minimo (2) is kept; excluding 'tres' leaves only id 2.
    q.insertSqlLine(3, "AND nome <> :fora");
    QCOMPARE(q.params().count(), 2);
    QCOMPARE(q.paramByName("MINIMO").value(), QVariant(qint64(2)));
    q.paramByName("fora").setAsString("tres");
    q.open();
    QCOMPARE(columnOf(q, "id"), QString("2"));
    // Removing the line drops the fora parameter, so looking it up throws. The order is now
    // descending: 3,2.
    q.removeSqlLine(3);
    QVERIFY_THROWS_EXCEPTION(Error, q.paramByName("fora"));
    q.open();
    QCOMPARE(columnOf(q, "id"), QString("3,2"));

    // refresh keeps the current record and shows other users' changes
    Field *nome = q.findField("nome");
    q.next();
    QCOMPARE(q.fieldByName("id").asInteger(), 2);
    f.t.exec("INSERT INTO itens VALUES (4, 'quatro', 4)");
    f.t.exec("UPDATE itens SET valor = 20 WHERE id = 3");
    // refresh runs the query again, so the new row 4 and the external update show up. It stays on
    // id 2, whose index moves from 1 to 2, and it keeps the same Field objects.
    q.refresh();
    QCOMPARE(columnOf(q, "id"), QString("4,3,2"));
    QCOMPARE(q.fieldByName("id").asInteger(), 2);
    QCOMPARE(q.recNo(), 2);
    QCOMPARE(q.findField("nome"), nome); // fields survive a reopen

    Query other;
    other.setDatabaseName("outra_base");
    other.setSqlText("SELECT 1");
    // An unregistered database name fails at open, not at setDatabaseName.
    QVERIFY_THROWS_EXCEPTION(Error, other.open());
}

void TestQuery::blobThroughFiles()
{
    DbFixture f({"CREATE TABLE anexo (id integer PRIMARY KEY, arquivo bytea, nota text)"});
    QTemporaryDir dir;
    // The buffer is 3145745 bytes (3 MiB + 17). fillRange writes size/4 = 786436 words, which is
    // 3145744 bytes, so the one byte left over is set by hand to keep the content fully determined
    // by the seed.
    QByteArray content(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    QRandomGenerator gen(42);
    gen.fillRange(reinterpret_cast<quint32 *>(content.data()), content.size() / 4);
    content[content.size() - 1] = '\0';
    const QString in = dir.filePath("in.bin");
    {
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    Query q;
    UpdateSql upd;
    upd.insertSql = {"INSERT INTO anexo (id, arquivo, nota) VALUES (:ID, :ARQUIVO, :NOTA)"};
    upd.modifySql = {"UPDATE anexo SET arquivo = :ARQUIVO WHERE id = :OLD_ID"};
    // Only the update object is set, so post writes through insertSql at once, which the length
    // check below depends on.
    q.setUpdateObject(&upd);
    q.setSqlText("SELECT * FROM anexo");
    q.open();
    q.append();
    q.fieldByName("id").setValue(1);
    q.fieldByName("arquivo").loadFromFile(in);
    QVERIFY(q.fieldByName("arquivo").modified());
    QVERIFY(q.fieldByName("arquivo").isBlob());
    // A text (memo) column also counts as a blob field.
    QVERIFY(q.fieldByName("nota").isBlob()); // memo
    q.post();
    QCOMPARE(f.t.scalar("SELECT length(arquivo) FROM anexo").toInt(), content.size());

    // a parameter loaded from a file
    Query p;
    // A parameter loaded from a file is sent as binary, so its md5 equals the stored column's and
    // the boolean result reads as 1.
    p.setSqlText("SELECT md5(:b) = md5(arquivo) AS igual FROM anexo");
    p.paramByName("b").loadFromFile(in);
    p.open();
    QCOMPARE(p.fieldByName("igual").asInteger(), 1);

    q.close();
    // Reopening reads the bytes back from the table, so the saved file tests the full round trip
    // and not the edit buffer.
    q.open();
    const QString out = dir.filePath("out.bin");
    q.fieldByName("arquivo").saveToFile(out);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);

    // Loading into a field needs Edit state. Once editing, a missing input file and an output path
    // in a missing directory both throw Error.
    QVERIFY_THROWS_EXCEPTION(Error, q.fieldByName("arquivo").loadFromFile(in)); // not editing
    q.edit();
    QVERIFY_THROWS_EXCEPTION(Error, q.fieldByName("arquivo").loadFromFile(dir.filePath("none")));
    QVERIFY_THROWS_EXCEPTION(Error, q.fieldByName("arquivo").saveToFile(dir.filePath("no/such/dir/x")));
}

void TestQuery::tempQueryIsFreedOnError()
{
    DbFixture f(kItens);
    // TempQuery owns a query reached through ->. It must drop that query from the database's data
    // sets when it goes out of scope, even while an exception from open unwinds the lambda.
    auto run = [](const QString &sql) {
        TempQuery q("DATA_BASE");
        q->addSql(sql);
        q->open();
        return q->fieldByName("n").asInteger();
    };
    QCOMPARE(run("SELECT count(*) AS n FROM itens"), 3);
    QVERIFY(f.database.dataSets().isEmpty());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, run("SELECT n FROM nada"));
    QVERIFY(f.database.dataSets().isEmpty());
}

// Runs the tests under a QCoreApplication; the moc include is needed because TestQuery is declared
// with Q_OBJECT in this .cpp.
QTEST_GUILESS_MAIN(TestQuery)
#include "tst_Query.moc"
