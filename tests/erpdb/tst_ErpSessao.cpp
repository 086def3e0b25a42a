// Session objects of the ERP database: current company, session-settings
// rows, restrictions per user, companies per user, the role password and
// its challenge, the accounting inconsistencies kept per session and the
// owner of an attachment.

#include "ConsultaErp.h"
#include "TestDb.h"
#include "data/ChavePapel.h"

#include <QSqlQuery>
#include <QtTest>

using namespace erpdb_teste;

// Every slot builds its own TestDb, mostly as a named role, and opens extra sessions through
// connectAs to compare what each session sees.
class TstErpSessao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void empresaAtualPorSessao();
    void empresaAtualComParametro();
    void tabelaDeSessaoIsolada();
    void restricoesPorUsuario_data();
    void restricoesPorUsuario();
    void permissaoEmpresa_data();
    void permissaoEmpresa();
    void derivacaoDaSenha_data();
    void derivacaoDaSenha();
    void senhaDaRole();
    void respostaAoDesafio_data();
    void respostaAoDesafio();
    void inconsistenciasContabeisPorSessao();
    void donoDoAnexo();
};

void TstErpSessao::empresaAtualPorSessao()
{
    TestDb t(QStringLiteral("ANA"));
    // A second session, of another role, on the same database.
    QSqlDatabase outra = t.connectAs(QStringLiteral("BRUNO"), QStringLiteral("sessao_bruno"));

    // A fresh session has no company set, so the result is null.
    QVERIFY(valor(t.db(), QStringLiteral("select pkg_velta.get_empresa() empresa from dual")).isNull());
    executa(t.db(), QStringLiteral("CALL pkg_velta.set_empresa(2)"));
    QCOMPARE(numero(t.db(), QStringLiteral("select pkg_velta.get_empresa() empresa from dual")), 2.0);
    // The company set in one session is not visible in the other.
    QVERIFY(valor(outra, QStringLiteral("select pkg_velta.get_empresa()")).isNull());

    executa(outra, QStringLiteral("CALL pkg_velta.set_empresa(1)"));
    QCOMPARE(numero(outra, QStringLiteral("select pkg_velta.get_empresa()")), 1.0);
    // Setting a company in the other session leaves the first one at 2.
    QCOMPARE(numero(t.db(), QStringLiteral("select pkg_velta.get_empresa()")), 2.0);

    // The company survives the end of the transaction that set it.
    executa(t.db(), QStringLiteral("begin"));
    executa(t.db(), QStringLiteral("CALL pkg_velta.set_empresa(3)"));
    executa(t.db(), QStringLiteral("commit"));
    QCOMPARE(numero(t.db(), QStringLiteral("select pkg_velta.get_empresa()")), 3.0);
    outra.close();
}

void TstErpSessao::empresaAtualComParametro()
{
    // Values bound as floating-point numbers, as the module binds codes.
    TestDb t(QStringLiteral("ANA"));
    executa(t.db(), QStringLiteral("CALL pkg_velta.set_empresa(2)"));
    QSqlQuery q(t.db());
    // permissao_empresa returns 1 when the session's role may see the company. The value bound in
    // as 2.0 must be matched as code 2.
    QVERIFY2(q.prepare(QStringLiteral(
                 "select velta.permissao_empresa(:empresa) permissao, pkg_velta.get_empresa() empresa from dual")),
             qPrintable(q.lastError().text()));
    // The double goes through the driver as a floating-point value, and both routines must accept
    // it in place of an integer code.
    q.bindValue(QStringLiteral(":empresa"), 2.0);
    QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toDouble(), 2.0);
    // set_nls_parameters sets the session's date style to ISO output with day-month-year input
    // order.
    executa(t.db(), QStringLiteral("CALL velta.set_nls_parameters()"));
    QCOMPARE(valor(t.db(), QStringLiteral("show datestyle")).toString(), QStringLiteral("ISO, DMY"));
    // Server time follows the cluster's time zone.
    QCOMPARE(valor(t.db(), QStringLiteral("show orafce.timezone")).toString(),
             valor(t.db(), QStringLiteral("show timezone")).toString());
    // sysdate() and localtimestamp must agree within 5 seconds, which holds only when both use the
    // same zone.
    QVERIFY(qAbs(numero(t.db(), QStringLiteral("select extract(epoch from (sysdate()::timestamp - localtimestamp))")))
            < 5.0);
}

