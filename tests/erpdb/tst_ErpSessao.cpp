// Session objects of the ERP database: current company, session-settings
// rows, restrictions per user, companies per user, the role password, the
// accounting inconsistencies kept per session and the owner of an attachment.

#include "ConsultaErp.h"
#include "TestDb.h"

#include <QSqlQuery>
#include <QtTest>

using namespace erpdb_teste;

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
    void senhaDaRole();
    void inconsistenciasContabeisPorSessao();
    void donoDoAnexo();
};

void TstErpSessao::empresaAtualPorSessao()
{
    TestDb t(QStringLiteral("ANA"));
    QSqlDatabase outra = t.connectAs(QStringLiteral("BRUNO"), QStringLiteral("sessao_bruno"));

    QVERIFY(valor(t.db(), QStringLiteral("select pkg_velta.get_empresa() empresa from dual")).isNull());
    executa(t.db(), QStringLiteral("CALL pkg_velta.set_empresa(2)"));
    QCOMPARE(numero(t.db(), QStringLiteral("select pkg_velta.get_empresa() empresa from dual")), 2.0);
    QVERIFY(valor(outra, QStringLiteral("select pkg_velta.get_empresa()")).isNull());

    executa(outra, QStringLiteral("CALL pkg_velta.set_empresa(1)"));
    QCOMPARE(numero(outra, QStringLiteral("select pkg_velta.get_empresa()")), 1.0);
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
    QVERIFY2(q.prepare(QStringLiteral(
                 "select velta.permissao_empresa(:empresa) permissao, pkg_velta.get_empresa() empresa from dual")),
             qPrintable(q.lastError().text()));
    q.bindValue(QStringLiteral(":empresa"), 2.0);
    QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toDouble(), 2.0);
    executa(t.db(), QStringLiteral("CALL velta.set_nls_parameters()"));
    QCOMPARE(valor(t.db(), QStringLiteral("show datestyle")).toString(), QStringLiteral("ISO, DMY"));
    // Server time follows the cluster's time zone.
    QCOMPARE(valor(t.db(), QStringLiteral("show orafce.timezone")).toString(),
             valor(t.db(), QStringLiteral("show timezone")).toString());
    QVERIFY(qAbs(numero(t.db(), QStringLiteral("select extract(epoch from (sysdate()::timestamp - localtimestamp))")))
            < 5.0);
}

