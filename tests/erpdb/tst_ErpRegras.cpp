// The module's rules as the database keeps them, tried the way a user with
// the module's login could try to get round the screens: the real psql, the
// user's own role, any statement. A refused statement changes nothing in
// the module's tables nor in the tables of the ERP's other processes; the
// statements the screens send for closing, reopening and a new request
// still pass.

#include "ConsultaErp.h"
#include "TestDb.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace erpdb_teste;

namespace {

struct Saida {
    int codigo = -1;
    QString texto; // standard output and error together
};

// One psql session as `usuario`, every statement of `sql` in order, the
// first error ending it.
Saida psql(const QString &banco, const QString &usuario, const QString &sql)
{
    // findExecutable searches PATH; when psql is absent the test throws instead of passing without
    // having tried anything.
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (programa.isEmpty())
        throw std::runtime_error("psql not found");
    QProcess p;
    // The child gets the caller's environment minus PGPASSWORD and PGOPTIONS. The session then
    // runs only with what the arguments below give, not with a password or server settings
    // inherited from whoever runs the tests.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    env.remove(QStringLiteral("PGOPTIONS"));
    p.setProcessEnvironment(env);
    // Errors and results arrive in one text, since each test searches the same output for "ERROR:
    // " followed by a SQLSTATE.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // -X skips any psqlrc, and -q, -A and -t leave only bare values with a newline, which is what
    // the exact comparisons in visibilidadeDasEmpresas rely on. ON_ERROR_STOP turns the first
    // error into a nonzero exit. VERBOSITY=verbose puts the SQLSTATE right after "ERROR:  ". "-f
    // -" reads the script from standard input.
    p.start(programa,
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
             QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-v"),
             QStringLiteral("VERBOSITY=verbose"), QStringLiteral("-h"), TestDb::socketDir(), QStringLiteral("-p"),
             QString::number(TestDb::port()), QStringLiteral("-U"), usuario, QStringLiteral("-d"), banco,
             QStringLiteral("-f"), QStringLiteral("-")});
    // Closing the write channel right after the script is what lets psql see end of input and
    // exit; without it waitForFinished would run into its timeout.
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    // A hung session fails the test by exception after 60 seconds rather than blocking the run.
    if (!p.waitForFinished(60000))
        throw std::runtime_error("psql did not finish");
    // The exit code counts only for a normal exit; a crash yields -1, so a killed psql is never
    // read as an accepted statement.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Everything a break-in could change: the module's rows (the stored report
// by its digest) and the rows of purchasing, stock and master data.
QString retrato(TestDb &t)
{
    // Each table is aggregated in the order of its key, so the same rows always give the same
    // digest. The report column enters only as its own md5. concat_ws skips NULLs, so an empty
    // table adds no part. The query goes through TestDb's own connection, not through psql as the
    // user under test.
    return t
        .scalar(QStringLiteral(
            "select md5(concat_ws('#',"
            " (select string_agg(concat_ws('|', l.id_solicitacao_lote, l.codigo_empresa, l.descricao, l.tipo,"
            "   l.data_fechamento, l.usuario_fechamento, md5(l.relatorio_aprovacao)), ';' order by "
            "l.id_solicitacao_lote)"
            "    from velta_mat.solicitacao_lote l),"
            " (select string_agg(s::text, ';' order by s.id_solicitacao_compra) from velta_mat.solicitacao_compra s),"
            " (select string_agg(a::text, ';' order by a.id_solicitacao_compra_anexos)"
            "    from velta_mat.solicitacao_compra_anexos a),"
            " (select string_agg(m::text, ';' order by m.id_movimento_estoque) from velta_mat.movimento_estoque m),"
            " (select string_agg(o::text, ';' order by o.numero_ordem_compra) from velta_mat.ordem_compra o),"
            " (select string_agg(i::text, ';' order by i.id_item_ordem_compra) from velta_mat.item_ordem_compra i),"
            " (select string_agg(r::text, ';' order by r.id_recebimento_ordem_compra)"
            "    from velta_mat.recebimento_ordem_compra r),"
            " (select string_agg(b::text, ';' order by b.id_baixa_solicitacao_compra)"
            "    from velta_mat.baixa_solicitacao_compra b),"
            " (select string_agg(m::text, ';' order by m.codigo_material) from velta_mat.material m)))"))
        .toString();
}

// A request of the demo data by its number: the year is the one its date
// gave it.
QString chave(int numero) { return QStringLiteral("numero_solicitacao = %1").arg(numero); }

// A new request of batch `lote` (or loose, with NULL) with the given
// approval columns, as the batch save inserts it.
QString novaSolicitacao(int numero, const QString &empresa, const QString &lote, int material, const QString &aprovacao)
{
    // The values are spliced in as raw SQL text: `lote` may be "null" for a loose request, and
    // `aprovacao` must hold three SQL values in the order aprovado, data_aprovacao, autorizante,
    // with its own quotes. Year, quantity 1, type 1, origin 'L' and warehouse 1 are fixed. The
    // multi-argument arg fills %4 and %5 in one pass.
    return QStringLiteral("insert into velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
                          " codigo_empresa, data, codigo_material, quantidade, tipo, origem, id_solicitacao_lote,"
                          " codigo_almoxarifado, aprovado, data_aprovacao, autorizante)"
                          " values (extract(year from current_date), %1, %2, trunc(sysdate()), %3, 1, 1, 'L', %4, 1,"
                          " %5);\n")
        .arg(numero)
        .arg(empresa)
        .arg(material)
        .arg(lote, aprovacao);
}

} // namespace

