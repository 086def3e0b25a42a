// Server routines of the ERP database: error messages, the account tree,
// stock and purchasing figures, and the derived columns of the request view.

#include "ConsultaErp.h"
#include "TestDb.h"

#include <QSqlQuery>
#include <QtTest>

using namespace erpdb_teste;

namespace {

// Runs pkg_erro.mensagem_erro on a raw server error text in the given session and returns the
// translated message. A failed query, or a query that returns no row, throws std::runtime_error
// carrying the driver's error text.
QString traduz(const QSqlDatabase &db, const QString &erro)
{
    QSqlQuery q(db);
    // The error text goes in as a bound value rather than inside a literal, so its quotes,
    // backslashes and line breaks reach the routine untouched, whatever
    // standard_conforming_strings says.
    q.prepare(QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem from dual"));
    q.bindValue(QStringLiteral(":1"), erro);
    if (!q.exec() || !q.next())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q.value(0).toString();
}

// Material 9001 with movements, requests and purchase orders whose figures
// are worked out by hand in the tests below. Warehouse 1 belongs to
// company 1, warehouse 3 to company 2.
const char *const kFixture = R"SQL(
INSERT INTO velta_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_almoxarifado,
  codigo_unidade_medida, codigo_identificacao, tipo_material, situacao, data_visto)
VALUES (9001, 'Material de Teste', 1, 1, 1, 'UN', 1, 'M', 'A', '2025-01-01'),
       (9002, 'Material sem Estoque', 1, 1, 1, 'UN', 1, 'M', 'A', '2025-01-01');
INSERT INTO velta_mat.estoque (codigo_material, codigo_almoxarifado, ativo) VALUES (9001, 1, 1);
INSERT INTO velta_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, tipo_movimento, quantidade, valor_unitario) VALUES
  (9001, 1, '2025-01-10 08:00', 'E', 100, 10),
  (9001, 1, '2025-02-10 08:00', 'E',  50, 16),
  (9001, 1, '2025-02-15 00:00', 'S',  30, 0),
  (9001, 1, '2025-03-05 12:00', 'S',  20, 0),
  (9001, 1, '2025-04-01 00:00', 'S',   5, 0),
  (9001, 3, '2025-01-05 08:00', 'E',  10, 99),
  (9001, 3, '2025-03-10 08:00', 'S',   7, 0);
INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material,
  quantidade, codigo_almoxarifado, origem, aprovado, ano_processo, numero_processo, id_item_compra) VALUES
  (2025, 90001, 1, '2025-03-01 09:00', 9001, 10, 1, 'P', 'S', NULL, NULL, NULL),
  (2025, 90002, 1, '2025-03-02 09:00', 9001,  4, 1, 'P', 'P', NULL, NULL, NULL),
  (2025, 90003, 1, '2025-03-03 09:00', 9001,  7, 1, 'P', 'N', NULL, NULL, NULL),
  (2025, 90004, 1, '2025-03-04 09:00', 9001,  3, 1, 'P', 'S', 2025, 9101, NULL),
  (2025, 90005, 1, '2025-03-10 09:00', 9001,  8, 1, 'P', 'S', NULL, NULL, NULL),
  (2025, 90006, 1, '2025-03-01 09:00', 9001,  2, 1, 'P', 'S', NULL, NULL, 77),
  (2025, 90007, 2, '2025-03-01 09:00', 9001,  6, 3, 'P', 'P', NULL, NULL, NULL),
  (2025, 90011, 1, '2025-03-01 09:00', 9002,  5, 1, 'P', 'P', NULL, NULL, NULL),
  (2025, 90012, 1, '2025-03-02 09:00', 9002,  6, 1, 'P', 'S', NULL, NULL, NULL);
INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data_emissao, situacao) VALUES
  (2025, 9101, 1, '2025-02-01 10:00', 'A'),
  (2025, 9102, 1, '2025-03-05 15:00', 'A'),
  (2025, 9103, 1, '2025-03-20 10:00', 'E'),
  (2025, 9104, 1, '2025-03-04 10:00', 'C'),
  (2025, 9105, 1, '2025-01-15 10:00', 'A');
