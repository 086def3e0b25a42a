// The scale script at a small factor: the counts follow the factor.

#include "ConsultaErp.h"
#include "TestDb.h"

#include <QProcess>
#include <QtTest>

using namespace erpdb_teste;

class TstErpEscala : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escalaPequena();
};

void TstErpEscala::escalaPequena()
{
    TestDb t;
    // The total is taken before the script runs, so the growth can be checked apart from the rows
    // already there.
    const double antes = numero(t.db(), QStringLiteral("select count(*) from velta_mat.solicitacao_compra"));
    // psql runs the scale script on this test database: -X skips the user's startup file,
    // ON_ERROR_STOP makes the first failing statement end it with a non-zero exit, and scale is
    // the script variable, set to 0.01.
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), TestDb::socketDir(), QStringLiteral("-p"), QString::number(TestDb::port()),
                QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), t.name(), QStringLiteral("-v"),
                QStringLiteral("scale=0.01"), QStringLiteral("-f"), QStringLiteral(ERPDB_SCALE_FILE)});
    // Waits up to 300000 ms, five minutes; the next check shows psql's error output as the failure
    // message.
    QVERIFY(psql.waitForFinished(300000));
    QVERIFY2(psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0,
             psql.readAllStandardError().constData());

    const QSqlDatabase &db = t.db();
    // Generated rows are picked out by key thresholds: company above 100, material above 100000,
    // order number above 1000000.
    QCOMPARE(numero(db, QStringLiteral("select count(*) from velta_fis.empresa where codigo_empresa > 100")), 1.0);
    QCOMPARE(numero(db, QStringLiteral("select count(*) from velta_mat.material where codigo_material > 100000")),
             10000.0);
    QCOMPARE(numero(db, QStringLiteral("select count(*) from velta_mat.solicitacao_lote where codigo_empresa > 100")),
             1000.0);
    QCOMPARE(numero(db,
                    QStringLiteral("select count(*) from velta_mat.solicitacao_compra where codigo_empresa > 100 and "
                                   "id_solicitacao_lote is not null")),
             10000.0);
    // The 10000 requests in batches and the 2000 loose ones make 12000, the exact growth of the
    // whole table checked next, so no request was added outside company codes above 100.
    QCOMPARE(numero(db,
                    QStringLiteral("select count(*) from velta_mat.solicitacao_compra where codigo_empresa > 100 and "
                                   "id_solicitacao_lote is null")),
             2000.0);
    QCOMPARE(numero(db, QStringLiteral("select count(*) from velta_mat.solicitacao_compra")), antes + 12000.0);
    QCOMPARE(
        numero(db, QStringLiteral("select count(*) from velta_mat.movimento_estoque where codigo_material > 100000")),
        20000.0);
    QCOMPARE(
        numero(db, QStringLiteral("select count(*) from velta_mat.ordem_compra where numero_ordem_compra > 1000000")),
        600.0);

    // Generated rows hold together: every request's material, batch and
    // write-off exist, and the view's derived columns see the orders.
    QCOMPARE(numero(db,
                    QStringLiteral("select count(*) from velta_mat.solicitacao_compra s where not exists "
                                   "(select 1 from velta_mat.material m where m.codigo_material = s.codigo_material)")),
             0.0);
    // Batch ids are checked only for requests that have one; loose requests are left out.
    QCOMPARE(numero(db,
                    QStringLiteral(
                        "select count(*) from velta_mat.solicitacao_compra s where s.id_solicitacao_lote is not null "
                        "and not exists (select 1 from velta_mat.solicitacao_lote l where l.id_solicitacao_lote = "
                        "s.id_solicitacao_lote)")),
             0.0);
    QCOMPARE(numero(db,
                    QStringLiteral("select count(*) from velta_mat.v_solicitacao_compra_usuario where codigo_empresa > "
                                   "100 and ordem_compra > 0")),
             600.0);
    // Only requests with data_baixa set need a matching write-off row, matched on year and number.
    QCOMPARE(
        numero(db,
               QStringLiteral(
                   "select count(*) from velta_mat.solicitacao_compra s where s.data_baixa is not null and not exists "
                   "(select 1 from velta_mat.baixa_solicitacao_compra b where b.ano_solicitacao = s.ano_solicitacao "
                   "and b.numero_solicitacao = s.numero_solicitacao)")),
        0.0);
    // New numbers continue after the generated ones.
    QVERIFY(numero(db, QStringLiteral("select nextval('velta_mat.sq_solicitacao_compra')"))
            > numero(db, QStringLiteral("select max(numero_solicitacao) from velta_mat.solicitacao_compra")));
}

// Creates no GUI application, since only database queries are made.
QTEST_GUILESS_MAIN(TstErpEscala)
#include "tst_ErpEscala.moc"