void TstErpSessao::tabelaDeSessaoIsolada()
{
    TestDb t(QStringLiteral("ANA"));
    QSqlDatabase outra = t.connectAs(QStringLiteral("ANA"), QStringLiteral("sessao_ana_2"));

    executa(t.db(),
            QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values "
                           "('*BDE*LANGUAGE', '2', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"));
    executa(
        outra,
        QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"));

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
    QCOMPARE(valor(t.db(), QStringLiteral("select c_value from velta.velta_session order by n_value")).toString(),
             QStringLiteral("2"));

    // Rows left by a dead session with the same process id are not seen.
    const QString pid = valor(t.db(), QStringLiteral("select pg_backend_pid()")).toString();
    t.exec(QStringLiteral("insert into velta.velta_session_dados (sessao, name, c_value, n_value) "
                          "values ('%1@0', '*BDE*LANGUAGE', 'velha', 9)")
               .arg(pid));
    QCOMPARE(numero(t.db(), QStringLiteral("select count(*) from velta.velta_session")), 2.0);

    // A new connection starts empty.
    executa(
        outra,
        QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"));
    const QString pidOutra = valor(outra, QStringLiteral("select pg_backend_pid()")).toString();
    outra.close();
    QSqlDatabase nova = t.connectAs(QStringLiteral("ANA"), QStringLiteral("sessao_ana_3"));
    QCOMPARE(numero(nova, QStringLiteral("select count(*) from velta.velta_session")), 0.0);

    // Maintenance removes the rows of ended connections only, once the
    // server has ended the closed one (a session already gone is only a
    // warning).
    t.exec(QStringLiteral("select pg_terminate_backend(%1, 60000)").arg(pidOutra));
    t.exec(QStringLiteral("CALL velta.limpa_sessoes_encerradas()"));
    QCOMPARE(t.scalar(QStringLiteral("select count(*) from velta.velta_session_dados")).toInt(), 2);
    QCOMPARE(numero(t.db(), QStringLiteral("select count(*) from velta.velta_session")), 2.0);

    // The rows behind the view are not reachable by users.
    QVERIFY(!erroDe(t.db(), QStringLiteral("select count(*) from velta.velta_session_dados")).isEmpty());
    nova.close();
}

void TstErpSessao::restricoesPorUsuario_data()
{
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
    QCOMPARE(valor(t.db(), QStringLiteral("select velta.permissao_empresa(null)")).toInt(), 0);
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

void TstErpSessao::senhaDaRole()
{
    TestDb t(QStringLiteral("ANA"));
    const QString semSenha = erroDe(t.db(), QStringLiteral("CALL velta.habilita_role_velta_user('qualquer')"));
    QVERIFY2(semSenha.contains(QStringLiteral("não foi definida")), qPrintable(semSenha));

    t.exec(QStringLiteral("CALL velta.define_senha_role_velta_user('K7P2M9Q4X8')"));
    executa(t.db(), QStringLiteral("CALL velta.habilita_role_velta_user('K7P2M9Q4X8')"));
    const QString errada = erroDe(t.db(), QStringLiteral("CALL velta.habilita_role_velta_user('K7P2M9Q4X9')"));
    QVERIFY2(errada.contains(QStringLiteral("Senha da role VELTA_USER inválida")), qPrintable(errada));
    QVERIFY(!erroDe(t.db(), QStringLiteral("CALL velta.habilita_role_velta_user(null)")).isEmpty());

    // Only a salted hash is kept, out of the users' reach.
    const QString hash = t.scalar(QStringLiteral("select hash_senha from velta.senha_role")).toString();
    QVERIFY(hash.startsWith(QStringLiteral("$2")));
    QVERIFY(!hash.contains(QStringLiteral("K7P2M9Q4X8")));
    QVERIFY(!erroDe(t.db(), QStringLiteral("select hash_senha from velta.senha_role")).isEmpty());

    // Only an administrator sets the password; a short one is refused.
    QVERIFY(!erroDe(t.db(), QStringLiteral("CALL velta.define_senha_role_velta_user('OUTRASENHA1')")).isEmpty());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             t.exec(QStringLiteral("CALL velta.define_senha_role_velta_user('curta')")));

    // A role outside VELTA_USER is refused even with the right password.
    t.exec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ESTRANHO') "
                          "THEN CREATE ROLE \"ESTRANHO\" LOGIN; END IF; END $$"));
    t.exec(QStringLiteral("GRANT USAGE ON SCHEMA velta TO \"ESTRANHO\""));
    t.exec(QStringLiteral("GRANT EXECUTE ON PROCEDURE velta.habilita_role_velta_user(text) TO \"ESTRANHO\""));
    QSqlDatabase estranho = t.connectAs(QStringLiteral("ESTRANHO"), QStringLiteral("sessao_estranho"));
    const QString fora = erroDe(estranho, QStringLiteral("CALL velta.habilita_role_velta_user('K7P2M9Q4X8')"));
    QVERIFY2(fora.contains(QStringLiteral("não tem acesso")), qPrintable(fora));
    estranho.close();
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

    executa(t.db(), QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao "
                                  "from velta_fis.inconsistencia_contabilizacao i order by i.data, i.especie")));
    QVERIFY(q.next());
    QCOMPARE(q.value(QStringLiteral("especie")).toString(), QStringLiteral("DUP"));
    QCOMPARE(q.value(QStringLiteral("usuario")).toString(), QStringLiteral("ANA"));
    QVERIFY(q.next());
    QCOMPARE(q.value(QStringLiteral("documento")).toString(), QStringLiteral("000123"));
    QCOMPARE(q.value(QStringLiteral("codigo_empresa")).toInt(), 1);
    QVERIFY(!q.next());

    // The other session neither sees these rows nor loses its own reasons.
    QCOMPARE(numero(outra, QStringLiteral("select count(*) from velta_fis.inconsistencia_contabilizacao")), 0.0);
    executa(outra, QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    QCOMPARE(numero(outra, QStringLiteral("select count(*) from velta_fis.inconsistencia_contabilizacao")), 1.0);

    // Clearing: the stored rows and anything still pending go away.
    executa(t.db(),
            QStringLiteral("CALL pkg_inconsistencia_contabil.registra_inconsistencia("
                           "1, null, null, 'X', null, 'pendente')"));
    executa(t.db(), QStringLiteral("CALL pkg_inconsistencia_contabil.zera_inconsistencia()"));
    executa(t.db(), QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    QCOMPARE(numero(t.db(), QStringLiteral("select count(*) from velta_fis.inconsistencia_contabilizacao")), 0.0);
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
    executa(t.db(),
            QStringLiteral(
                "INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data,"
                " codigo_material, quantidade, aprovado, codigo_almoxarifado)"
                " VALUES (2026, 7500, 1, timestamp '2026-03-10 00:00', 1001, 3, 'P', 1)"));
    executa(
        t.db(),
        QStringLiteral("INSERT INTO velta_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao,"
                       " numero_solicitacao, nome_arquivo, anexo, enviar_fornecedor, usuario, data)"
                       " VALUES (9001, 2026, 7500, 'laudo.pdf', 'PDF', 1, 'BRUNO', date '2026-03-10')"));
    QCOMPARE(valor(t.db(),
                   QStringLiteral("select usuario from velta_mat.solicitacao_compra_anexos"
                                  " where id_solicitacao_compra_anexos = 9001"))
                 .toString(),
             QStringLiteral("ANA"));

    struct Caso {
        const char *quem, *set;
        bool aceito;
    };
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
        const QSqlDatabase &db = qstrcmp(c.quem, "ANA") == 0 ? t.db() : bruno;
        const QString erro = erroDe(db,
                                    QStringLiteral("update velta_mat.solicitacao_compra_anexos set %1"
                                                   " where id_solicitacao_compra_anexos = 9001")
                                        .arg(QLatin1String(c.set)));
        QVERIFY2(erro.isEmpty() == c.aceito, qPrintable(QStringLiteral("%1: %2 -> %3").arg(c.quem, c.set, erro)));
        if (!c.aceito)
            QVERIFY2(erro.contains(QStringLiteral("laudo")), qPrintable(erro));
    }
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
