// Cached updates: the log, applying it through the update object, failures
// that keep it, committing and cancelling it.

#include "DbFixture.h"

#include <QtTest>

using namespace db;

namespace {

// "id:nome:valor" of every row of itens, by id, read on the admin connection.
QString tableContent(TestDb &t)
{
    // Read on the admin connection, so it shows only committed rows; nulls print as "-" and
    // numeric(12,2) prints two decimals, as in "1:um:1.50".
    return t
        .scalar("SELECT string_agg(id || ':' || coalesce(nome, '-') || ':' || coalesce(valor::text, '-'), ',' "
                "ORDER BY id) FROM itens")
        .toString();
}

// Keeps the query next to the update object it points at; each test builds it after its DbFixture,
// so the fixture's database is attached when the constructor opens the query over every row by id.
struct Editable {
    Query q;
    UpdateSql upd;
    Editable()
    {
        DbFixture::makeEditable(q, upd);
        q.setSqlText("SELECT * FROM itens ORDER BY id");
        q.open();
    }
};

} // namespace

class TestCachedUpdates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applyInOrderOfFirstChange();
    void failedApplyKeepsLogAndRetrySucceeds();
    void applyWithoutTransactionIsAllOrNothing();
    void recordChangedByAnotherUser_data();
    void recordChangedByAnotherUser();
    void rowCheckedBeforeModify_data();
    void rowCheckedBeforeModify();
    void commitUpdatesMakesChangesPlainRows();
    void cancelUpdatesRestoresBuffer();
    void commentOnlyUpdateObjectStaysInMemory();
};

void TestCachedUpdates::applyInOrderOfFirstChange()
{
    DbFixture f(kItens);
    Editable e;
    Query &q = e.q;
    // delete 1 first, then insert a new 1: the delete must run first
    q.deleteRecord();
    q.append();
    q.fieldByName("id").setValue(1);
    q.fieldByName("nome").setValue("novo um");
    q.post();
    q.locate("id", {2});
    q.edit();
    // The text "2,75" uses a comma as decimal separator and is stored as 2.75.
    q.fieldByName("valor").setValue("2,75");
    q.post();
    // an inserted then deleted row leaves no trace in the log
    q.append();
    q.fieldByName("id").setValue(50);
    q.post();
    q.deleteRecord();
    QCOMPARE(q.updateStatus(), UpdateKind::Inserted); // the current row (new 1) is still a new row
    QVERIFY(q.updatesPending());
    QCOMPARE(tableContent(f.t), QString("1:um:1.50,2:dois:2.00,3:tres:-"));

    const quint64 before = f.statements();
    f.database.startTransaction();
    q.applyUpdates();
    // Deleting 1, inserting the new 1 and updating 2 are the three statements; BEGIN travels with
    // the first one. Running the insert before the delete would collide on key 1.
    QCOMPARE(f.statements() - before, quint64(1 + 3)); // BEGIN and three statements
    f.database.commit();
    // The log is cleared only after the database commit, so a commit that failed would leave it to
    // retry.
    q.commitUpdates();
    QVERIFY(!q.updatesPending());
    QCOMPARE(tableContent(f.t), QString("1:novo um:-,2:dois:2.75,3:tres:-"));
    // The deleted row is gone and the new 1 stays where it was appended; the buffer is not sorted
    // again.
    QCOMPARE(columnOf(q, "id"), QString("2,3,1"));
}

void TestCachedUpdates::failedApplyKeepsLogAndRetrySucceeds()
{
    DbFixture f(kItens);
    Editable e;
    Query &q = e.q;
    q.edit();
    q.fieldByName("nome").setValue("primeiro");
    q.post();
    q.append();
    // Row 2 already exists, so applying this insert fails.
    q.fieldByName("id").setValue(2); // duplicate key
    q.fieldByName("nome").setValue("repetido");
    q.post();

    // the save pattern: transaction, apply, commit; on failure roll back
    f.database.startTransaction();
    try {
        q.applyUpdates();
        QFAIL("the duplicate key must fail");
    } catch (const DatabaseError &err) {
        // The error keeps the server's SQLSTATE for a duplicate key.
        QCOMPARE(err.sqlState(), QString("23505"));
        QVERIFY(f.database.inTransaction()); // an aborted transaction is still open
        f.database.rollback();
    }
    // After the rollback the log, the buffer of four rows and the stored table all stay as they
    // were before the apply.
    QVERIFY(!f.database.inTransaction());
    QVERIFY(q.updatesPending());
    QCOMPARE(q.recordCount(), 4);
    QCOMPARE(tableContent(f.t), QString("1:um:1.50,2:dois:2.00,3:tres:-"));

    // the user corrects the new row and saves again: every change is written
    q.edit();
    q.fieldByName("id").setValue(4);
    q.post();
    // Changing a new row's key keeps it an insert, so the retry inserts 4 rather than updating a
    // row.
    QCOMPARE(q.updateStatus(), UpdateKind::Inserted);
    {
        // No transaction is open, so the guard starts one and its commit ends it.
        Transaction guard(f.database, Transaction::Policy::JoinOrStart);
        q.applyUpdates();
        guard.commit();
    }
    q.commitUpdates();
    QCOMPARE(tableContent(f.t), QString("1:primeiro:1.50,2:dois:2.00,3:tres:-,4:repetido:-"));
}

