// The objects the module names exist with their columns and are usable by
// the role VELTA_USER; the demo user can go the whole way of a batch.

#include "ConsultaErp.h"
#include "TestDb.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

using namespace erpdb_teste;

class TstErpObjetos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void objetosDoModulo();
    void caminhoDaUsuariaDemo();
    void dadosDemo_data();
    void dadosDemo();
};

void TstErpObjetos::objetosDoModulo()
{
    // ERPDB_OBJETOS_FILE names a text file whose lines are blank, a # comment, routine followed by
    // a signature, or an object name, a colon and its comma-separated columns.
    QFile arquivo(QStringLiteral(ERPDB_OBJETOS_FILE));
    QVERIFY2(arquivo.open(QIODevice::ReadOnly | QIODevice::Text), ERPDB_OBJETOS_FILE);
    TestDb t;
    QStringList faltando;
    int objetos = 0;
    // Runs a one-parameter query with the value bound and returns its first column; a failed
    // query, or one with no row, throws with the driver's message instead of giving a false
    // answer.
    const auto pergunta = [&t](const QString &sql, const QString &arg) {
        QSqlQuery q(t.db());
        q.prepare(sql);
        q.addBindValue(arg);
        if (!q.exec() || !q.next())
            throw std::runtime_error(q.lastError().text().toStdString());
        return q.value(0);
    };
    // Problems are collected instead of checked one at a time, so one run reports every missing
    // object, column or grant.
    while (!arquivo.atEnd()) {
        const QString linha = QString::fromUtf8(arquivo.readLine()).trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        ++objetos;
        if (linha.startsWith(QLatin1String("routine "))) {
            // mid(8) skips the eight characters of routine and its space, leaving the signature in
            // the form to_regprocedure reads.
            const QString assinatura = linha.mid(8);
            // to_regprocedure gives null for an unknown signature rather than an error, so a
            // missing routine makes the expression false and is listed instead of stopping the
            // query.
            const QVariant ok
                = pergunta(QStringLiteral("select to_regprocedure($1) is not null "
                                          "and has_function_privilege('VELTA_USER', to_regprocedure($1), 'EXECUTE')"),
                           assinatura);
            if (!ok.toBool())
                faltando << assinatura;
            continue;
        }
        const qsizetype doisPontos = linha.indexOf(QLatin1Char(':'));
        // A line with no colon, or one starting with a colon, fails at once, as it names no
        // object.
        QVERIFY2(doisPontos > 0, qPrintable(linha));
        const QString objeto = linha.left(doisPontos);
        // to_regclass also gives null for a missing name; the subquery then finds no row and
        // coalesce turns that into an empty kind, which is how a missing object is told apart from
        // one present.
        const QString tipo = pergunta(QStringLiteral("select coalesce((select relkind::text from pg_class "
                                                     "where oid = to_regclass($1)), '')"),
                                      objeto)
                                 .toString();
        if (tipo.isEmpty()) {
            faltando << objeto;
            continue;
        }
        // Kind S is a sequence, checked for USAGE; every other relation kind is checked for
        // SELECT.
        const bool acesso = pergunta(tipo == QLatin1String("S")
                                         ? QStringLiteral("select has_sequence_privilege('VELTA_USER', $1, 'USAGE')")
                                         : QStringLiteral("select has_table_privilege('VELTA_USER', $1, 'SELECT')"),
                                     objeto)
                                .toBool();
        if (!acesso)
            faltando << objeto + QStringLiteral(" (sem acesso)");
        // SkipEmptyParts lets an object be listed with no columns or a trailing comma, and each
        // name is trimmed before the lookup.
        const QStringList colunas = linha.mid(doisPontos + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &c : colunas) {
            const QString coluna = c.trimmed();
            // attnum above 0 leaves out system columns and attisdropped leaves out dropped ones;
            // the object name is written into the query text while the column name is bound.
            const bool existe
                = pergunta(QStringLiteral("select count(*) > 0 from pg_attribute where attrelid = to_regclass('%1') "
                                          "and attnum > 0 and not attisdropped and attname = $1")
                               .arg(objeto),
                           coluna)
                      .toBool();
            if (!existe)
                faltando << objeto + QLatin1Char('.') + coluna;
        }
    }
    // Stops an empty or comment-only file from passing with nothing checked.
    QVERIFY(objetos > 0);
    QVERIFY2(faltando.isEmpty(), qPrintable(faltando.join(QStringLiteral(", "))));
}