INSERT INTO velta_mat.item_ordem_compra (id_item_ordem_compra, ano_ordem_compra, numero_ordem_compra, codigo_material,
  quantidade, valor_unitario, ano_solicitacao, numero_solicitacao) VALUES
  (91010, 2025, 9101, 9001, 20, 11.00, 2025, 90004),
  (91020, 2025, 9102, 9001, 10, 12.50, NULL, NULL),
  (91030, 2025, 9103, 9001, 30, 13.00, NULL, NULL),
  (91040, 2025, 9104, 9001, 40, 99.00, 2025, 90002),
  (91050, 2025, 9105, 9001,  5,  9.00, NULL, NULL);
INSERT INTO velta_mat.recebimento_ordem_compra (id_item_ordem_compra, data_recebimento, quantidade) VALUES
  (91010, '2025-02-20', 10), (91010, '2025-02-25', 5), (91030, '2025-03-25', 30), (91050, '2025-01-20', 8);
)SQL";

} // namespace

// Every slot shares the one database built in initTestCase, and QtTest runs the slots in
// declaration order. Changes that some slots leave behind are therefore seen by the slots after
// them: the write-off switch from quantidadeSolicitacao, and order item 91010 and the 90005
// write-offs removed by colunasDerivadasDaVisao.
class TstErpRotinas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void mensagemErro_data();
    void mensagemErro();
    void mensagemErroEmpresaNaoPermitida_data();
    void mensagemErroEmpresaNaoPermitida();
    void mensagemErroConexaoPerdida();
    void possuiFilhos();
    void estoqueAtual_data();
    void estoqueAtual();
    void saidasCustoConsumo_data();
    void saidasCustoConsumo();
    void quantidadeSolicitacao_data();
    void quantidadeSolicitacao();
    void compras_data();
    void compras();
    void colunasDerivadasDaVisao();
    void exclusaoDeLote();

private:
    // Owns the test database for the whole class. It is created in initTestCase and released in
    // cleanupTestCase.
    std::unique_ptr<TestDb> m_db;
};

void TstErpRotinas::initTestCase()
{
    m_db = std::make_unique<TestDb>();
    // The fixture is loaded once, as one multi-statement script, so every data row below works
    // from the same 9001 and 9002 figures.
    m_db->exec(QString::fromUtf8(kFixture));
}

// Releases the TestDb at the end of the class rather than when the program's static objects are
// destroyed.
void TstErpRotinas::cleanupTestCase() { m_db.reset(); }

void TstErpRotinas::mensagemErro_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("traduzida");
    QTest::addColumn<QString>("conformes"); // the translating session's standard_conforming_strings
    // One error case: the data tag, the failing statement, a fragment the translation must
    // contain, and whether the routine is expected to rewrite the text.
    struct Caso {
        const char *nome, *comando, *esperado;
        bool traduzida;
    };
    // The six cases are a unique key, a foreign key on insert, a foreign key on delete, a missing
    // mandatory value and a value that is too long, plus a message raised by the system's own
    // code, which must come back unchanged.
    const Caso casos[] = {
        {"chave duplicada", "insert into velta_fis.empresa (codigo_empresa, razao_social) values (1, 'Outra')",
         "Registro já cadastrado: já existe um registro com estes dados.\r\nChave: codigo_empresa = 1\r\n", true},
        {"chave estrangeira na inclusão",
         "insert into velta_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) values (99, 'X', 999)",
         "O valor informado não existe no cadastro relacionado (tabela EMPRESA).\r\nCampo: CODIGO_EMPRESA = 999\r\n",
         true},
        {"chave estrangeira na exclusão", "delete from velta_ger.objeto_custo where codigo_objeto_custo = 10",
         "não pode ser excluído ou alterado, pois existem registros que dependem dele", true},
        {"campo obrigatório", "insert into velta_fis.empresa (codigo_empresa) values (50)",
         "O campo RAZAO_SOCIAL é de preenchimento obrigatório", true},
        {"valor longo demais",
         "insert into velta_mat.unidade_medida (codigo_unidade_medida, descricao) values ('ABCDEFGHIJ', 'x')",
         "maior do que o tamanho permitido para o campo (6 caracteres)", true},
        {"mensagem própria do sistema", "DO $$ BEGIN RAISE EXCEPTION 'Lote já fechado'; END $$", "Lote já fechado",
         false},
    };
    // No session setting changes what the routine reads in an error text.
    for (const char *conformes : {"on", "off"})
        for (const Caso &caso : casos)
            QTest::addRow("%s, standard_conforming_strings %s", caso.nome, conformes)
                << QString::fromUtf8(caso.comando) << QString::fromUtf8(caso.esperado) << caso.traduzida
                << QString::fromLatin1(conformes);
}