void TestCachedUpdates::applyWithoutTransactionIsAllOrNothing()
{
    DbFixture f(kItens);
    Editable e;
    Query &q = e.q;
    q.append();
    q.fieldByName("id").setValue(7);
    q.post();
    q.append();
    q.fieldByName("id").setValue(3); // duplicate key, applied after 7
    q.post();
    QVERIFY(!f.database.inTransaction());
    // With no transaction from the caller, applyUpdates still fails as a whole: row 7, applied
    // before the duplicate, is absent and no transaction is left open.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.applyUpdates());
    QVERIFY(!f.database.inTransaction());
    QCOMPARE(f.t.scalar("SELECT count(*) FROM itens WHERE id = 7").toInt(), 0);
    QVERIFY(q.updatesPending());
}

void TestCachedUpdates::recordChangedByAnotherUser_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("deleteIt");
    QTest::newRow("modify a row another user deleted") << "DELETE FROM itens WHERE id = 2" << false;
    QTest::newRow("delete a row another user deleted") << "DELETE FROM itens WHERE id = 2" << true;
    QTest::newRow("modify a row whose key another user changed") << "UPDATE itens SET id = 20 WHERE id = 2" << false;
    QTest::newRow("delete a row whose key another user changed") << "UPDATE itens SET id = 20 WHERE id = 2" << true;
}

void TestCachedUpdates::recordChangedByAnotherUser()
{
    QFETCH(QString, other);
    QFETCH(bool, deleteIt);
    DbFixture f(kItens);
    Editable e;
    Query &q = e.q;
    // Row 2 is read into the buffer before the other connection deletes it or changes its key.
    QVERIFY(q.locate("id", {2}));
    f.t.exec(other); // another connection
    if (deleteIt) {
        q.deleteRecord();
    } else {
        q.edit();
        q.fieldByName("nome").setValue("meu");
        q.post();
    }
    // The guard starts a transaction and is never committed, so leaving the scope rolls it back.
    Transaction guard(f.database, Transaction::Policy::JoinOrStart);
    try {
        q.applyUpdates();
        QFAIL("must throw RecordChangedError");
    } catch (const RecordChangedError &err) {
        QCOMPARE(err.message(), QString("O registro foi alterado ou excluído por outro usuário."));
    }
    // A refused apply keeps the log for a later attempt.
    QVERIFY(q.updatesPending());
}

void TestCachedUpdates::rowCheckedBeforeModify_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<QStringList>("except");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nobody else wrote") << "" << QStringList{} << false;
    QTest::newRow("another user wrote the same value")
        << "UPDATE itens SET valor = 2 WHERE id = 2" << QStringList{} << false;
    QTest::newRow("another user changed a column the modify writes")
        << "UPDATE itens SET valor = 7 WHERE id = 2" << QStringList{} << true;
    QTest::newRow("another user emptied a column the modify writes")
        << "UPDATE itens SET nome = NULL WHERE id = 2" << QStringList{} << true;
    QTest::newRow("a column left to the screen's own check")
        << "UPDATE itens SET valor = 7 WHERE id = 2" << QStringList{"VALOR"} << false;
}

// With the check on, the stored row is locked and compared with what the
// record read before the modify runs; a refused change writes nothing.
void TestCachedUpdates::rowCheckedBeforeModify()
{
    QFETCH(QString, other);
    QFETCH(QStringList, except);
    QFETCH(bool, refused);
    DbFixture f(kItens);
    Editable e;
    // Turns the row check on; the listed columns, named in upper case, are left out of the
    // comparison.
    e.upd.checkRowUnchanged(except);
    Query &q = e.q;
    QVERIFY(q.locate("id", {2}));
    if (!other.isEmpty())
        f.t.exec(other);
    // The table as it stands after the other user's change, compared again after the rollback.
    const QString stored = tableContent(f.t);
    q.edit();
    // Only nome is edited, but the modify writes id, nome and valor, so another user's valor 7
    // conflicts; valor 2 equals the 2.00 read and passes, and nome set to NULL counts as a change.
    q.fieldByName("nome").setValue("meu");
    q.post();
    Transaction guard(f.database, Transaction::Policy::JoinOrStart);
    bool wasRefused = false;
    try {
        q.applyUpdates();
    } catch (const RecordChangedError &) {
        wasRefused = true;
    }
    QCOMPARE(wasRefused, refused);
    if (!refused) {
        // The row stays locked until the transaction ends.
        QVERIFY(f.database.connection().inTransaction());
        QCOMPARE(f.t.scalar("SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation"
                            " WHERE c.relname = 'itens' AND l.mode = 'RowShareLock' AND l.granted")
                     .toInt(),
                 1);
    }
    // Refused or not, the rollback leaves the stored rows exactly as they were.
    guard.rollback();
    QCOMPARE(tableContent(f.t), stored);
}

