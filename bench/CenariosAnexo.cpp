/*
 * Measures adding and opening a 200 MB attachment on a batch request. medeAnexo writes a random
 * file, starts this same program as a child between one and three times, and turns the five
 * numbers each child prints into two time figures and two peak-memory figures. executaFilhoAnexo
 * is that child: it opens its own PostgreSQL connection, loads the batch's first request into a
 * detail screen and drives the attachment panel with its file dialog and system opener replaced.
 * It times and samples memory around the add and the open, deletes the request's attachments and
 * prints the numbers. A fresh process per run keeps one run's memory out of the next run's peak.
 */
#include "CenariosAnexo.h"

#include "framework/C_DetailGrid2.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/TempQuery.h"
#include "requests/AnexosSolicitacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

// 200 MiB, that is 209,715,200 bytes. It is both the size of the written file and the size the
// opened copy must match.
constexpr qint64 kTamanho = 200LL * 1024 * 1024;
constexpr double kMB = 1024.0 * 1024.0;

// Starts a new high-water mark from the current resident size.
bool zeraPico()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing "5" here resets the process's VmHWM to its current resident size. The call
    // returns false wherever the file cannot be opened or written.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A file of random bytes (stored as it is: nothing to compress).
void criaArquivo(const QString &caminho)
{
    QFile out(caminho);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + caminho.toStdString());
    // The buffer is refilled before each write. The loop therefore writes 50 blocks of 4 MiB, each
    // filled with 1,048,576 random 32-bit words.
    QByteArray bloco(4 * 1024 * 1024, Qt::Uninitialized);
    for (qint64 escrito = 0; escrito < kTamanho; escrito += bloco.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bloco.data()), bloco.size() / 4);
        if (out.write(bloco) != bloco.size())
            throw std::runtime_error("cannot write " + caminho.toStdString());
    }
}

QString valor(const QStringList &args, const QString &opcao)
{
    // The value is the argument after the option. For example, {"--port", "5432"} gives "5432". An
    // absent option, or one given last, throws.
    const qsizetype i = args.indexOf(opcao);
    if (i < 0 || i + 1 >= args.size())
        throw std::invalid_argument("missing " + opcao.toStdString());
    return args[i + 1];
}

} // namespace

Figuras medeAnexo(const Ambiente &a, const Conexao &c)
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw std::runtime_error("no temporary folder");
    // A document type that opens without the question other types ask.
    const QString arquivo = pasta.filePath(QStringLiteral("anexo_200mb.pdf"));
    criaArquivo(arquivo);

    QVector<double> adicao, abertura, picoAdicao, picoAbertura;
    double repouso = 0;
    // The child count is repeticoes.medidas clamped to 1..3, so 5 runs 3 children and 0 runs 1.
    const int vezes = std::max(1, std::min(3, a.repeticoes.medidas));
    for (int i = 0; i < vezes; ++i) {
        QProcess filho;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QTemporaryDir removes the folder, and whatever was opened into it, when it goes out of
        // scope.
        env.insert(QStringLiteral("TMPDIR"), pasta.path()); // the opened copy lands here
        // Lets the child create its screen widgets without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        filho.setProcessEnvironment(env);
        // The child's error messages reach the parent's stderr, while its stdout is kept for the
        // figures.
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filho.start(QCoreApplication::applicationFilePath(),
                    {opcaoFilhoAnexo(), QStringLiteral("--host"), c.host, QStringLiteral("--port"),
                     QString::number(c.porta), QStringLiteral("--user"), c.usuario, QStringLiteral("--db"), c.banco,
                     QStringLiteral("--lote"), QString::number(qint64(a.loteDetalhe)), QStringLiteral("--arquivo"),
                     arquivo});
        // Each child gets up to 600,000 ms. A timeout, a crash or a non-zero exit aborts the whole
        // measure.
        if (!filho.waitForFinished(600000) || filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0)
            throw std::runtime_error("the attachment child failed");
        const QList<QByteArray> v = filho.readAllStandardOutput().trimmed().split(' ');
        if (v.size() != 5)
            throw std::runtime_error("the attachment child printed no figures");
        adicao << v[0].toDouble();
        abertura << v[1].toDouble();
        // The child prints sizes that are divided by 1,048,576 here. Only the last child's
        // baseline is kept.
        repouso = v[2].toDouble() / kMB;
        picoAdicao << v[3].toDouble() / kMB;
        picoAbertura << v[4].toDouble() / kMB;
    }

    // Each peak is the whole child's high-water mark while it adds, then
    // (the mark reset) while it opens; the baseline is its resident size
    // before adding.
    auto memoria = [&](const QString &nome, const QVector<double> &picos) {
        Figura f;
        f.nome = nome;
        f.escala = a.escala;
        f.valor = resume(picos);
        f.unidade = QStringLiteral("MB");
        f.base = repouso;
        // The target is three times the file size: 3 × 200 = 600 MB.
        f.meta = 3.0 * kTamanho / kMB;
        f.nota = QStringLiteral("VmHWM of the child process");
        return f;
    };
    auto tempo = [&](const QString &nome, const QVector<double> &ms) {
        Figura f;
        f.nome = nome;
        f.escala = a.escala;
        f.valor = resume(ms);
        f.unidade = QStringLiteral("ms");
        return f;
    };
    return {memoria(QStringLiteral("anexo_200mb_pico_adicao"), picoAdicao),
            memoria(QStringLiteral("anexo_200mb_pico_abertura"), picoAbertura),
            tempo(QStringLiteral("anexo_200mb_adicao"), adicao),
            tempo(QStringLiteral("anexo_200mb_abertura"), abertura)};
}