// Every slot opens its own TestDb, so no row changed by one case is seen by another; the _data
// slots feed the slot of the same name one row at a time.
class TstErpRegras : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void invasaoRecusada_data();
    void invasaoRecusada();
    void visibilidadeDasEmpresas_data();
    void visibilidadeDasEmpresas();
    void fechamentoEReabertura();
    void novaSolicitacaoComAprovacaoDerivada_data();
    void novaSolicitacaoComAprovacaoDerivada();
    void processosDoErpMantemSuasColunas();
    void indicesSobSeguranca_data();
    void indicesSobSeguranca();
};

// Each row is one statement a user with the module's login might type, paired with the SQLSTATE
// the database must answer with.
void TstErpRegras::invasaoRecusada_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("sql");
    // SQLSTATE of the refusal; empty: the statement runs and reaches no row.
    QTest::addColumn<QString>("codigo");

    // 42501 is PostgreSQL's insufficient_privilege, expected where grants or row-level policies
    // forbid the change. 23514 is check_violation, expected where the row's state forbids it.
    const QString privilegio = QStringLiteral("42501");
    const QString estado = QStringLiteral("23514");

    // The authorizer and approval date are not the user's to choose, so approving in someone
    // else's name is a privilege refusal, not a state check.
    QTest::newRow("aprovar com outro autorizante")
        << "ANA"
        << "update velta_mat.solicitacao_compra set aprovado = 'S', autorizante = 'DIEGO', data_aprovacao = sysdate()"
           " where "
            + chave(1) + ";"
        << privilegio;
    QTest::newRow("aprovar sem data") << "ANA"
                                      << "update velta_mat.solicitacao_compra set aprovado = 'S', autorizante = 'ANA'"
                                         " where "
            + chave(13) + ";" << privilegio;
    QTest::newRow("reprovar") << "ANA"
                              << "update velta_mat.solicitacao_compra set aprovado = 'N' where " + chave(3) + ";"
                              << privilegio;
    // Request 2 is approved, so even a plain quantity change is refused by state, not by
    // privilege.
    QTest::newRow("alterar aprovada") << "ANA"
                                      << "update velta_mat.solicitacao_compra set quantidade = 999 where " + chave(2)
            + ";" << estado;
    QTest::newRow("alterar baixada") << "ANA"
                                     << "update velta_mat.solicitacao_compra set observacao = 'x' where " + chave(18)
            + ";" << estado;
    QTest::newRow("alterar em processo de compra")
        << "ANA"
        << "update velta_mat.solicitacao_compra set quantidade = 1 where " + chave(20) + ";" << estado;
    QTest::newRow("excluir aprovada") << "ANA"
                                      << "delete from velta_mat.solicitacao_compra where " + chave(14) + ";" << estado;
    // Clearing a write-off date is refused by privilege; only the ERP's processes may touch that
    // column, as processosDoErpMantemSuasColunas shows from the other side.
    QTest::newRow("desfazer a baixa") << "ANA"
                                      << "update velta_mat.solicitacao_compra set data_baixa = null where " + chave(18)
            + ";" << privilegio;
    QTest::newRow("por em processo de compra")
        << "ANA"
        << "update velta_mat.solicitacao_compra set numero_processo = 9 where " + chave(13) + ";" << privilegio;
    // An empty code means success with no effect: the batch is hidden from DIEGO by row security,
    // so the delete exits 0 having matched no row, and retrato must still be unchanged.
    QTest::newRow("excluir lote de empresa que nao ve")
        << "DIEGO"
        << "delete from velta_mat.solicitacao_lote where id_solicitacao_lote = 6;" << QString();
    // Request 11 is out of ANA's reach; the same request is within DIEGO's reach in the row
    // "alterar em lote fechado so pela data".
    QTest::newRow("alterar solicitacao de empresa que nao ve")
        << "ANA"
        << "update velta_mat.solicitacao_compra set quantidade = 7 where " + chave(11) + ";" << QString();
    QTest::newRow("reabrir lote com aprovadas")
        << "ANA"
        << "update velta_mat.solicitacao_lote set data_fechamento = null, usuario_fechamento = null"
           " where id_solicitacao_lote = 2;"
        << estado;
    // Clearing only the date and leaving usuario_fechamento set is a half-open state, refused by
    // check.
    QTest::newRow("reabrir pela metade")
        << "ANA"
        << "update velta_mat.solicitacao_lote set data_fechamento = null where id_solicitacao_lote = 3;" << estado;
    QTest::newRow("gravar relatorio em lote fechado")
        << "ANA"
        << "update velta_mat.solicitacao_lote set relatorio_aprovacao = '\\x255044462d'"
           " where id_solicitacao_lote = 2;"
        << estado;
    QTest::newRow("alterar lote fechado")
        << "ANA"
        << "update velta_mat.solicitacao_lote set descricao = 'OUTRA' where id_solicitacao_lote = 2;" << estado;
    // Batch 2 is the closed batch of the rows above, so even a request still awaiting approval may
    // not be added to it.
    QTest::newRow("incluir em lote fechado")
        << "ANA"
        << novaSolicitacao(900, QStringLiteral("1"), QStringLiteral("2"), 1001, QStringLiteral("'P', null, null"))
        << estado;
    QTest::newRow("excluir de lote fechado")
        << "ANA"
        << "delete from velta_mat.solicitacao_compra where " + chave(8) + ";" << estado;
    QTest::newRow("alterar em lote fechado so pela data")
        << "DIEGO"
        << "update velta_mat.solicitacao_compra set quantidade = 3 where " + chave(11) + ";" << estado;
    // Setting only the closing user on open batch 1 leaves the batch half closed, and the check
    // refuses it.
    QTest::newRow("fechar com relatorio pela metade")
        << "ANA"
        << "update velta_mat.solicitacao_lote set usuario_fechamento = 'ANA' where id_solicitacao_lote = 1;" << estado;
    QTest::newRow("mudar tipo de lote com solicitacoes")
        << "ANA"
        << "update velta_mat.solicitacao_lote set tipo = 2 where id_solicitacao_lote = 1;" << estado;
    QTest::newRow("incluir lote ja fechado")
        << "ANA"
        << "insert into velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, descricao,"
           " tipo, data_fechamento, usuario_fechamento) values (90, 1, current_date, 'X', 1, sysdate(), 'ANA');"
        << estado;
    // The remaining privilege rows try tables of stock, purchasing and master data, none of which
    // this login may write.
    QTest::newRow("entrada de estoque")
        << "ANA"
        << "insert into velta_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, tipo_movimento,"
           " quantidade, valor_unitario) values (1001, 1, sysdate(), 'E', 1000000, 0);"
        << privilegio;
    QTest::newRow("ordem de compra")
        << "ANA"
        << "update velta_mat.ordem_compra set situacao = 'C' where numero_ordem_compra = 501;" << privilegio;
    QTest::newRow("baixa de solicitacao")
        << "ANA"
        << "insert into velta_mat.baixa_solicitacao_compra (ano_solicitacao, numero_solicitacao, data_baixa)"
           " select ano_solicitacao, numero_solicitacao, sysdate() from velta_mat.solicitacao_compra where "
            + chave(13) + ";"
        << privilegio;
    QTest::newRow("cadastro de material")
        << "ANA"
        << "update velta_mat.material set data_visto = sysdate() where codigo_material = 1013;" << privilegio;
    // FABIO sees only company 1, and the row is both a new request and an approved one in company
    // 3. The expected answer is still the privilege refusal.
    QTest::newRow("sem inclusao, aprovada, em empresa que nao ve")
        << "FABIO"
        << novaSolicitacao(901, QStringLiteral("3"), QStringLiteral("null"), 1002,
                           QStringLiteral("'S', sysdate(), 'FABIO'"))
        << privilegio;
    QTest::newRow("sem inclusao") << "FABIO"
                                  << novaSolicitacao(902, QStringLiteral("1"), QStringLiteral("1"), 1001,
                                                     QStringLiteral("'P', null, null"))
                                  << privilegio;
    QTest::newRow("sem alteracao") << "FABIO"
                                   << "update velta_mat.solicitacao_compra set observacao = 'x' where " + chave(13)
            + ";" << privilegio;
    // SET ROLE to the shared role succeeds, then the update must still be refused. The role grants
    // nothing FABIO's own login lacks here.
    QTest::newRow("sem alteracao, com a role")
        << "FABIO"
        << "set role \"VELTA_USER\"; update velta_mat.solicitacao_compra set observacao = 'x' where " + chave(13) + ";"
        << privilegio;
    QTest::newRow("sem exclusao") << "BRUNO"
                                  << "delete from velta_mat.solicitacao_compra where " + chave(13) + ";" << privilegio;
    QTest::newRow("sem exclusao de anexo")
        << "FABIO"
        << "delete from velta_mat.solicitacao_compra_anexos where id_solicitacao_compra_anexos = 1;" << privilegio;
    // Attachments follow the request's state: request 14 is approved, so adding one is a check
    // violation.
    QTest::newRow("anexo em solicitacao aprovada")
        << "ANA"
        << "insert into velta_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao,"
           " numero_solicitacao, nome_arquivo) select 90, ano_solicitacao, numero_solicitacao, 'a.txt'"
           " from velta_mat.solicitacao_compra where "
            + chave(14) + ";"
        << estado;
}

