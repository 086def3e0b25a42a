// Requests of a batch saved through the real request detail screen, opened
// from the batch detail's add button: the user types the material and the
// quantity and clicks Grava; the checks of the batch detail decide.

#include "Digitacao.h"
#include "ValidacaoFixture.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"
#include "requests/U_Detalhe_Solicitacao_Compra_Usuario.h"
#include "tests/framework/QuandoModal.h"

#include <QTest>

using Tela = TF_Detalhe_Solicitacao_Compra_Usuario;

namespace {

QStringList textos(const ui::MessageBoxScript &s)
{
    QStringList l;
    for (const auto &m : s.shown())
        l << m.text;
    return l;
}

} // namespace

class TstValidacaoTela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void gravaSolicitacaoDeEstoque();
    void gravaSolicitacaoDeAplicacaoDireta();
    void recusaQuantidadeEVoltaAoCampo();

private:
    // The batch detail on the batch, now of the type and warehouse.
    void mostraLote(int tipo, int almoxarifado);
    // Types the material and the quantity on the request screen, then what
    // entra types, and clicks Grava; then runs depois with the screen, which
    // must close it when the save did not.
    void adiciona(const QString &material, const QString &quantidade, const std::function<void(Tela *)> &entra,
                  const std::function<void(Tela *)> &depois);

    ValidacaoFixture fx;
};

void TstValidacaoTela::init()
{
    fx.base.setUp();
    fx.base.loteVazio(ValidacaoFixture::kLote);
    requests::registraDetalheSolicitacao();
}

void TstValidacaoTela::mostraLote(int tipo, int almoxarifado)
{
    fx.base.t->exec(QStringLiteral("UPDATE velta_mat.solicitacao_lote SET tipo = %1, codigo_almoxarifado = %2"
                                   " WHERE id_solicitacao_lote = %3")
                        .arg(tipo)
                        .arg(almoxarifado)
                        .arg(ValidacaoFixture::kLote));
    fx.lote = std::make_unique<LoteQuery>();
    fx.form = std::make_unique<TF_SolicitacaoCompraLoteDetalhe>();
    fx.lote->abre(ValidacaoFixture::kLote);
    fx.lote->edit();
    fx.form->MainTable = fx.lote.get();
    fx.form->show();
    QApplication::processEvents();
}

void TstValidacaoTela::cleanup() { fx.tearDown(); }

void TstValidacaoTela::adiciona(const QString &material, const QString &quantidade,
                                const std::function<void(Tela *)> &entra, const std::function<void(Tela *)> &depois)
{
    QuandoModal passo([&](QWidget *w) {
        Tela *d = qobject_cast<Tela *>(w);
        if (!d) {
            w->close();
            return;
        }
        // Let the modal window become active first (offscreen, focus changes
        // of an inactive window send no focus events), then come into the
        // material entry from another entry, as the user tabs to it.
        QApplication::processEvents();
        d->DBEdit5->setFocus();
        QApplication::processEvents();
        digitaESai(d->DBEdit2, material, d->DBEdit5);
        digitaESai(d->DBEdit3, quantidade, d->DBEdit5);
        entra(d);
        d->B_Grava->click();
        depois(d);
    });
    fx.form->btnAdicionarSolicitacao->click();
    QVERIFY(passo.ran());
    QVERIFY(!passo.timedOut());
    QCOMPARE(passo.windowName(), QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario"));
}

void TstValidacaoTela::gravaSolicitacaoDeEstoque()
{
    // A stock batch: the accounting group stays hidden under the unified
    // chart of accounts, and the account and cost object are derived.
    mostraLote(1, 2);
    ui::MessageBoxScript script;
    adiciona(
        QStringLiteral("1004"), QStringLiteral("5"), [](Tela *) {}, [](Tela *) {});
    QVERIFY2(script.shown().isEmpty(), qPrintable(textos(script).join(QLatin1Char('\n'))));
    QVERIFY2(fx.base.errors.isEmpty(), qPrintable(fx.base.errors.join('\n')));
    // Awaiting approval (its identification asks for it), the default unit,
    // the group's stock account and the warehouse's cost object.
    QCOMPARE(fx.base.t
                 ->scalar(QStringLiteral("SELECT concat_ws('|', codigo_material, quantidade, aprovado,"
                                         " codigo_unidade_medida, codigo_empenho, codigo_objeto_custo_orcamento,"
                                         " codigo_objeto_custo, origem) FROM velta_mat.solicitacao_compra"
                                         " WHERE id_solicitacao_lote = %1")
                              .arg(ValidacaoFixture::kLote))
                 .toString(),
             QStringLiteral("1004|5.0000|P|PC|11301|11|11|L"));
}

void TstValidacaoTela::gravaSolicitacaoDeAplicacaoDireta()
{
    // The user enters an account that takes cost objects and one of the
    // objects it allows, which is also ANA's own.
    mostraLote(2, 1);
    ui::MessageBoxScript script;
    script.answer(ui::MsgAnswer::Ok);
    script.answer(ui::MsgAnswer::No); // closing after a refusal: do not save
    adiciona(
        QStringLiteral("1001"), QStringLiteral("2"),
        [](Tela *d) {
            digitaESai(d->DBEdit14, QStringLiteral("31103"), d->DBEdit5);
            digitaESai(d->DBEdit12, QStringLiteral("10"), d->DBEdit5);
        },
        [](Tela *d) {
            if (d->isVisible())
                d->B_Sair->click();
        });
    QVERIFY2(script.shown().isEmpty(), qPrintable(textos(script).join(QLatin1Char('\n'))));
    QVERIFY2(fx.base.errors.isEmpty(), qPrintable(fx.base.errors.join('\n')));
    QCOMPARE(fx.base.t
                 ->scalar(QStringLiteral("SELECT concat_ws('|', codigo_material, aprovado, codigo_unidade_medida,"
                                         " codigo_empenho, codigo_objeto_custo_orcamento, tipo)"
                                         " FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote = %1")
                              .arg(ValidacaoFixture::kLote))
                 .toString(),
             QStringLiteral("1001|P|CX|31103|10|2"));
}

void TstValidacaoTela::recusaQuantidadeEVoltaAoCampo()
{
    mostraLote(1, 2);
    QString foco;
    bool abertaAposRecusa = false;
    ui::MessageBoxScript script;
    script.answer(ui::MsgAnswer::Ok);
    script.answer(ui::MsgAnswer::No); // closing: do not save
    adiciona(
        QStringLiteral("1004"), QStringLiteral("0"), [](Tela *) {},
        [&](Tela *d) {
            abertaAposRecusa = d->isVisible();
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            d->B_Sair->click();
        });
    QCOMPARE(textos(script).join(QLatin1Char('\n')),
             QString::fromUtf8("A quantidade deve ser maior ZERO !\n"
                               "Dados alterados. Deseja gravar o registro?"));
    QCOMPARE(script.shown().value(0).type, ui::MsgType::Error);
    QVERIFY(abertaAposRecusa);
    QCOMPARE(foco, QStringLiteral("DBEdit3"));
    QVERIFY2(fx.base.errors.isEmpty(), qPrintable(fx.base.errors.join('\n')));
    QCOMPARE(fx.solicitacoesGravadas(), 0);
}

QTEST_MAIN(TstValidacaoTela)
#include "tst_validacao_tela.moc"
