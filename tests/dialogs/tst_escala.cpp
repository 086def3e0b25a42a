// The statement a lookup search generates, over the scale data: its plan uses
// the indexes on the material's name and code text, and it answers quickly.
// ERP_ESCALA sets the scale factor (default 0.01: 10,000 materials; 1.0 gives
// a million and takes minutes to load).
#include "TestDb.h"
#include "dialogs/PesquisaSql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

using namespace pesquisa;

class TstEscala : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void planoEUsaIndice_data();
    void planoEUsaIndice();

private:
    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<db::Database> m_db;
};

void TstEscala::initTestCase()
{
    m_t = std::make_unique<TestDb>();
    const QString fator = qEnvironmentVariable("ERP_ESCALA", "0.01");
    QProcess psql;
    psql.start("psql",
               {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", TestDb::socketDir(), "-p", QString::number(TestDb::port()),
                "-U", "postgres", "-d", m_t->name(), "-v", "scale=" + fator, "-f", ERPDB_SCALE_FILE});
    QVERIFY(psql.waitForFinished(900000));
    QVERIFY2(psql.exitCode() == 0, psql.readAllStandardError().constData());
    m_t->exec("ANALYZE velta_mat.material");
    m_db = std::make_unique<db::Database>();
    m_db->setHandle(&m_t->db());
}

void TstEscala::cleanupTestCase()
{
    m_db.reset();
    m_t.reset();
}

void TstEscala::planoEUsaIndice_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QString>("indice");
    const int texto = int(db::FieldType::String), numero = int(db::FieldType::Float);
    QTest::newRow("nome iniciado") << "Descrição" << texto << "Iniciado"
                                   << "rolamento borracha reforçado 73"
                                   << "material_nome_inicio";
    QTest::newRow("nome contendo") << "Descrição" << texto << "Contendo"
                                   << "latão grande 457"
                                   << "material_nome_trgm";
    QTest::newRow("codigo iniciado") << "Código" << numero << "Iniciado"
                                     << "10012"
                                     << "material_codigo_texto";
}

void TstEscala::planoEUsaIndice()
{
    QFETCH(QString, campo);
    QFETCH(int, tipo);
    QFETCH(QString, operador);
    QFETCH(QString, palavra);
    QFETCH(QString, indice);
    // The material lookup's statement, wrapped and searched as the dialog does.
    QStringList sql = envolve("SELECT M.CODIGO_MATERIAL AS \"Código\", M.NOME AS \"Descrição\""
                              " FROM VELTA_MAT.MATERIAL M");
    aplicaWhere(sql, linhaWhere(campo, db::FieldType(tipo), ModoCaixa::Maiusculas, operador, palavra));
    const QString texto = sql.join('\n');

    // Whether the plan can use the index: on the small scale a sequential
    // scan may cost less, so the EXPLAIN runs without that choice.
    QSqlQuery explain(m_t->db());
    QVERIFY(explain.exec("SET enable_seqscan = off"));
    QVERIFY(explain.exec("EXPLAIN " + texto));
    QString plano;
    while (explain.next())
        plano += explain.value(0).toString() + '\n';
    qInfo().noquote() << texto << '\n' << plano;
    QVERIFY2(plano.contains(indice), qPrintable(plano));
    QVERIFY(explain.exec("RESET enable_seqscan"));

    db::Query q;
    q.setDatabase(m_db.get());
    q.setSql(sql);
    QElapsedTimer relogio;
    relogio.start();
    q.open();
    const qint64 ms = relogio.elapsed();
    qInfo() << "linhas" << q.recordCount() << "em" << ms << "ms";
    QVERIFY(q.recordCount() >= 1);
    QVERIFY2(ms < 500, qPrintable(QString::number(ms)));
}

QTEST_GUILESS_MAIN(TstEscala)
#include "tst_escala.moc"