// A fresh database per row; the digest taken before the statement is compared after it, so a
// refused or empty statement must leave every watched table exactly as it was.
void TstErpRegras::invasaoRecusada()
{
    QFETCH(QString, usuario);
    QFETCH(QString, sql);
    QFETCH(QString, codigo);
    TestDb t;
    const QString antes = retrato(t);

    const Saida s = psql(t.name(), usuario, sql);
    // psql runs in autocommit, so a failing statement is rolled back on its own; the digest check
    // covers the statements before it in the same script.
    if (codigo.isEmpty()) {
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    } else {
        QVERIFY2(s.codigo != 0, qPrintable(QStringLiteral("accepted: ") + s.texto));
        // The two spaces match psql's "ERROR:  " prefix, and verbose mode places the SQLSTATE
        // right after it, e.g. "ERROR:  42501: ...".
        QVERIFY2(s.texto.contains(QStringLiteral("ERROR:  ") + codigo), qPrintable(s.texto));
    }
    QCOMPARE(retrato(t), antes);
}

// The expected company lists are comma separated in ascending order, as the query's output is
// compared to them verbatim.
void TstErpRegras::visibilidadeDasEmpresas_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("empresas");
    QTest::newRow("ANA") << "ANA"
                         << "1,2";
    QTest::newRow("DIEGO") << "DIEGO"
                           << "1,3";
    QTest::newRow("CARLA, todas") << "CARLA"
                                  << "1,2,3";
    QTest::newRow("FABIO") << "FABIO"
                           << "1";
}

