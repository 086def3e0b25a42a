// Statements reshaped to run fast on large databases return the same rows as
// the shape they replace, on the demo data.
//
// The batch list: the company filter written as an OR the server can fold
// into an index condition, the batch counts read batch by batch without the
// material table, and each batch's materials gathered in one grouped pass
// instead of a subquery per batch. Its reference shape is
// lista_lotes_referencia.sql.
// The material lookup: the blocked materials gathered once instead of each
// material's block history read in turn (pesquisa_material_referencia.sql).

#include "TestDb.h"
#include "batches/ListaLoteSql.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "requests/SolicitacaoSql.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

const char *const kFiltros[] = {"aguardando", "aprovada", "nao_aprovada", "em_compra", "comprada", "incompleta"};

QString leReferencia(const char *arquivo)
{
    QFile f(QStringLiteral(REFERENCIA_DIR "/") + QString::fromLatin1(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("%s not found", arquivo);
    return QString::fromUtf8(f.readAll());
}

QStringList referencia() { return leReferencia("lista_lotes_referencia.sql").split(QLatin1Char('\n')); }

// The statements of pesquisa_material_referencia.sql, one a line.
QStringList referenciasPesquisa()
{
    QStringList out;
    for (const QString &linha : leReferencia("pesquisa_material_referencia.sql").split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty() && !linha.startsWith(QLatin1String("--")))
            out << linha;
    return out;
}

// A batch's materials, "code-name;\r" each, in a fixed order: the reference
// shape leaves their order to the plan the server picks.
QString materiaisEmOrdem(const QString &texto)
{
    QStringList partes = texto.split(QStringLiteral(";\r"));
    std::sort(partes.begin(), partes.end());
    return partes.join(QStringLiteral(";\r"));
}

} // namespace

class TstBenchEquivalencia : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    QSqlDatabase ana;
    std::unique_ptr<db::Database> database;

    // Every row of the statement for the parameters, one text per row
    // (all columns), sorted: rows that tie on the list's order may come in
    // either order.
    // Every row of a statement without parameters, as above.
    QStringList linhas(const QString &sql)
    {
        db::Query q;
        q.setDatabase(database.get());
        q.setSqlText(sql);
        q.open();
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList valores;
            for (int c = 0; c < q.fieldCount(); ++c)
                valores << q.rowValue(r, c).toString();
            out << valores.join(QChar(0x1f));
        }
        out.sort();
        return out;
    }

    QStringList linhas(const QStringList &sql, double empresa, QDate inicio, QDate fim, int utilizaBaixa,
                       const QString &flags)
    {
        db::Query q;
        q.setDatabase(database.get());
        q.setSql(sql);
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa);
        q.paramByName(QStringLiteral("utiliza_baixa")).setAsInteger(utilizaBaixa);
        q.paramByName(QStringLiteral("data_inicial")).setAsDate(inicio);
        q.paramByName(QStringLiteral("data_final")).setAsDate(fim);
        for (int i = 0; i < 6; ++i)
            q.paramByName(QString::fromLatin1(kFiltros[i])).setAsString(flags.mid(i, 1));
        q.open();
        const int materiais = q.fieldByName(QStringLiteral("materiais")).index();
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList valores;
            for (int c = 0; c < q.fieldCount(); ++c) {
                const QVariant v = q.rowValue(r, c);
                valores << (v.isNull()           ? QStringLiteral("<null>")
                                : c == materiais ? materiaisEmOrdem(v.toString())
                                                 : v.toString());
            }
            out << valores.join(QChar(0x1f));
        }
        out.sort();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<TestDb>();
        // As a user who sees some companies only, so the view's permission
        // check takes part.
        ana = t->connectAs(QStringLiteral("ANA"), QStringLiteral("ana"));
        database = std::make_unique<db::Database>();
        database->setHandle(&ana);
    }
    void cleanup()
    {
        database.reset();
        ana = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("ana"));
        t.reset();
    }

    void listaLotes_data()
    {
        QTest::addColumn<double>("empresa");
        QTest::addColumn<int>("diasInicio");
        QTest::addColumn<int>("diasFim");
        QTest::addColumn<int>("utilizaBaixa");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("temLinhas");
        QTest::newRow("no company chosen: nothing") << 0.0 << 365 << 0 << 1 << "SSSSSS" << false;
        QTest::newRow("company 1, 30 days") << 1.0 << 30 << 0 << 1 << "SSSSSS" << true;
        QTest::newRow("company 1, a year, no write-offs") << 1.0 << 365 << 0 << 0 << "SSSSSS" << true;
        QTest::newRow("company 2") << 2.0 << 365 << 0 << 1 << "SSSSSS" << true;
        QTest::newRow("incomplete only") << 1.0 << 365 << 0 << 1 << "NNNNNS" << true;
        QTest::newRow("awaiting and purchased") << 1.0 << 365 << 0 << 0 << "SNNNSN" << true;
        QTest::newRow("approved and in purchasing") << 1.0 << 365 << 0 << 1 << "NSNSNN" << true;
        QTest::newRow("a company the user may not see: not even its batch")
            << 3.0 << 365 << 0 << 1 << "SSSSSS" << false;
        QTest::newRow("a period without data") << 1.0 << 3000 << 2000 << 1 << "SSSSSS" << false;
    }
    void listaLotes()
    {
        QFETCH(double, empresa);
        QFETCH(int, diasInicio);
        QFETCH(int, diasFim);
        QFETCH(int, utilizaBaixa);
        QFETCH(QString, flags);
        QFETCH(bool, temLinhas);
        const QDate hoje = t->scalar(QStringLiteral("select current_date")).toDate();
        try {
            const QStringList antes
                = linhas(referencia(), empresa, hoje.addDays(-diasInicio), hoje.addDays(-diasFim), utilizaBaixa, flags);
            const QStringList agora = linhas(batches::ListaLoteSql::mainTable(), empresa, hoje.addDays(-diasInicio),
                                             hoje.addDays(-diasFim), utilizaBaixa, flags);
            QCOMPARE(agora, antes);
            QCOMPARE(!agora.isEmpty(), temLinhas);
        } catch (const db::Error &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // Material 1009's latest block entry is 'B' (listed by neither shape);
    // 1011 was blocked and released.
    void pesquisaMaterial_data()
    {
        QTest::addColumn<int>("referencia");
        QTest::addColumn<QString>("agora");
        QTest::newRow("materials of a stock request")
            << 0 << requests::sql::pesquisaMaterialLookup(false, true, std::nullopt);
        QTest::newRow("stock rows of warehouse 1") << 1 << requests::sql::pesquisaMaterialLookup(true, false, 1);
    }
    void pesquisaMaterial()
    {
        QFETCH(int, referencia);
        QFETCH(QString, agora);
        const QStringList referencias = referenciasPesquisa();
        QCOMPARE(referencias.size(), 2);
        try {
            const QStringList antes = linhas(referencias[referencia]);
            const QStringList depois = linhas(agora);
            QCOMPARE(depois, antes);
            QVERIFY(!depois.isEmpty());
            QVERIFY(!depois.join(QLatin1Char('\n')).contains(QStringLiteral("1009") + QChar(0x1f)));
        } catch (const db::Error &e) {
            QFAIL(qPrintable(e.message()));
        }
    }
};

QTEST_MAIN(TstBenchEquivalencia)
#include "tst_bench_equivalencia.moc"