void TstErpObjetos::caminhoDaUsuariaDemo()
{
    // ANA creates a batch in company 1, adds a request for a stock material in
    // warehouse 1, saves it, closes the batch and stores the closing report.
    TestDb t(QStringLiteral("ANA"));
    QSqlDatabase &db = t.db();
    // Both calls set session state on this connection before any check, so every later statement
    // runs after them.
    executa(db, QStringLiteral("CALL velta.set_nls_parameters()"));
    executa(db, QStringLiteral("CALL pkg_velta.set_empresa(1)"));
    QCOMPARE(valor(db, QStringLiteral("select pkg_velta.get_no_insert() from dual")).toInt(), 0);
    QCOMPARE(valor(db, QStringLiteral("select velta.permissao_empresa(1)")).toInt(), 1);
    // Both sequence values are taken before the transaction and used below as the batch id and the
    // request number.
    const QString lote
        = valor(db, QStringLiteral("SELECT nextval('VELTA_MAT.SQ_SOLICITACAO_LOTE') SEQUENCIAL FROM DUAL")).toString();
    const QString numero
        = valor(db, QStringLiteral("SELECT nextval('VELTA_MAT.SQ_SOLICITACAO_COMPRA') SEQUENCIAL FROM DUAL"))
              .toString();
    QVERIFY(lote.toInt() > 8);

    // begin and commit go as plain statements, so the batch and its request are written in one
    // transaction on this connection.
    executa(db, QStringLiteral("begin"));
    executa(db,
            QStringLiteral("insert into VELTA_MAT.SOLICITACAO_LOTE (ID_SOLICITACAO_LOTE, CODIGO_EMPRESA, "
                           "DATA_SOLICITACAO, DESCRICAO, DATA_CRIACAO, "
                           "USUARIO_CRIACAO, ORIGEM, TIPO, CODIGO_ALMOXARIFADO, CODIGO_FUNCIONARIO, "
                           "SEQUENCIAL_ORDEM_SERVICO, PRIORIDADE, USO_INTERNO) "
                           "values (%1, 1, TRUNC(localtimestamp), 'COMPRA DE PAPEL', localtimestamp, user, 'L', 1, 1, "
                           "1, null, 0, null)")
                .arg(lote));
    // The checks the batch screen runs before the request is written.
    QCOMPARE(
        valor(db,
              QStringLiteral(
                  "select nvl(ativar_alcadas_compras,0) from velta_mat.parametro_materiais where codigo_empresa = 1"))
            .toInt(),
        1);
    QVERIFY(valor(db,
                  QStringLiteral("select count(*) from velta_ger.alcada_wf_grupo a, velta_ger.alcada_wf w where "
                                 "w.id_alcada_wf = a.id_alcada_wf "
                                 "and w.codigo_empresa = 1 and a.codigo_familia = 1 and a.codigo_grupo = 1"))
                .toInt()
            > 0);
    // Material 1001 must come back from this stock lookup, which needs a group row for the current
    // database user with SOLICITA_COMPRA = 1, an active group, APLICACAO_DIRETA not set and stock
    // in warehouse 1.
    QCOMPARE(valor(db,
                   QStringLiteral(
                       "SELECT DISTINCT M.CODIGO_MATERIAL FROM VELTA_MAT.ESTOQUE E JOIN VELTA_MAT.V_ALMOXARIFADO A ON "
                       "A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO "
                       "LEFT JOIN VELTA_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = "
                       "E.ID_ENDERECO_ALMOXARIFADO, "
                       "VELTA_MAT.GRUPO G, VELTA_MAT.GRUPO_USUARIO U, VELTA_MAT.MATERIAL M WHERE E.CODIGO_MATERIAL = "
                       "M.CODIGO_MATERIAL "
                       "AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO AND "
                       "U.CODIGO_FAMILIA = G.CODIGO_FAMILIA "
                       "AND U.CODIGO_GRUPO = G.CODIGO_GRUPO AND U.USUARIO = TRIM(USER) AND U.SOLICITA_COMPRA = 1 AND "
                       "G.ATIVO = 1 "
                       "AND M.CODIGO_MATERIAL = 1001 AND nvl(M.APLICACAO_DIRETA,0) = 0 AND E.CODIGO_ALMOXARIFADO = 1"))
                 .toInt(),
             1001);
    QCOMPARE(valor(db,
                   QStringLiteral("SELECT unidade_medida_conversao FROM VELTA_MAT.Conversao_Unidade WHERE "
                                  "codigo_material = 1001 AND unidade_default = 1"))
                 .toString(),
             QStringLiteral("CX"));
    QCOMPARE(valor(db,
                   QStringLiteral("SELECT NVL(I.CONFIRMA,0) FROM VELTA_MAT.Material M, VELTA_MAT.Identificacao I, DUAL "
                                  "WHERE I.Codigo_Identificacao = M.Codigo_Identificacao AND M.Codigo_Material = 1001"))
                 .toInt(),
             1);
    // In the arg call lote fills %1 and numero fills %2, though %2 comes first in the text: the
    // request number, then the batch id near the end.
    executa(db,
            QStringLiteral("insert /*PRG# 2076*/ into VELTA_MAT.SOLICITACAO_COMPRA (ANO_SOLICITACAO, "
                           "NUMERO_SOLICITACAO, CODIGO_OBJETO_CUSTO, CODIGO_MATERIAL, "
                           "ANO_PROCESSO, NUMERO_PROCESSO, DATA, QUANTIDADE, PREVISAO_ENTREGA, APROVADO, AUTORIZANTE, "
                           "MARCA, CODIGO_USUARIO, TIPO, FORMA, "
                           "CODIGO_OBJETO_CUSTO_ORCAMENTO, CODIGO_EMPENHO, OBSERVACAO, CODIGO_FUNCIONARIO, "
                           "USO_INTERNO, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, "
                           "DATA_APROVACAO, PRIORIDADE, CODIGO_ALMOXARIFADO, ID_SOLICITACAO_LOTE, "
                           "SEQUENCIAL_ORDEM_SERVICO, ORIGEM) values "
                           "(extract(year from current_date), %2, 10, 1001, null, null, TRUNC(localtimestamp), 5, "
                           "TRUNC(localtimestamp) + interval '5 days', 'P', "
                           "null, 'Chamex', null, 1, 1, 10, 11301, null, 1, null, 'CX', 1, null, 0, 1, %1, null, 'L')")
                .arg(lote, numero));
    executa(db, QStringLiteral("commit"));

    // Closing: user and server time, then the report's figures and the PDF,
    // in one transaction as the batch screen closes.
    executa(db, QStringLiteral("begin"));
    // The closing columns are set inside the transaction opened just above, together with the
    // report query and the PDF update below.
    executa(
        db,
        QStringLiteral("update VELTA_MAT.SOLICITACAO_LOTE set USUARIO_FECHAMENTO = user, DATA_FECHAMENTO = sysdate() "
                       "where ID_SOLICITACAO_LOTE = %1")
            .arg(lote));
    QSqlQuery relatorio(db);
    // The report reads the request through the view by batch id; exactly one row is expected, as
    // the last next check confirms, and price and cost are cast to numeric(6,2) before they are
    // compared.
    QVERIFY2(
        relatorio.exec(
            QStringLiteral(
                "select s.numero_solicitacao, s.material, s.aprovado, s.ordem_compra, "
                "velta_mat.estoque_atual_almoxarifado(s.codigo_material, s.codigo_almoxarifado, sysdate()) "
                "estoque_atual, "
                "velta_mat.saidas(s.codigo_material, trunc(sysdate(), 'MONTH'), sysdate(), 1) consumo_mes_atual, "
                "nvl(pkg_solicitacao_compra.quantidade_solicitacao(s.codigo_material, s.codigo_almoxarifado, "
                "s.codigo_empresa, trunc(s.data), s.ano_solicitacao, s.numero_solicitacao),0) pendente, "
                "cast(nvl(pkg_solicitacao_compra.valor_ultima_compra(s.codigo_material, trunc(s.data), "
                "s.codigo_empresa),0) as numeric(6,2)) preco, "
                "cast(velta_mat.custo_medio(s.codigo_material, sysdate(), s.codigo_empresa) as numeric(6,2)) custo "
                "from velta_mat.v_solicitacao_compra_usuario s where s.id_solicitacao_lote = %1")
                .arg(lote)),
        qPrintable(relatorio.lastError().text()));
    QVERIFY(relatorio.next());
    QCOMPARE(relatorio.value(QStringLiteral("numero_solicitacao")).toString(), numero);
    QCOMPARE(relatorio.value(QStringLiteral("material")).toString(), QStringLiteral("Papel Sulfite A4 75g"));
    QCOMPARE(relatorio.value(QStringLiteral("ordem_compra")).toInt(), 0);
    QCOMPARE(relatorio.value(QStringLiteral("estoque_atual")).toDouble(), 200.0);
    QCOMPARE(relatorio.value(QStringLiteral("preco")).toDouble(), 27.5);
    QCOMPARE(relatorio.value(QStringLiteral("custo")).toDouble(), 26.0);
    QVERIFY(!relatorio.next());

    QSqlQuery pdf(db);
    // The report body is bound as a QByteArray, so it reaches the column as binary data; the id is
    // bound as an int.
    pdf.prepare(QStringLiteral("UPDATE VELTA_MAT.SOLICITACAO_LOTE SET RELATORIO_APROVACAO = :RELATORIO_APROVACAO "
                               "WHERE ID_SOLICITACAO_LOTE = :ID_SOLICITACAO_LOTE"));
    pdf.bindValue(QStringLiteral(":RELATORIO_APROVACAO"), QByteArray("%PDF-1.4 relatorio"));
    pdf.bindValue(QStringLiteral(":ID_SOLICITACAO_LOTE"), lote.toInt());
    QVERIFY2(pdf.exec(), qPrintable(pdf.lastError().text()));
    executa(db, QStringLiteral("commit"));
    // The state comes from both closing columns being set, so the batch reads FECHADA only because
    // the update above set user and date together.
    QCOMPARE(
        valor(db,
              QStringLiteral(
                  "select case when usuario_fechamento is not null and data_fechamento is not null "
                  "then 'FECHADA' else 'ABERTA' end from velta_mat.solicitacao_lote where id_solicitacao_lote = %1")
                  .arg(lote))
            .toString(),
        QStringLiteral("FECHADA"));
}