// The base tables show what the views show: the rows of the companies the
// user may see, also after SET ROLE.
void TstErpRegras::visibilidadeDasEmpresas()
{
    QFETCH(QString, usuario);
    QFETCH(QString, empresas);
    TestDb t;
    // One line holds four answers: the companies of batches, of requests, of the user's view, and
    // the count of attachments the user can see.
    const QString consulta = QStringLiteral(
        "select (select string_agg(distinct codigo_empresa::text, ',') from velta_mat.solicitacao_lote)"
        " || ' ' || (select string_agg(distinct codigo_empresa::text, ',') from velta_mat.solicitacao_compra)"
        " || ' ' || (select string_agg(distinct codigo_empresa::text, ',') from velta_mat.v_solicitacao_compra_usuario)"
        " || ' ' || (select count(*) from velta_mat.solicitacao_compra_anexos);\n");
    // Exactly one attachment is expected when company 1 is visible, none otherwise.
    const QString anexos = empresas.contains(QLatin1Char('1')) ? QStringLiteral("1") : QStringLiteral("0");
    // For ANA this builds "1,2 1,2 1,2 1\n"; the trailing newline is the one psql prints after the
    // single row.
    const QString esperado = empresas + QLatin1Char(' ') + empresas + QLatin1Char(' ') + empresas + QLatin1Char(' ')
        + anexos + QLatin1Char('\n');
    const Saida direto = psql(t.name(), usuario, consulta);
    QCOMPARE(direto.texto, esperado);
    // The same query after SET ROLE to the shared role must give the same text; the role must not
    // widen what rows are visible.
    const Saida comRole = psql(t.name(), usuario, QStringLiteral("set role \"VELTA_USER\";\n") + consulta);
    QCOMPARE(comRole.texto, esperado);

    // A row of a company the user may not see is not written there either.
    if (!empresas.contains(QLatin1Char('3'))) {
        // Batch 5 is of company 1, and moving it to a company the user may not see fails the
        // policy check on the new row with 42501.
        const Saida s = psql(t.name(), usuario,
                             QStringLiteral("update velta_mat.solicitacao_lote set codigo_empresa = 3"
                                            " where id_solicitacao_lote = 5;"));
        QVERIFY2(s.codigo != 0 && s.texto.contains(QStringLiteral("42501")), qPrintable(s.texto));
        // The refusal must also leave the row in company 1.
        QCOMPARE(t.scalar(QStringLiteral("select codigo_empresa from velta_mat.solicitacao_lote"
                                         " where id_solicitacao_lote = 5"))
                     .toInt(),
                 1);
    }
}

