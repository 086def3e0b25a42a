// erp-bench: measures the module's statements on large ERP databases and
// writes the figures as a table and as a JSON array.
//
//   erp-bench --host SOCKDIR --port N [--user ANA] --db NAME=SCALE [--db ...]
//             [--warmup 2] [--reps 7] [--empresa 101] [--out results.json]
//             [--only fechamento] [--cycles 1000]
//
// Every --db is measured in turn; with two scales the growth from the
// smaller to the larger is added.

#include "CenariosAnexo.h"
#include "CenariosLeitura.h"
#include "CenariosTela.h"
#include "Resultados.h"
#include "Retransmissor.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>

namespace {

// A --db entry: the database name and the scale label its figures carry.
struct Alvo {
    QString banco;
    QString escala;
};

// Command-line settings, after their floors are applied.
struct Opcoes {
    QString host, usuario;
    int porta = 5432;
    QList<Alvo> alvos;
    bench::Repeticoes repeticoes;
    double empresa = 101;
    QString saida;
    QString so;        // --only: the scenarios whose name holds it
    int ciclos = 1000; // --cycles: of the day at the desk
};

Opcoes leOpcoes(const QCoreApplication &app)
{
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("host"), QStringLiteral("Socket folder of the cluster."), QStringLiteral("dir")});
    p.addOption({QStringLiteral("port"), QStringLiteral("Port."), QStringLiteral("n"), QStringLiteral("5432")});
    p.addOption(
        {QStringLiteral("user"), QStringLiteral("Database user."), QStringLiteral("role"), QStringLiteral("ANA")});
    p.addOption({QStringLiteral("db"), QStringLiteral("Database and its scale."), QStringLiteral("name=scale")});
    p.addOption(
        {QStringLiteral("warmup"), QStringLiteral("Unmeasured runs."), QStringLiteral("n"), QStringLiteral("2")});
    p.addOption({QStringLiteral("reps"), QStringLiteral("Measured runs."), QStringLiteral("n"), QStringLiteral("7")});
    p.addOption({QStringLiteral("empresa"), QStringLiteral("Company the lists open on."), QStringLiteral("code"),
                 QStringLiteral("101")});
    p.addOption({QStringLiteral("out"), QStringLiteral("JSON file to write."), QStringLiteral("file")});
    p.addOption({QStringLiteral("only"),
                 QStringLiteral("Only the scenarios whose name holds this text (lista, detalhe, pesquisa, gravacao,"
                                " viagens, fechamento, dia_na_mesa, anexo, distancia)."),
                 QStringLiteral("text")});
    p.addOption({QStringLiteral("cycles"), QStringLiteral("Open-change-save cycles of the day at the desk."),
                 QStringLiteral("n"), QStringLiteral("1000")});
    p.process(app);

    Opcoes o;
    o.host = p.value(QStringLiteral("host"));
    o.porta = p.value(QStringLiteral("port")).toInt();
    o.usuario = p.value(QStringLiteral("user"));
    o.repeticoes.aquecimento = p.value(QStringLiteral("warmup")).toInt();
    // At least one measured run and at least ten cycles, whatever is given.
    o.repeticoes.medidas = std::max(1, p.value(QStringLiteral("reps")).toInt());
    o.empresa = p.value(QStringLiteral("empresa")).toDouble();
    o.saida = p.value(QStringLiteral("out"));
    o.so = p.value(QStringLiteral("only"));
    o.ciclos = std::max(10, p.value(QStringLiteral("cycles")).toInt());
    for (const QString &d : p.values(QStringLiteral("db"))) {
        // Split at the first '=': "erp_grande=1.0" gives database erp_grande and scale "1.0"; a
        // missing or leading '=' is refused, an empty scale is not.
        const qsizetype igual = d.indexOf(QLatin1Char('='));
        if (igual <= 0)
            throw std::invalid_argument("--db takes NAME=SCALE");
        o.alvos << Alvo{d.left(igual), d.mid(igual + 1)};
    }
    // With no database there is nothing to measure, so this is an error rather than an empty
    // table.
    if (o.alvos.isEmpty())
        throw std::invalid_argument("no --db given");
    return o;
}

