// The database component: adopting the host's connection, a connection of
// its own, closing datasets, transactions and the statement count.

#include "DbFixture.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TempQuery.h"

#include <QSqlError>
#include <QtTest>

using namespace db;

namespace {

qint64 backendPid(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec("SELECT pg_backend_pid()") || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

qint64 enginePid()
{
    TempQuery q;
    q->addSql("SELECT pg_backend_pid() AS pid");
    q->open();
    return q->fieldByName("pid").asInteger();
}

QStringList ownParams(const QString &db, const QString &password = {})
{
    QStringList p{"HOST=" + TestDb::socketDir(), "PORT=" + QString::number(TestDb::port()), "DATABASE NAME=" + db,
                  "USER NAME=postgres"};
    if (!password.isEmpty())
        p << "PASSWORD=" + password;
    return p;
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void adoptsHostConnection();
    void ownConnectionRunsAfterConnectOnce();
    void failedOwnConnectionHidesPassword();
    void transactions();
    void transactionJoinOrStart();
    void transactionCommitWhatIsOpen();
    void statementCount();
    void beginGoesWithTheFirstStatement();
    void readAheadAnswersTheSameReadOnce();
    void readAheadNeverServesStaleRows();
    void readAheadScopesNest();
};

void TestDatabase::adoptsHostConnection()
{
    TestDb t;
    t.exec("CREATE TABLE t (x integer)");
    Database db;
    db.setDatabaseName("Data_Base");
    int afterConnect = 0;
    db.afterConnect = [&](Database &) { ++afterConnect; };
    QCOMPARE(Database::find("DATA_BASE"), &db);
    QVERIFY(!db.connected());

    // DBSync: attach, detach to replace the parameters, attach again
    db.setHandle(&t.db());
    QVERIFY(db.connected());
    QCOMPARE(enginePid(), backendPid(t.db())); // the very same session
    QVERIFY_THROWS_EXCEPTION(Error, db.setParams({"LANGUAGE=2"}));

    Query a, b;
    a.setSqlText("SELECT 1 AS x");
    b.setSqlText("SELECT 2 AS x");
    a.open();
    b.open();
    QCOMPARE(db.dataSets().size(), 2);
    db.setHandle(nullptr);
    QVERIFY(!a.isActive() && !b.isActive()); // datasets are closed with the handle
    QVERIFY(!db.connected());
    db.setParams({"LANGUAGE=2", "DEFAULT COMPANY=3"});
    QCOMPARE(db.paramValue("default company"), QString("3"));
    QVERIFY(db.paramValue("MISSING").isNull());
    db.setHandle(&t.db());
    a.open();
    QCOMPARE(a.fieldByName("x").asInteger(), 1);

    db.closeDataSets();
    QVERIFY(!a.isActive());
    a.open();
    db.close(); // detaches; the host's connection stays open and usable
    QVERIFY(!a.isActive());
    QVERIFY(t.db().isOpen());
    QVERIFY(backendPid(t.db()) > 0);
    QCOMPARE(afterConnect, 0); // attaching never runs it

    // a query whose database was destroyed does not dangle
    {
        Database temp;
        temp.setDatabaseName("Temporaria");
        temp.setHandle(&t.db());
        Query c;
        c.setDatabaseName("temporaria");
        c.setSqlText("SELECT 1");
        c.open();
    }
    QVERIFY(!Database::find("Temporaria"));
}

void TestDatabase::ownConnectionRunsAfterConnectOnce()
{
    TestDb t;
    Database db;
    db.setParams(ownParams(t.name()));
    int afterConnect = 0;
    db.afterConnect = [&](Database &d) {
        ++afterConnect;
        TempQuery q; // runs on the new connection
        q->addSql("SELECT set_config('application_name', 'proprio', false)");
        q->open();
        QVERIFY(d.connected());
    };
    const qint64 pid = enginePid();
    QVERIFY(pid > 0);
    QVERIFY(pid != backendPid(t.db()));
    QCOMPARE(enginePid(), pid);
    QCOMPARE(afterConnect, 1);
    TempQuery q;
    q->addSql("SELECT current_setting('application_name') AS app");
    q->open();
    QCOMPARE(q->fieldByName("app").asString(), QString("proprio"));
    QVERIFY_THROWS_EXCEPTION(Error, db.setParams({}));

    // adopting the host's connection replaces ours
    db.setHandle(&t.db());
    QCOMPARE(enginePid(), backendPid(t.db()));
    QCOMPARE(afterConnect, 1);
    // The server ends the closed session's process on its own time.
    QTRY_COMPARE_WITH_TIMEOUT(
        t.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).toInt(), 0, 10000);

    // a failing after-connect propagates and the connection stays
    Database other;
    other.setDatabaseName("Outra");
    other.setParams(ownParams(t.name()));
    other.afterConnect = [](Database &) { throw Error("falhou"); };
    QVERIFY_THROWS_EXCEPTION(Error, other.open());
    QVERIFY(other.connected());
}

void TestDatabase::failedOwnConnectionHidesPassword()
{
    TestDb t;
    Database db;
    db.setParams(ownParams("banco_que_nao_existe", "SenhaSecreta99"));
    try {
        db.open();
        QFAIL("must not connect");
    } catch (const DatabaseError &e) {
        QVERIFY(e.connectionLost());
        QVERIFY2(e.message().contains("banco_que_nao_existe"), qPrintable(e.message()));
        QVERIFY(!e.message().contains("SenhaSecreta99"));
    }
    QVERIFY(!db.connected());
}

void TestDatabase::transactions()
{
    DbFixture f({"CREATE TABLE t (x integer PRIMARY KEY)"});
    Database &db = f.database;
    QVERIFY(!db.inTransaction());
    db.rollback(); // nothing open: nothing happens
    db.startTransaction();
    QVERIFY(db.inTransaction());
    QVERIFY_THROWS_EXCEPTION(Error, db.startTransaction());
    TempQuery q;
    q->setSqlText("INSERT INTO t VALUES (:x)");
    q->paramByName("x").setAsInteger(1);
    q->execSql();
    db.commit();
    QVERIFY(!db.inTransaction());
    QCOMPARE(f.t.scalar("SELECT count(*) FROM t").toInt(), 1);

    // a failed statement dooms the transaction: it still counts as open, and
    // committing it reports the failure instead of a silent rollback
    db.startTransaction();
    q->paramByName("x").setAsInteger(2);
    q->execSql();
    q->paramByName("x").setAsInteger(1);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q->execSql());
    QVERIFY(db.inTransaction());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.commit());
    QVERIFY(!db.inTransaction());
    QCOMPARE(f.t.scalar("SELECT count(*) FROM t").toInt(), 1);
    QVERIFY_THROWS_EXCEPTION(Error, db.commit()); // none open
}