// The statement runs on the main connection to obtain a genuine server error text, which is then
// translated in a fresh session. With six cases and two settings, this runs twelve times.
void TstErpRotinas::mensagemErro()
{
    QFETCH(QString, comando);
    QFETCH(QString, esperado);
    QFETCH(bool, traduzida);
    QFETCH(QString, conformes);
    // erroDe returns an empty string when the statement succeeds, so the next check catches a case
    // whose statement no longer fails against the fixture.
    const QString erro = erroDe(m_db->db(), comando);
    QVERIFY2(!erro.isEmpty(), "the statement should have failed");
    // A session of its own for each setting: the routine is read once per
    // session, with the setting the session has then.
    QSqlDatabase sessao = m_db->connectAs(QStringLiteral("ANA"), QString::fromUtf8(QTest::currentDataTag()));
    executa(sessao, QStringLiteral("set standard_conforming_strings = ") + conformes);
    // Confirms that the SET took effect, so a failure below points at the routine and not at a
    // setting the session ignored.
    QCOMPARE(valor(sessao, QStringLiteral("show standard_conforming_strings")).toString(), conformes);
    const QString mensagem = traduz(sessao, erro);
    // The check uses contains rather than equality, because the translated texts carry more than
    // the fragment, such as the key or field line after the \r\n.
    QVERIFY2(mensagem.contains(esperado), qPrintable(mensagem));
    // Recognised errors are rewritten; the rest come back as they were.
    if (!traduzida)
        QCOMPARE(mensagem, erro);
    else
        QVERIFY(!mensagem.contains(QStringLiteral("violates")) && !mensagem.contains(QStringLiteral("ERROR")));
}

// A row the user writes for a company he may not see is refused by the
// server's row-level security; the person reads the screens' own text.
void TstErpRotinas::mensagemErroEmpresaNaoPermitida_data()
{
    // Each row pairs a statement that writes company 3 with the table name the translation must
    // append in upper case.
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("tabela");
    QTest::newRow("lote") << QStringLiteral("insert into velta_mat.solicitacao_lote (id_solicitacao_lote, "
                                            "codigo_empresa, data_solicitacao, descricao, tipo) "
                                            "values (999001, 3, localtimestamp, 'x', 1)")
                          << QStringLiteral("SOLICITACAO_LOTE");
    // Moving an existing request to company 3 is refused on update, as the batch row is refused on
    // insert.
    QTest::newRow("solicitação") << QStringLiteral(
        "update velta_mat.solicitacao_compra set codigo_empresa = 3 where numero_solicitacao = 13")
                                 << QStringLiteral("SOLICITACAO_COMPRA");
}

void TstErpRotinas::mensagemErroEmpresaNaoPermitida()
{
    QFETCH(QString, comando);
    QFETCH(QString, tabela);
    // This session sees only companies 1 and 2, according to permissaoEmpresa in the session
    // tests, so company 3 is out of its reach.
    QSqlDatabase ana = m_db->connectAs(QStringLiteral("ANA"), QString::fromUtf8(QTest::currentDataTag()));
    const QString erro = erroDe(ana, comando);
    // The raw text is checked first, so the translation is tested on a real row-level security
    // refusal and not on some other error.
    QVERIFY2(erro.contains(QStringLiteral("row-level security")), qPrintable(erro));
    // The expected message is fixed text followed by "(tabela X)", where X is the table named in
    // the data row.
    QCOMPARE(traduz(ana, erro),
             QString(QStringLiteral("Usuário não tem Permissão para esta Empresa! - Verifique! (tabela ") + tabela
                     + QLatin1Char(')')));
}

