// The batch list's statements against a fresh database: the situation flags
// of loose requests and batches, the situation filters, the per-batch counts,
// the material list, the closing situation, the period and the company.

#include "ListaFixture.h"
#include "batches/ListaLoteSql.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"

#include <QTest>
#include <memory>

using namespace lista;

namespace {

// Count columns, indexed like a case's flag arrays; used as field names in both the list and the
// related-request query.
const char *const colunas[NSit]
    = {"aguardando_aprovacao", "aprovadas", "reprovadas", "em_compras", "compradas", "baixadas"};
// Names of the six filter parameters: the first five pick rows by the flag in colunas at the same
// index, and "incompleta" (index 5) picks batches whose case has no approval value.
const char *const filtros[] = {"aguardando", "aprovada", "nao_aprovada", "em_compra", "comprada", "incompleta"};

} // namespace

// Runs the batch list statement against a database rebuilt for each test function, checking each
// row against the flags each Caso expects.
class TstListaSql : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
    db::Query lista;

    // Opens the list for company 1 on the fixture day with the given
    // write-off setting and wanted situations (indexes into filtros).
    void abre(int utilizaBaixa, const QList<int> &quero, QDate ini = dia(), QDate fim = dia(), double empresa = 1)
    {
        // Parameters are set on a closed query so that reopening uses them; tests call abre
        // several times on the same query.
        lista.close();
        // Company 0 means no company chosen; periodoEEmpresa expects no rows then.
        lista.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa);
        lista.paramByName(QStringLiteral("utiliza_baixa")).setAsInteger(utilizaBaixa);
        lista.paramByName(QStringLiteral("data_inicial")).setAsDate(ini);
        lista.paramByName(QStringLiteral("data_final")).setAsDate(fim);
        // Every filter is set on each call, so a situation wanted in a previous call does not
        // carry over; for example quero {2} gives nao_aprovada 'S' and the other five 'N'.
        for (int f = 0; f < 6; ++f)
            lista.paramByName(QString::fromLatin1(filtros[f]))
                .setAsString(quero.contains(f) ? QStringLiteral("S") : QStringLiteral("N"));
        // A server error becomes a test failure with its message, instead of an exception out of
        // the test function.
        try {
            lista.open();
        } catch (const db::Error &e) {
            QFAIL(qPrintable(e.message()));
        }
    }
    static QList<int> todos() { return {0, 1, 2, 3, 4, 5}; }
    QString campo(const char *nome) { return lista.fieldByName(QString::fromLatin1(nome)).asString(); }
    int inteiro(const char *nome) { return int(lista.fieldByName(QString::fromLatin1(nome)).asInteger()); }
    // On success locate leaves the cursor on the row found, so campo and inteiro then read that
    // row. Batches are expected with origin 'L', loose requests with 'C' for an odd key and 'P'
    // for an even one.
    bool acha(int chave, bool lote)
    {
        return lista.locate(
            QStringLiteral("chave_solicitacao;origem"),
            {chave, lote ? QStringLiteral("L") : (chave % 2 ? QStringLiteral("C") : QStringLiteral("P"))});
    }