// Each row is a query whose single value, read as a string, must equal the expected text.
void TstErpObjetos::dadosDemo_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("esperado");
    // The first two bytes of the logo, escape-encoded, must be BM, the header of a bitmap file.
    QTest::newRow("logotipo é um bitmap")
        << "select encode(substring(logotipo from 1 for 2), 'escape') from velta_fis.empresa where codigo_empresa = 1"
        << "BM";
    QTest::newRow("filial") << "select codigo_empresa_filial from velta_fis.filial where codigo_empresa = 1"
                            << "2";
    // Approval states of loose requests, with null read as I, deduplicated, sorted and joined with
    // no separator.
    QTest::newRow("situações das avulsas")
        << "select string_agg(distinct nvl(aprovado,'I'), '' order by nvl(aprovado,'I')) from "
           "velta_mat.v_solicitacao_compra_usuario where id_solicitacao_lote is null"
        << "INPS";
    // Counts requests in a purchase process but without an order, then those with an order, joined
    // by a slash.
    QTest::newRow("em compras e compradas") << "select count(*) filter (where nvl(numero_processo,0) <> 0 and "
                                               "ordem_compra = 0) || '/' || count(*) filter (where ordem_compra > 0) "
                                               "from velta_mat.v_solicitacao_compra_usuario"
                                            << "3/2";
    QTest::newRow("baixadas")
        << "select count(*) from velta_mat.v_solicitacao_compra_usuario where data_baixa is not null"
        << "2";
    QTest::newRow("lotes dos últimos 30 dias")
        << "select count(*) from velta_mat.solicitacao_lote where data_solicitacao >= current_date - 30"
        << "7";
    QTest::newRow("lote sem itens")
        << "select count(*) from velta_mat.solicitacao_lote l where not exists (select 1 from "
           "velta_mat.solicitacao_compra s where s.id_solicitacao_lote = l.id_solicitacao_lote)"
        << "1";
    // Compares the two is-null tests, which is true only when exactly one closing column is null,
    // so these are half-closed batches.
    QTest::newRow("lotes fechados por uma coluna só") << "select count(*) from velta_mat.solicitacao_lote where "
                                                         "(usuario_fechamento is null) <> (data_fechamento is null)"
                                                      << "2";
    // A material counts as blocked when its latest history entry, by highest id, has type B, or
    // when it has no history and its own situacao is B.
    QTest::newRow("bloqueio pelo histórico e pela situação")
        << "select string_agg(m.codigo_material::text, ',' order by m.codigo_material) from velta_mat.material m where "
           "nvl((select h.tipo from velta_mat.historico_bloqueio_material h where h.codigo_material = "
           "m.codigo_material "
           "order by h.id_historico_bloqueio_material desc limit 1), m.situacao) = 'B'"
        << "1009,1010";
    QTest::newRow("grupo inativo") << "select count(*) from velta_mat.grupo where ativo = 0"
                                   << "1";
}

void TstErpObjetos::dadosDemo()
{
    QFETCH(QString, consulta);
    QFETCH(QString, esperado);
    // A TestDb is constructed for each row.
    TestDb t;
    QCOMPARE(valor(t.db(), consulta).toString(), esperado);
}

QTEST_GUILESS_MAIN(TstErpObjetos)
#include "tst_ErpObjetos.moc"