void TstErpRotinas::mensagemErroConexaoPerdida()
{
    QSqlDatabase vitima = m_db->connectAs(QStringLiteral("ANA"), QStringLiteral("vitima"));
    // The backend pid is read on the victim connection itself, so the main connection terminates
    // exactly that backend.
    const QString pid = valor(vitima, QStringLiteral("select pg_backend_pid()")).toString();
    // Waits until the server has ended it.
    m_db->exec(QStringLiteral("select pg_terminate_backend(%1, 60000)").arg(pid));
    // With the backend gone, any statement on the victim fails with the driver's lost-connection
    // text, and that text is what gets translated.
    const QString erro = erroDe(vitima, QStringLiteral("select 1"));
    QVERIFY2(!erro.isEmpty(), "the connection should be gone");
    // The translation runs on the main connection, because the victim can no longer run queries.
    const QString mensagem = traduz(m_db->db(), erro);
    QVERIFY2(mensagem.startsWith(QStringLiteral("A conexão com o banco de dados foi perdida.")),
             qPrintable(erro + QStringLiteral(" => ") + mensagem));
    vitima.close();
    // A null error text yields null, not an empty string or a generic message.
    QVERIFY(valor(m_db->db(), QStringLiteral("select pkg_erro.mensagem_erro(null)")).isNull());
}

// possuiFilhos returns 1 for an account that has at least one child. It returns 0 for a leaf, and
// also for a code that does not exist, such as 123456.
void TstErpRotinas::possuiFilhos()
{
    const QSqlDatabase &db = m_db->db();
    QCOMPARE(valor(db, QStringLiteral("select pkg_conta_contabil.possui_filhos(100)")).toInt(), 1);
    QCOMPARE(valor(db, QStringLiteral("select pkg_conta_contabil.possui_filhos(101)")).toInt(), 0);
    QCOMPARE(valor(db, QStringLiteral("select pkg_conta_contabil.possui_filhos(123456)")).toInt(), 0);
    // Adding a child under 101 turns it from a leaf into a parent. The child's number 3110101 lies
    // outside the 31100–31199 range queried below, so the child is not listed itself.
    m_db->exec(
        QStringLiteral("insert into velta_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, descricao, "
                       "codigo_conta_contabil_pai) values (120, 3110101, 1, 'Subconta', 101)"));
    QCOMPARE(valor(db, QStringLiteral("select pkg_conta_contabil.possui_filhos(101)")).toInt(), 1);
    // The leaf accounts a request may be charged to, as the module asks.
    QCOMPARE(valor(db,
                   QStringLiteral(
                       "select string_agg(cc.conta::text, ',' order by cc.conta) from velta_fis.conta_contabil cc "
                       "where cc.codigo_empresa = 1 and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0 "
                       "and cc.conta between 31100 and 31199"))
                 .toString(),
             QStringLiteral("31102,31103,31104,31199"));
    // The subaccount is removed so that later slots see the account tree as it was.
    m_db->exec(QStringLiteral("delete from velta_fis.conta_contabil where codigo_conta_contabil = 120"));
}

// Stock of material 9001 at a given moment, per warehouse. Warehouse 1 takes entries of 100 and
// 50, then exits of 30, 20 and 5; warehouse 3 takes 10 and gives out 7.
void TstErpRotinas::estoqueAtual_data()
{
    QTest::addColumn<int>("almoxarifado");
    QTest::addColumn<QString>("data");
    QTest::addColumn<double>("esperado");
    QTest::newRow("antes do primeiro movimento") << 1 << "2025-01-01" << 0.0;
    // Both entries are in by 14 Feb: 100 + 50 = 150.
    QTest::newRow("após as entradas") << 1 << "2025-02-14 23:59" << 150.0;
    // The exit of 30 is stamped exactly 15 Feb 00:00 and already counts at that instant, so the
    // time limit is inclusive: 150 − 30 = 120.
    QTest::newRow("saída no próprio instante") << 1 << "2025-02-15 00:00" << 120.0;
    // 120 − 20 (5 Mar) = 100; the exit of 5 on 1 Apr is still ahead.
    QTest::newRow("fim de março") << 1 << "2025-03-31 23:59:59" << 100.0;
    // With every movement counted: 150 − 55 = 95.
    QTest::newRow("hoje") << 1 << "2030-01-01" << 95.0;
    // Warehouse 3: 10 − 7 = 3.
    QTest::newRow("outro almoxarifado") << 3 << "2030-01-01" << 3.0;
    // Warehouse 2 has no movement rows, and the routine returns 0 rather than null.
    QTest::newRow("almoxarifado sem movimento") << 2 << "2030-01-01" << 0.0;
}

