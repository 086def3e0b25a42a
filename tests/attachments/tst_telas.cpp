// The attachment tab and the pending-requests dialog: every text on them can
// be read whole, and their pictures are written to TELAS_DIR for a look by
// eye.

#include "AnexosFixture.h"
#include "Pessoa.h"
#include "platform/ui/DBGrid.h"
#include "requests/U_SolicitacoesPendentes.h"

#include <QDir>
#include <QtTest>

// Shows the attachments tab and the pending-requests dialog over seeded rows. For each one it
// checks that no text on screen is cut and saves a screenshot under TELAS_DIR. init and cleanup
// set up and tear down the shared fixture around every test, so each test seeds its own rows.
// grava shows the widget, waits until it is exposed and lets pessoa::assenta run before it checks
// and grabs, so the picture matches what the checks saw. Each test ends with a row count, which
// shows the data on screen was really loaded.
class TstTelas : public QObject {
    Q_OBJECT

    AnexosFixture f;

    static void grava(QWidget &w, const QString &nome)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        pessoa::assenta();
        // The cut texts are collected again only to build the failure message, joined with " | ".
        QVERIFY2(pessoa::textosCortados(&w).isEmpty(), qPrintable(pessoa::textosCortados(&w).join(" | ")));
        const QImage imagem = w.grab().toImage();
        QVERIFY(!imagem.isNull());
        // mkpath also succeeds when the folder already exists, so repeated runs overwrite the
        // images.
        QVERIFY(QDir().mkpath(QStringLiteral(TELAS_DIR)));
        QVERIFY(imagem.save(QStringLiteral(TELAS_DIR "/") + nome));
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void abaAnexos()
    {
        f.solicitacao(7800);
        f.anexo(7800, QStringLiteral("orçamento fornecedor A.pdf"), "A");
        f.anexo(7800, QStringLiteral("foto da peça.jpg"), "B");
        f.anexo(7800, QStringLiteral("especificação técnica.docx"), "C");
        // The observation and the enviar_fornecedor = 0 value give the grid filled and zero cells
        // to show, beside rows where these are left at their defaults.
        f.t->exec(QStringLiteral("UPDATE velta_mat.solicitacao_compra_anexos SET observacao = 'Cotação de março'"
                                 " WHERE nome_arquivo LIKE 'orçamento%';"
                                 "UPDATE velta_mat.solicitacao_compra_anexos SET enviar_fornecedor = 0"
                                 " WHERE nome_arquivo LIKE 'foto%'"));
        SolicitacaoQuery q;
        q.abre(2026, 7800);
        TelaAnexos tela;
        tela.setWindowTitle(QStringLiteral("Anexos"));
        // The tab reads its request through MainTable, so this is set before abreAnexos.
        tela.MainTable = &q;
        tela.anexos->abreAnexos();
        grava(tela, QStringLiteral("anexos.png"));
        // One row per attachment seeded above.
        QCOMPARE(tela.anexos->cxGrid5->model()->rowCount(), 3);
    }

    void solicitacoesPendentes()
    {
        f.t->exec(QStringLiteral(
            "INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,"
            " codigo_almoxarifado, data, codigo_material, quantidade, aprovado) VALUES"
            " (2026, 7901, 1, 1, timestamp '2026-03-01 00:00', 1001, 1250, 'S'),"
            " (2026, 7902, 1, 1, timestamp '2026-03-04 00:00', 1001, 12.5, 'P'),"
            " (2026, 7903, 2, 3, timestamp '2026-03-05 00:00', 1001, 3, 'S')"));
        TF_SolicitacoesPendentes dlg;
        // The arguments are passed as they stand; the check below only needs the three rows just
        // inserted to be among those listed.
        dlg.atualiza_Grid(1001, 0, 0, QDateTime(QDate(2026, 3, 10), QTime(0, 0)), 2026, 7999);
        grava(dlg, QStringLiteral("solicitacoes_pendentes.png"));
        // At least, not exactly, three: rows already in the database may also be listed.
        QVERIFY(dlg.Q_SolicitacoesPendentes.recordCount() >= 3);
    }
};

QTEST_MAIN(TstTelas)
#include "tst_telas.moc"