int executaFilhoAnexo(const QStringList &args)
{
    try {
        const QString arquivo = valor(args, QStringLiteral("--arquivo"));
        // Uses a connection of its own, named "filho", so the child does not rely on the parent's
        // connection.
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("filho"));
        qdb.setHostName(valor(args, QStringLiteral("--host")));
        qdb.setPort(valor(args, QStringLiteral("--port")).toInt());
        qdb.setUserName(valor(args, QStringLiteral("--user")));
        qdb.setDatabaseName(valor(args, QStringLiteral("--db")));
        if (!qdb.open())
            throw std::runtime_error(qdb.lastError().text().toStdString());
        db::Database base;
        base.setHandle(&qdb);

        // The first request of the bench batch, as the request screen holds it.
        db::Query solicitacao;
        solicitacao.setDatabase(&base);
        solicitacao.setSql({QStringLiteral("select s.* from velta_mat.solicitacao_compra s"),
                            QStringLiteral(" where s.id_solicitacao_lote = :lote"),
                            QStringLiteral(" order by s.id_solicitacao_compra limit 1")});
        solicitacao.paramByName(QStringLiteral("lote")).setAsFloat(valor(args, QStringLiteral("--lote")).toDouble());
        solicitacao.open();
        if (solicitacao.isEmpty())
            throw std::runtime_error("the bench batch has no request");

        TF_DetailGrid2 tela;
        tela.MainTable = &solicitacao;
        auto *anexos = new AnexosSolicitacao(tela, tela.clientArea());
        // The two hooks are replaced after abreAnexos and before any click. The add then takes the
        // generated file without a dialog, and the open only records the URL instead of launching
        // a viewer.
        anexos->abreAnexos();
        QUrl aberto;
        anexos->escolheArquivo = [&] { return arquivo; };
        anexos->abreNoSistema = [&](const QUrl &url) {
            aberto = url;
            return true;
        };

        const qint64 repouso = statusProcesso("VmRSS");
        QElapsedTimer t;
        t.start();
        anexos->B_AdicionaAnexoClick();
        // Only the click is timed. The posting that follows falls outside the time but inside the
        // add's peak.
        const double adicao = double(t.nsecsElapsed()) / 1e6;
        anexos->postaPendente();
        const qint64 picoAdicao = statusProcesso("VmHWM");
        // The reset lets the opening peak start from the memory held after the add, rather than
        // keep the add's higher mark.
        if (!zeraPico())
            throw std::runtime_error("the peak memory cannot be reset here");
        // Locating the new row by file name makes the following open act on the file just added.
        if (!anexos->Q_Anexos.locate(QStringLiteral("nome_arquivo"), {QFileInfo(arquivo).fileName()}))
            throw std::runtime_error("the attachment was not stored");
        t.restart();
        anexos->B_VisualizaAnexoClick();
        const double abertura = double(t.nsecsElapsed()) / 1e6;
        const qint64 picoAbertura = statusProcesso("VmHWM");
        // The copy must be a local file of exactly 209,715,200 bytes. It is removed once checked.
        if (!aberto.isLocalFile() || QFileInfo(aberto.toLocalFile()).size() != kTamanho)
            throw std::runtime_error("the opened copy is not the whole file");
        QFile::remove(aberto.toLocalFile());

        // The bench leaves the database as it found it.
        db::TempQuery limpa;
        limpa->setDatabase(&base);
        // Deletes every attachment of the request, keyed by its year and number, not only the one
        // this run added.
        limpa->setSql({QStringLiteral("delete from velta_mat.solicitacao_compra_anexos"),
                       QStringLiteral(" where ano_solicitacao = :ano and numero_solicitacao = :numero")});
        limpa->paramByName(QStringLiteral("ano"))
            .setValue(solicitacao.fieldByName(QStringLiteral("ano_solicitacao")).value());
        limpa->paramByName(QStringLiteral("numero"))
            .setValue(solicitacao.fieldByName(QStringLiteral("numero_solicitacao")).value());
        limpa->execSql();

        // Prints the five space-separated values in the order medeAnexo reads them: add time and
        // open time in ms, then the baseline, the add peak and the open peak.
        std::printf("%.3f %.3f %lld %lld %lld\n", adicao, abertura, static_cast<long long>(repouso),
                    static_cast<long long>(picoAdicao), static_cast<long long>(picoAbertura));
        return 0;
    } catch (const db::Error &e) {
        std::fprintf(stderr, "erp-bench attachment child: %s\n", qPrintable(e.message()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "erp-bench attachment child: %s\n", e.what());
    }
    // Reached only after an error message has been printed; the parent treats the exit code 1 as a
    // failed child.
    return 1;
}

} // namespace bench