void TstErpRotinas::estoqueAtual()
{
    QFETCH(int, almoxarifado);
    QFETCH(QString, data);
    QFETCH(double, esperado);
    // The date string is spliced between quotes into the SQL, so it must be a literal the server
    // can read as a timestamp.
    QCOMPARE(
        numero(
            m_db->db(),
            QStringLiteral("select velta_mat.estoque_atual_almoxarifado(9001, %1, '%2')").arg(almoxarifado).arg(data)),
        esperado);
}

// saidas(material, from, to, company) sums exits, and custo_medio(material, date, company)
// averages entry prices. The company picks the warehouse: company 1 uses warehouse 1, company 2
// uses warehouse 3.
void TstErpRotinas::saidasCustoConsumo_data()
{
    QTest::addColumn<QString>("expressao");
    QTest::addColumn<QVariant>("esperado");
    // 30 (15 Feb) + 20 (5 Mar) = 50.
    QTest::newRow("saídas fev-mar") << "velta_mat.saidas(9001, '2025-02-01', '2025-03-31 23:59:59', 1)"
                                    << QVariant(50.0);
    // Both bounds equal the timestamps of the two exits, and both exits are counted, so the range
    // is closed at each end.
    QTest::newRow("saídas limites incluídos")
        << "velta_mat.saidas(9001, '2025-02-15 00:00', '2025-03-05 12:00', 1)" << QVariant(50.0);
    // Only the exit of 20 on 5 Mar falls in March.
    QTest::newRow("saídas só em março") << "velta_mat.saidas(9001, '2025-03-01', '2025-03-31 23:59:59', 1)"
                                        << QVariant(20.0);
    // Company 2 reaches warehouse 3, whose single exit is 7.
    QTest::newRow("saídas outra empresa") << "velta_mat.saidas(9001, '2025-01-01', '2025-12-31', 2)" << QVariant(7.0);
    // A company with no movements gives 0.
    QTest::newRow("saídas empresa sem movimento")
        << "velta_mat.saidas(9001, '2025-01-01', '2025-12-31', 3)" << QVariant(0.0);
    // By 1 Feb only the entry of 100 at 10 exists, so the average is 10.
    QTest::newRow("custo médio após uma entrada") << "velta_mat.custo_medio(9001, '2025-02-01', 1)" << QVariant(10.0);
    // (100 × 10 + 50 × 16) / 150 = 1800 / 150 = 12. The exit of 30 before 1 Mar, valued at 0,
    // leaves the average unchanged.
    QTest::newRow("custo médio ponderado") << "velta_mat.custo_medio(9001, '2025-03-01', 1)" << QVariant(12.0);
    // Warehouse 3's only entry was priced at 99.
    QTest::newRow("custo médio outra empresa") << "velta_mat.custo_medio(9001, '2025-03-01', 2)" << QVariant(99.0);
    // With no entry up to the date, the routine returns 0, not null.
    QTest::newRow("custo médio sem entradas") << "velta_mat.custo_medio(9001, '2024-12-31', 1)" << QVariant(0.0);
    // At the current date the last entry is still the one of February, so the average stays 12
    // after the cast to numeric(6,2).
    QTest::newRow("custo médio no relatório")
        << "cast(velta_mat.custo_medio(9001, sysdate(), 1) as numeric(6,2))" << QVariant(12.0);
    // The quarter is the three whole months before the month of the date. January to March holds
    // the exits 30 + 20 = 50, and 50 / 3 = 16.6667; the exit on 1 Apr falls outside. QCOMPARE on
    // doubles tolerates only tiny differences, so the routine has to return the value rounded to
    // four places.
    QTest::newRow("consumo trimestral jan-mar")
        << "pkg_solicitacao_compra.consumo_medio_trimestre(9001, '2025-04-15', 1)" << QVariant(16.6667);
    // December to February holds only the 30 of 15 Feb: 30 / 3 = 10.
    QTest::newRow("consumo trimestral dez-fev")
        << "pkg_solicitacao_compra.consumo_medio_trimestre(9001, '2025-03-01', 1)" << QVariant(10.0);
}