namespace {

// One row into the table t of the transaction tests.
void insert(int x)
{
    TempQuery q;
    q->setSqlText("INSERT INTO t VALUES (:x)");
    q->paramByName("x").setAsInteger(x);
    q->execSql();
}

} // namespace

void TestDatabase::transactionJoinOrStart()
{
    DbFixture f({"CREATE TABLE t (x integer)"});
    Database &db = f.database;
    try {
        Transaction g(db, Transaction::Policy::JoinOrStart);
        QVERIFY(g.started());
        insert(1);
        throw Error("falha no meio");
    } catch (const Error &) {
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(f.t.scalar("SELECT count(*) FROM t").toInt(), 0);

    {
        Transaction g(db, Transaction::Policy::JoinOrStart);
        insert(2);
        g.commit();
    }
    QCOMPARE(f.t.scalar("SELECT count(*) FROM t").toInt(), 1);

    // inside the caller's transaction it neither commits nor rolls back
    db.startTransaction();
    {
        Transaction inner(db, Transaction::Policy::JoinOrStart);
        QVERIFY(!inner.started());
        insert(3);
        inner.commit();
    }
    QVERIFY(db.inTransaction());
    {
        Transaction inner(db, Transaction::Policy::JoinOrStart);
        insert(4);
    }
    QVERIFY(db.inTransaction());
    db.rollback();
    QCOMPARE(f.t.scalar("SELECT count(*) FROM t").toInt(), 1);
}

// The save pattern's transaction ends whatever transaction is open: its
// commit commits the caller's work too, and its rollback (or an unwind)
// takes the caller's work back with its own.
void TestDatabase::transactionCommitWhatIsOpen()
{
    DbFixture f({"CREATE TABLE t (x integer)"});
    Database &db = f.database;
    auto count = [&] { return f.t.scalar("SELECT count(*) FROM t").toInt(); };

    db.startTransaction();
    insert(1);
    {
        Transaction save(db, Transaction::Policy::CommitWhatIsOpen);
        QVERIFY(!save.started());
        insert(2);
        save.commit();
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(count(), 2);

    db.startTransaction();
    insert(3);
    try {
        Transaction save(db, Transaction::Policy::CommitWhatIsOpen);
        insert(4);
        throw Error("falha no meio");
    } catch (const Error &) {
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(count(), 2);

    {
        Transaction save(db, Transaction::Policy::CommitWhatIsOpen);
        QVERIFY(save.started());
        insert(5);
        save.rollback();
        QVERIFY(!db.inTransaction());
        save.commit(); // ended already: nothing left to commit
    }
    QCOMPARE(count(), 2);
}

void TestDatabase::statementCount()
{
    DbFixture f({"CREATE TABLE d (nome oracle.varchar2(12))", "INSERT INTO d VALUES ('a'), ('b')"});
    Query q;
    q.setSqlText("SELECT nome FROM d");
    const quint64 start = f.statements();
    q.open(); // the statement, and one look-up of the type in the catalog
    QCOMPARE(f.statements() - start, quint64(2));
    QCOMPARE(q.fieldByName("nome").dataType(), FieldType::String);
    q.close();
    q.open(); // the type is known now
    QCOMPARE(f.statements() - start, quint64(3));
    q.first();
    q.next();
    QCOMPARE(q.fieldByName("nome").asString(), QString("b"));
    QCOMPARE(f.statements() - start, quint64(3)); // buffered: nothing fetched again
}

void TestDatabase::beginGoesWithTheFirstStatement()
{
    DbFixture f({"CREATE TABLE t (x integer PRIMARY KEY)", "INSERT INTO t VALUES (1)"});
    Database &db = f.database;
    Connection &c = db.connection();
    TempQuery q;
    q->setSqlText("INSERT INTO t VALUES (:x)");
    auto contagem = [&c] { return std::pair{c.statementCount(), c.roundTripCount()}; };
    auto depois = [&](std::pair<quint64, quint64> antes) {
        return std::pair{c.statementCount() - antes.first, c.roundTripCount() - antes.second};
    };
    auto linhas = [&f] { return f.t.scalar("SELECT count(*) FROM t").toInt(); };

    // A transaction that sent nothing ends without a round trip.
    auto antes = contagem();
    db.startTransaction();
    QVERIFY(db.inTransaction());
    db.commit();
    db.startTransaction();
    db.rollback();
    QVERIFY(!db.inTransaction());
    QCOMPARE(depois(antes), std::pair(quint64(0), quint64(0)));

    // BEGIN and the first statement: two statements, one round trip; the
    // row stays the transaction's until COMMIT.
    antes = contagem();
    db.startTransaction();
    q->paramByName("x").setAsInteger(2);
    q->execSql();
    QCOMPARE(depois(antes), std::pair(quint64(2), quint64(1)));
    QCOMPARE(linhas(), 1);
    // COMMIT travels with the question for the transaction's number, in
    // one round trip.
    db.commit();
    QCOMPARE(depois(antes), std::pair(quint64(4), quint64(2)));
    QCOMPARE(linhas(), 2);

    // A first statement that fails dooms the transaction it opened; the
    // connection works on after the failure is reported.
    db.startTransaction();
    q->paramByName("x").setAsInteger(1);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q->execSql());
    QVERIFY(db.inTransaction());
    QVERIFY(c.transactionFailed());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.commit());
    QVERIFY(!db.inTransaction());
    q->paramByName("x").setAsInteger(3);
    q->execSql();
    QCOMPARE(linhas(), 3);

    // Plain text cannot join the pipeline: BEGIN goes first, on its own,
    // and the text runs inside the transaction.
    antes = contagem();
    db.startTransaction();
    c.execPlain("SET LOCAL application_name = 'dentro'");
    QCOMPARE(depois(antes), std::pair(quint64(2), quint64(2)));
    TempQuery nome;
    nome->setSqlText("SELECT current_setting('application_name') AS n");
    nome->open();
    QCOMPARE(nome->fieldByName("n").asString(), QString("dentro"));
    db.rollback();
    nome->close();
    nome->open();
    QVERIFY(nome->fieldByName("n").asString() != QLatin1String("dentro"));

    // A first statement cancelled by the timeout ends as any other failure.
    c.setStatementTimeout(300);
    db.startTransaction();
    TempQuery dorme;
    dorme->setSqlText("SELECT pg_sleep(5)");
    try {
        dorme->open();
        QFAIL("the statement outlived its timeout");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.sqlState(), QString("57014"));
    }
    c.setStatementTimeout(0);
    db.rollback();
    QVERIFY(!db.inTransaction());
    q->paramByName("x").setAsInteger(4);
    q->execSql();
    QCOMPARE(linhas(), 4);
}

