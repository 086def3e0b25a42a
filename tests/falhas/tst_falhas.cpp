// The module's connection ended on the server while a save, a delete or a
// closing waits in its statement, at the batch list, the batch detail and
// the request detail screens, offscreen, as the user ANA on a fresh demo
// database: nothing of the action stays written, the error dialog tells the
// user in Portuguese (the server's text only in the technical text), and the
// screens still close. And a statement that waits past the statement
// timeout ends the same way, with the timeout told.

#include "Digitacao.h"
#include "Falhas.h"
#include "batches/U_SolicitacaoCompraLote.h"
#include "batches/U_SolicitacaoCompraLoteDetalhe.h"
#include "errors/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"
#include "requests/U_Detalhe_Solicitacao_Compra_Usuario.h"
#include "tests/framework/QuandoModal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Demo batch 1: open, company 1, three days old; requests 1 and 3 await
// approval, request 2 was approved.
constexpr int kLote = 1;
constexpr int kChave = 4242; // advisory lock of the closing

enum class Acao { GravaCabecalho, GravaSolicitacao, ExcluiSolicitacao, ExcluiLote, FechaLote };

using Tela = TF_Detalhe_Solicitacao_Compra_Usuario;

// The technical text the error dialog holds.
QString tecnicaDoErro(QWidget *w)
{
    auto *e = qobject_cast<TF_Erro *>(w);
    return e ? e->sMensagemTecnica : QString();
}

} // namespace

