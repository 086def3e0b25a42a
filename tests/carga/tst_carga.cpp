// Eight database users at once on one ERP database, each a process of its
// own working through the real screens (erp-carga-usuario): requests added
// to their own batches and to one shared batch, headers changed, batches
// closed and reopened, the shared batch closed while the others still work.
// Afterwards the database must hold exactly the requests the users saved,
// each with its own number and with its batch's current header, and every
// closed batch its report. Then two users save the same header: the second
// is refused and the first one's values stay.

#include "Pessoa.h"
#include "TestDb.h"
#include "tests/falhas/Falhas.h"
#include "tests/report/PdfProbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Eight user processes, each started as role CARGA1 to CARGA8; the DO block in ddl() creates
// exactly this many roles, employees and batch pairs.
constexpr int kUsuarios = 8;
// Operations each load user runs; with 15, carga's switch saves the first batch's header at
// operations 2 and 14 and the shared one's at 8, and toggles the second batch at 5 and 11.
constexpr int kOperacoes = 15;
constexpr int kCompartilhado = 96999;
constexpr int kDisputado = 96998;       // the header two users save at once
constexpr int kPedidoDisputado = 96997; // its request is saved by two users at once
constexpr int kNumeroDisputado = 969970;
// 400 s, applied to each waitForFinished separately, so eight users waited in turn may take up to
// eight times this in all.
constexpr int kEspera = 400000; // ms a user may take, AddressSanitizer included

// Role name for user i, e.g. papel(3) is "CARGA3", matching the names the DO block builds as
// 'CARGA' || i.
QString papel(int i) { return QStringLiteral("CARGA%1").arg(i); }
// Own batch k (0 or 1) of a user, e.g. loteProprio(3, 1) = 96000 + 30 + 1 = 96031; users 1..8 give
// 96010..96081, clear of the shared and disputed ids.
int loteProprio(int usuario, int k) { return 96000 + 10 * usuario + k; }