void TstErpSessao::tabelaDeSessaoIsolada()
{
    // velta_session behaves as a table private to each session. It is a view over
    // velta_session_dados, whose rows carry a session key made of the backend pid, an '@' and a
    // suffix.
    TestDb t(QStringLiteral("ANA"));
    QSqlDatabase outra = t.connectAs(QStringLiteral("ANA"), QStringLiteral("sessao_ana_2"));

    // Two rows are added in the first session and one in the second.
    executa(t.db(),
            QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values "
                           "('*BDE*LANGUAGE', '2', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"));
    executa(
        outra,
        QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"));

    // Each session counts only its own rows.
    QCOMPARE(numero(t.db(), QStringLiteral("select count(*) from velta.velta_session")), 2.0);
    QCOMPARE(valor(outra,
                   QStringLiteral("select c_value from velta.velta_session where name like '*BDE*%' order by n_value"))
                 .toString(),
             QStringLiteral("3"));

    // Deleting in one session leaves the other's rows alone.
    executa(outra, QStringLiteral("delete from velta.velta_session where name like '*BDE*%'"));
    QCOMPARE(numero(outra, QStringLiteral("select count(*) from velta.velta_session")), 0.0);
    QCOMPARE(numero(t.db(), QStringLiteral("select count(*) from velta.velta_session")), 2.0);

    // Neither session may update another's rows.
    executa(outra, QStringLiteral("update velta.velta_session set c_value = 'x'"));
    // The first session's rows keep their values.
    QCOMPARE(valor(t.db(), QStringLiteral("select c_value from velta.velta_session order by n_value")).toString(),
             QStringLiteral("2"));

    // Rows left by a dead session with the same process id are not seen.
    const QString pid = valor(t.db(), QStringLiteral("select pg_backend_pid()")).toString();
    // t.exec writes straight into the backing table, which the ANA session itself cannot read. The
    // row has this session's pid but the suffix 0.
    t.exec(QStringLiteral("insert into velta.velta_session_dados (sessao, name, c_value, n_value) "
                          "values ('%1@0', '*BDE*LANGUAGE', 'velha', 9)")
               .arg(pid));
    // The count is still 2: a matching pid is not enough, so the suffix tells apart connections
    // that share a pid.
    QCOMPARE(numero(t.db(), QStringLiteral("select count(*) from velta.velta_session")), 2.0);

    // A new connection starts empty.
    executa(
        outra,
        QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"));
    // The pid of the second session is kept so its backend can be terminated after it is closed.
    const QString pidOutra = valor(outra, QStringLiteral("select pg_backend_pid()")).toString();
    outra.close();
    QSqlDatabase nova = t.connectAs(QStringLiteral("ANA"), QStringLiteral("sessao_ana_3"));
    // The new connection sees none of the rows left by the closed one, even if it got the same
    // pid.
    QCOMPARE(numero(nova, QStringLiteral("select count(*) from velta.velta_session")), 0.0);

    // Maintenance removes the rows of ended connections only, once the
    // server has ended the closed one (a session already gone is only a
    // warning).
    t.exec(QStringLiteral("select pg_terminate_backend(%1, 60000)").arg(pidOutra));
    t.exec(QStringLiteral("CALL velta.limpa_sessoes_encerradas()"));
    // After cleanup only the first session's two rows remain in the backing table. The closed
    // session's row and the row with the stale suffix are both gone.
    QCOMPARE(t.scalar(QStringLiteral("select count(*) from velta.velta_session_dados")).toInt(), 2);
    QCOMPARE(numero(t.db(), QStringLiteral("select count(*) from velta.velta_session")), 2.0);

    // The rows behind the view are not reachable by users.
    QVERIFY(!erroDe(t.db(), QStringLiteral("select count(*) from velta.velta_session_dados")).isEmpty());
    nova.close();
}

void TstErpSessao::restricoesPorUsuario_data()
{
    // The three flags returned by get_no_insert, get_no_update and get_no_delete, where 1 means
    // the action is barred.
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<int>("semInclusao");
    QTest::addColumn<int>("semAlteracao");
    QTest::addColumn<int>("semExclusao");
    QTest::newRow("sem restrição") << "ANA" << 0 << 0 << 0;
    QTest::newRow("sem exclusão") << "BRUNO" << 0 << 0 << 1;
    QTest::newRow("somente consulta") << "FABIO" << 1 << 1 << 1;
}

void TstErpSessao::restricoesPorUsuario()
{
    QFETCH(QString, usuario);
    QFETCH(int, semInclusao);
    QFETCH(int, semAlteracao);
    QFETCH(int, semExclusao);
    TestDb t(usuario);
    // select user confirms that the TestDb connects as the requested role.
    QCOMPARE(valor(t.db(), QStringLiteral("select user")).toString(), usuario);
    QCOMPARE(valor(t.db(), QStringLiteral("select pkg_velta.get_no_insert() from dual")).toInt(), semInclusao);
    QCOMPARE(valor(t.db(), QStringLiteral("select pkg_velta.get_no_update() from dual")).toInt(), semAlteracao);
    QCOMPARE(valor(t.db(), QStringLiteral("select pkg_velta.get_no_delete() from dual")).toInt(), semExclusao);
    // Users cannot lift their own restrictions.
    QVERIFY(!erroDe(t.db(), QStringLiteral("update velta.usuario_restricao set no_insert = 0")).isEmpty());
}

void TstErpSessao::permissaoEmpresa_data()
{
    QTest::addColumn<QString>("usuario");
    // The company codes each role may see, joined with commas in ascending order. The postgres row
    // checks that the administrator sees every company.
    QTest::addColumn<QString>("visiveis");
    QTest::newRow("empresa e filial") << "ANA"
                                      << "1,2";
    QTest::newRow("duas empresas") << "DIEGO"
                                   << "1,3";
    QTest::newRow("todas as empresas") << "CARLA"
                                       << "1,2,3";
    QTest::newRow("administrador") << "postgres"
                                   << "1,2,3";
}

void TstErpSessao::permissaoEmpresa()
{
    QFETCH(QString, usuario);
    QFETCH(QString, visiveis);
    TestDb t(usuario);
    QCOMPARE(valor(t.db(),
                   QStringLiteral(
                       "select string_agg(codigo_empresa::text, ',' order by codigo_empresa) from velta_fis.empresa "
                       "where velta.permissao_empresa(empresa.codigo_empresa) = 1"))
                 .toString(),
             visiveis);
    // A null code is never allowed.
    QCOMPARE(valor(t.db(), QStringLiteral("select velta.permissao_empresa(null)")).toInt(), 0);
    // A code with no company row is allowed only to the roles that may see every company.
    QCOMPARE(valor(t.db(), QStringLiteral("select velta.permissao_empresa(999)")).toInt(),
             usuario == QLatin1String("CARLA") || usuario == QLatin1String("postgres") ? 1 : 0);
    // The views show only the companies the user may see.
    QCOMPARE(
        valor(t.db(),
              QStringLiteral(
                  "select string_agg(distinct codigo_empresa::text, ',') from velta_mat.v_solicitacao_compra_usuario"))
            .toString(),
        visiveis);
}

namespace {

// A challenge as returned by desafio_role_velta_user, with the salt and nonce decoded from hex.
struct Desafio {
    QByteArray sal;
    int iteracoes = 0;
    QByteArray nonce;
};

// A new challenge for the session.
Desafio desafio(const QSqlDatabase &db)
{
    // Each call asks the server for a fresh challenge, which replaces the session's previous one,
    // as the "desafio antigo" case shows.
    QSqlQuery q(db);
    // Throws std::runtime_error with the driver's text when the call fails or returns no row.
    if (!q.exec(QStringLiteral("select sal, iteracoes, nonce from velta.desafio_role_velta_user()")) || !q.next())
        throw std::runtime_error(q.lastError().text().toStdString());
    return {QByteArray::fromHex(q.value(0).toByteArray()), q.value(1).toInt(),
            QByteArray::fromHex(q.value(2).toByteArray())};
}

// The answer as the module computes it.
QString responde(const Desafio &d, const QByteArray &senha)
{
    // ChavePapel is given the password and then builds the proof from the challenge's salt,
    // iteration count and nonce. The proof is hex-encoded, in the form the server compares.
    ChavePapel chave;
    chave.defineSenha(senha);
    return QString::fromLatin1(chave.prova(d.sal, d.iteracoes, d.nonce).toHex());
}

// Asks for a new challenge in db and answers it at once, so the answer belongs to that session's
// challenge.
QString prova(const QSqlDatabase &db, const QByteArray &senha) { return responde(desafio(db), senha); }

QString habilita(const QString &prova)
{
    // The proof goes between single quotes. A hex proof holds no quote, and the other texts the
    // tests send hold only letters.
    return QStringLiteral("CALL velta.habilita_role_velta_user('%1')").arg(prova);
}

} // namespace

// The key derivation of the server and of the module, against published
// values of PBKDF2-HMAC-SHA-256.
void TstErpSessao::derivacaoDaSenha_data()
{
    // The client derivation and the server derivation are both checked against the same expected
    // key.
    QTest::addColumn<QByteArray>("senha");
    QTest::addColumn<QByteArray>("sal");
    QTest::addColumn<int>("iteracoes");
    QTest::addColumn<QByteArray>("chave");
    QTest::newRow("one iteration") << QByteArray("password") << QByteArray("salt") << 1
                                   << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QTest::newRow("two iterations") << QByteArray("password") << QByteArray("salt") << 2
                                    << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("4096 iterations") << QByteArray("password") << QByteArray("salt") << 4096
                                     << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // The password is UTF-8 bytes and the salt holds a zero byte, covering input that is not plain
    // ASCII text.
    QTest::newRow("accented password, binary salt")
        << QByteArray("senha \xc3\xa7\xc3\xa0") << QByteArray::fromHex("00ff10") << 3
        << QByteArray("26ed0d9613f7b4506fd6c13552c225884e572aff5447f01391b659ce9e1a6f69");
}

void TstErpSessao::derivacaoDaSenha()
{
    QFETCH(QByteArray, senha);
    QFETCH(QByteArray, sal);
    QFETCH(int, iteracoes);
    QFETCH(QByteArray, chave);
    QCOMPARE(segredo::pbkdf2Sha256(senha, sal, iteracoes).toHex(), chave);
    // A default TestDb, with no role given.
    TestDb t;
    // Password and salt are sent to the server hex-encoded and decoded to bytea there, so the zero
    // byte and the accented bytes arrive intact. The key comes back as hex for a direct
    // comparison.
    QCOMPARE(valor(t.db(),
                   QStringLiteral("select encode(velta.pbkdf2_sha256(decode('%1', 'hex'), decode('%2', "
                                  "'hex'), %3), 'hex')")
                       .arg(QString::fromLatin1(senha.toHex()), QString::fromLatin1(sal.toHex()))
                       .arg(iteracoes))
                 .toByteArray(),
             chave);
}

void TstErpSessao::senhaDaRole()
{
    TestDb t(QStringLiteral("ANA"));
    // Before any password is set, answering fails with "não foi definida", and so does asking for
    // a challenge. The 64 zeros only give the call the shape of a hex answer.
    const QString semSenha = erroDe(t.db(), habilita(QString(64, QLatin1Char('0'))));
    QVERIFY2(semSenha.contains(QStringLiteral("não foi definida")), qPrintable(semSenha));
    const QString semDesafio = erroDe(t.db(), QStringLiteral("select * from velta.desafio_role_velta_user()"));
    QVERIFY2(semDesafio.contains(QStringLiteral("não foi definida")), qPrintable(semDesafio));

    // t.exec can set the password; the ANA session cannot, as checked further down.
    t.exec(QStringLiteral("CALL velta.define_senha_role_velta_user('K7P2M9Q4X8')"));
    // The correct proof, computed for a fresh challenge of this session, enables the role.
    executa(t.db(), habilita(prova(t.db(), "K7P2M9Q4X8")));
    // Changing one character of the password gives the wrong-password message.
    const QString errada = erroDe(t.db(), habilita(prova(t.db(), "K7P2M9Q4X9")));
    QVERIFY2(errada.contains(QStringLiteral("Senha da role VELTA_USER inválida")), qPrintable(errada));

    // Only a derived key is kept, out of the users' reach, and the nonces
    // too.
    QCOMPARE(t.scalar(QStringLiteral("select length(chave_armazenada) from velta.senha_role")).toInt(), 32);
    QCOMPARE(t.scalar(QStringLiteral("select count(*) from velta.senha_role where position(convert_to('K7P2M9Q4X8', "
                                     "'UTF8') in chave_armazenada || sal) > 0"))
                 .toInt(),
             0);
    // The ANA session may read neither the password table nor the challenge table.
    QVERIFY(!erroDe(t.db(), QStringLiteral("select * from velta.senha_role")).isEmpty());
    QVERIFY(!erroDe(t.db(), QStringLiteral("select * from velta.desafio_role")).isEmpty());

    // Only an administrator sets the password; a short one is refused.
    QVERIFY(!erroDe(t.db(), QStringLiteral("CALL velta.define_senha_role_velta_user('OUTRASENHA1')")).isEmpty());
    // 'curta' is refused even through t.exec, which throws when its statement fails.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             t.exec(QStringLiteral("CALL velta.define_senha_role_velta_user('curta')")));

    // A role outside VELTA_USER is refused even with the right password.
    t.exec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ESTRANHO') "
                          "THEN CREATE ROLE \"ESTRANHO\" LOGIN; END IF; END $$"));
    t.exec(QStringLiteral("GRANT USAGE ON SCHEMA velta TO \"ESTRANHO\""));
    t.exec(QStringLiteral("GRANT EXECUTE ON PROCEDURE velta.habilita_role_velta_user(text) TO \"ESTRANHO\""));
    t.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION velta.desafio_role_velta_user() TO \"ESTRANHO\""));
    QSqlDatabase estranho = t.connectAs(QStringLiteral("ESTRANHO"), QStringLiteral("sessao_estranho"));
    // A role outside VELTA_USER is refused with "não tem acesso" when it asks for a challenge.
    const QString fora = erroDe(estranho, QStringLiteral("select * from velta.desafio_role_velta_user()"));
    QVERIFY2(fora.contains(QStringLiteral("não tem acesso")), qPrintable(fora));
    // The proof is built in the ANA session with the correct password, and it is still refused
    // when sent from the other role.
    const QString foraProva = erroDe(estranho, habilita(prova(t.db(), "K7P2M9Q4X8")));
    QVERIFY2(foraProva.contains(QStringLiteral("não tem acesso")), qPrintable(foraProva));
    estranho.close();
}