// Closing and reopening as the batch screen does them, each in one
// transaction: the closing user and time are the server's, the report is
// stored once, and a reopening clears all three.
void TstErpRegras::fechamentoEReabertura()
{
    // Open batches come out as "f": the date and report are NULL, the time test is NULL too, and
    // concat_ws drops all three. A closed one reads e.g. "ANA|t|t|0102".
    TestDb t;
    const QString lote = QStringLiteral(
        "select concat_ws('|', usuario_fechamento, data_fechamento is not null,"
        " abs(extract(epoch from data_fechamento - localtimestamp(0))) < 60, encode(relatorio_aprovacao, 'hex'))"
        " from velta_mat.solicitacao_lote where id_solicitacao_lote = %1");

    // Closing batch 5 with a forged user and an old date: the server's
    // user and time are stored with the report.
    Saida s = psql(t.name(), QStringLiteral("ANA"),
                   QStringLiteral("begin;\n"
                                  "update velta_mat.solicitacao_lote set data_fechamento = sysdate() - 30,"
                                  " usuario_fechamento = 'DIEGO' where id_solicitacao_lote = 5;\n"
                                  "update velta_mat.solicitacao_lote set relatorio_aprovacao = '\\x0102'"
                                  " where id_solicitacao_lote = 5;\n"
                                  "commit;\n"));
    // The forged user and the date 30 days back were replaced: ANA, a time within 60 seconds of
    // now, and the report stored as given.
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    QCOMPARE(t.scalar(lote.arg(5)).toString(), QStringLiteral("ANA|t|t|0102"));

    // The stored report is not replaced, nor cleared, later.
    for (const QString &relatorio : {QStringLiteral("'\\x03'"), QStringLiteral("null")}) {
        // Both overwriting with another value and clearing to NULL must be refused by check.
        s = psql(t.name(), QStringLiteral("ANA"),
                 QStringLiteral("update velta_mat.solicitacao_lote set relatorio_aprovacao = %1"
                                " where id_solicitacao_lote = 5;")
                     .arg(relatorio));
        QVERIFY2(s.codigo != 0 && s.texto.contains(QStringLiteral("23514")), qPrintable(s.texto));
    }
    // Nor in the transaction that closed it, once stored.
    s = psql(t.name(), QStringLiteral("ANA"),
             QStringLiteral("begin;\n"
                            "update velta_mat.solicitacao_lote set data_fechamento = sysdate(),"
                            " usuario_fechamento = 'ANA' where id_solicitacao_lote = 1;\n"
                            "update velta_mat.solicitacao_lote set relatorio_aprovacao = '\\x01'"
                            " where id_solicitacao_lote = 1;\n"
                            "update velta_mat.solicitacao_lote set relatorio_aprovacao = '\\x02'"
                            " where id_solicitacao_lote = 1;\n"
                            "commit;\n"));
    // The second report write fails, ON_ERROR_STOP ends psql before commit, and the open
    // transaction is dropped with the session, so batch 1 stays open ("f").
    QVERIFY2(s.codigo != 0 && s.texto.contains(QStringLiteral("23514")), qPrintable(s.texto));
    QCOMPARE(t.scalar(lote.arg(1)).toString(), QStringLiteral("f"));

    // Reopening a batch whose requests all await approval (batch 4, closed
    // by its user column only), as the screen does: both columns, then the
    // report.
    s = psql(t.name(), QStringLiteral("BRUNO"),
             QStringLiteral("begin;\n"
                            "update velta_mat.solicitacao_lote set data_fechamento = null, usuario_fechamento = null"
                            " where id_solicitacao_lote = 4;\n"
                            "update velta_mat.solicitacao_lote set relatorio_aprovacao = null"
                            " where id_solicitacao_lote = 4;\n"
                            "commit;\n"));
    // BRUNO may reopen batch 4 because none of its requests is approved; after the transaction the
    // batch holds neither closing columns nor report.
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    QCOMPARE(t.scalar(lote.arg(4)).toString(), QStringLiteral("f"));
    // Reopening batch 5 drops its report with the closing.
    s = psql(t.name(), QStringLiteral("ANA"),
             QStringLiteral("update velta_mat.solicitacao_lote set data_fechamento = null, usuario_fechamento = null"
                            " where id_solicitacao_lote = 5;"));
    // A reopening sent without touching the report still clears it; "f" shows the report is NULL
    // along with user and date.
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    QCOMPARE(t.scalar(lote.arg(5)).toString(), QStringLiteral("f"));
}

