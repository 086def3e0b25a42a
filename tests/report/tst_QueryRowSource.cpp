// The rows of a data-engine query printed by the band renderer.

#include "PdfProbe.h"
#include "TestDb.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/QueryRowSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace report;

class TestQueryRowSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsRowsByFieldName();
};

void TestQueryRowSource::readsRowsByFieldName()
{
    TestDb t;
    db::Database database;
    // The database object takes TestDb's handle, so the query runs against the test connection.
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setHandle(&t.db());
    db::Query query;
    query.setDatabase(&database);
    query.setSqlText(QStringLiteral("select v.codigo, v.nome from (values (1, 'Primeiro'), (2, 'Segundo'), "
                                    "(3, 'Terceiro')) v(codigo, nome) order by v.codigo"));
    query.open();
    // Puts the cursor on a known record, so the check after the reads can show that they left it
    // there.
    query.setRecNo(1);

    // The row source keeps using this query, so the later reopenings with other SQL are read
    // through the same object.
    QueryRowSource rows(query);
    QCOMPARE(rows.rowCount(), 3);
    // Field names are matched without regard to case: "NOME", "Nome" and "CODIGO" all find their
    // columns.
    QVERIFY(rows.hasField(QStringLiteral("NOME")));
    QVERIFY(!rows.hasField(QStringLiteral("OUTRO")));
    QCOMPARE(rows.value(2, QStringLiteral("Nome")).toString(), QStringLiteral("Terceiro"));
    QCOMPARE(rows.value(0, QStringLiteral("CODIGO")).toInt(), 1);
    // An unknown field name throws ReportError instead of returning an empty value.
    QVERIFY_THROWS_EXCEPTION(ReportError, rows.value(0, QStringLiteral("OUTRO")));
    QCOMPARE(query.recNo(), 1); // reading rows leaves the cursor alone

    // Reopened with the columns the other way round: names find the new places.
    query.close();
    query.setSqlText(QStringLiteral("select v.nome, v.codigo from (values ('Quarto', 4)) v(nome, codigo)"));
    query.open();
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.value(0, QStringLiteral("NOME")).toString(), QStringLiteral("Quarto"));
    QCOMPARE(rows.value(0, QStringLiteral("CODIGO")).toInt(), 4);

    // And printed: one detail line per row.
    query.close();
    query.setSqlText(QStringLiteral("select g codigo, 'Item ' || g nome from generate_series(1, 40) g"));
    query.open();
    Report r;
    r.setRowSource(&rows);
    r.detail().setHeight(8);
    // The "000" format pads the code to three digits, so 1 prints as "001" and 40 as "040".
    r.detail().add<DataText>(QRectF(0, 1, 20, 5), QStringLiteral("CODIGO"), QStringLiteral("000"));
    r.detail().add<DataText>(QRectF(25, 1, 60, 5), QStringLiteral("NOME"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("query.pdf"));
    r.printToPdf(file);
    const QStringList pages = probe::pageTexts(file);
    QCOMPARE(pages.size(), 2); // 34 lines of 8 mm in 277 mm
    // Page one should end at row 34 and page two start at row 35, so each page is checked at both
    // ends.
    QVERIFY(pages[0].contains(QStringLiteral("001")));
    QVERIFY(pages[0].contains(QStringLiteral("Item 34")));
    QVERIFY(pages[1].contains(QStringLiteral("Item 35")));
    QVERIFY(pages[1].contains(QStringLiteral("040")));
}

QTEST_MAIN(TestQueryRowSource)
#include "tst_QueryRowSource.moc"