private Q_SLOTS:
    void init()
    {
        // Each test function starts from a newly loaded database, so the UPDATEs in
        // materiaisEFechamento and periodoEEmpresa do not reach other tests.
        t = std::make_unique<TestDb>();
        carrega(*t);
        database = std::make_unique<db::Database>();
        database->setHandle(&t->db());
        lista.setDatabaseName(QStringLiteral("Data_Base"));
        lista.setSql(batches::ListaLoteSql::mainTable());
    }
    // Teardown runs in reverse order: the query closes before the wrapper goes, and the wrapper
    // goes before the TestDb whose handle it holds.
    void cleanup()
    {
        lista.close();
        database.reset();
        t.reset();
    }

    void colunasEmOrdem()
    {
        abre(0, todos());
        const QStringList esperado{"id_solicitacao_lote",
                                   "codigo_empresa",
                                   "chave_solicitacao",
                                   "ano_solicitacao",
                                   "numero_solicitacao",
                                   "data_solicitacao",
                                   "descricao",
                                   "origem",
                                   "desc_origem",
                                   "tipo",
                                   "desc_tipo",
                                   "materiais",
                                   "data_fechamento",
                                   "usuario_fechamento",
                                   "data_aprovacao",
                                   "usuario_aprovacao",
                                   "data_criacao",
                                   "usuario_criacao",
                                   "ordem_compra",
                                   "aprovado",
                                   "data_baixa",
                                   "numero_processo",
                                   "razao_social",
                                   "codigo_almoxarifado",
                                   "descricao_almoxarifado",
                                   "codigo_funcionario",
                                   "nome_funcionario",
                                   "sequencial_ordem_servico",
                                   "uso_interno",
                                   "quantidade_solicitacao",
                                   "aguardando_aprovacao",
                                   "aprovadas",
                                   "reprovadas",
                                   "em_compras",
                                   "compradas",
                                   "baixadas",
                                   "descricao_empresa",
                                   "prioridade",
                                   "id_solicitacao_compra",
                                   "situacao_fechamento"};
        QStringList nomes;
        // Names are lowercased, so only their order and spelling are checked, not their case.
        for (const QString &n : lista.fieldNames())
            nomes << n.toLower();
        QCOMPARE(nomes, esperado);
        // ORDER BY 5 desc: batches (ids 9xxxx) and loose requests (91xxxx) by number.
        double anterior = 1e18;
        for (lista.first(); !lista.eof(); lista.next()) {
            const double n = lista.fieldByName(QStringLiteral("numero_solicitacao")).asFloat();
            QVERIFY(n <= anterior);
            anterior = n;
        }
    }

    // Every case's flags, as a loose row and as a batch of its own, with and
    // without write-offs; and the batch holding every case counts the sums.
    void flagsEContagens_data()
    {
        // Each test row runs with one of the two write-off settings.
        QTest::addColumn<int>("utilizaBaixa");
        QTest::newRow("sem baixa") << 0;
        QTest::newRow("com baixa") << 1;
    }
    void flagsEContagens()
    {
        QFETCH(int, utilizaBaixa);
        abre(utilizaBaixa, todos());
        const auto &cs = casos();
        std::array<int, NSit> soma{};
        for (int i = 0; i < int(cs.size()); ++i) {
            const Caso &c = cs[i];
            // With write-offs the expected flags come from the B arrays.
            const auto &av = utilizaBaixa ? c.avulsaB : c.avulsa;
            // Baixadas alone does not list a loose request; it needs one of the other five flags.
            const bool listada = av[Ag] || av[Apr] || av[Rep] || av[EmC] || av[Comp];
            QCOMPARE(acha(idAvulsa + i, false), listada);
            if (listada) {
                for (int s = 0; s < NSit; ++s)
                    QVERIFY2(inteiro(colunas[s]) == av[s],
                             QByteArray(QByteArray(c.nome) + " avulsa " + colunas[s]).constData());
                QCOMPARE(inteiro("quantidade_solicitacao"), 1);
                // A case without an approval value is shown as 'I'.
                QCOMPARE(campo("aprovado"), c.aprovado ? QString::fromLatin1(c.aprovado) : QStringLiteral("I"));
                QCOMPARE(campo("desc_origem"), i % 2 ? QStringLiteral("Console") : QStringLiteral("Padrão"));
            }
            const auto &lt = utilizaBaixa ? c.loteB : c.lote;
            // Sums are taken over every case, listed or not, because the batch idLoteTodos holds
            // them all.
            for (int s = 0; s < NSit; ++s)
                soma[s] += lt[s];
            // A batch is listed by its representative request; with a
            // single request that request is it.
            const bool loteListado = lt[Ag] || lt[Apr] || lt[Rep] || lt[EmC] || lt[Comp] || !c.aprovado;
            QCOMPARE(acha(idLoteUnico + i, true), loteListado);
            if (loteListado) {
                for (int s = 0; s < NSit; ++s)
                    QVERIFY2(inteiro(colunas[s]) == lt[s],
                             QByteArray(QByteArray(c.nome) + " lote " + colunas[s]).constData());
                QCOMPARE(inteiro("quantidade_solicitacao"), 1);
                QCOMPARE(campo("desc_origem"), QStringLiteral("Lote"));
                QCOMPARE(campo("desc_tipo"), QStringLiteral("Estoque"));
            }
        }
        // The batch of every case gives each count as a number of requests; for example, three
        // cases with aprovadas 1 make aprovadas 3 here.
        QVERIFY(acha(idLoteTodos, true));
        QCOMPARE(inteiro("quantidade_solicitacao"), int(cs.size()));
        for (int s = 0; s < NSit; ++s)
            QVERIFY2(inteiro(colunas[s]) == soma[s], colunas[s]);
        // The empty batch is still listed, with no requests, 'I' and zero counts.
        QVERIFY(acha(idLoteVazio, true));
        QCOMPARE(inteiro("quantidade_solicitacao"), 0);
        QCOMPARE(campo("aprovado"), QStringLiteral("I"));
        for (int s = 0; s < NSit; ++s)
            QCOMPARE(inteiro(colunas[s]), 0);
    }

    // One wanted situation at a time: exactly the rows whose flag holds.
    void filtroUmaSituacao_data()
    {
        QTest::addColumn<int>("utilizaBaixa");
        QTest::addColumn<int>("filtro");
        // Twelve rows: both write-off settings times the six filters.
        for (int u = 0; u < 2; ++u)
            for (int f = 0; f < 6; ++f)
                QTest::addRow("baixa %d %s", u, filtros[f]) << u << f;
    }
    void filtroUmaSituacao()
    {
        QFETCH(int, utilizaBaixa);
        QFETCH(int, filtro);
        abre(utilizaBaixa, {filtro});
        const auto &cs = casos();
        for (int i = 0; i < int(cs.size()); ++i) {
            const auto &av = utilizaBaixa ? cs[i].avulsaB : cs[i].avulsa;
            const auto &lt = utilizaBaixa ? cs[i].loteB : cs[i].lote;
            // No loose request passes the incompleta filter.
            const bool avulsa = filtro < 5 && av[filtro];
            const bool lote = filtro < 5 ? bool(lt[filtro]) : cs[i].aprovado == nullptr;
            QVERIFY2(acha(idAvulsa + i, false) == avulsa, cs[i].nome);
            QVERIFY2(acha(idLoteUnico + i, true) == lote, cs[i].nome);
        }
        // Of all the filters, only incompleta lists the empty batch.
        QCOMPARE(acha(idLoteVazio, true), filtro == 5);
    }

    void materiaisEFechamento()
    {
        // A comma in a material's name must not reach the list: the expected text below is "Toner
        // Laser".
        t->exec(QStringLiteral("UPDATE velta_mat.material SET nome = 'Toner, Laser' WHERE codigo_material = 1003"));
        abre(0, todos());
        QVERIFY(acha(idLoteTodos, true));
        const QString m = campo("materiais");
        QVERIFY(!m.contains(QLatin1Char(',')));
        // The batch of every case: even cases ask for 1003, odd ones for 1002.
        const int casos = int(lista::casos().size());
        // Cases 0 to n-1 split by parity; for example 7 cases give 4 even ((7+1)/2) and 3 odd
        // (7/2).
        QCOMPARE(m.count(QStringLiteral("1003-Toner Laser;\r")), (casos + 1) / 2);
        QCOMPARE(m.count(QStringLiteral("1002-Caneta Esferográfica Azul;\r")), casos / 2);
        QCOMPARE(campo("situacao_fechamento"), QStringLiteral("ABERTA"));
        QCOMPARE(campo("descricao_empresa"), QStringLiteral("1 - Velta Indústria de Alimentos S.A."));
        QCOMPARE(inteiro("ano_solicitacao"), 2001);
        QVERIFY(acha(idLoteFechado, true));
        QCOMPARE(campo("situacao_fechamento"), QStringLiteral("FECHADA"));
        QVERIFY(acha(idLoteMeio, true));
        QCOMPARE(campo("situacao_fechamento"), QStringLiteral("ABERTA"));
        // A loose request with one material has no trailing ";\r".
        QVERIFY(acha(idAvulsa, false));
        QCOMPARE(campo("materiais"), QStringLiteral("1001-Papel Sulfite A4 75g"));
    }

    // The last day runs to 23:59:59; the next midnight is out. Each company
    // lists its own rows; company 0 (no company chosen) lists none.
    void periodoEEmpresa()
    {
        // One request at the last second of a day, one at the next midnight, and one moved to
        // company 2 and warehouse 3.
        t->exec(
            QStringLiteral(
                "UPDATE velta_mat.solicitacao_compra SET data = '2001-03-15 23:59:59' WHERE id_solicitacao_compra = %1;"
                "UPDATE velta_mat.solicitacao_compra SET data = '2001-03-16 00:00:00' WHERE id_solicitacao_compra = %2;"
                "UPDATE velta_mat.solicitacao_compra SET codigo_empresa = 2, codigo_almoxarifado = 3 WHERE "
                "id_solicitacao_compra = %3;")
                .arg(idAvulsa)
                .arg(idAvulsa + 2)
                .arg(idAvulsa + 4));
        abre(0, todos());
        QVERIFY(acha(idAvulsa, false));
        QVERIFY(!acha(idAvulsa + 2, false));
        QVERIFY(!acha(idAvulsa + 4, false));
        // Company 2 lists only its own request, with its warehouse's name.
        abre(0, todos(), dia(), dia(), 2);
        QVERIFY(acha(idAvulsa + 4, false));
        QCOMPARE(campo("descricao_almoxarifado"), QStringLiteral("Depósito da Filial"));
        QVERIFY(!acha(idAvulsa, false));
        // On the next day only the request moved to midnight is listed; the batch of every case is
        // not.
        abre(0, todos(), dia().addDays(1), dia().addDays(1), 1);
        QVERIFY(acha(idAvulsa + 2, false));
        QVERIFY(!acha(idLoteTodos, true));
        // Even across twenty years, company 0 lists nothing.
        abre(0, todos(), dia().addDays(-3650), dia().addDays(3650), 0);
        QCOMPARE(lista.recordCount(), 0);
    }

    void empresasERelacionada()
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(batches::ListaLoteSql::empresas());
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("razao_social")).asString(),
                 QStringLiteral("( 01) Velta Indústria de Alimentos S.A."));
        // Three companies in the fixture.
        QCOMPARE(q.recordCount(), 3);

        db::Query r;
        r.setDatabaseName(QStringLiteral("Data_Base"));
        r.setSql(batches::ListaLoteSql::solicitacaoRelacionada());
        for (int u = 0; u < 2; ++u) {
            std::array<int, NSit> soma{};
            for (const Caso &c : casos())
                for (int s = 0; s < NSit; ++s)
                    soma[s] += (u ? c.loteB : c.lote)[s];
            // Closed before its parameters change, as in abre.
            r.close();
            r.paramByName(QStringLiteral("id_solicitacao_lote")).setAsFloat(idLoteTodos);
            r.paramByName(QStringLiteral("utiliza_baixa")).setAsInteger(u);
            r.open();
            QCOMPARE(int(r.fieldByName(QStringLiteral("quantidade_solicitacao")).asInteger()), int(casos().size()));
            for (int s = 0; s < NSit; ++s)
                QCOMPARE(int(r.fieldByName(QString::fromLatin1(colunas[s])).asInteger()), soma[s]);
        }
        // Utiliza_baixa keeps the value 1 from the last loop pass.
        r.close();
        r.paramByName(QStringLiteral("id_solicitacao_lote")).setAsFloat(idLoteVazio);
        r.open();
        // A batch without requests still gives one row, with zero counts rather than nulls.
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(int(r.fieldByName(QStringLiteral("quantidade_solicitacao")).asInteger()), 0);
        QVERIFY(!r.fieldByName(QStringLiteral("baixadas")).isNull());
    }
};

// No widgets here, so no GUI application is created.
QTEST_GUILESS_MAIN(TstListaSql)
#include "tst_batches_lista_sql.moc"