// Builds one SQL script, run once by initTestCase: roles, then per user an employee and its
// rights, then every batch and the two seeded requests.
QString ddl()
{
    // CREATE ROLE runs only for a missing role while GRANT runs every time, so the script also
    // works on a database where the roles already exist.
    QString s = QStringLiteral("DO $$ DECLARE r text; BEGIN"
                               " FOR i IN 1..%1 LOOP r := 'CARGA' || i;"
                               "  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN EXECUTE format('CREATE "
                               "ROLE %I LOGIN', r); END IF;"
                               "  EXECUTE format('GRANT \"VELTA_USER\" TO %I', r);"
                               " END LOOP; END $$;")
                    .arg(kUsuarios);
    // User i gets employee 100 + i (101..108), company 1, and a grupo_usuario row for every group
    // with solicita_compra = 1.
    for (int i = 1; i <= kUsuarios; ++i) {
        // An employee linked to the user, its companies and the families it
        // may request, as the demo's ANA.
        s += QStringLiteral(
                 "INSERT INTO velta_rh.funcionario (codigo_funcionario, nome, username, codigo_objeto_custo,"
                 " alterar_empenho_solicit_compra) VALUES (%1, 'Usuário de Carga %2', '%3', 10, 1);"
                 "INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES ('%3', 1);"
                 "INSERT INTO velta_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, solicita_compra)"
                 " SELECT '%3', codigo_familia, codigo_grupo, 1 FROM velta_mat.grupo;")
                 .arg(100 + i)
                 .arg(i)
                 .arg(papel(i));
    }
    // Appends one open batch of origin 'L' with warehouse 2 and priority 0, the values the header
    // saves start from.
    auto lote = [&](int id, int funcionario, const QString &descricao) {
        s += QStringLiteral(
                 "INSERT INTO velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao,"
                 " descricao, data_criacao, usuario_criacao, origem, tipo, codigo_almoxarifado,"
                 " codigo_funcionario, prioridade) VALUES (%1, 1, trunc(sysdate()), '%3', sysdate(), 'CARGA1',"
                 " 'L', 1, 2, %2, 0);")
                 .arg(id)
                 .arg(funcionario)
                 .arg(descricao);
    };
    // Sixteen own batches, each tied to its owner's employee, e.g. user 3's two batches to
    // employee 103.
    for (int i = 1; i <= kUsuarios; ++i)
        for (int k = 0; k < 2; ++k)
            lote(loteProprio(i, k), 100 + i, QStringLiteral("LOTE %1 DE CARGA%2").arg(k).arg(i));
    // The shared batch and the disputed ones belong to employee 101, the employee of CARGA1.
    lote(kCompartilhado, 101, QStringLiteral("LOTE COMPARTILHADO"));
    // Its seeded request starts with warehouse 2 and priority 0, like the batch, so a header save
    // has to change both copies.
    lote(kDisputado, 101, QStringLiteral("LOTE DISPUTADO"));
    // One request in the disputed batch, to see whether its header copy follows.
    s += QStringLiteral("INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,"
                        " data, codigo_material, quantidade, codigo_unidade_medida, tipo, origem, id_solicitacao_lote,"
                        " codigo_funcionario, codigo_almoxarifado, prioridade, aprovado)"
                        " VALUES (2026, 969980, 1, trunc(sysdate()), 1004, 1, 'PC', 1, 'L', %1, 101, 2, 0, 'P');")
             .arg(kDisputado);
    // The quantity-dispute batch; its request starts at quantity 5, the value
    // mesmaSolicitacaoDoisUsuarios changes to 7 and 9.
    lote(kPedidoDisputado, 101, QStringLiteral("LOTE DA SOLICITAÇÃO DISPUTADA"));
    // A stock request as the screens save it.
    s += QStringLiteral("INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,"
                        " data, codigo_material, quantidade, codigo_unidade_medida, tipo, forma, origem,"
                        " id_solicitacao_lote, codigo_funcionario, codigo_almoxarifado, prioridade, aprovado,"
                        " codigo_empenho, codigo_objeto_custo_orcamento, codigo_objeto_custo, previsao_entrega)"
                        " VALUES (2026, %2, 1, trunc(sysdate()), 1004, 5, 'PC', 1, 1, 'L', %1, 101, 2, 0, 'P',"
                        " 11301, 11, 11, trunc(sysdate()) + 10);")
             .arg(kPedidoDisputado)
             .arg(kNumeroDisputado);
    return s;
}

// Collects the first column of every row as text; the query is taken by value and already executed
// by consulta.
QStringList linhas(QSqlQuery q)
{
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    return l;
}

} // namespace