void TstErpRotinas::saidasCustoConsumo()
{
    QFETCH(QString, expressao);
    QFETCH(QVariant, esperado);
    // Each expression is wrapped in a select and its result read as a number. The QVariant column
    // is compared as a double.
    QCOMPARE(numero(m_db->db(), QStringLiteral("select ") + expressao), esperado.toDouble());
}

void TstErpRotinas::quantidadeSolicitacao_data()
{
    // The arguments are material, company, warehouse, date, and the year and number of a request
    // to leave out. A pair 0, 0 leaves no request out, and company and warehouse 0 match any, as
    // row 294 shows.
    QTest::addColumn<int>("baixa");
    QTest::addColumn<QString>("argumentos");
    QTest::addColumn<double>("esperado");
    // Without write-offs: approved or awaiting requests up to the day, not in
    // a process that has an order, not turned into a purchase item, except
    // the request being shown.
    QTest::newRow("sem baixa, exclui a própria") << 0 << "9001, 1, 1, '2025-03-05', 2025, 90001" << 4.0;
    // 10 + 4 = 14.
    QTest::newRow("sem baixa, todas") << 0 << "9001, 1, 1, '2025-03-05', 0, 0" << 14.0;
    // Adds 90007, of company 2 and warehouse 3: 14 + 6 = 20.
    QTest::newRow("sem baixa, qualquer empresa e almoxarifado") << 0 << "9001, 0, 0, '2025-03-05', 0, 0" << 20.0;
    // Every request is dated 1 Mar or later, so none counts.
    QTest::newRow("sem baixa, antes de tudo") << 0 << "9001, 1, 1, '2025-02-28', 0, 0" << 0.0;
    // For material 9002, 90011 is left out and 90012 gives 6.
    QTest::newRow("sem baixa, material sem estoque") << 0 << "9002, 1, 1, '2025-03-05', 2025, 90011" << 6.0;
    // With write-offs: requests written off by the day are left out; orders
    // do not matter; the request being shown is left out too.
    QTest::newRow("com baixa") << 1 << "9001, 1, 1, '2025-03-05', 2025, 90001" << 7.0;
    // On 3 Mar, 90004 (dated 4 Mar) is not yet due, so only 90002's 4 remains.
    QTest::newRow("com baixa, antes da baixa, exclui a própria") << 1 << "9001, 1, 1, '2025-03-03', 2025, 90001" << 4.0;
    // The write-off of 4 Mar lies after 3 Mar, so 90001 still counts: 10 + 4 = 14.
    QTest::newRow("com baixa, antes da baixa, todas") << 1 << "9001, 1, 1, '2025-03-03', 0, 0" << 14.0;
    // After the write-off, 90001 drops out: 4 + 3 = 7.
    QTest::newRow("com baixa, depois da baixa, todas") << 1 << "9001, 1, 1, '2025-03-05', 0, 0" << 7.0;
    // Material 9002 has no write-off, so the result is 6 as before.
    QTest::newRow("com baixa, material sem estoque") << 1 << "9002, 1, 1, '2025-03-05', 2025, 90011" << 6.0;
}

void TstErpRotinas::quantidadeSolicitacao()
{
    QFETCH(int, baixa);
    QFETCH(QString, argumentos);
    QFETCH(double, esperado);
    // Each row sets the switch and rebuilds 90001's write-off from scratch, so the rows do not
    // depend on the order they run in. The switch keeps the last row's value after the slot ends.
    m_db->exec(QStringLiteral("update velta.config_velta set utiliza_baixa_solicit_compra = %1").arg(baixa));
    m_db->exec(QStringLiteral("delete from velta_mat.baixa_solicitacao_compra where numero_solicitacao = 90001"));
    if (baixa == 1)
        m_db->exec(QStringLiteral(
            "insert into velta_mat.baixa_solicitacao_compra (ano_solicitacao, numero_solicitacao, data_baixa) "
            "values (2025, 90001, '2025-03-04 10:00')"));
    const QString sql
        = QStringLiteral("select nvl(pkg_solicitacao_compra.quantidade_solicitacao(%1),0)").arg(argumentos);
    QCOMPARE(numero(m_db->db(), sql), esperado);
}