// Round trips the connection waited for while `step` ran.
template <typename Step>
static quint64 roundTripsOf(Connection &c, Step step)
{
    const quint64 before = c.roundTripCount();
    step();
    return c.roundTripCount() - before;
}

void TestDatabase::readAheadAnswersTheSameReadOnce()
{
    DbFixture f({"CREATE TABLE t (x integer PRIMARY KEY, nome text)", "INSERT INTO t VALUES (1, 'um'), (2, 'dois')"});
    Connection &c = f.database.connection();
    TempQuery porX, contagem, falha;
    porX->setSqlText("SELECT nome FROM t WHERE x = :x");
    contagem->setSqlText("SELECT count(*) AS n FROM t");
    falha->setSqlText("SELECT 1 / (x - x) AS n FROM t WHERE x = :x");

    ReadAhead adiante;
    adiante.add({"SELECT nome FROM t WHERE x = :x"}).paramByName("x").setAsInteger(1);
    adiante.add({"SELECT 1 / (x - x) AS n FROM t WHERE x = :x"}).paramByName("x").setAsInteger(1);
    adiante.add({"SELECT count(*) AS n FROM t"});
    adiante.add({"SELECT nome FROM t WHERE x = :x"}).paramByName("x").setAsFloat(2); // same value as text "2"
    QCOMPARE(roundTripsOf(c, [&] { adiante.send(); }), quint64(1));

    // Same text, same value: answered without waiting, once.
    porX->paramByName("x").setAsInteger(1);
    QCOMPARE(roundTripsOf(c, [&] { porX->open(); }), quint64(0));
    QCOMPARE(porX->fieldByName("nome").asString(), QString("um"));
    porX->close();
    QCOMPARE(roundTripsOf(c, [&] { porX->open(); }), quint64(1));
    QCOMPARE(porX->fieldByName("nome").asString(), QString("um"));
    porX->close();
    porX->paramByName("x").setAsInteger(2);
    QCOMPARE(roundTripsOf(c, [&] { porX->open(); }), quint64(0));
    QCOMPARE(porX->fieldByName("nome").asString(), QString("dois"));

    // A read refused ahead is not kept: run, it fails in its own place with
    // the server's own error. The reads after it were answered all the same.
    falha->paramByName("x").setAsInteger(1);
    try {
        falha->open();
        QFAIL("a division by zero was answered");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.sqlState(), QString("22012"));
    }
    QCOMPARE(roundTripsOf(c, [&] { contagem->open(); }), quint64(0));
    QCOMPARE(contagem->fieldByName("n").asInteger(), 2);

    // A query read ahead as it stands: its text and its values.
    {
        ReadAhead comoEsta;
        porX->close();
        porX->paramByName("x").setAsInteger(1);
        comoEsta.add(*porX);
        comoEsta.send();
        QCOMPARE(roundTripsOf(c, [&] { porX->open(); }), quint64(0));
        QCOMPARE(porX->fieldByName("nome").asString(), QString("um"));
    }

    // Inside a transaction nothing goes ahead.
    f.database.startTransaction();
    {
        ReadAhead dentro;
        dentro.add({"SELECT count(*) AS n FROM t"});
        QCOMPARE(roundTripsOf(c, [&] { dentro.send(); }), quint64(0));
    }
    f.database.rollback();

    // A read that outlives the statement timeout ahead is cancelled and not
    // kept; the connection works on.
    c.setStatementTimeout(300);
    {
        ReadAhead lenta;
        lenta.add({"SELECT pg_sleep(5)"});
        lenta.add({"SELECT count(*) AS n FROM t"});
        lenta.send();
        contagem->close();
        QCOMPARE(roundTripsOf(c, [&] { contagem->open(); }), quint64(1));
        QCOMPARE(contagem->fieldByName("n").asInteger(), 2);
    }
    c.setStatementTimeout(0);
}