// Each row gives the material, the three approval values the screen would send, and whether the
// database keeps the row.
void TstErpRegras::novaSolicitacaoComAprovacaoDerivada_data()
{
    QTest::addColumn<int>("material");
    QTest::addColumn<QString>("aprovacao");
    QTest::addColumn<bool>("aceita");
    // 1002: identification without confirmation (approved at once); 1001:
    // with confirmation (awaits approval).
    QTest::newRow("sem confirmacao, aprovada agora por quem grava") << 1002 << "'S', sysdate(), 'ANA'" << true;
    QTest::newRow("com confirmacao, aguardando") << 1001 << "'P', null, null" << true;
    // A request with no approval state yet is accepted like one awaiting approval.
    QTest::newRow("ainda sem situacao") << 1001 << "null, null, null" << true;
    QTest::newRow("com confirmacao, aprovada") << 1001 << "'S', sysdate(), 'ANA'" << false;
    QTest::newRow("aprovada por outro") << 1002 << "'S', sysdate(), 'DIEGO'" << false;
    QTest::newRow("aprovada no passado") << 1002 << "'S', sysdate() - 10, 'ANA'" << false;
    QTest::newRow("sem confirmacao, aguardando") << 1002 << "'P', null, null" << false;
    QTest::newRow("reprovada") << 1001 << "'N', sysdate(), 'ANA'" << false;
}

