// The shared routines and the data module on a fresh copy of the ERP
// database, connected as the demo user ANA.

#include "TestDb.h"
#include "data/Sessao.h"
#include "data/U_Datamodule_Library.h"
#include "data/U_Rotinas.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <QBuffer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Qt Test case whose slots run in declaration order on one shared fixture, so the current company,
// the session rows and the configuration row left by one test are what the next one finds; a slot
// named X_data feeds rows to X, which reads them with QFETCH.
class TstRotinas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void retornaNomeEmpresa_data();
    void retornaNomeEmpresa();
    void retornaLogotipoEmpresa();
    void retornaUsuario();
    void buscaValor();
    void leConfiguracao();
    void empresaAtualFollowsSetEmpresa();
    void proximoSequencial();
    void dataHoraServidor();
    void registroAlterado();
    void escolhe_data();
    void escolhe();
    void materialBloqueado_data();
    void materialBloqueado();
    void carregaParametrosSessao();
    void database1AfterConnect_data();
    void database1AfterConnect();

private:
    // Adds one row to velta.velta_session on the test connection; carregaParametrosSessao uses it
    // to build the rows that CarregaParametrosSessao reads.
    void insertSession(const QString &name, const QVariant &value, int position);
    // The test database connected as ANA; cleanupTestCase resets it only after the data module,
    // whose Database1 points at its connection.
    std::unique_ptr<TestDb> t;
    // Directory handed to the data module as its host path; it lives as long as the test object.
    std::unique_ptr<QTemporaryDir> hostDir;
    // The data module whose Database1 the routines under test run on.
    std::unique_ptr<TDataModule_Library> dm;
};

void TstRotinas::initTestCase()
{
    t = std::make_unique<TestDb>(QStringLiteral("ANA"));
    hostDir = std::make_unique<QTemporaryDir>();
    dm = std::make_unique<TDataModule_Library>(nullptr, hostDir->path());
    // Database1 adopts the test connection instead of opening its own, so the routines run in the
    // same session that t->exec and insertSession write to.
    dm->Database1->setHandle(&t->db());
    // Set once: what the module keeps of a password answers the password as
    // it was set, and a row without a password of its own goes on with it.
    t->exec(QStringLiteral("call velta.define_senha_role_velta_user('SENHA-CORRETA-123')"));

    // A company with accented lower-case letters and one with a broken logo.
    t->exec(QStringLiteral("insert into velta_fis.empresa (codigo_empresa, razao_social, logotipo) values "
                           "(91, 'Açúcar e Álcool Ímpar ltda', null), (92, 'Logo Quebrado', '\\x00010203'::bytea), "
                           "(93, 'Duplicada', null), (94, 'Duplicada', null)"));
}

void TstRotinas::cleanupTestCase()
{
    // The module goes first because its Database1 still holds a pointer to t's connection.
    dm.reset();
    t.reset();
}