void TestDatabase::readAheadNeverServesStaleRows()
{
    DbFixture f({"CREATE TABLE t (x integer PRIMARY KEY)", "INSERT INTO t VALUES (1)"});
    Connection &c = f.database.connection();
    TempQuery contagem, insere;
    contagem->setSqlText("SELECT count(*) AS n FROM t");
    insere->setSqlText("INSERT INTO t VALUES (:x)");

    // A write on the same connection drops what was read ahead.
    {
        ReadAhead adiante;
        adiante.add({"SELECT count(*) AS n FROM t"});
        adiante.send();
        insere->paramByName("x").setAsInteger(2);
        insere->execSql();
        QCOMPARE(roundTripsOf(c, [&] { contagem->open(); }), quint64(1));
        QCOMPARE(contagem->fieldByName("n").asInteger(), 2);
        contagem->close();
    }
    // So does a transaction's start.
    {
        ReadAhead adiante;
        adiante.add({"SELECT count(*) AS n FROM t"});
        adiante.send();
        f.database.startTransaction();
        insere->paramByName("x").setAsInteger(3);
        insere->execSql();
        QCOMPARE(roundTripsOf(c, [&] { contagem->open(); }), quint64(1));
        QCOMPARE(contagem->fieldByName("n").asInteger(), 3);
        contagem->close();
        f.database.rollback();
    }
    // And the end of the step: a change by another session after it is seen.
    {
        ReadAhead adiante;
        adiante.add({"SELECT count(*) AS n FROM t"});
        adiante.send();
    }
    f.t.exec("INSERT INTO t VALUES (4)");
    QCOMPARE(roundTripsOf(c, [&] { contagem->open(); }), quint64(1));
    QCOMPARE(contagem->fieldByName("n").asInteger(), 3);
}

