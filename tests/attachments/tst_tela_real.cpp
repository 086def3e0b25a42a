// The tab inside the real request screen: opened for a change of a loose
// request, it lists the request's files and adds one.

#include "AnexosFixture.h"
#include "batches/ListaLoteSql.h"
#include "batches/SolicitacoesLoteSql.h"
#include "platform/ui/MessageBox.h"
#include "requests/U_Detalhe_Solicitacao_Compra_Usuario.h"
#include "tests/framework/QuandoModal.h"

#include <QTemporaryDir>
#include <QtTest>

// Drives the real request detail screen in change mode over a loose request that is not approved
// and has no process number, and adds one file through its attachments tab. The request query is
// built the way the batch list builds it: its request SQL, cached updates and the request update
// object. AlteraRegistro then shows the screen modally. A QuandoModal callback runs once that
// window is up. It reads how many files the tab lists, swaps the file chooser for a temporary
// file, clicks add and then leave. After the modal returns, the count seen on screen is compared
// with the database count taken before, and the new row is looked up by request key and file name.
class TstTelaReal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void adicionaPelaTela()
    {
        AnexosFixture f;
        f.setUp();
        // coalesce makes a NULL aprovado count as 'P' and a NULL process as 0, so such rows
        // qualify too; min picks one id when several match, and a NULL result means the database
        // holds no such request.
        const QVariant id
            = f.t->scalar(QStringLiteral("SELECT min(id_solicitacao_compra) FROM velta_mat.solicitacao_compra"
                                         " WHERE id_solicitacao_lote IS NULL AND coalesce(aprovado, 'P') <> 'S'"
                                         "   AND coalesce(numero_processo, 0) = 0"));
        QVERIFY(!id.isNull());
        // The key joins year and number with a slash, so year 2026, number 15 gives '2026/15';
        // contaAnexos filters on the same expression in onde.
        const QString chave = f.t->scalar(QStringLiteral("SELECT ano_solicitacao || '/' || numero_solicitacao"
                                                         " FROM velta_mat.solicitacao_compra"
                                                         " WHERE id_solicitacao_compra = ")
                                          + id.toString())
                                  .toString();
        const QString onde = QStringLiteral("ano_solicitacao || '/' || numero_solicitacao = '%1'").arg(chave);
        // Counted before anything is added, so it must equal what the tab lists when it first
        // opens.
        const int antes = f.contaAnexos(onde);

        db::Query q;
        db::UpdateSql upd;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(batches::ListaLoteSql::solicitacaoCompraPadrao());
        q.setCachedUpdates(true);
        batches::configuraUpdSolicitacaoCompra(upd, false);
        q.setUpdateObject(&upd);
        q.paramByName(QStringLiteral("id_solicitacao_compra")).setValue(id);
        q.open();
        // One row proves the id parameter reached the query before the screen receives it.
        QCOMPARE(q.recordCount(), 1);

        QTemporaryDir dir;
        // The accented name checks that the file name reaches nome_arquivo unchanged; the final
        // count matches on this exact text.
        const QString arquivo = dir.filePath(QStringLiteral("cotação.txt"));
        {
            // The inner scope closes the QFile, so its contents are on disk before the screen
            // reads the file.
            QFile out(arquivo);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("cotacao");
        }

        int listados = -1;
        ui::MessageBoxScript script; // a question on close is answered No
        script.answer(ui::MsgAnswer::No);
        TF_Detalhe_Solicitacao_Compra_Usuario tela;
        tela.vOrigem = QStringLiteral("P");
        // If the screen was built without the tab, closing it lets the modal call return, so the
        // checks below fail instead of the test waiting forever.
        QuandoModal passo([&](QWidget *) {
            AnexosSolicitacao *anexos = tela.Anexos;
            if (!anexos) {
                tela.close();
                return;
            }
            listados = anexos->Q_Anexos.recordCount();
            // Returning the temporary path here replaces the file dialog, so the add button runs
            // without user input.
            anexos->escolheArquivo = [&] { return arquivo; };
            anexos->B_AdicionaAnexo->click();
            tela.B_Sair->click();
        });
        // Blocks until the screen closes; the callback above does all the clicking meanwhile.
        tela.AlteraRegistro(q);

        QVERIFY(passo.ran() && !passo.timedOut());
        QVERIFY2(tela.Anexos, "the screen was built without the attachments tab");
        QCOMPARE(listados, antes);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(f.contaAnexos(onde + QStringLiteral(" AND nome_arquivo = 'cotação.txt'")), 1);
        f.tearDown();
    }
};

QTEST_MAIN(TstTelaReal)
#include "tst_tela_real.moc"