void TstErpRotinas::compras_data()
{
    // valor_ultima_compra(material, date, company) gives the unit price of the latest order up to
    // the date. quantidade_pendente(material, company) sums what open orders still await.
    QTest::addColumn<QString>("expressao");
    QTest::addColumn<QVariant>("esperado");
    // Order 9102 was issued at 15:00 on 5 Mar, after the bare date 2025-03-05, yet it counts, so
    // the whole day of the date is covered. Its price is 12.50.
    QTest::newRow("última compra no mesmo dia")
        << "pkg_solicitacao_compra.valor_ultima_compra(9001, '2025-03-05', 1)" << QVariant(12.5);
    // Cancelled order 9104 (4 Mar 10:00, 99.00) is the latest by that time, but it is passed over,
    // giving 9101's 11.00.
    QTest::newRow("ordem cancelada não conta")
        << "pkg_solicitacao_compra.valor_ultima_compra(9001, '2025-03-04 23:00', 1)" << QVariant(11.0);
    // Order 9103 (20 Mar, 13.00) is in situation E and is still taken as the last purchase.
    QTest::newRow("depois de todas") << "pkg_solicitacao_compra.valor_ultima_compra(9001, '2025-12-31', 1)"
                                     << QVariant(13.0);
    // The earliest order, 9105, is dated 15 Jan, so the result is null. The invalid QVariant
    // stands for the expected null.
    QTest::newRow("antes de qualquer compra")
        << "pkg_solicitacao_compra.valor_ultima_compra(9001, '2025-01-01', 1)" << QVariant();
    // Company 2 has no orders, so the result is null.
    QTest::newRow("outra empresa") << "pkg_solicitacao_compra.valor_ultima_compra(9001, '2025-12-31', 2)" << QVariant();
    // Open orders only; a receipt above the ordered quantity counts as nothing pending.
    QTest::newRow("pendente de ordens abertas") << "pkg_ordem_compra.quantidade_pendente(9001, 1)" << QVariant(15.0);
    // With no orders, the result is 0 rather than null.
    QTest::newRow("pendente outra empresa") << "pkg_ordem_compra.quantidade_pendente(9001, 2)" << QVariant(0.0);
}

void TstErpRotinas::compras()
{
    QFETCH(QString, expressao);
    QFETCH(QVariant, esperado);
    const QVariant v = valor(m_db->db(), QStringLiteral("select ") + expressao);
    // An invalid expected value demands an SQL null; any other value is compared as a double.
    if (!esperado.isValid())
        QVERIFY(v.isNull());
    else
        QCOMPARE(v.toDouble(), esperado.toDouble());
}