// The identifier of the bench batch with that description; 0 when missing.
double loteDeMedicao(db::Database &base, const QString &descricao)
{
    db::Query q;
    q.setDatabase(&base);
    q.setSql({QStringLiteral("select id_solicitacao_lote from velta_mat.solicitacao_lote where descricao = :d")});
    q.paramByName(QStringLiteral("d")).setAsString(descricao);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asFloat();
}

// The server's date, so periods reckon from its clock rather than the bench machine's.
QDate hojeNoServidor(db::Database &base)
{
    db::Query q;
    q.setDatabase(&base);
    q.setSql({QStringLiteral("select current_date")});
    q.open();
    return q.field(0).asDateTime().date();
}

// The screens' actions again with the server 30 ms away: the same session
// settings on a connection through the relay.
bench::Figuras medeADistancia(const Opcoes &o, const Alvo &alvo, bench::Ambiente a)
{
    // A connection name of its own, so it does not replace the direct connection to the same
    // database.
    const QString nomeConexao = QStringLiteral("bench_30ms_") + alvo.banco;
    bench::Figuras figuras;
    {
        // Relays to the cluster's Unix socket in the --host folder; 15 ms each way makes each
        // round trip 30 ms longer.
        const bench::Retransmissor relay(o.host + QStringLiteral("/.s.PGSQL.%1").arg(o.porta), 15);
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao);
        qdb.setHostName(QStringLiteral("127.0.0.1"));
        qdb.setPort(relay.porta());
        qdb.setDatabaseName(alvo.banco);
        qdb.setUserName(o.usuario);
        // A failed connect throws, and the relay is destroyed as the exception leaves the block.
        if (!qdb.open())
            throw std::runtime_error("cannot connect through the relay: " + qdb.lastError().text().toStdString());
        db::Database &base = *a.base;
        QSqlDatabase *local = base.handle();
        // The scenarios reach the server through base, so its handle is swapped to the relayed
        // connection and restored on both paths; the rest of medeBanco keeps the direct one.
        base.setHandle(&qdb);
        try {
            // The suffix _30ms sets these figures apart from the direct ones; the last argument is
            // false here and true in the direct run.
            figuras = bench::medeViagens(a, QStringLiteral("_30ms"), false);
        } catch (...) {
            base.setHandle(local);
            throw;
        }
        base.setHandle(local);
        qdb.close();
    }
    // removeDatabase runs after the block so no QSqlDatabase object of that name is still alive
    // when it is removed.
    QSqlDatabase::removeDatabase(nomeConexao);
    return figuras;
}