// A right answer opens the role once, in the session that was challenged,
// within the minute, for the latest challenge; any other answer is refused
// with the wrong-password message and uses the challenge up.
void TstErpSessao::respostaAoDesafio_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("answered twice") << "duas vezes";
    QTest::newRow("a right answer after a wrong one") << "depois de errada";
    QTest::newRow("an older challenge's answer") << "desafio antigo";
    QTest::newRow("another session's challenge") << "outra sessao";
    QTest::newRow("after the minute") << "expirado";
    QTest::newRow("password set anew meanwhile") << "senha redefinida";
    QTest::newRow("no challenge asked") << "sem desafio";
    QTest::newRow("not hexadecimal") << "nao hexadecimal";
    QTest::newRow("null") << "nulo";
}

void TstErpSessao::respostaAoDesafio()
{
    // In every case the final call below must fail with the wrong-password message. The branches
    // only prepare the state that makes it fail.
    QFETCH(QString, caso);
    TestDb t(QStringLiteral("ANA"));
    // Each row sets the password again, so every case starts from one known password.
    t.exec(QStringLiteral("CALL velta.define_senha_role_velta_user('K7P2M9Q4X8')"));
    // A second session of another role, named after the data tag, used by the "outra sessao" case.
    QSqlDatabase outra = t.connectAs(QStringLiteral("BRUNO"),
                                     QStringLiteral("sessao_desafio_") + QString::fromLatin1(QTest::currentDataTag()));
    const QByteArray senha = "K7P2M9Q4X8";
    QString resposta;
    QString chamada;
    if (caso == QLatin1String("duas vezes")) {
        resposta = prova(t.db(), senha);
        // The first use succeeds; the final call below sends the same answer again.
        executa(t.db(), habilita(resposta));
    } else if (caso == QLatin1String("depois de errada")) {
        // Both answers to one challenge: the wrong one first.
        const Desafio d = desafio(t.db());
        resposta = responde(d, senha);
        // The wrong answer fails and uses the challenge up, so the right answer to that same
        // challenge fails below.
        QVERIFY(!erroDe(t.db(), habilita(responde(d, "K7P2M9Q4X9"))).isEmpty());
    } else if (caso == QLatin1String("desafio antigo")) {
        resposta = prova(t.db(), senha);
        // A newer challenge replaces the one that was answered.
        executa(t.db(), QStringLiteral("select * from velta.desafio_role_velta_user()"));
    } else if (caso == QLatin1String("outra sessao")) {
        // The challenge is asked in the other session and answered in this one.
        resposta = prova(outra, senha);
    } else if (caso == QLatin1String("expirado")) {
        resposta = prova(t.db(), senha);
        // The challenge is made to expire one second in the past.
        t.exec(QStringLiteral("update velta.desafio_role set expira = clock_timestamp() - interval '1 second'"));
    } else if (caso == QLatin1String("senha redefinida")) {
        resposta = prova(t.db(), senha);
        // Setting the password again, even to the same value, voids the pending challenge.
        t.exec(QStringLiteral("CALL velta.define_senha_role_velta_user('K7P2M9Q4X8')"));
    } else if (caso == QLatin1String("sem desafio")) {
        // An answer to a made-up challenge, while this session has asked for none.
        resposta = responde({QByteArray(16, '\0'), 4096, QByteArray(32, '\0')}, senha);
    } else if (caso == QLatin1String("nao hexadecimal")) {
        // A real challenge exists, but the answer is not hexadecimal.
        prova(t.db(), senha);
        resposta = QString(64, QLatin1Char('z'));
    } else if (caso == QLatin1String("nulo")) {
        prova(t.db(), senha);
        // A null argument, sent as a literal call.
        chamada = QStringLiteral("CALL velta.habilita_role_velta_user(null)");
    }
    // chamada replaces the built call only in the null case.
    const QString erro = erroDe(t.db(), chamada.isEmpty() ? habilita(resposta) : chamada);
    QVERIFY2(erro.contains(QStringLiteral("Senha da role VELTA_USER inválida")), qPrintable(erro));
    // Nothing of the session's challenge is left to answer.
    QCOMPARE(t.scalar(QStringLiteral(
                          "select count(*) from velta.desafio_role d join pg_stat_activity a "
                          "on d.sessao like a.pid || '@%' where a.usename = 'ANA' and d.expira >= clock_timestamp()"))
                 .toInt(),
             0);
    // The session is answered again after a new challenge.
    executa(t.db(), habilita(prova(t.db(), senha)));
    outra.close();
}