// Exercises the view's computed columns as the rows behind them change. It leaves order item 91010
// deleted and request 90005 without write-offs, so it must run after compras, whose figures use
// 91010.
void TstErpRotinas::colunasDerivadasDaVisao()
{
    const QSqlDatabase &db = m_db->db();
    // Reads one column of one 2025 request from the view. The column name is spliced into the SQL
    // as it stands.
    const auto coluna = [&db](const char *col, int numeroSolicitacao) {
        return valor(db,
                     QStringLiteral("select %1 from velta_mat.v_solicitacao_compra_usuario "
                                    "where ano_solicitacao = 2025 and numero_solicitacao = %2")
                         .arg(QLatin1String(col))
                         .arg(numeroSolicitacao));
    };
    // Bought by order 9101; linked only to a cancelled order; not bought.
    QCOMPARE(coluna("ordem_compra", 90004).toInt(), 9101);
    // 90002 is linked only to item 91040 of cancelled order 9104.
    QCOMPARE(coluna("ordem_compra", 90002).toInt(), 0);
    QCOMPARE(coluna("ordem_compra", 90005).toInt(), 0);
    // Cancelling the order clears the column at once, and reopening it restores the value, so the
    // view follows the order's situation on every read.
    m_db->exec(QStringLiteral("update velta_mat.ordem_compra set situacao = 'C' where numero_ordem_compra = 9101"));
    QCOMPARE(coluna("ordem_compra", 90004).toInt(), 0);
    m_db->exec(QStringLiteral("update velta_mat.ordem_compra set situacao = 'A' where numero_ordem_compra = 9101"));
    QCOMPARE(coluna("ordem_compra", 90004).toInt(), 9101);
    // Pointing item 91010 at 90005 moves the order number from 90004 to 90005.
    m_db->exec(QStringLiteral(
        "update velta_mat.item_ordem_compra set numero_solicitacao = 90005 where id_item_ordem_compra = 91010"));
    QCOMPARE(coluna("ordem_compra", 90004).toInt(), 0);
    QCOMPARE(coluna("ordem_compra", 90005).toInt(), 9101);
    // After the item is deleted, neither request has an order.
    m_db->exec(QStringLiteral("delete from velta_mat.item_ordem_compra where id_item_ordem_compra = 91010"));
    QCOMPARE(coluna("ordem_compra", 90005).toInt(), 0);

    // DATA_BAIXA follows the latest write-off, also when write-offs are removed.
    m_db->exec(QStringLiteral("delete from velta_mat.baixa_solicitacao_compra where numero_solicitacao = 90005"));
    QVERIFY(coluna("data_baixa", 90005).isNull());
    // Two write-offs are inserted with the later one first; the later date, 2 Apr, wins.
    m_db->exec(QStringLiteral(
        "insert into velta_mat.baixa_solicitacao_compra (ano_solicitacao, numero_solicitacao, data_baixa) "
        "values (2025, 90005, '2025-04-02 10:00'), (2025, 90005, '2025-04-01 10:00')"));
    QCOMPARE(coluna("data_baixa", 90005).toDateTime(), QDateTime(QDate(2025, 4, 2), QTime(10, 0)));
    // Moving the 1 Apr row to 3 Apr makes that row the latest.
    m_db->exec(QStringLiteral("update velta_mat.baixa_solicitacao_compra set data_baixa = '2025-04-03 08:00' "
                              "where numero_solicitacao = 90005 and data_baixa = '2025-04-01 10:00'"));
    QCOMPARE(coluna("data_baixa", 90005).toDateTime(), QDateTime(QDate(2025, 4, 3), QTime(8, 0)));
    // Removing the latest row falls back to the remaining 2 Apr.
    m_db->exec(QStringLiteral("delete from velta_mat.baixa_solicitacao_compra where data_baixa = '2025-04-03 08:00'"));
    QCOMPARE(coluna("data_baixa", 90005).toDateTime(), QDateTime(QDate(2025, 4, 2), QTime(10, 0)));
    m_db->exec(QStringLiteral("delete from velta_mat.baixa_solicitacao_compra where numero_solicitacao = 90005"));
    QVERIFY(coluna("data_baixa", 90005).isNull());

    // Names come from the registries; the database gives the identifier.
    QCOMPARE(coluna("material", 90001).toString(), QStringLiteral("Material de Teste"));
    QCOMPARE(coluna("familia", 90001).toString(), QStringLiteral("Materiais de Escritório"));
    // The identifier is assigned by the database: positive and different for each request.
    QVERIFY(coluna("id_solicitacao_compra", 90001).toLongLong() > 0);
    QVERIFY(coluna("id_solicitacao_compra", 90001) != coluna("id_solicitacao_compra", 90002));
}

// Uses a TestDb of its own, run as the ANA role, on batches 1 and 3, neither of which this fixture
// creates.
void TstErpRotinas::exclusaoDeLote()
{
    // A batch whose requests went no further than approval goes with them;
    // one with a request bought or written off stays, with a message.
    TestDb t(QStringLiteral("ANA"));
    // Deleting batch 1 removes its requests too, as the count of 0 shows.
    executa(t.db(), QStringLiteral("delete from velta_mat.solicitacao_lote where id_solicitacao_lote = 1"));
    QCOMPARE(numero(t.db(),
                    QStringLiteral("select count(*) from velta_mat.solicitacao_compra where id_solicitacao_lote = 1")),
             0.0);
    // Batch 3 holds a request that was bought or written off, so the delete fails with the
    // message.
    const QString erro
        = erroDe(t.db(), QStringLiteral("delete from velta_mat.solicitacao_lote where id_solicitacao_lote = 3"));
    QVERIFY2(erro.contains(QStringLiteral("possui itens em processo de compra ou baixados")), qPrintable(erro));
    // Both requests of batch 3 are still there, so nothing of the refused batch was deleted.
    QCOMPARE(numero(t.db(),
                    QStringLiteral("select count(*) from velta_mat.solicitacao_compra where id_solicitacao_lote = 3")),
             2.0);
}

QTEST_GUILESS_MAIN(TstErpRotinas)
#include "tst_ErpRotinas.moc"