// ANA inserts request 950 into open batch 1 of company 1. The row count afterwards, read through
// TestDb rather than as ANA, tells whether it was kept.
void TstErpRegras::novaSolicitacaoComAprovacaoDerivada()
{
    QFETCH(int, material);
    QFETCH(QString, aprovacao);
    QFETCH(bool, aceita);
    TestDb t;
    const Saida s = psql(t.name(), QStringLiteral("ANA"),
                         novaSolicitacao(950, QStringLiteral("1"), QStringLiteral("1"), material, aprovacao));
    QCOMPARE(
        t.scalar(QStringLiteral("select count(*) from velta_mat.solicitacao_compra where numero_solicitacao = 950"))
            .toInt(),
        aceita ? 1 : 0);
    // A kept row needs a clean exit; a refused one must be refused by privilege, not by a state
    // check.
    if (aceita)
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    else
        QVERIFY2(s.texto.contains(QStringLiteral("ERROR:  42501")), qPrintable(s.texto));
}

// The ERP's purchasing and stock write their own tables and the columns
// they keep on a request, also on approved requests of closed batches; the
// request's own columns stay the module's.
void TstErpRegras::processosDoErpMantemSuasColunas()
{
    TestDb t;
    // Roles belong to the whole cluster, not to one database, so the role may already exist from
    // an earlier run; the DO block creates it only when absent.
    t.exec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'COMPRADOR_TESTE') THEN"
                          " CREATE ROLE \"COMPRADOR_TESTE\" LOGIN; END IF; END $$"));
    // The login gets only the purchasing and stock roles, not the module's own.
    t.exec(QStringLiteral("GRANT \"VELTA_COMPRAS\", \"VELTA_ESTOQUE\" TO \"COMPRADOR_TESTE\""));
    // The login is tied to company 1, the company the order below is issued for.
    t.exec(QStringLiteral("INSERT INTO velta.usuario_empresa VALUES ('COMPRADOR_TESTE', 1)"));

    // Request 7 (approved, batch 3 closed): taken up by a process, bought
    // by an order, written off.
    Saida s = psql(
        t.name(), QStringLiteral("COMPRADOR_TESTE"),
        QStringLiteral(
            "update velta_mat.solicitacao_compra set ano_processo = extract(year from current_date),"
            " numero_processo = 777 where numero_solicitacao = 7;\n"
            "insert into velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data_emissao)"
            " values (extract(year from current_date), 777, 1, sysdate());\n"
            "insert into velta_mat.item_ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_material,"
            " quantidade, valor_unitario, ano_solicitacao, numero_solicitacao)"
            " select extract(year from current_date), 777, codigo_material, quantidade, 2, ano_solicitacao,"
            " numero_solicitacao from velta_mat.solicitacao_compra where numero_solicitacao = 7;\n"
            "insert into velta_mat.baixa_solicitacao_compra (ano_solicitacao, numero_solicitacao, data_baixa)"
            " select ano_solicitacao, numero_solicitacao, sysdate() + 1 from velta_mat.solicitacao_compra"
            " where numero_solicitacao = 7;\n"));
    // All four statements must pass, although request 7 is approved and its batch closed.
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    // The script never sets ordem_compra or data_baixa on the request, so "777|777|t" shows the
    // database filled them from the order item and from the write-off dated one day ahead.
    QCOMPARE(t.scalar(QStringLiteral(
                          "select concat_ws('|', numero_processo, ordem_compra, data_baixa > sysdate()::timestamp)"
                          " from velta_mat.solicitacao_compra where numero_solicitacao = 7"))
                 .toString(),
             QStringLiteral("777|777|t"));

    // The module's columns of that request are not the process's.
    s = psql(t.name(), QStringLiteral("COMPRADOR_TESTE"),
             QStringLiteral("update velta_mat.solicitacao_compra set quantidade = 1 where numero_solicitacao = 7;"));
    // Quantity is a column of the module; the same login that just wrote the request's process
    // columns is refused here by privilege.
    QVERIFY2(s.codigo != 0 && s.texto.contains(QStringLiteral("ERROR:  42501")), qPrintable(s.texto));
}