bench::Figuras medeBanco(const Opcoes &o, const Alvo &alvo)
{
    const QString nomeConexao = QStringLiteral("bench_") + alvo.banco;
    bench::Figuras figuras;
    {
        // One named connection per database, so several --db targets do not clash.
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao);
        qdb.setHostName(o.host);
        qdb.setPort(o.porta);
        qdb.setDatabaseName(alvo.banco);
        qdb.setUserName(o.usuario);
        if (!qdb.open())
            throw std::runtime_error(QString(QStringLiteral("cannot connect to ") + alvo.banco + QStringLiteral(": ")
                                             + qdb.lastError().text())
                                         .toStdString());
        db::Database base;
        base.setHandle(&qdb);

        bench::Ambiente a;
        a.base = &base;
        a.escala = alvo.escala;
        a.repeticoes = o.repeticoes;
        a.empresa = o.empresa;
        a.hoje = hojeNoServidor(base);
        // The bench batches are looked up by description; any missing one stops this database with
        // a hint to run the preparation script.
        a.loteDetalhe = loteDeMedicao(base, QStringLiteral("LOTE DE MEDIÇÃO 500"));
        a.loteFechamento = loteDeMedicao(base, QStringLiteral("LOTE DE MEDIÇÃO 1000"));
        a.loteGravacao = loteDeMedicao(base, QStringLiteral("LOTE DE MEDIÇÃO GRAVAÇÃO"));
        if (a.loteDetalhe == 0 || a.loteFechamento == 0 || a.loteGravacao == 0)
            throw std::runtime_error("the bench batches are missing: run bench/prepara.sql on "
                                     + alvo.banco.toStdString());

        QTextStream err(stderr);
        err << "measuring " << alvo.banco << " (scale " << alvo.escala << ")\n";
        err.flush();
        // A scenario runs when --only is empty or is part of its name: --only dia picks
        // dia_na_mesa, while --only a picks every one.
        auto quer = [&o](const char *cenario) { return o.so.isEmpty() || QLatin1String(cenario).contains(o.so); };
        if (quer("lista"))
            figuras << bench::medeListaLotes(a, QStringLiteral("lista_lotes_30_dias"), 30, 300.0, 3.0)
                    << bench::medeListaLotes(a, QStringLiteral("lista_lotes_1_ano"), 365, 2000.0, std::nullopt);
        if (quer("detalhe"))
            figuras << bench::medeDetalheLote(a);
        if (quer("pesquisa"))
            figuras << bench::medePesquisaMaterial(a, QStringLiteral("pesquisa_material_iniciado"),
                                                   QStringLiteral("Iniciado"),
                                                   QStringLiteral("rolamento nylon reforçado 1"), 50.0)
                    << bench::medePesquisaMaterial(a, QStringLiteral("pesquisa_material_contendo"),
                                                   QStringLiteral("Contendo"), QStringLiteral("nylon reforçado 12"),
                                                   500.0);
        if (quer("gravacao"))
            figuras << bench::medeGravacao(a);
        if (quer("viagens"))
            figuras << bench::medeViagens(a, QString(), true);
        if (quer("fechamento"))
            figuras << bench::medeFechamento(a);
        if (quer("dia_na_mesa"))
            figuras << bench::medeDiaNaMesa(a, o.ciclos);
        // Gets the raw connection settings rather than base.
        if (quer("anexo"))
            figuras << bench::medeAnexo(a, {o.host, o.usuario, alvo.banco, o.porta});
        // Runs last, after the direct scenarios, and borrows base while it runs.
        if (quer("distancia"))
            figuras << medeADistancia(o, alvo, a);
        // base is closed before qdb, whose handle it holds.
        base.close();
        qdb.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao);
    return figuras;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A process started with the attachment child option runs only that role and exits with its
    // result, before any option is parsed.
    if (app.arguments().contains(bench::opcaoFilhoAnexo()))
        return bench::executaFilhoAnexo(app.arguments());
    try {
        const Opcoes o = leOpcoes(app);
        bench::Figuras figuras;
        // Databases are measured one after another, in the order given.
        for (const Alvo &alvo : o.alvos)
            figuras << medeBanco(o, alvo);
        // Growth compares only the first two --db entries, as smaller and larger in the order
        // given; any further ones are measured but not compared.
        if (o.alvos.size() >= 2)
            figuras << bench::crescimento(figuras, o.alvos[0].escala, o.alvos[1].escala);

        QTextStream out(stdout);
        // The table goes out before the JSON file is written, so a write failure still leaves the
        // table on screen.
        bench::imprimeTabela(out, figuras);
        if (!o.saida.isEmpty()) {
            QFile f(o.saida);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bench::json(figuras)) < 0)
                throw std::runtime_error("cannot write " + o.saida.toStdString());
        }
        return 0;
    } catch (const db::Error &e) {
        std::fprintf(stderr, "erp-bench: %s\n", qPrintable(e.message()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "erp-bench: %s\n", e.what());
    }
    return 1;
}