void TstRotinas::insertSession(const QString &name, const QVariant &value, int position)
{
    // The session-settings rows are private to the connection that writes them.
    QSqlQuery q(t->db());
    // Placeholders carry name, text value and position as they are, so values such as "A=B" or an
    // empty string reach the row unchanged.
    QVERIFY(q.prepare(QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values (?, ?, ?)")));
    q.bindValue(0, name);
    q.bindValue(1, value);
    // n_value is the position that decides the order in which CarregaParametrosSessao lists the
    // rows.
    q.bindValue(2, position);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

void TstRotinas::retornaNomeEmpresa_data()
{
    QTest::addColumn<double>("codigo");
    QTest::addColumn<QString>("nome");
    // A code of zero or below stands for every company and yields "<Todas>"; a code with no row
    // yields an empty string.
    QTest::newRow("zero") << 0.0 << "<Todas>";
    QTest::newRow("negative") << -1.0 << "<Todas>";
    QTest::newRow("missing") << 98765.0 << "";
    // Only ASCII letters are raised: "Açúcar" becomes "AçúCAR", because "ç" and "ú" keep their
    // lower case, while "Á" and "Í" were already upper case.
    QTest::newRow("accents keep their case") << 91.0 << QString::fromUtf8("AçúCAR E ÁLCOOL ÍMPAR LTDA");
}

void TstRotinas::retornaNomeEmpresa()
{
    QFETCH(double, codigo);
    QFETCH(QString, nome);
    QCOMPARE(RetornaNomeEmpresa(codigo), nome);
}

void TstRotinas::retornaLogotipoEmpresa()
{
    // Company 1's logo is expected to decode to a 48x16 image whose top-left pixel is RGB (10, 36,
    // 106).
    dm->SetEmpresa(1); // the demo company with a bitmap logo
    const QImage logo = RetornaLogotipoEmpresa();
    QVERIFY(!logo.isNull());
    QCOMPARE(logo.size(), QSize(48, 16));
    QCOMPARE(QColor(logo.pixel(0, 0)), QColor(10, 36, 106));

    dm->SetEmpresa(91); // no logo
    // A null logo, bytes that do not decode and a missing company all give a null image rather
    // than an exception.
    QVERIFY(RetornaLogotipoEmpresa().isNull());
    dm->SetEmpresa(92); // bytes that are no image
    QVERIFY(RetornaLogotipoEmpresa().isNull());
    dm->SetEmpresa(98765); // no such company
    QVERIFY(RetornaLogotipoEmpresa().isNull());
}

void TstRotinas::retornaUsuario()
{
    QCOMPARE(RetornaUsuario(), QStringLiteral("ANA"));
    // Once a session: asking again sends nothing.
    const quint64 enviados = dm->Database1->connection().statementCount();
    QCOMPARE(RetornaUsuario(), QStringLiteral("ANA"));
    QCOMPARE(dm->Database1->connection().statementCount(), enviados);
}

void TstRotinas::buscaValor()
{
    // Arguments are table, column to return, key column, extra condition and key value; the text
    // comes back with its original case and accents.
    QCOMPARE(BuscaValor("VELTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "", 91).toString(),
             QString::fromUtf8("Açúcar e Álcool Ímpar ltda"));
    QVERIFY(BuscaValor("VELTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "", 98765).isNull());
    // The extra condition narrows the match.
    QVERIFY(BuscaValor("VELTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "codigo_empresa > 91", 91).isNull());
    QCOMPARE(BuscaValor("VELTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "codigo_empresa > 91", 92).toString(),
             QStringLiteral("Logo Quebrado"));
    // Several matches: the value of one of them.
    const QVariant any = BuscaValor("VELTA_FIS.EMPRESA", "Codigo_Empresa", "Razao_social", "", "Duplicada");
    QVERIFY2(any.toInt() == 93 || any.toInt() == 94, qPrintable(any.toString()));
    // Names are identifiers, never statement text.
    QVERIFY_THROWS_EXCEPTION(
        std::exception, BuscaValor("VELTA_FIS.EMPRESA", "1; delete from velta_fis.empresa", "Codigo_Empresa", "", 1));
}

// Each column of the configuration row is read once a session: a change
// made meanwhile reaches the next session (a new connection, or the session
// forgetting what it read).
void TstRotinas::leConfiguracao()
{
    const QString coluna = QStringLiteral("Utiliza_Baixa_Solicit_Compra");
    // Counts the statements Database1's connection has sent, so a read served from the session's
    // memory shows up as no change.
    auto enviados = [this] { return dm->Database1->connection().statementCount(); };
    t->exec(QStringLiteral("update velta.config_velta set utiliza_baixa_solicit_compra = 1"));
    // Forgets what the session read, so the next read sees the 1 just written.
    data::Sessao::esquece();
    QCOMPARE(LeConfiguracao(coluna).toInt(), 1);
    const quint64 antes = enviados();
    // The server now holds 0, but the reads below still give the 1 read earlier, also under the
    // upper-cased name, so stored values are keyed without regard to case.
    t->exec(QStringLiteral("update velta.config_velta set utiliza_baixa_solicit_compra = 0"));
    QCOMPARE(LeConfiguracao(coluna).toInt(), 1);
    QCOMPARE(LeConfiguracao(coluna.toUpper()).toInt(), 1);
    QCOMPARE(enviados(), antes);
    // A new connection is a new session.
    dm->Database1->setHandle(nullptr);
    dm->Database1->setHandle(&t->db());
    QCOMPARE(LeConfiguracao(coluna).toInt(), 0);
    t->exec(QStringLiteral("update velta.config_velta set utiliza_baixa_solicit_compra = 1"));
    data::Sessao::esquece();
    QCOMPARE(LeConfiguracao(coluna).toInt(), 1);

    // Names are checked before anything is kept or sent.
    QVERIFY_THROWS_EXCEPTION(std::exception, LeConfiguracao("coluna_que_nao_existe"));
    QVERIFY_THROWS_EXCEPTION(std::exception, LeConfiguracao("1 from pg_roles --"));
    QVERIFY_THROWS_EXCEPTION(std::exception, LeConfiguracao("coluna_que_nao_existe"));

    // The trigger is turned off while the table is emptied; with no row, the read yields a null
    // value.
    t->exec(QStringLiteral("alter table velta.config_velta disable trigger config_velta_sem_exclusao"));
    t->exec(QStringLiteral("delete from velta.config_velta"));
    data::Sessao::esquece();
    QVERIFY(LeConfiguracao(coluna).isNull());
    // Puts back a row with id 1, turns the trigger on again and forgets the session's values so
    // the later tests read the restored row.
    t->exec(QStringLiteral("insert into velta.config_velta (id_config_velta) values (1)"));
    t->exec(QStringLiteral("alter table velta.config_velta enable trigger config_velta_sem_exclusao"));
    data::Sessao::esquece();
}

void TstRotinas::empresaAtualFollowsSetEmpresa()
{
    dm->SetEmpresa(3);
    const QVariant v = RetornaEmpresaAtual();
    // The current company comes back as an Int, not as a double or text; company 3 stays current
    // for the tests that follow.
    QCOMPARE(v.typeId(), int(QMetaType::Int));
    QCOMPARE(v.toInt(), 3);
}

void TstRotinas::proximoSequencial()
{
    // Surrounding spaces are trimmed from the name; the next call returns exactly one more than
    // the first.
    const double first = ProximoSequencial("  VELTA_MAT.SQ_SOLICITACAO_LOTE ");
    QCOMPARE(ProximoSequencial("VELTA_MAT.SQ_SOLICITACAO_LOTE"), first + 1);

    // Returns the text of the exception ProximoSequencial throws, or "no error" when it returns
    // normally.
    const auto messageOf = [](const QString &name) {
        try {
            ProximoSequencial(name);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("no error");
    };
    // The message shows the trimmed name in the form it was given.
    QCOMPARE(messageOf("  velta_mat.sq_nao_existe  "),
             QString::fromUtf8("Sequence velta_mat.sq_nao_existe não existe!"));
    // Text containing a quote and a statement is reported as a sequence name that does not exist,
    // and the material table keeps its rows.
    QCOMPARE(messageOf("x'); drop table velta_mat.material; --"),
             QString::fromUtf8("Sequence x'); drop table velta_mat.material; -- não existe!"));
    QCOMPARE(t->scalar("select count(*) from velta_mat.material").toInt() > 0, true);
}

void TstRotinas::dataHoraServidor()
{
    // The server's clock, frozen for this test (the public schema comes
    // before the compatibility schema in the search path).
    t->exec(QStringLiteral("create function public.sysdate() returns timestamp(0) language sql "
                           "as $$ select timestamp '2026-03-04 05:06:07' $$"));
    const QDateTime server = DataHoraServidor();
    // The function is dropped before the comparison because a failing QCOMPARE returns at once,
    // and the later check must see the real clock.
    t->exec(QStringLiteral("drop function public.sysdate()"));
    QCOMPARE(server, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));

    // The real clock again: a moment of today.
    QVERIFY(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())) < 24 * 3600);
}

void TstRotinas::registroAlterado()
{
    // A null dataset counts as not changed.
    QVERIFY(!RegistroAlterado(nullptr));

    db::Query q;
    db::UpdateSql upd;
    // Statements that are only a comment keep every change in memory, so nothing edited here
    // reaches the database.
    upd.insertSql = upd.modifySql = upd.deleteSql = QStringList{QStringLiteral("/* em memória */")};
    q.setDatabase(dm->Database1);
    q.setSqlText(QStringLiteral("select codigo_empresa, razao_social, nome_fantasia, logotipo "
                                "from velta_fis.empresa where codigo_empresa = 91"));
    q.setUpdateObject(&upd);
    q.setCachedUpdates(true);
    // A closed dataset, a dataset in browse state and an edit with no field set yet all count as
    // not changed.
    QVERIFY(!RegistroAlterado(&q)); // closed

    q.open();
    QVERIFY(!RegistroAlterado(&q)); // browse

    q.edit();
    QVERIFY(!RegistroAlterado(&q));
    q.fieldByName("razao_social").setAsString(QStringLiteral("Outra"));
    QVERIFY(RegistroAlterado(&q));
    q.fieldByName("razao_social").setAsString(QString::fromUtf8("Açúcar e Álcool Ímpar ltda"));
    // Setting the original text again counts as unchanged, so fields are compared with the values
    // read and no dirty flag is kept.
    QVERIFY(!RegistroAlterado(&q)); // back to the value read
    q.fieldByName("logotipo").setAsBytes(QByteArray("\x01\x02", 2));
    QVERIFY(RegistroAlterado(&q)); // a blob counts when it was modified
    q.cancel();

    // An inserted record counts as soon as one field is filled, even by an
    // after-insert default.
    q.append();
    // A freshly appended record with no field filled does not count.
    QVERIFY(!RegistroAlterado(&q));
    q.cancel();
    // The after-insert hook fills nome_fantasia on the next append, which is enough to make the
    // record count as changed.
    q.afterInsert = [](db::Query &query) { query.fieldByName("nome_fantasia").setAsString(QStringLiteral("Padrão")); };
    q.append();
    QVERIFY(RegistroAlterado(&q));
    q.cancel();
}

void TstRotinas::escolhe_data()
{
    QTest::addColumn<QVariant>("condicao");
    // Booleans, numbers and the texts "True" and "0" convert; a null value and "abc" must throw
    // std::invalid_argument.
    QTest::addColumn<QVariant>("esperado"); // invalid: the condition cannot be converted
    const QVariant a(QStringLiteral("ASC")), b(QStringLiteral("DESC"));
    QTest::newRow("true") << QVariant(true) << a;
    QTest::newRow("false") << QVariant(false) << b;
    QTest::newRow("one") << QVariant(1) << a;
    QTest::newRow("zero") << QVariant(0.0) << b;
    QTest::newRow("text True") << QVariant(QStringLiteral("True")) << a;
    QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << b;
    QTest::newRow("null") << QVariant() << QVariant();
    QTest::newRow("text abc") << QVariant(QStringLiteral("abc")) << QVariant();
}

void TstRotinas::escolhe()
{
    QFETCH(QVariant, condicao);
    QFETCH(QVariant, esperado);
    // An invalid expected value marks the rows whose condition must throw.
    if (!esperado.isValid()) {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 Escolhe(condicao, QStringLiteral("ASC"), QStringLiteral("DESC")));
        return;
    }
    QCOMPARE(Escolhe(condicao, QStringLiteral("ASC"), QStringLiteral("DESC")), esperado);
}

void TstRotinas::materialBloqueado_data()
{
    QTest::addColumn<QString>("situacao");
    // Each letter becomes one event row, inserted in order, so the last letter is the newest
    // event.
    QTest::addColumn<QString>("historico"); // TIPO of the block events, oldest first
    QTest::addColumn<bool>("bloqueado");
    QTest::newRow("blocked, no history") << "B"
                                         << "" << true;
    QTest::newRow("active, no history") << "A"
                                        << "" << false;
    // The newest event decides when there is any history: "BD" releases a material whose situation
    // is B, and "DB" blocks one whose situation is A.
    QTest::newRow("history released overrides situation") << "B"
                                                          << "BD" << false;
    QTest::newRow("history blocked overrides situation") << "A"
                                                         << "DB" << true;
    // An empty situation inserts no material, and a code with no material is not blocked.
    QTest::newRow("no material") << ""
                                 << "" << false;
}

void TstRotinas::materialBloqueado()
{
    QFETCH(QString, situacao);
    QFETCH(QString, historico);
    QFETCH(bool, bloqueado);
    // The counter is static, so each data row uses a fresh code from 990001 upward and no row
    // meets a material left in the shared database by an earlier row.
    static int next = 990000;
    const int codigo = ++next;
    if (!situacao.isEmpty()) {
        // Family and group are taken from any row of velta_mat.grupo; the situation letter goes
        // straight into the statement text.
        t->exec(QStringLiteral(
                    "insert into velta_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, situacao) "
                    "select %1, 'Material de teste', codigo_familia, codigo_grupo, '%2' "
                    "from velta_mat.grupo limit 1")
                    .arg(codigo)
                    .arg(situacao));
        // Later events get higher identifiers, whatever their dates.
        for (int i = 0; i < historico.size(); ++i)
            t->exec(QStringLiteral("insert into velta_mat.historico_bloqueio_material (codigo_material, tipo, data) "
                                   "values (%1, '%2', timestamp '2020-01-01' - interval '%3 days')")
                        .arg(codigo)
                        .arg(historico[i])
                        .arg(i));
    }
    // For "BD" the D row is inserted last but dated one day before B, so the expected false shows
    // that insertion order, not date, picks the newest event.
    QCOMPARE(MaterialBloqueado(codigo), bloqueado);
}

void TstRotinas::carregaParametrosSessao()
{
    QCOMPARE(CarregaParametrosSessao(), QString()); // no rows

    insertSession("*BDE*MAX ROWS", "-1", 3);
    insertSession("*BDE*LANGUAGE", "2", 1);
    insertSession("*BDE*SQLPASSTHRU MODE", "A=B", 2);
    // Both copies of the prefix go and the empty value stays, which gives "DEFAULT COMPANY=" with
    // nothing after the sign.
    insertSession("*BDE**BDE*DEFAULT COMPANY", "", 4);
    // The prefix matches only in upper case, so this row is neither listed nor consumed.
    insertSession("*bde*lowercase", "x", 5);
    insertSession("OUTRO", "fica", 0);
    // Lines come in n_value order, 1 to 4, joined by CRLF with no trailing separator; only the
    // first "=" splits name from value, so "A=B" survives whole.
    QCOMPARE(CarregaParametrosSessao(),
             QStringLiteral("LANGUAGE=2\r\nSQLPASSTHRU MODE=A=B\r\nMAX ROWS=-1\r\nDEFAULT COMPANY="));
    // Consumed: only the rows without the prefix stay.
    QCOMPARE(CarregaParametrosSessao(), QString());
    QSqlQuery q(t->db());
    QVERIFY(q.exec(QStringLiteral("select name from velta.velta_session order by name")));
    QStringList left;
    while (q.next())
        left << q.value(0).toString();
    QCOMPARE(left, QStringList({"*bde*lowercase", "OUTRO"}));
    // Empties the table for the tests that follow.
    QVERIFY(q.exec(QStringLiteral("delete from velta.velta_session")));
}

void TstRotinas::database1AfterConnect_data()
{
    QTest::addColumn<QString>("senha");
    // The expected company is 1 when the line is missing or not a number; the wrong password must
    // fail, so its 0 is never checked.
    QTest::addColumn<QString>("empresaParam"); // "-": no DEFAULT COMPANY line
    QTest::addColumn<int>("empresa");
    QTest::addColumn<bool>("falha");
    QTest::newRow("company from the parameters") << "SENHA-CORRETA-123"
                                                 << "2" << 2 << false;
    QTest::newRow("company missing") << "SENHA-CORRETA-123"
                                     << "-" << 1 << false;
    QTest::newRow("company not a number") << "SENHA-CORRETA-123"
                                          << "abc" << 1 << false;
    QTest::newRow("no password configured") << ""
                                            << "3" << 3 << false;
    QTest::newRow("wrong password") << "SENHA-ERRADA-999"
                                    << "2" << 0 << true;
}

// A connection Database1 opens by itself (only before the host's connection
// is attached) enables the role and sets the session's company.
void TstRotinas::database1AfterConnect()
{
    QFETCH(QString, senha);
    QFETCH(QString, empresaParam);
    QFETCH(int, empresa);
    QFETCH(bool, falha);
    // The password reaches the module through this variable; the empty string stands for "no
    // password configured" and still connects.
    qputenv("ERP_VELTA_USER_PASSWORD", senha.toUtf8());

    db::Database &d = *dm->Database1;
    // Detaching makes open() create a connection of its own, the only case in which the
    // after-connect step runs.
    d.setHandle(nullptr);
    QStringList params{QStringLiteral("HOST=") + TestDb::socketDir(),
                       QStringLiteral("PORT=") + QString::number(TestDb::port()),
                       QStringLiteral("DATABASE NAME=") + t->name(), QStringLiteral("USER NAME=ANA")};
    if (empresaParam != QLatin1String("-"))
        params << QStringLiteral("DEFAULT COMPANY=") + empresaParam;
    d.setParams(params);

    bool failed = false;
    try {
        d.open();
    } catch (const std::exception &e) {
        failed = true;
        // The failure message must contain "inválida".
        QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("inválida")), e.what());
    }
    QCOMPARE(failed, falha);
    QVERIFY(d.connected()); // a failure leaves the connection open
    // The company is read only after a successful connect.
    if (!falha)
        QCOMPARE(RetornaEmpresaAtual().toInt(), empresa);

    qunsetenv("ERP_VELTA_USER_PASSWORD");
    // The connection is closed before the parameters are cleared because Database refuses
    // setParams while connected; then the test connection is attached again.
    d.close();
    d.setParams({});
    d.setHandle(&t->db());
}

QTEST_MAIN(TstRotinas)
#include "tst_rotinas.moc"