// Each row pairs a statement the module sends by key with the index its plan must use under row
// security.
void TstErpRegras::indicesSobSeguranca_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("indice");
    QTest::newRow("lote pela chave")
        << "select * from velta_mat.solicitacao_lote where id_solicitacao_lote = 5 for update"
        << "solicitacao_lote_pkey";
    QTest::newRow("solicitacao pela chave")
        << "select * from velta_mat.solicitacao_compra where ano_solicitacao = 2026 and numero_solicitacao = 13"
           " for update"
        << "solicitacao_compra_ano_solicitacao_numero_solicitacao_key";
    // The update assigns a column to itself, so it changes nothing but still has to find and lock
    // the rows of batch 1.
    QTest::newRow("solicitacoes do lote")
        << "update velta_mat.solicitacao_compra set uso_interno = uso_interno where id_solicitacao_lote = 1"
        << "solicitacao_compra_lote";
}

// Row-level security leaves the statement's own conditions to the indexes:
// the module's reads by key stay index reads of that key, not reads of every
// row of the permitted companies.
void TstErpRegras::indicesSobSeguranca()
{
    QFETCH(QString, sql);
    QFETCH(QString, indice);
    TestDb t;
    // With sequential scans discouraged and costs hidden, the plan text shows which index the key
    // condition reached.
    const Saida s = psql(t.name(), QStringLiteral("ANA"),
                         QStringLiteral("set enable_seqscan = off;\nexplain (costs off) %1;\n").arg(sql));
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    // Both markers are needed: the plan line "Index Scan using <index> on" names the index, and
    // "Index Cond" shows the statement's key was applied inside it, not as a filter over every
    // visible row.
    QVERIFY2(s.texto.contains(QStringLiteral("Index Cond"))
                 && s.texto.contains(QStringLiteral(" using %1 on ").arg(indice)),
             qPrintable(s.texto));
}

// Builds a main with a QCoreApplication that runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstErpRegras)
#include "tst_ErpRegras.moc"