// t is the test database for every slot, and raiz the root for user outputs, logs, user temp
// folders, handshake files and extracted reports.
class TstCarga : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    QTemporaryDir raiz;

    // A user process; each has a temporary folder of its own, as each
    // workstation has.
    std::unique_ptr<QProcess> usuario(int i, const QStringList &args, const QString &saida)
    {
        // The folder is named after user and output file, e.g. tmp-3-perda.json, so two runs of
        // the same user never share one.
        const QString tmp = raiz.filePath(QStringLiteral("tmp-%1-%2").arg(i).arg(saida.section(QLatin1Char('/'), -1)));
        QDir().mkpath(tmp);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tmp);
        // offscreen lets the user's widgets run with no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        // The user's standard error goes to saida.log, which resultado and
        // conexaoPerdidaNaGravacao read back.
        p->setStandardErrorFile(saida + QStringLiteral(".log"));
        p->start(QStringLiteral(CARGA_USUARIO),
                 QStringList{QStringLiteral("--banco"), t->name(), QStringLiteral("--papel"), papel(i),
                             QStringLiteral("--saida"), saida}
                     + args);
        return p;
    }
    // Returns the user's JSON, or an empty object when it timed out (it is killed), ended
    // abnormally or with any nonzero code, or wrote no readable file; callers treat empty as
    // failure.
    static QJsonObject resultado(QProcess &p, const QString &saida)
    {
        if (!p.waitForFinished(kEspera)) {
            p.kill();
            p.waitForFinished();
            qWarning("a user did not finish in time");
            return {};
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning("a user ended with %d", p.exitCode());
            QFile log(saida + QStringLiteral(".log"));
            if (log.open(QIODevice::ReadOnly))
                qWarning("%s", log.readAll().right(4000).constData());
            return {};
        }
        QFile f(saida);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // Runs sql on the test database; any failure ends the whole test run through qFatal, with the
    // statement as its message.
    QSqlQuery consulta(const QString &sql)
    {
        QSqlQuery q(t->db());
        if (!q.exec(sql))
            qFatal("%s", qPrintable(sql));
        return q;
    }

private Q_SLOTS:
    // CARGA_GUARDA keeps raiz after the run; the script is executed before any slot starts a user.
    void initTestCase()
    {
        QVERIFY(raiz.isValid());
        // CARGA_GUARDA=1 keeps the users' outputs and reports to look at.
        if (qEnvironmentVariableIsSet("CARGA_GUARDA")) {
            raiz.setAutoRemove(false);
            qInfo("users' outputs in %s", qPrintable(raiz.path()));
        }
        t = std::make_unique<TestDb>();
        t->exec(ddl());
    }
    void cleanupTestCase() { t.reset(); }

    // All eight processes start before any is waited for, so their screens work on the database at
    // the same time; results are then collected in user order.
    void oitoUsuariosAoMesmoTempo()
    {
        QElapsedTimer relogio;
        relogio.start();
        std::vector<std::unique_ptr<QProcess>> processos;
        QStringList saidas;
        for (int i = 1; i <= kUsuarios; ++i) {
            saidas << raiz.filePath(QStringLiteral("usuario%1.json").arg(i));
            QStringList args{QStringLiteral("--proprios"),
                             QStringLiteral("%1,%2").arg(loteProprio(i, 0)).arg(loteProprio(i, 1)),
                             QStringLiteral("--compartilhado"),
                             QString::number(kCompartilhado),
                             QStringLiteral("--operacoes"),
                             QString::number(kOperacoes)};
            // kOperacoes / 2 = 7: user 1 closes the shared batch after operation 7, and every
            // later operation of the others on it is expected to be refused.
            if (i == 1) // closes the shared batch while the others go on
                args << QStringLiteral("--fecha-compartilhado") << QString::number(kOperacoes / 2);
            // Users 2, 4, 6 and 8 end with their second batch closed; odd users close it at
            // operation 5 and reopen it at 11, so it ends open.
            if (i % 2 == 0) // leaves its second batch closed
                args << QStringLiteral("--fecha-no-fim");
            processos.push_back(usuario(i, args, saidas.last()));
        }
        QList<QJsonObject> r;
        for (int i = 0; i < kUsuarios; ++i) {
            r << resultado(*processos[i], saidas[i]);
            // resultado returns empty on any failure, so this names the first user that failed.
            QVERIFY2(!r.last().isEmpty(), qPrintable(papel(i + 1)));
        }

        // What the users said they saved, closed and reopened.
        QMap<QString, int> salvas; // "ano/numero" -> batch
        // Totals only for the closing log line; they take no part in any check.
        QMap<QString, int> contagem{
            {QStringLiteral("fechamentos"), 0}, {QStringLiteral("reaberturas"), 0}, {QStringLiteral("cabecalhos"), 0}};
        // Keyed by operation plus the first line of the message, so identical refusals from
        // different users add up to one count.
        QMap<QString, int> recusas;
        QStringList recusasSemMotivo, recusasEmLoteProprio;
        QSet<int> lotes{kCompartilhado};
        for (int i = 0; i < kUsuarios; ++i) {
            const int proprio0 = loteProprio(i + 1, 0), proprio1 = loteProprio(i + 1, 1);
            lotes << proprio0 << proprio1;
            // A key "ano/numero" reported by two users, or twice by one, fails at once: every
            // saved request must have had its own number.
            for (const QJsonValue v : r[i][QStringLiteral("salvas")].toArray()) {
                const QJsonObject o = v.toObject();
                const QString chave = QStringLiteral("%1/%2")
                                          .arg(o[QStringLiteral("ano")].toInt())
                                          .arg(o[QStringLiteral("numero")].toInt());
                QVERIFY2(!salvas.contains(chave), qPrintable(QStringLiteral("number given twice: ") + chave));
                salvas.insert(chave, o[QStringLiteral("lote")].toInt());
            }
            contagem[QStringLiteral("fechamentos")] += r[i][QStringLiteral("fechados")].toArray().size();
            contagem[QStringLiteral("reaberturas")] += r[i][QStringLiteral("reabertos")].toArray().size();
            contagem[QStringLiteral("cabecalhos")] += r[i][QStringLiteral("cabecalhos")].toArray().size();
            for (const QJsonValue v : r[i][QStringLiteral("recusas")].toArray()) {
                const QJsonObject o = v.toObject();
                const QString mensagem = o[QStringLiteral("mensagem")].toString();
                const QString descricao = QStringLiteral("%1 %2 lote %3: %4")
                                              .arg(papel(i + 1), o[QStringLiteral("operacao")].toString())
                                              .arg(o[QStringLiteral("lote")].toInt())
                                              .arg(mensagem);
                ++recusas[o[QStringLiteral("operacao")].toString() + QStringLiteral(": ")
                          + mensagem.section(QLatin1Char('\n'), 0, 0)];
                if (mensagem == QLatin1String("sem mensagem"))
                    recusasSemMotivo << descricao;
                // Nobody else touches a user's own batches: nothing there may be refused.
                if (o[QStringLiteral("lote")].toInt() != kCompartilhado)
                    recusasEmLoteProprio << descricao;
            }
            // The owner's last header save is the header of its first batch.
            const QJsonArray cabecalhos = r[i][QStringLiteral("cabecalhos")].toArray();
            // The array keeps save order, so the loop ends with the owner's last value for its
            // first batch, which must be what the database holds.
            QString ultimo;
            for (const QJsonValue v : cabecalhos)
                if (v[QStringLiteral("lote")].toInt() == proprio0)
                    ultimo = v[QStringLiteral("uso")].toString();
            QVERIFY(!ultimo.isEmpty());
            QCOMPARE(t->scalar(QStringLiteral("SELECT uso_interno FROM velta_mat.solicitacao_lote"
                                              " WHERE id_solicitacao_lote = %1")
                                   .arg(proprio0))
                         .toString(),
                     ultimo);
            // The second batch ends as its owner left it.
            auto vezes = [&](const char *lista) {
                const QJsonArray a = r[i][QLatin1String(lista)].toArray();
                // Counts how often the second batch appears in the list, e.g. fechados [96011,
                // 96011] and reabertos [96011] give 2 > 1, so the batch must end closed.
                return std::count(a.begin(), a.end(), QJsonValue(proprio1));
            };
            // Every user closes its second batch at operation 5 at the latest.
            QVERIFY(vezes("fechados") > 0);
            const bool fechado = vezes("fechados") > vezes("reabertos");
            QCOMPARE(t->scalar(QStringLiteral("SELECT usuario_fechamento IS NOT NULL FROM velta_mat.solicitacao_lote"
                                              " WHERE id_solicitacao_lote = %1")
                                   .arg(proprio1))
                         .toBool(),
                     fechado);
        }
        QVERIFY2(recusasSemMotivo.isEmpty(), qPrintable(recusasSemMotivo.join(QLatin1Char('\n'))));
        QVERIFY2(recusasEmLoteProprio.isEmpty(), qPrintable(recusasEmLoteProprio.join(QLatin1Char('\n'))));
        QStringList idsLotes;
        for (int id : lotes)
            idsLotes << QString::number(id);
        // The shared and own ids as a comma list for the IN clauses; the two disputed batches are
        // left out, so their seeded requests never count as saved by nobody.
        const QString emLotes = idsLotes.join(QLatin1Char(','));

        // No request lost, none duplicated, none that nobody saved.
        QMap<QString, int> noBanco;
        QStringList duplicadas;
        // Maps each request in the load batches to its batch, recording any key met twice.
        for (QSqlQuery q
             = consulta(QStringLiteral("SELECT ano_solicitacao || '/' || numero_solicitacao, id_solicitacao_lote"
                                       " FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote IN (%1)")
                            .arg(emLotes));
             q.next();) {
            if (noBanco.contains(q.value(0).toString()))
                duplicadas << q.value(0).toString();
            noBanco.insert(q.value(0).toString(), q.value(1).toInt());
        }
        QVERIFY2(duplicadas.isEmpty(), qPrintable(duplicadas.join(QLatin1Char(' '))));
        QStringList perdidas, estranhas;
        // noBanco.value gives 0 for a missing key, which matches no batch id, so a request missing
        // from the database and one found in another batch both count as lost.
        for (auto it = salvas.cbegin(); it != salvas.cend(); ++it)
            if (noBanco.value(it.key()) != it.value())
                perdidas << it.key();
        for (auto it = noBanco.cbegin(); it != noBanco.cend(); ++it)
            if (!salvas.contains(it.key()))
                estranhas << it.key();
        QVERIFY2(perdidas.isEmpty(), qPrintable(QStringLiteral("lost: ") + perdidas.join(QLatin1Char(' '))));
        QVERIFY2(estranhas.isEmpty(),
                 qPrintable(QStringLiteral("saved by nobody: ") + estranhas.join(QLatin1Char(' '))));
        QVERIFY(!salvas.isEmpty());
        // Unlike the checks above, this covers the whole table, not just the load batches.
        const QStringList repetidas = linhas(consulta(QStringLiteral(
            "SELECT ano_solicitacao || '/' || numero_solicitacao FROM velta_mat.solicitacao_compra GROUP BY 1"
            " HAVING count(*) > 1")));
        QVERIFY2(repetidas.isEmpty(), qPrintable(repetidas.join(QLatin1Char(' '))));

        // Every request carries its batch's current header.
        const QStringList foraDoCabecalho = linhas(consulta(
            QStringLiteral("SELECT concat_ws(' ', s.ano_solicitacao || '/' || s.numero_solicitacao, 'lote',"
                           "  l.id_solicitacao_lote, 'pedido:', s.codigo_almoxarifado, s.prioridade, s.uso_interno,"
                           "  'lote:', l.codigo_almoxarifado, l.prioridade, l.uso_interno)"
                           "  FROM velta_mat.solicitacao_compra s"
                           "  JOIN velta_mat.solicitacao_lote l ON l.id_solicitacao_lote = s.id_solicitacao_lote"
                           " WHERE l.id_solicitacao_lote IN (%1)"
                           "   AND (s.codigo_funcionario IS DISTINCT FROM l.codigo_funcionario"
                           "     OR s.codigo_almoxarifado IS DISTINCT FROM l.codigo_almoxarifado"
                           "     OR s.prioridade IS DISTINCT FROM l.prioridade"
                           "     OR s.sequencial_ordem_servico IS DISTINCT FROM l.sequencial_ordem_servico"
                           "     OR s.tipo IS DISTINCT FROM l.tipo"
                           "     OR s.uso_interno IS DISTINCT FROM l.uso_interno)")
                .arg(emLotes)));
        QVERIFY2(foraDoCabecalho.isEmpty(), qPrintable(foraDoCabecalho.join(QLatin1Char('\n'))));

        // A closed batch has its report, naming every request of the batch;
        // an open one has none. The shared batch ends closed.
        QVERIFY(t->scalar(QStringLiteral("SELECT usuario_fechamento IS NOT NULL FROM velta_mat.solicitacao_lote"
                                         " WHERE id_solicitacao_lote = %1")
                              .arg(kCompartilhado))
                    .toBool());
        int fechados = 0;
        QStringList relatorios;
        // A batch counts as closed when either closing column is set; the third column is the
        // stored report.
        for (QSqlQuery q = consulta(QStringLiteral("SELECT id_solicitacao_lote, usuario_fechamento IS NOT NULL"
                                                   " OR data_fechamento IS NOT NULL, relatorio_aprovacao"
                                                   " FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote IN (%1)")
                                        .arg(emLotes));
             q.next();) {
            const int id = q.value(0).toInt();
            const QByteArray pdf = q.value(2).toByteArray();
            if (!q.value(1).toBool()) {
                // An open batch must hold no report at all, not even an empty one.
                if (!q.value(2).isNull())
                    relatorios << QStringLiteral("open batch %1 keeps a report").arg(id);
                continue;
            }
            ++fechados;
            // A report is accepted only when it starts with the PDF header; it is then written out
            // so probe::pageTexts can read its text.
            if (!pdf.startsWith("%PDF")) {
                relatorios << QStringLiteral("closed batch %1 without its report").arg(id);
                continue;
            }
            const QString arquivo = raiz.filePath(QStringLiteral("relatorio-%1.pdf").arg(id));
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pdf);
            f.close();
            const QString texto = probe::pageTexts(arquivo).join(QLatin1Char('\n'));
            // Each request of this batch must appear in the report text by its "ano/numero" key.
            for (auto it = noBanco.cbegin(); it != noBanco.cend(); ++it)
                if (it.value() == id && !texto.contains(it.key()))
                    relatorios << QStringLiteral("request %1 missing in the report of %2").arg(it.key()).arg(id);
        }

        // The figures are logged before the report check, so they show even when it fails.
        qInfo("%d users x %d operations in %lld ms", kUsuarios, kOperacoes, relogio.elapsed());
        qInfo("requests saved: %lld (shared batch: %lld); headers saved: %d; closings: %d; reopenings: %d;"
              " batches closed at the end: %d",
              salvas.size(), std::count(salvas.cbegin(), salvas.cend(), kCompartilhado),
              contagem[QStringLiteral("cabecalhos")], contagem[QStringLiteral("fechamentos")],
              contagem[QStringLiteral("reaberturas")], fechados);
        for (auto it = recusas.cbegin(); it != recusas.cend(); ++it)
            qInfo("refused %d x %s", it.value(), qPrintable(it.key()));
        qInfo("lost: %lld; duplicated: %lld; saved by nobody: %lld", perdidas.size(), duplicadas.size(),
              estranhas.size());
        QVERIFY2(relatorios.isEmpty(), qPrintable(relatorios.join(QLatin1Char('\n'))));
    }

    // Two users load the same header; the first saves, then the second:
    // the second is refused and never overwrites the first.
    void mesmoCabecalhoDoisUsuarios()
    {
        // PRIMEIRO must end as the header: priority goes from the seeded 0 to 1 with the checkbox
        // click, and warehouse 2 switches to 1, hence "PRIMEIRO|1|1".
        const auto [r1, r2] = disputa({QStringLiteral("--cabecalho"), QString::number(kDisputado)},
                                      QStringLiteral("--uso"), QStringLiteral("PRIMEIRO"), QStringLiteral("SEGUNDO"));
        QCOMPARE(r1[QStringLiteral("cabecalhos")].toArray().size(), 1);
        QCOMPARE(r2[QStringLiteral("cabecalhos")].toArray().size(), 0);
        verificaRecusaDoSegundo(r1, r2);
        // The first user's header, on the batch and on its request.
        QCOMPARE(t->scalar(QStringLiteral("SELECT uso_interno || '|' || prioridade || '|' || codigo_almoxarifado"
                                          " FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = %1")
                               .arg(kDisputado))
                     .toString(),
                 QStringLiteral("PRIMEIRO|1|1"));
        // The batch's request carries the same three header values as the batch.
        QCOMPARE(t->scalar(QStringLiteral("SELECT uso_interno || '|' || prioridade || '|' || codigo_almoxarifado"
                                          " FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote = %1")
                               .arg(kDisputado))
                     .toString(),
                 QStringLiteral("PRIMEIRO|1|1"));
    }

    // The same with one request of a batch: the second change of its
    // quantity is refused and the first one's stays.
    void mesmaSolicitacaoDoisUsuarios()
    {
        // The seeded quantity 5 is changed to 7 by the first user; the second user's 9 must be
        // refused.
        const auto [r1, r2] = disputa({QStringLiteral("--lote"), QString::number(kPedidoDisputado),
                                       QStringLiteral("--solicitacao"), QString::number(kNumeroDisputado)},
                                      QStringLiteral("--quantidade"), QStringLiteral("7"), QStringLiteral("9"));
        QCOMPARE(r1[QStringLiteral("alteradas")].toArray().size(), 1);
        QCOMPARE(r2[QStringLiteral("alteradas")].toArray().size(), 0);
        verificaRecusaDoSegundo(r1, r2);
        // Read by year and number, since the dispute targets that single request.
        QCOMPARE(t->scalar(QStringLiteral("SELECT quantidade FROM velta_mat.solicitacao_compra"
                                          " WHERE ano_solicitacao = 2026 AND numero_solicitacao = %1")
                               .arg(kNumeroDisputado))
                     .toDouble(),
                 7.0);
    }

    // The user's session is ended by the server while its save waits for a
    // row another session holds: the user says so on a line of its own and
    // ends with its failure code, having written what it did; the save is
    // not kept.
    void conexaoPerdidaNaGravacao()
    {
        const QString pronto = raiz.filePath(QStringLiteral("pronto-perda"));
        const QString espera = raiz.filePath(QStringLiteral("espera-perda"));
        const QString saida = raiz.filePath(QStringLiteral("perda.json"));
        // Read from the database rather than taken from the script, since
        // mesmaSolicitacaoDoisUsuarios runs earlier and leaves 7 instead of the seeded 5.
        const QString antes = t->scalar(QStringLiteral("SELECT quantidade::text FROM velta_mat.solicitacao_compra"
                                                       " WHERE ano_solicitacao = 2026 AND numero_solicitacao = %1")
                                            .arg(kNumeroDisputado))
                                  .toString();
        // User 3 loads the request, types 5, writes pronto and waits for espera before saving.
        auto p = usuario(3,
                         {QStringLiteral("--lote"), QString::number(kPedidoDisputado), QStringLiteral("--solicitacao"),
                          QString::number(kNumeroDisputado), QStringLiteral("--quantidade"), QStringLiteral("5"),
                          QStringLiteral("--pronto"), pronto, QStringLiteral("--espera"), espera},
                         saida);
        {
            // The folder watcher wakes the wait when pronto appears; the process ending also stops
            // it, so a user that dies early cannot hold it for kEspera.
            QFileSystemWatcher pasta({raiz.path()});
            pessoa::espera([&] { return QFile::exists(pronto) || p->state() == QProcess::NotRunning; }, kEspera);
        }
        // A user that ended before getting ready fails here instead of waiting below.
        QVERIFY(QFile::exists(pronto));
        {
            // trava and terminador live only in this block and are built before espera is written,
            // so the user's save starts only once both exist; both end before the user's exit is
            // awaited.
            Trava trava(*t,
                        QStringLiteral("SELECT 1 FROM velta_mat.solicitacao_compra WHERE ano_solicitacao = 2026"
                                       " AND numero_solicitacao = %1 FOR UPDATE")
                            .arg(kNumeroDisputado));
            Terminador terminador(t->name());
            QFile f(espera);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            terminador.espera();
            // A pid of 0 fails with the terminador's own failure text.
            QVERIFY2(terminador.pid() != 0, qPrintable(terminador.falha()));
        }
        QVERIFY(p->waitForFinished(kEspera));
        QFile log(saida + QStringLiteral(".log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(log.readAll());
        // Code 5 with a normal exit is the failure the user reports; resultado would return empty
        // for it, so the log and JSON are read directly.
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 5,
                 qPrintable(QStringLiteral("%1 %2\n%3").arg(int(p->exitStatus())).arg(p->exitCode()).arg(texto)));
        // The count in the line must be 1: a single action found the connection lost.
        QVERIFY2(
            texto.contains(QStringLiteral("erp-carga-usuario %1: a conexão com o banco de dados foi perdida em 1 ações")
                               .arg(papel(3))),
            qPrintable(texto));
        QFile json(saida);
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject r = QJsonDocument::fromJson(json.readAll()).object();
        // The lost save is recorded as the one refusal, and nothing is listed as changed.
        QCOMPARE(r[QStringLiteral("alteradas")].toArray().size(), 0);
        QCOMPARE(r[QStringLiteral("recusas")].toArray().size(), 1);
        QCOMPARE(t->scalar(QStringLiteral("SELECT quantidade::text FROM velta_mat.solicitacao_compra"
                                          " WHERE ano_solicitacao = 2026 AND numero_solicitacao = %1")
                               .arg(kNumeroDisputado))
                     .toString(),
                 antes);
    }

private:
    // Starts the second user, which loads the record, types its value and
    // waits; then the first user, which saves its value at once; then lets
    // the second save. Both get `comum`; `opcao` carries each one's value.
    std::pair<QJsonObject, QJsonObject> disputa(const QStringList &comum, const QString &opcao, const QString &primeiro,
                                                const QString &segundo)
    {
        // Counts calls so each dispute gets its own file names, e.g. pronto1 and segundo1.json for
        // the first call, pronto2 and segundo2.json for the next.
        static int vez = 0;
        ++vez;
        const QString pronto = raiz.filePath(QStringLiteral("pronto%1").arg(vez));
        const QString espera = raiz.filePath(QStringLiteral("espera%1").arg(vez));
        const QString saidaSegundo = raiz.filePath(QStringLiteral("segundo%1.json").arg(vez));
        const QString saidaPrimeiro = raiz.filePath(QStringLiteral("primeiro%1.json").arg(vez));
        // The second user starts first, loads the record with its value typed, writes pronto and
        // waits for espera before saving.
        auto p2 = usuario(
            2,
            comum + QStringList{opcao, segundo, QStringLiteral("--pronto"), pronto, QStringLiteral("--espera"), espera},
            saidaSegundo);
        // The second user says it is ready by creating the file; the folder's
        // change (or the process ending) wakes the wait.
        QFileSystemWatcher pasta({raiz.path()});
        // If the second user ends before pronto exists, the wait still returns and the test goes
        // on; its empty result then fails verificaRecusaDoSegundo.
        pessoa::espera([&] { return QFile::exists(pronto) || p2->state() == QProcess::NotRunning; }, kEspera);
        // The first user runs to the end with no handshake files, so its save is done before the
        // second user is released.
        auto p1 = usuario(1, comum + QStringList{opcao, primeiro}, saidaPrimeiro);
        const QJsonObject r1 = resultado(*p1, saidaPrimeiro);
        // Creating espera releases the second user, whose save now meets a record changed since it
        // was read.
        QFile f(espera);
        if (f.open(QIODevice::WriteOnly))
            f.close();
        // r1 is already complete here; only the second user is still waited for.
        return {r1, resultado(*p2, saidaSegundo)};
    }
    // Requires both results and no refusal for the first user; the second gets exactly one
    // refusal, whose message must be the exact text shown when a record was changed or deleted by
    // another user.
    static void verificaRecusaDoSegundo(const QJsonObject &r1, const QJsonObject &r2)
    {
        QVERIFY(!r1.isEmpty() && !r2.isEmpty());
        QVERIFY2(r1[QStringLiteral("recusas")].toArray().isEmpty(),
                 qPrintable(QJsonDocument(r1[QStringLiteral("recusas")].toArray()).toJson()));
        const QJsonArray recusas = r2[QStringLiteral("recusas")].toArray();
        QCOMPARE(recusas.size(), 1);
        QCOMPARE(recusas[0][QStringLiteral("mensagem")].toString(),
                 QString::fromUtf8("O registro foi alterado ou excluído por outro usuário."));
    }
};

// The test process itself creates no widgets; each user's screens run in that user's own process.
QTEST_GUILESS_MAIN(TstCarga)
#include "tst_carga.moc"