void TstErpSessao::inconsistenciasContabeisPorSessao()
{
    TestDb t(QStringLiteral("ANA"));
    QSqlDatabase outra = t.connectAs(QStringLiteral("BRUNO"), QStringLiteral("sessao_bruno_ctb"));

    // The failed posting registers its reasons and is rolled back.
    executa(t.db(), QStringLiteral("begin"));
    executa(
        t.db(),
        QStringLiteral("CALL pkg_inconsistencia_contabil.registra_inconsistencia("
                       "1, '2026-03-02 10:00'::timestamp, 55, 'NFE', '000123', 'Conta 31101 sem centro de custo')"));
    executa(t.db(),
            QStringLiteral("CALL pkg_inconsistencia_contabil.registra_inconsistencia("
                           "1, '2026-03-01 09:00'::timestamp, 56, 'DUP', '9', 'Histórico padrão inexistente')"));
    executa(t.db(), QStringLiteral("rollback"));
    executa(outra,
            QStringLiteral("CALL pkg_inconsistencia_contabil.registra_inconsistencia("
                           "2, '2026-03-01 09:00'::timestamp, 1, 'NFE', '1', 'De outra sessão')"));

    // The write runs after the rollback, yet both reasons appear. The pending reasons therefore
    // live outside the transaction that was rolled back.
    executa(t.db(), QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    QSqlQuery q(t.db());
    // Rows are ordered by date, then by kind: DUP (1 Mar 09:00) comes before NFE (2 Mar 10:00).
    QVERIFY(q.exec(QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao "
                                  "from velta_fis.inconsistencia_contabilizacao i order by i.data, i.especie")));
    QVERIFY(q.next());
    QCOMPARE(q.value(QStringLiteral("especie")).toString(), QStringLiteral("DUP"));
    // usuario is filled with the session's role; no user is passed to registra_inconsistencia.
    QCOMPARE(q.value(QStringLiteral("usuario")).toString(), QStringLiteral("ANA"));
    QVERIFY(q.next());
    QCOMPARE(q.value(QStringLiteral("documento")).toString(), QStringLiteral("000123"));
    QCOMPARE(q.value(QStringLiteral("codigo_empresa")).toInt(), 1);
    // Exactly two rows: the other session's reason is not among them.
    QVERIFY(!q.next());

    // The other session neither sees these rows nor loses its own reasons.
    QCOMPARE(numero(outra, QStringLiteral("select count(*) from velta_fis.inconsistencia_contabilizacao")), 0.0);
    executa(outra, QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    QCOMPARE(numero(outra, QStringLiteral("select count(*) from velta_fis.inconsistencia_contabilizacao")), 1.0);

    // Clearing: the stored rows and anything still pending go away.
    executa(t.db(),
            QStringLiteral("CALL pkg_inconsistencia_contabil.registra_inconsistencia("
                           "1, null, null, 'X', null, 'pendente')"));
    // Clearing removes both the stored rows and the pending reasons, so the grava that follows
    // writes nothing.
    executa(t.db(), QStringLiteral("CALL pkg_inconsistencia_contabil.zera_inconsistencia()"));
    executa(t.db(), QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    QCOMPARE(numero(t.db(), QStringLiteral("select count(*) from velta_fis.inconsistencia_contabilizacao")), 0.0);
    // The other session's stored row survives the first session's clearing.
    QCOMPARE(numero(outra, QStringLiteral("select count(*) from velta_fis.inconsistencia_contabilizacao")), 1.0);
    outra.close();
}

// The owner of an attachment is the session's user, whatever the client
// sends; another user may describe and flag it, never rename it, replace
// its content or give it away; the owner cannot give it away either.
void TstErpSessao::donoDoAnexo()
{
    TestDb t(QStringLiteral("ANA"));
    QSqlDatabase bruno = t.connectAs(QStringLiteral("BRUNO"), QStringLiteral("sessao_bruno_anexo"));
    // Request 7500 of 2026 is awaiting approval in company 1, warehouse 1, and serves as the
    // attachment's parent.
    executa(t.db(),
            QStringLiteral(
                "INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data,"
                " codigo_material, quantidade, aprovado, codigo_almoxarifado)"
                " VALUES (2026, 7500, 1, timestamp '2026-03-10 00:00', 1001, 3, 'P', 1)"));
    // The insert names the other role as owner.
    executa(
        t.db(),
        QStringLiteral("INSERT INTO velta_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao,"
                       " numero_solicitacao, nome_arquivo, anexo, enviar_fornecedor, usuario, data)"
                       " VALUES (9001, 2026, 7500, 'laudo.pdf', 'PDF', 1, 'BRUNO', date '2026-03-10')"));
    // The stored owner is still the inserting session's role.
    QCOMPARE(valor(t.db(),
                   QStringLiteral("select usuario from velta_mat.solicitacao_compra_anexos"
                                  " where id_solicitacao_compra_anexos = 9001"))
                 .toString(),
             QStringLiteral("ANA"));

    // One update attempt: the role that runs it, its SET clause, and whether it must succeed.
    struct Caso {
        const char *quem, *set;
        bool aceito;
    };
    // The owner's rename runs last, so the refused cases run against 'laudo.pdf'. The no-op row
    // shows that setting a protected column to its own value is accepted.
    const Caso casos[] = {
        {"BRUNO", "observacao = 'conferido', enviar_fornecedor = 0", true},
        {"BRUNO", "nome_arquivo = 'laudo.pdf.desktop'", false},
        {"BRUNO", "anexo = '[Desktop Entry]'", false},
        {"BRUNO", "usuario = 'BRUNO'", false},
        {"BRUNO", "nome_arquivo = nome_arquivo, anexo = anexo", true},
        {"ANA", "usuario = 'BRUNO'", false},
        {"ANA", "nome_arquivo = 'laudo final.pdf', anexo = 'PDF2'", true},
    };
    for (const Caso &c : casos) {
        // Picks the session of the role the case names.
        const QSqlDatabase &db = qstrcmp(c.quem, "ANA") == 0 ? t.db() : bruno;
        const QString erro = erroDe(db,
                                    QStringLiteral("update velta_mat.solicitacao_compra_anexos set %1"
                                                   " where id_solicitacao_compra_anexos = 9001")
                                        .arg(QLatin1String(c.set)));
        // Success means an empty error text; on a mismatch the message shows the role, the SET
        // clause and the error.
        QVERIFY2(erro.isEmpty() == c.aceito, qPrintable(QStringLiteral("%1: %2 -> %3").arg(c.quem, c.set, erro)));
        // A refusal's message includes the file name.
        if (!c.aceito)
            QVERIFY2(erro.contains(QStringLiteral("laudo")), qPrintable(erro));
    }
    // Final state: the owner is still ANA, with the owner's new name and content and the other
    // role's note and flag.
    QCOMPARE(valor(t.db(),
                   QStringLiteral("select usuario || '|' || nome_arquivo || '|' || convert_from(anexo, 'UTF8')"
                                  " || '|' || observacao || '|' || enviar_fornecedor"
                                  " from velta_mat.solicitacao_compra_anexos"
                                  " where id_solicitacao_compra_anexos = 9001"))
                 .toString(),
             QStringLiteral("ANA|laudo final.pdf|PDF2|conferido|0"));
    bruno.close();
}

QTEST_GUILESS_MAIN(TstErpSessao)
#include "tst_ErpSessao.moc"
