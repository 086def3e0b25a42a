// A 200 MB file is added and opened with the process's peak memory a small
// part of the file's size: both adding and opening move it in slices.

#include "AnexosFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/TempQuery.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <optional>

namespace {

// A little more than 200 MB: the last slice read when opening is a short one.
constexpr qint64 kTamanho = 200LL * 1024 * 1024 + 12345;

// Peak resident memory of the process since the last reset, in bytes.
qint64 picoMemoria()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

qint64 memoriaAtual()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Starts a new peak from the current resident size.
bool zeraPico()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QByteArray hashDe(const QString &path)
{
    QFile file(path);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !h.addData(&file))
        return {};
    return h.result();
}

} // namespace

class TstMemoria : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Read in the server's binary form, every built-in type comes out as its
    // text form does.
    void formatoBinario()
    {
        AnexosFixture f;
        f.setUp();
        const QString sql = QStringLiteral(
            "select 7::int2 a, -70000::int4 b, 9000000000::int8 c, true d, 1.5::float4 e, -2.25::float8 f,"
            " 12345.678::numeric g, -0.0042::numeric h, 0::numeric i, 'ação'::text j, 'x'::varchar(3) k,"
            " 'ab'::char(4) l, date '1999-12-31' m, timestamp '2026-03-10 14:30:15' n,"
            " timestamp '1969-07-20 20:17:40' o, decode('00ff5c30', 'hex') p, null::int4 q, 10000::numeric r,"
            " 123456789012::numeric(15) s");
        auto le = [&](bool binario) {
            db::TempQuery q;
            q->setSqlText(sql);
            std::optional<db::BinaryResults> modo;
            if (binario)
                modo.emplace(q->database().connection());
            q->open();
            QVariantList valores;
            for (int i = 0; i < q->fieldCount(); ++i)
                valores << q->field(i).value();
            return valores;
        };
        const QVariantList texto = le(false), binario = le(true);
        QCOMPARE(binario.size(), texto.size());
        for (int i = 0; i < texto.size(); ++i) {
            QCOMPARE(binario[i].isNull(), texto[i].isNull());
            QCOMPARE(binario[i], texto[i]);
        }
        // Outside the scope the text form is back.
        db::TempQuery q;
        q->setSqlText(QStringLiteral("select 1::int4 um"));
        q->open();
        QCOMPARE(q->field(0).asInteger(), 1);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        f.tearDown();
    }

    void arquivoGrande()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        const QString origem = tmp.filePath(QStringLiteral("grande.pdf"));
        {
            QFile out(origem);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QByteArray bloco(4 * 1024 * 1024, Qt::Uninitialized);
            auto *rng = QRandomGenerator::global();
            for (qint64 escrito = 0; escrito < kTamanho; escrito += bloco.size()) {
                rng->fillRange(reinterpret_cast<quint32 *>(bloco.data()), bloco.size() / 4);
                const qint64 parte = std::min<qint64>(bloco.size(), kTamanho - escrito);
                QCOMPARE(out.write(bloco.constData(), parte), parte);
            }
        }

        AnexosFixture f;
        f.setUp();
        f.solicitacao(7700);
        SolicitacaoQuery q;
        q.abre(2026, 7700);
        TelaAnexos tela;
        tela.MainTable = &q;
        AnexosSolicitacao &a = *tela.anexos;
        a.abreAnexos();
        QUrl aberto;
        a.escolheArquivo = [&] { return origem; };
        a.abreNoSistema = [&](const QUrl &url) {
            aberto = url;
            return true;
        };

        if (!zeraPico())
            QSKIP("the peak memory cannot be reset here");
        const qint64 base = memoriaAtual();
        a.B_AdicionaAnexo->click();
        const qint64 picoAdicao = picoMemoria() - base;
        a.postaPendente();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(f.t->scalar("SELECT octet_length(anexo) FROM velta_mat.solicitacao_compra_anexos"
                             " WHERE numero_solicitacao = 7700")
                     .toLongLong(),
                 kTamanho);

        QVERIFY(zeraPico());
        const qint64 base2 = memoriaAtual();
        a.B_VisualizaAnexo->click();
        const qint64 picoAbertura = picoMemoria() - base2;
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QVERIFY(aberto.isLocalFile());
        QCOMPARE(QFileInfo(aberto.toLocalFile()).size(), kTamanho);
        QCOMPARE(hashDe(aberto.toLocalFile()), hashDe(origem));

        qInfo("peak above the resting size: add %.2f x, open %.2f x the file's size", double(picoAdicao) / kTamanho,
              double(picoAbertura) / kTamanho);
        // Both ways a few copies of one slice, whatever the file's size.
#ifdef __SANITIZE_ADDRESS__
        // The address sanitizer keeps freed blocks in quarantine instead of
        // reusing them, so every slice stays counted; its build checks the
        // memory accesses here, the plain build the peak.
        QVERIFY2(picoAdicao <= 7 * kTamanho / 2, "adding holds too many copies of the file");
        QVERIFY2(picoAbertura <= 7 * kTamanho / 2, "opening holds too many copies of the file");
#else
        QVERIFY2(picoAdicao <= kTamanho / 4, "adding holds the whole file in memory");
        QVERIFY2(picoAbertura <= kTamanho / 4, "opening holds the whole file in memory");
#endif
        f.tearDown();
    }
};

QTEST_MAIN(TstMemoria)
#include "tst_memoria.moc"