class TstFalhas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<TF_Erro> erro;
    std::unique_ptr<TF_SolicitacaoCompraLote> lista;

    // The list on the last 30 days, every situation, on the batch.
    void abreLista()
    {
        lista = std::make_unique<TF_SolicitacaoCompraLote>();
        lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
        for (QCheckBox *c : {lista->chkAguardaAprovacao, lista->chkAprovadas, lista->chkNaoAprovadas,
                             lista->chkEmCompras, lista->chkCompradas, lista->chkIncompletas})
            c->setChecked(true);
        QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
        QVERIFY(lista->MainTable.locate(QStringLiteral("chave_solicitacao;origem"), {kLote, QStringLiteral("L")}));
    }

    // Runs `acao` in the batch detail opened from the list, then closes it.
    void noDetalhe(const std::function<void(TF_SolicitacaoCompraLoteDetalhe *)> &acao)
    {
        QuandoModal detalhe([&](QWidget *w) {
            if (auto *d = qobject_cast<TF_SolicitacaoCompraLoteDetalhe *>(w)) {
                QApplication::setActiveWindow(d);
                acao(d);
            }
            w->close();
        });
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
        QVERIFY(detalhe.ran());
        QVERIFY2(!detalhe.timedOut(), "the batch detail did not close");
    }

    // The user's steps up to the click that runs the statement; `injeta`
    // runs right before that click.
    void executa(Acao acao, const std::function<void()> &injeta)
    {
        switch (acao) {
        case Acao::GravaCabecalho:
            noDetalhe([&](TF_SolicitacaoCompraLoteDetalhe *d) {
                // The priority is copied to every request of the batch.
                QTest::mouseClick(d->dbchkPrioridadeCompra, Qt::LeftButton);
                injeta();
                QTest::mouseClick(d->B_Grava, Qt::LeftButton);
            });
            break;
        case Acao::GravaSolicitacao:
            noDetalhe([&](TF_SolicitacaoCompraLoteDetalhe *d) {
                QVERIFY(d->Q_SolicitacaoCompra.locate(QStringLiteral("numero_solicitacao"), {1}));
                QuandoModal solicitacao([&](QWidget *w) {
                    if (auto *s = qobject_cast<Tela *>(w)) {
                        s->activateWindow();
                        QApplication::processEvents();
                        digitaESai(s->DBEdit3, QStringLiteral("25"), s->DBEdit5);
                        injeta();
                        s->B_Grava->click();
                        s->B_Sair->click();
                    }
                    w->close();
                });
                d->btnModificaSolicitacao->click();
                QVERIFY(solicitacao.ran());
                QVERIFY2(!solicitacao.timedOut(), "the request detail did not close");
            });
            break;
        case Acao::ExcluiSolicitacao:
            noDetalhe([&](TF_SolicitacaoCompraLoteDetalhe *d) {
                QVERIFY(d->Q_SolicitacaoCompra.locate(QStringLiteral("numero_solicitacao"), {3}));
                injeta();
                d->btnExcluiSolicitacao->click();
            });
            break;
        case Acao::ExcluiLote:
            injeta();
            QTest::mouseClick(lista->B_Exclui, Qt::LeftButton);
            break;
        case Acao::FechaLote:
            noDetalhe([&](TF_SolicitacaoCompraLoteDetalhe *d) {
                injeta();
                d->btnFecharReabrir->click();
            });
            break;
        }
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<TestDb>(QStringLiteral("ANA"));
        database = std::make_unique<db::Database>();
        database->setHandle(&t->db());
        requests::registraDetalheSolicitacao();
        erro = std::make_unique<TF_Erro>();
        ui::setExceptionHandler([this](const std::exception &e) { erro->Translate(e); });
    }
    void cleanup()
    {
        lista.reset();
        ui::setExceptionHandler({});
        erro.reset();
        batches::registraDetalheSolicitacaoLote({});
        database.reset();
        t.reset();
    }

    // The connection ends while the action's write waits for a lock that
    // another session holds.
    void conexaoEncerrada_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("evento"); // the write that waits
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("quando");
        QTest::addColumn<QString>("comando"); // the statement the module was waiting in
        QTest::addColumn<QString>("escrita"); // a table written before the wait
        QTest::addColumn<QStringList>("respostas");
        const QString lote = QStringLiteral("velta_mat.solicitacao_lote");
        const QString solicitacao = QStringLiteral("velta_mat.solicitacao_compra");
        // The batch row is written first; the copy of its shared columns to
        // its requests waits.
        QTest::newRow("gravação do cabeçalho")
            << int(Acao::GravaCabecalho) << QStringLiteral("UPDATE") << solicitacao
            << QStringLiteral("OLD.prioridade IS DISTINCT FROM NEW.prioridade")
            << QStringLiteral("update velta_mat.solicitacao_compra set codigo_funcionario")
            << QStringLiteral("solicitacao_lote") << QStringList{QStringLiteral("Não")};
        QTest::newRow("gravação da solicitação")
            << int(Acao::GravaSolicitacao) << QStringLiteral("UPDATE") << solicitacao
            << QStringLiteral("OLD.quantidade IS DISTINCT FROM NEW.quantidade") << QStringLiteral("QUANTIDADE = $")
            << QString() << QStringList{QStringLiteral("Não")};
        QTest::newRow("exclusão da solicitação")
            << int(Acao::ExcluiSolicitacao) << QStringLiteral("DELETE") << solicitacao
            << QStringLiteral("OLD.numero_solicitacao = 3") << QStringLiteral("delete from") << QString()
            << QStringList{QStringLiteral("Sim")};
        // The batch's requests go with it (the key cascades); one of them
        // waits.
        QTest::newRow("exclusão do lote")
            << int(Acao::ExcluiLote) << QStringLiteral("DELETE") << solicitacao
            << QStringLiteral("OLD.numero_solicitacao = 3") << QStringLiteral("delete from velta_mat.solicitacao_lote")
            << QString() << QStringList{QStringLiteral("Sim")};
        // The report is written first; the closing columns wait.
        QTest::newRow("fechamento") << int(Acao::FechaLote) << QStringLiteral("UPDATE") << lote
                                    << QStringLiteral(
                                           "OLD.usuario_fechamento IS NULL AND NEW.usuario_fechamento IS NOT NULL")
                                    << QStringLiteral("USUARIO_FECHAMENTO =") << QString()
                                    << QStringList{QStringLiteral("Sim"), QStringLiteral("Não")};
    }
    void conexaoEncerrada()
    {
        QFETCH(int, tipo);
        const auto acao = Acao(tipo);
        QFETCH(QString, evento);
        QFETCH(QString, tabela);
        QFETCH(QString, quando);
        QFETCH(QString, comando);
        QFETCH(QString, escrita);
        QFETCH(QStringList, respostas);
        escritaEsperaPor(*t, evento, tabela, quando, kChave);
        const QString antes = estadoDoLote(*t, kLote);
        abreLista();

        FechaErros erros(tecnicaDoErro);
        ui::MessageBoxScript script;
        for (const QString &r : respostas)
            script.answer(r == QLatin1String("Sim") ? ui::MsgAnswer::Yes : ui::MsgAnswer::No);
        std::unique_ptr<Trava> bloqueio;
        std::unique_ptr<Terminador> terminador;
        executa(acao, [&] {
            bloqueio = std::make_unique<Trava>(*t, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kChave));
            terminador = std::make_unique<Terminador>(t->name());
        });
        QVERIFY(terminador);
        terminador->espera();
        QVERIFY2(terminador->pid() != 0, qPrintable(terminador->falha()));
        QVERIFY2(terminador->comando().contains(comando, Qt::CaseInsensitive), qPrintable(terminador->comando()));
        if (!escrita.isEmpty())
            QVERIFY2(terminador->escritas().contains(escrita), qPrintable(terminador->escritas().join(' ')));
        bloqueio.reset();

        // Nothing of the action stays.
        QCOMPARE(estadoDoLote(*t, kLote), antes);
        // The user reads why in Portuguese, every time the screens touch the
        // lost connection; the server's own text is in the technical text.
        QVERIFY(!erros.erros().isEmpty());
        for (const FechaErros::Erro &e : erros.erros())
            QCOMPARE(e.mensagem, mensagemConexaoPerdida());
        const QString tecnica = erros.erros().first().tecnica;
        QVERIFY2(tecnica.startsWith(mensagemConexaoPerdida() + QLatin1Char('\n'))
                     && tecnica.count(QLatin1Char('\n')) >= 2,
                 qPrintable(tecnica));
        // The screens still close.
        QVERIFY(!QApplication::activeModalWidget());
        lista->close();
        QVERIFY(!lista->isVisible());
    }

    // A statement that waits past the statement timeout is cancelled: the
    // save is undone, the user is told, and the connection still works.
    void tempoEsgotado()
    {
        database->setStatementTimeout(1500);
        const QString antes = estadoDoLote(*t, kLote);
        abreLista();
        FechaErros erros(tecnicaDoErro);
        ui::MessageBoxScript script;
        script.answer(ui::MsgAnswer::No); // leaving with the change unsaved
        std::unique_ptr<Trava> bloqueio;
        executa(Acao::GravaCabecalho, [&] {
            bloqueio = std::make_unique<Trava>(
                *t,
                QStringLiteral("SELECT 1 FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = %1"
                               " FOR NO KEY UPDATE")
                    .arg(kLote));
        });
        bloqueio.reset();
        QCOMPARE(estadoDoLote(*t, kLote), antes);
        QCOMPARE(erros.erros().size(), 1);
        QVERIFY2(erros.erros()[0].mensagem.startsWith(
                     QString::fromUtf8("O banco de dados não respondeu em 1.5 segundos e o comando foi cancelado.")),
                 qPrintable(erros.erros()[0].mensagem));
        // The list reads again.
        QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
        QVERIFY(lista->MainTable.locate(QStringLiteral("chave_solicitacao;origem"), {kLote, QStringLiteral("L")}));
        QCOMPARE(erros.erros().size(), 1);
    }
};

QTEST_MAIN(TstFalhas)
#include "tst_falhas.moc"
