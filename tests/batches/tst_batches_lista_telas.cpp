// The batch list over the demo data, every situation wanted, in Portuguese,
// English and Spanish: every text on it can be read whole, and its pictures are
// written to TELAS_DIR to look at.

#include "Pessoa.h"
#include "TestDb.h"
#include "batches/U_SolicitacaoCompraLote.h"
#include "platform/db/Database.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTest>

// Opens the batch form as a signed-in user and checks its texts in each language.
class TstListaTelas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void portuguesEIngles()
    {
        // The database is used as user ANA.
        TestDb t(QStringLiteral("ANA"));
        db::Database database;
        database.setHandle(&t.db());
        TF_SolicitacaoCompraLote form;
        form.resize(1280, 620);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // These three clicks add their situations to the wanted ones before the list is read.
        for (QCheckBox *c : {form.chkNaoAprovadas, form.chkCompradas, form.chkIncompletas})
            QTest::mouseClick(c, Qt::LeftButton);
        QVERIFY(form.MainTable.recordCount() > 0);
        form.MainTable.first();
        pessoa::assenta();
        QVERIFY2(pessoa::textosCortados(&form).isEmpty(), qPrintable(pessoa::textosCortados(&form).join(" | ")));
        QDir().mkpath(QStringLiteral(TELAS_DIR));
        QVERIFY(form.grab().save(QStringLiteral(TELAS_DIR "/lista_lote_pt.png")));

        // The dispatcher for "solicitacaocompra" retranslates the open form when the language
        // changes.
        ui::LanguageDispatcher idioma(QStringLiteral("solicitacaocompra"));
        idioma.setActiveLanguage(ui::LanguageDispatcher::English);
        pessoa::assenta();
        QCOMPARE(form.windowTitle(), QStringLiteral("Purchase Request"));
        QCOMPARE(form.chkAguardaAprovacao->text(), QStringLiteral("Awaiting Approval"));
        QVERIFY2(pessoa::textosCortados(&form).isEmpty(), qPrintable(pessoa::textosCortados(&form).join(" | ")));
        QVERIFY(form.grab().save(QStringLiteral(TELAS_DIR "/lista_lote_en.png")));
        // Spanish: every text read whole too.
        idioma.setActiveLanguage(ui::LanguageDispatcher::Spanish);
        pessoa::assenta();
        QVERIFY2(pessoa::textosCortados(&form).isEmpty(), qPrintable(pessoa::textosCortados(&form).join(" | ")));
        // Switching back to Portuguese brings back the original texts.
        idioma.setActiveLanguage(ui::LanguageDispatcher::Portuguese);
        QCOMPARE(form.chkAguardaAprovacao->text(), QString::fromUtf8("Aguardando Aprovação"));
    }
};

// The full QTEST_MAIN is used because the form needs a widget application.
QTEST_MAIN(TstListaTelas)
#include "tst_batches_lista_telas.moc"