void TestDatabase::readAheadScopesNest()
{
    DbFixture f({"CREATE TABLE t (x integer PRIMARY KEY)", "INSERT INTO t VALUES (1)"});
    Connection &c = f.database.connection();
    TempQuery contagem, maximo;
    contagem->setSqlText("SELECT count(*) AS n FROM t");
    maximo->setSqlText("SELECT max(x) AS n FROM t");
    auto abre = [](TempQuery &q) {
        q->close();
        q->open();
        return q->fieldByName("n").asInteger();
    };

    ReadAhead abertura;
    abertura.add({"SELECT count(*) AS n FROM t"});
    abertura.add({"SELECT count(*) AS n FROM t"}); // given twice: answered twice
    QCOMPARE(roundTripsOf(c, [&] { abertura.send(); }), quint64(1));
    {
        // A check inside the opening reads ahead what it needs: what is
        // already waiting is not sent again; all of it waiting sends nothing.
        ReadAhead checagem;
        checagem.add({"SELECT count(*) AS n FROM t"});
        QCOMPARE(roundTripsOf(c, [&] { checagem.send(); }), quint64(0));
        ReadAhead outra;
        outra.add({"SELECT count(*) AS n FROM t"});
        outra.add({"SELECT max(x) AS n FROM t"});
        QCOMPARE(roundTripsOf(c, [&] { outra.send(); }), quint64(1));
        QCOMPARE(roundTripsOf(c, [&] { QCOMPARE(abre(maximo), 1); }), quint64(0));
    }
    // The inner scopes' end left the opening's answers waiting.
    QCOMPARE(roundTripsOf(c, [&] { QCOMPARE(abre(contagem), 1); }), quint64(0));
    QCOMPARE(roundTripsOf(c, [&] { QCOMPARE(abre(contagem), 1); }), quint64(0));
    QCOMPARE(roundTripsOf(c, [&] { QCOMPARE(abre(contagem), 1); }), quint64(1));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_Database.moc"
