// The batch detail, in Portuguese, English and Spanish, over a demo batch with
// requests in every situation: every text on it can be read whole, and its
// pictures are written to TELAS_DIR to look at.

#include "LoteDetalheFixture.h"
#include "Pessoa.h"
#include "batches/U_SolicitacaoCompraLoteDetalhe.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QTest>

class TstBatchesDetalheTelas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { fx.setUp(); }
    void cleanupTestCase() { fx.tearDown(); }

    void portugueseAndEnglish()
    {
        const int id = 1; // the first demo batch, with its requests
        LoteQuery lote;
        lote.abre(id);
        QVERIFY(!lote.isEmpty());
        lote.edit();
        TF_SolicitacaoCompraLoteDetalhe form;
        form.setUtilizaBaixa(1);
        form.MainTable = &lote;
        form.show();
        pessoa::assenta();
        QVERIFY(form.Q_SolicitacaoCompra.recordCount() > 0);
        QVERIFY2(pessoa::textosCortados(&form).isEmpty(), qPrintable(pessoa::textosCortados(&form).join(" | ")));
        QDir().mkpath(QStringLiteral(TELAS_DIR));
        const QString sufixo = qEnvironmentVariable("TELAS_SUFIXO");
        QVERIFY(form.grab().save(QStringLiteral(TELAS_DIR "/detalhe_lote_pt") + sufixo + QStringLiteral(".png")));

        ui::LanguageDispatcher idioma(QStringLiteral("solicitacaocompra"));
        idioma.setActiveLanguage(ui::LanguageDispatcher::English);
        pessoa::assenta();
        QCOMPARE(form.windowTitle(), QStringLiteral("Purchase Request Detail "));
        QCOMPARE(form.gbSituacao->title(), QStringLiteral("Status"));
        QVERIFY2(pessoa::textosCortados(&form).isEmpty(), qPrintable(pessoa::textosCortados(&form).join(" | ")));
        QVERIFY(form.grab().save(QStringLiteral(TELAS_DIR "/detalhe_lote_en") + sufixo + QStringLiteral(".png")));
        // Spanish: every text read whole too.
        idioma.setActiveLanguage(ui::LanguageDispatcher::Spanish);
        pessoa::assenta();
        QVERIFY2(pessoa::textosCortados(&form).isEmpty(), qPrintable(pessoa::textosCortados(&form).join(" | ")));
        idioma.setActiveLanguage(ui::LanguageDispatcher::Portuguese);
        QCOMPARE(form.windowTitle(), QString::fromUtf8("Detalhe Solicitação de Compra "));
        lote.cancel();
        form.hide();
    }

private:
    LoteDetalheFixture fx;
};

QTEST_MAIN(TstBatchesDetalheTelas)
#include "tst_batches_detalhe_telas.moc"
