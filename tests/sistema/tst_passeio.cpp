// erp-host --tour on a fresh ERP database: the host walks the road of one
// request offscreen, writes a picture of each screen and the closing report,
// exits 0, and leaves no batch of its own behind. A folder that cannot be
// made ends the tour before anything is done, with the reason.

#include "TestDb.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList argumentos(const TestDb &t, const QString &pasta)
{
    return {QStringLiteral("--host"),    TestDb::socketDir(),
            QStringLiteral("--port"),    QString::number(TestDb::port()),
            QStringLiteral("--dbname"),  t.name(),
            QStringLiteral("--user"),    QStringLiteral("ANA"),
            QStringLiteral("--library"), QStringLiteral(SOLICITACAOCOMPRA_LIBRARY),
            QStringLiteral("--tour"),    pasta};
}

} // namespace

class TstPasseio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void percorreEGravaAsTelas();
    void pastaImpossivel();
};

void TstPasseio::percorreEGravaAsTelas()
{
    TestDb t;
    const int lotesAntes = t.scalar(QStringLiteral("select count(*) from velta_mat.solicitacao_lote")).toInt();
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    QProcess host;
    host.start(QStringLiteral(ERP_HOST_BINARY), argumentos(t, pasta.path()));
    QVERIFY(host.waitForFinished(300000));
    const QString erros = QString::fromUtf8(host.readAllStandardError());
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QVERIFY2(host.exitCode() == 0, qPrintable(erros));

    // The files it names are there: pictures that are pictures, and the PDF.
    const QStringList escritos
        = QString::fromUtf8(host.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(escritos.size() >= 8, qPrintable(escritos.join(QLatin1Char(' '))));
    for (const char *tela :
         {"01-lista.png", "02-lote.png", "03-pesquisa.png", "03-pesquisa-material.png", "04-solicitacao.png",
          "07-lote-solicitacao.png", "08-lote-fechado.png", "09-lista-lote.png", "10-erro.png"}) {
        const QString arquivo = QDir(pasta.path()).filePath(QString::fromLatin1(tela));
        QVERIFY2(escritos.contains(arquivo), tela);
        const QImage imagem(arquivo);
        QVERIFY2(imagem.width() > 200 && imagem.height() > 100, tela);
    }
    QFile pdf(QDir(pasta.path()).filePath(QStringLiteral("relatorio-fechamento.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(4) == "%PDF");

    // The other user removed the tour's batch: nothing of it stays.
    QCOMPARE(t.scalar(QStringLiteral("select count(*) from velta_mat.solicitacao_lote")).toInt(), lotesAntes);
}

void TstPasseio::pastaImpossivel()
{
    TestDb t;
    QTemporaryDir pai;
    QVERIFY(pai.isValid());
    // A folder inside a file: no one can create it.
    const QString arquivo = QDir(pai.path()).filePath(QStringLiteral("arquivo"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString pasta = arquivo + QStringLiteral("/telas");
    QProcess host;
    host.start(QStringLiteral(ERP_HOST_BINARY), argumentos(t, pasta));
    QVERIFY(host.waitForFinished(120000));
    QCOMPARE(host.exitCode(), 2);
    QVERIFY(QString::fromUtf8(host.readAllStandardError()).contains(pasta));
    QCOMPARE(t.scalar(QStringLiteral("select count(*) from velta_mat.solicitacao_lote where usuario_criacao = 'ANA'"
                                     " and data_criacao > sysdate() - 1"))
                 .toInt(),
             0);
}

QTEST_MAIN(TstPasseio)
#include "tst_passeio.moc"