void TestCachedUpdates::commitUpdatesMakesChangesPlainRows()
{
    DbFixture f(kItens);
    Editable e;
    Query &q = e.q;
    q.edit();
    q.fieldByName("valor").setValue(9);
    q.post();
    // No transaction is open, so applyUpdates wraps the write itself.
    q.applyUpdates();
    q.commitUpdates();
    QCOMPARE(q.updateStatus(), UpdateKind::Unmodified);
    QCOMPARE(q.fieldByName("valor").oldValue(), QVariant(9.0)); // the original is now the written value

    // a later change and a cancel go back to the committed state, not the first read
    q.edit();
    q.fieldByName("valor").setValue(10);
    q.post();
    // Until the next commit the old value stays 9, the committed value, not the 1.5 first read.
    QCOMPARE(q.fieldByName("valor").oldValue(), QVariant(9.0));
    q.cancelUpdates();
    QCOMPARE(q.fieldByName("valor").value(), QVariant(9.0));
    QVERIFY(!q.updatesPending());
    QCOMPARE(tableContent(f.t), QString("1:um:9.00,2:dois:2.00,3:tres:-"));
}

void TestCachedUpdates::cancelUpdatesRestoresBuffer()
{
    DbFixture f(kItens);
    Editable e;
    Query &q = e.q;
    const QString before = columnOf(q, "id") + "|" + columnOf(q, "nome") + "|" + columnOf(q, "valor");
    // a mixture of changes in several places
    q.edit();
    q.fieldByName("nome").setValue("mudou");
    q.post();
    q.next();
    // insert puts the new row before the current row 2; after deleting 2 and 1 the ids are 15 and
    // 3, and the unposted append adds 16.
    q.insert();
    q.fieldByName("id").setValue(15);
    q.post();
    q.next();
    q.deleteRecord(); // the old 2
    q.first();
    q.deleteRecord(); // the changed 1
    q.last();
    q.edit();
    q.fieldByName("valor").setValue(33);
    q.post();
    q.append();
    q.fieldByName("id").setValue(16);
    // still inserting: cancelUpdates cancels the edit too
    QCOMPARE(columnOf(q, "id"), QString("15,3,16"));
    q.cancelUpdates();
    QCOMPARE(q.state(), State::Browse);
    QVERIFY(!q.updatesPending());
    // The ids, names and values match the first read again, and every row is unmodified.
    QCOMPARE(columnOf(q, "id") + "|" + columnOf(q, "nome") + "|" + columnOf(q, "valor"), before);
    for (q.first(); !q.eof(); q.next())
        QCOMPARE(q.updateStatus(), UpdateKind::Unmodified);
    // nothing reached the database
    QCOMPARE(tableContent(f.t), QString("1:um:1.50,2:dois:2.00,3:tres:-"));
}

void TestCachedUpdates::commentOnlyUpdateObjectStaysInMemory()
{
    DbFixture f(kItens);
    Query q;
    UpdateSql upd;
    upd.insertSql = {"/* inserido para permitir inserir */"};
    upd.modifySql = {"/* inserido para permitir alterar */"};
    upd.deleteSql = {"/* inserido para permitir excluir */"};
    q.setUpdateObject(&upd);
    q.setCachedUpdates(true);
    // WHERE 1 = 0 opens the query with the columns campo and sel but no rows.
    q.setSqlText("SELECT rpad(' ', 10) AS campo, 0 AS sel FROM dual WHERE 1 = 0");
    q.open();
    for (int i = 0; i < 3; ++i) {
        q.append();
        // The upper-case name finds the column campo, so field lookup ignores case.
        q.fieldByName("CAMPO").setValue(QString("linha %1").arg(i));
        q.post();
    }
    q.first();
    q.edit();
    q.fieldByName("sel").setValue(1);
    q.post();
    q.last();
    q.deleteRecord();

    const quint64 before = f.statements();
    q.applyUpdates();
    // Comment-only statements send nothing, yet commitUpdates still turns the changes into plain
    // rows.
    QCOMPARE(f.statements(), before); // nothing was sent
    q.commitUpdates();
    QCOMPARE(columnOf(q, "campo"), QString("linha 0,linha 1"));
    // Only the first row's sel was set; the second new row has NULL, which prints as an empty
    // string.
    QCOMPARE(columnOf(q, "sel"), QString("1,")); // new rows: NULL
}

QTEST_GUILESS_MAIN(TestCachedUpdates)
#include "tst_CachedUpdates.moc"
