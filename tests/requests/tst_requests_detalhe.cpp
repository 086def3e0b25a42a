// The request detail screen driven offscreen over a fresh ERP database as
// ANA: the material entry's checks, the type radio, the header entries and
// the service order, the account and cost-object rules in both charts of
// accounts, the locks of each way of opening, the stock panel and F3.

#include "DetalheFixture.h"
#include "Pessoa.h"
#include "framework/EntradaCodigo.h"
#include "platform/report/DisplayFormat.h"
#include "platform/ui/FormSupport.h"
#include "tests/framework/QuandoModal.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using Tela = TF_Detalhe_Solicitacao_Compra_Usuario;

// Tests for the request detail screen. One fixture `fx` holds the database and configuration for
// the whole run. The batch query, the loose-request query and the screen are made anew for every
// test function and every data row, so no test sees another's form state. Most tests use the same
// loop: show the screen on a query, type into an entry, leave it, then compare the dialogs
// recorded, the fields and the focus, and require `fx.errors` to stay empty.
class TstRequestsDetalhe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before any test. The locale is set before the fixture starts, so every number
    // formatted afterwards uses a decimal comma and a dot for thousands. The expected texts such
    // as "200,00" depend on that.
    void initTestCase()
    {
        // Without a session the formats follow the default locale: these
        // screens run as in a Brazilian Portuguese session.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        fx.setUp();
    }
    // Runs once after the last test, so any database state left behind by a failing test ends with
    // the fixture.
    void cleanupTestCase() { fx.tearDown(); }
    // `init` and `cleanup` run around each test function and, for data-driven tests, around each
    // row.
    void init();
    void cleanup();

    void newRequestOfABatch();
    void materialEntry_data();
    void materialEntry();
    void codesThatAreNotNumbers();
    void typeRadio();
    void headerEntries_data();
    void headerEntries();
    void serviceOrder();
    void accountRules_data();
    void accountRules();
    void costObjectStates_data();
    void costObjectStates();
    void costObjectEntry_data();
    void costObjectEntry();
    void openingLocks_data();
    void openingLocks();
    void panel_data();
    void panel();
    void previousMonthToTheEndOfItsLastDay();
    void emptyAccountListProposesNone();
    void f3OnlyWithEnabledButton();
    void prefilledRequest();

private:
    // A new request of batch 5 of the given type, with the warehouse (0:
    // none), shown with the origin.
    void novaSolicitacao(int tipo, int almoxarifado, const QString &origem = QStringLiteral("P"));
    // An existing request put into edit and shown.
    void alteraSolicitacao(int numero, const QString &origem = QStringLiteral("P"),
                           tModoOperacao modo = tmInsertUpdate);
    // Reads a column of the screen's main table by name. This is valid only after `mostra` has
    // shown the form on a query. It returns a reference, so tests also use it to set values
    // straight into the record being edited.
    db::Field &f(const char *nome) { return form->MainTable->fieldByName(QString::fromLatin1(nome)); }

    // Shared by all tests; `init` restores its configuration and clears its recorded errors before
    // each test.
    DetalheFixture fx;
    // The batch query behind new requests; its `tipo` has to be set before `abre`.
    std::unique_ptr<SolicitacoesLoteQuery> lote;
    std::unique_ptr<AvulsaQuery> avulsa;
    // Rebuilt by `init`. `typeRadio` also replaces it partway through, to start each of its
    // scenarios on a fresh screen.
    std::unique_ptr<Tela> form;
};

void TstRequestsDetalhe::init()
{
    // Clearing the errors makes each test's final `fx.errors.isEmpty()` check cover only that
    // test. `configPadrao` undoes the settings changed through `fx.config`, such as lead time,
    // write-off and chart of accounts.
    fx.errors.clear();
    fx.configPadrao();
    lote = std::make_unique<SolicitacoesLoteQuery>();
    avulsa = std::make_unique<AvulsaQuery>();
    form = std::make_unique<Tela>();
}

void TstRequestsDetalhe::cleanup()
{
    // The form is hidden and destroyed first, before the queries it was shown with are released.
    form->hide();
    form.reset();
    lote.reset();
    avulsa.reset();
    // Undoes the database writes the tests make. The process number and material of requests 1 and
    // 13 come from `openingLocks`, and the approval flag is reset for both requests. The
    // identification of material 1004 is nulled by the `materialEntry` row "no identification".
    // Without this reset, later tests would open locked or refused requests.
    fx.t->exec(QStringLiteral("UPDATE velta_mat.solicitacao_compra SET numero_processo = NULL, aprovado = 'P',"
                              " codigo_material = 1001 WHERE numero_solicitacao IN (1, 13);"
                              "UPDATE velta_mat.material SET codigo_identificacao = 1 WHERE codigo_material = 1004"));
}

// The type is set before `abre` so the query opens for that type. A new row is appended, so the
// screen is in insert. A warehouse of 0 clears the column rather than storing 0, which is the "no
// warehouse" case in `materialEntry` and `panel`.
void TstRequestsDetalhe::novaSolicitacao(int tipo, int almoxarifado, const QString &origem)
{
    lote->tipo = tipo;
    lote->abre();
    lote->append();
    if (almoxarifado)
        lote->fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsInteger(almoxarifado);
    else
        lote->fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).clear();
    // The origin is set before `mostra` because the showing reads it. "L" is used for batch
    // requests and "P" is the default.
    form->vOrigem = origem;
    mostra(*form, *lote);
}

// Looks up the request's id from its number through the fixture, opens it and puts it into edit.
// Origin and mode are set before showing, because the locks applied on opening depend on both.
void TstRequestsDetalhe::alteraSolicitacao(int numero, const QString &origem, tModoOperacao modo)
{
    avulsa->abre(fx.idDaSolicitacao(numero));
    avulsa->edit();
    form->vOrigem = origem;
    form->setModoOperacao(modo);
    mostra(*form, *avulsa);
}

void TstRequestsDetalhe::newRequestOfABatch()
{
    // A batch request of type 1 ("Estoque") in warehouse 1 with origin "L". The header rows below
    // come from the batch defaults, so no code is typed here.
    novaSolicitacao(1, 1, QStringLiteral("L"));
    QCOMPARE(form->objectName(), QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario"));
    QCOMPARE(form->windowTitle(), QString::fromUtf8("Detalhe Solicitação de Compra"));
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
    QCOMPARE(form->PageControl1->tabText(0), QStringLiteral("Geral"));
    QCOMPARE(form->PageControl1->tabText(1), QStringLiteral("Anexos"));
    // Names of the batch's defaults; "Estoque" hides the accounting group
    // in the unified chart.
    QCOMPARE(form->DBTxtEmpresa->text(), QString::fromUtf8("Velta Indústria de Alimentos S.A."));
    QCOMPARE(form->DBTxtSolicitante->text(), QStringLiteral("Ana Paula Ferreira"));
    QCOMPARE(form->DBTxtAlmoxarifado->text(), QStringLiteral("Almoxarifado Central"));
    // For type 1 the accounting group is hidden, so the window shows only the material part.
    QVERIFY(form->GroupBox1->isHidden());
    QCOMPARE(form->lblEmpenho->text(), QString::fromUtf8("Conta Contábil"));
    // The stock panel reads zero until a material is entered.
    QCOMPARE(form->stEstoqueInicial->text(), QStringLiteral("0,00"));
    QVERIFY(form->B_SolicitacoesPendentes->isHidden());

    // Records every message box shown while it exists. `textos(s)` gives their texts in order, and
    // an empty list means no dialog appeared.
    ui::MessageBoxScript s;
    // Types 1001 into the material entry and moves focus to DBEdit5, which fires the entry's exit
    // check and fills the columns compared below.
    digitaESai(form->DBEdit2, QStringLiteral("1001"), form->DBEdit5);
    QCOMPARE(textos(s), QStringList());
    QCOMPARE(f("MATERIAL").asString(), QStringLiteral("Papel Sulfite A4 75g"));
    QCOMPARE(f("FAMILIA").asString(), QString::fromUtf8("Materiais de Escritório"));
    QCOMPARE(f("GRUPO").asString(), QStringLiteral("Papelaria"));
    QCOMPARE(f("UNIDADE_MEDIDA").asString(), QStringLiteral("Caixa"));
    QCOMPARE(f("CODIGO_FAMILIA").asInteger(), 1);
    // Lead time 5 days, and the forecast cannot be typed.
    QCOMPARE(f("PREVISAO_ENTREGA").asDateTime().date(), QDate::currentDate().addDays(5));
    QVERIFY(!form->AdrockDBDateTimeEdit2->isEnabled());
    // "Estoque" takes the first allowed account although two are allowed.
    QCOMPARE(f("CODIGO_EMPENHO").asInteger(), 31101);
    // The same 200,00 and 10,00 the `panel` row "stock row of the warehouse" expects for material
    // 1001 in warehouse 1.
    QCOMPARE(form->stEstoqueInicial->text(), QStringLiteral("200,00"));
    QCOMPARE(form->stEstoqueMinimo->text(), QStringLiteral("10,00"));

    // Without lead time the forecast is typed; leaving the material empty
    // clears the name and the forecast of a new request.
    fx.config(QStringLiteral("utiliza_lead_time = 0"));
    digitaESai(form->DBEdit2, QStringLiteral("1002"), form->DBEdit5);
    QVERIFY(form->AdrockDBDateTimeEdit2->isEnabled());
    // Without lead time nothing is derived, and the forecast is left empty for the user to type.
    QVERIFY(f("PREVISAO_ENTREGA").isNull());
    fx.config(QStringLiteral("utiliza_lead_time = 1"));
    // Lead time is turned back on and 1001 entered, so the forecast is filled before the material
    // is emptied. This shows that emptying the code clears a forecast that had a value.
    digitaESai(form->DBEdit2, QStringLiteral("1001"), form->DBEdit5);
    digitaESai(form->DBEdit2, QString(), form->DBEdit5);
    QVERIFY(f("MATERIAL").isNull());
    QVERIFY(f("PREVISAO_ENTREGA").isNull());
    QVERIFY(fx.errors.isEmpty());
}

// Each row types `material` into a new request of type `tipo` in warehouse `almoxarifado` (0 for
// none), with `baixa` as the write-off setting. `mensagem` is the only dialog expected, and an
// empty value means none. Both 1015 rows show that the write-off setting picks which refusal text
// appears for a material with no stock row.
void TstRequestsDetalhe::materialEntry_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("almoxarifado");
    QTest::addColumn<int>("baixa");
    QTest::addColumn<QString>("mensagem");
    // The "no identification" row nulls the identification of 1004, and `cleanup` puts it back to
    // 1.
    QTest::addColumn<QString>("preparo"); // run on the database first

    const QString naoCadastrado
        = QString::fromUtf8("Material não cadastrado para o almoxarifado informado ou não Existente !");
    QTest::newRow("stock material") << "1001" << 1 << 1 << 1 << "" << QString();
    QTest::newRow("any warehouse when none is given") << "1004" << 1 << 0 << 1 << "" << QString();
    QTest::newRow("blocked by its latest entry")
        << "1009" << 1 << 2 << 1
        << QString::fromUtf8("Não é possível realizar esta operação com um material bloqueado !") << QString();
    QTest::newRow("released by its latest entry") << "1011" << 1 << 2 << 1 << "" << QString();
    QTest::newRow("no stock row, write-off in use") << "1015" << 1 << 2 << 1 << naoCadastrado << QString();
    QTest::newRow("no stock row") << "1015" << 1 << 2 << 0 << QString::fromUtf8("Material não Existente !")
                                  << QString();
    QTest::newRow("not in the warehouse") << "1003" << 1 << 2 << 1 << naoCadastrado << QString();
    QTest::newRow("direct application as stock") << "1005" << 1 << 2 << 1 << naoCadastrado << QString();
    QTest::newRow("direct application") << "1005" << 2 << 2 << 1 << "" << QString();
    QTest::newRow("inactive group") << "1006" << 1 << 2 << 1 << naoCadastrado << QString();
    QTest::newRow("no purchase right")
        << "1008" << 1 << 1 << 1
        << QString::fromUtf8("Usuário conectado não tem permissão para solicitar compra deste Material. Verificar "
                             "permissão \"Solicitar Compra\" no cadastro de grupos de Família!")
        << QString();
    QTest::newRow("identification forbids buying")
        << "1014" << 1 << 2 << 1
        << QString::fromUtf8(
               "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ")
        << QString();
    QTest::newRow("no identification")
        << "1004" << 1 << 0 << 1
        << QString::fromUtf8(
               "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ")
        << "UPDATE velta_mat.material SET codigo_identificacao = NULL WHERE codigo_material = 1004";
}

void TstRequestsDetalhe::materialEntry()
{
    QFETCH(QString, material);
    QFETCH(int, tipo);
    QFETCH(int, almoxarifado);
    QFETCH(int, baixa);
    QFETCH(QString, mensagem);
    QFETCH(QString, preparo);
    // The preparation runs before the screen opens, so the material's row already reads as changed
    // when the check queries it.
    if (!preparo.isEmpty())
        fx.t->exec(preparo);
    // The write-off setting is applied before the screen is shown so the material check reads this
    // row's value.
    fx.config(QStringLiteral("utiliza_baixa_solicit_compra = %1").arg(baixa));
    novaSolicitacao(tipo, almoxarifado);

    ui::MessageBoxScript s;
    digitaESai(form->DBEdit2, material, form->DBEdit5);
    QCOMPARE(textos(s), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QVERIFY(fx.errors.isEmpty());
    // On success the name is filled and focus has moved on to the entry that was tabbed to. On
    // refusal the dialog is an error, focus is sent back to the material entry, and the typed code
    // stays in the column so the user can correct it.
    if (mensagem.isEmpty()) {
        QVERIFY(!f("MATERIAL").isNull());
        QVERIFY(form->DBEdit5->hasFocus());
    } else {
        QCOMPARE(s.shown().first().type, ui::MsgType::Error);
        QVERIFY(form->DBEdit2->hasFocus());
        QCOMPARE(f("CODIGO_MATERIAL").asString(), material); // the code stays
    }
}

// Checks that non-numeric codes are stopped before any check runs. DBEdit2 is the material entry,
// DBEdit14 the account entry and DBEdit11 the requester entry, as the other tests show.
void TstRequestsDetalhe::codesThatAreNotNumbers()
{
    novaSolicitacao(2, 1);
    ui::MessageBoxScript s;
    // Letters in a code entry end in the error dialog, not in SQL: the
    // numeric column refuses them and no check runs.
    for (ui::DBEdit *e : {form->DBEdit2, form->DBEdit14, form->DBEdit11}) {
        fx.errors.clear();
        // The column value is captured before typing, so the check below can prove the bad text
        // left the column unchanged.
        const QVariant antes = f(e->dataField().toLatin1().constData()).value();
        digitaESai(e, QStringLiteral("12a"), form->DBEdit5);
        // Exactly one error is recorded, and it quotes the typed text in single quotes, so it
        // comes from the conversion and not from SQL.
        QCOMPARE(fx.errors.size(), 1);
        QVERIFY2(fx.errors.first().contains(QStringLiteral("'12a'")), qPrintable(fx.errors.first()));
        QCOMPARE(f(e->dataField().toLatin1().constData()).value(), antes);
        // The old value is typed back so the next entry starts from a valid record. A null value
        // becomes an empty string here.
        digitaESai(e, antes.toString(), form->DBEdit5);
    }
    // No message box appears, so none of the entries' own checks ran on the bad text.
    QVERIFY(s.shown().isEmpty());
    // The screen's own conversion of a typed code says the same.
    QCOMPARE(framework::codigoDigitado(QStringLiteral(" 1001 ")), qint64(1001));
    // A decimal comma, letters and an empty string each have to throw `db::Error`. Reaching
    // `QFAIL` means no exception was thrown.
    for (const char *texto : {"12,5", "abc", ""}) {
        try {
            framework::codigoDigitado(QString::fromLatin1(texto));
            QFAIL(texto);
        } catch (const db::Error &e) {
            QVERIFY(e.message().contains(QString::fromUtf8("não é um código válido")));
        }
    }
}

void TstRequestsDetalhe::typeRadio()
{
    // A direct-application material cannot become stock.
    novaSolicitacao(2, 2);
    ui::MessageBoxScript s;
    digitaESai(form->DBEdit2, QStringLiteral("1005"), form->DBEdit5);
    QVERIFY(!form->GroupBox1->isHidden());
    // Item 0 sets `TIPO` to 1 and item 1 sets it to 2. The refused click leaves both the column
    // and the radio on direct application.
    form->AdrockDBRadioGroup1->item(0)->click();
    QCOMPARE(textos(s),
             QStringList{QString::fromUtf8("Para o material informado, o tipo de Aplicação deve ser Direta.")});
    QCOMPARE(f("TIPO").asInteger(), 2);
    QCOMPARE(form->AdrockDBRadioGroup1->itemIndex(), 1);
    form->hide();

    // A service is exempt from that rule, but the stock query refuses it.
    form = std::make_unique<Tela>();
    novaSolicitacao(2, 1);
    digitaESai(form->DBEdit2, QStringLiteral("1007"), form->DBEdit5);
    // Material 1007 paired with service order 1. The order's description is filled, which shows
    // the order was accepted before the type change is tried.
    digitaESai(form->edtOrdemServico, QStringLiteral("1"), form->DBEdit5);
    QCOMPARE(form->txtOrdemServico->text(), QString::fromUtf8("Manutenção preventiva da linha de embalagem 2"));
    ui::MessageBoxScript s2;
    form->AdrockDBRadioGroup1->item(0)->click();
    QCOMPARE(
        textos(s2),
        QStringList{QString::fromUtf8("Material não cadastrado para o almoxarifado informado ou não Existente !")});
    form->hide();

    // The type already chosen, clicked again with the mouse: no rule runs
    // (the account check would refuse the unknown account).
    form = std::make_unique<Tela>();
    novaSolicitacao(2, 1);
    digitaESai(form->DBEdit2, QStringLiteral("1007"), form->DBEdit5);
    // Account 99999 is one the account check refuses (see the `accountRules` "unknown" rows). If
    // any rule ran on the click, a message would be recorded.
    f("CODIGO_EMPENHO").setAsInteger(99999);
    ui::MessageBoxScript mesmo;
    // A click on the already-selected item 1, done the way a user would. `clica` returns true when
    // the click was delivered.
    QVERIFY(pessoa::clica(form->AdrockDBRadioGroup1->item(1)));
    QCOMPARE(textos(mesmo), QStringList());
    QCOMPARE(f("TIPO").asInteger(), 2);
    form->hide();

    // Choosing "Estoque" clears the service order and hides the group.
    form = std::make_unique<Tela>();
    novaSolicitacao(2, 1);
    digitaESai(form->DBEdit2, QStringLiteral("1001"), form->DBEdit5);
    digitaESai(form->edtOrdemServico, QStringLiteral("1"), form->DBEdit5);
    QVERIFY(!form->GroupBox1->isHidden());
    // Lets pending layout and resize events settle, so the heights read next are the final ones.
    pessoa::assenta();
    // The window height and the notes memo height are captured while the group is visible, to
    // compare after it hides and shows again.
    const int altura = form->height(), nota = form->DBMemo1->height();
    ui::MessageBoxScript s3;
    form->AdrockDBRadioGroup1->item(0)->click();
    QCOMPARE(textos(s3), QStringList());
    QVERIFY(f("SEQUENCIAL_ORDEM_SERVICO").isNull());
    QVERIFY(form->txtOrdemServico->text().isEmpty());
    QVERIFY(!form->edtOrdemServico->isEnabled());
    QVERIFY(!form->btnOrdemServico->isEnabled());
    QVERIFY(form->GroupBox1->isHidden());
    // The window is shorter by the group's room; the other entries keep
    // theirs.
    pessoa::assenta();
    // The message prints both heights when the window failed to shrink.
    QVERIFY2(form->height() < altura, qPrintable(QStringLiteral("%1 -> %2").arg(altura).arg(form->height())));
    QCOMPARE(form->DBMemo1->height(), nota);
    // Back to "Aplicação Direta": the group and the window's height return.
    form->AdrockDBRadioGroup1->item(1)->click();
    pessoa::assenta();
    QVERIFY(!form->GroupBox1->isHidden());
    QCOMPARE(form->height(), altura);
    QCOMPARE(form->DBMemo1->height(), nota);
    QVERIFY(fx.errors.isEmpty());
}

// Each row names a header entry by object name, the text typed into it, the expected dialog (empty
// for none), the column holding the name shown beside it, and that name afterwards.
void TstRequestsDetalhe::headerEntries_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("nome");  // column of the name beside the entry
    QTest::addColumn<QString>("valor"); // the name afterwards

    QTest::newRow("company of the user") << "DBEdit1"
                                         << "2"
                                         << ""
                                         << "RAZAO_SOCIAL" << QString::fromUtf8("Velta Comércio e Distribuição Ltda.");
    // Company 3 is refused for this user. The name stays empty, but the code stays typed.
    QTest::newRow("company without permission")
        << "DBEdit1"
        << "3" << QString::fromUtf8("Usuário não tem Permissão para esta Empresa! - Verifique!") << "RAZAO_SOCIAL"
        << "";
    QTest::newRow("warehouse of the company") << "DBEdit13"
                                              << "2"
                                              << ""
                                              << "NOME_ALMOXARIFADO" << QString::fromUtf8("Almoxarifado de Manutenção");
    QTest::newRow("warehouse of another company")
        << "DBEdit13"
        << "3" << QString::fromUtf8("Almoxarifado inexistente ou não pertence a empresa selecionada!")
        << "NOME_ALMOXARIFADO"
        << "";
    // Emptying the warehouse brings no dialog and clears the name.
    QTest::newRow("warehouse emptied") << "DBEdit13"
                                       << ""
                                       << ""
                                       << "NOME_ALMOXARIFADO"
                                       << "";
    QTest::newRow("requester") << "DBEdit11"
                               << "5"
                               << ""
                               << "NOME_FUNCIONARIO" << QString::fromUtf8("Fábio Nogueira");
    QTest::newRow("requester unknown") << "DBEdit11"
                                       << "999" << QString::fromUtf8("Funcionário Inexistente !") << "NOME_FUNCIONARIO"
                                       << "";
}

// Every row starts on a new direct-application request in warehouse 1.
void TstRequestsDetalhe::headerEntries()
{
    QFETCH(QString, entrada);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QFETCH(QString, nome);
    QFETCH(QString, valor);
    novaSolicitacao(2, 1);
    // Looks up the entry by the row's object name. The `QVERIFY` stops the row if no such entry
    // exists.
    auto *edit = form->findChild<ui::DBEdit *>(entrada);
    QVERIFY(edit);
    ui::MessageBoxScript s;
    digitaESai(edit, texto, form->DBEdit5);
    QCOMPARE(textos(s), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(f(nome.toLatin1().constData()).asString(), valor);
    // Whether accepted or refused, the typed text is what the bound column holds afterwards.
    QCOMPARE(f(edit->dataField().toLatin1().constData()).asString(), texto); // the code stays
    // Back into the entry, also for the company, whose check does not stop.
    QCOMPARE(edit->hasFocus(), !mensagem.isEmpty());
    QVERIFY(fx.errors.isEmpty());
}

void TstRequestsDetalhe::serviceOrder()
{
    novaSolicitacao(2, 1);
    ui::MessageBoxScript s;
    // A closed order: the message, an empty description, the number stays.
    digitaESai(form->edtOrdemServico, QStringLiteral("3"), form->DBEdit5);
    QCOMPARE(textos(s), QStringList{QString::fromUtf8("Ordem de Serviço Inexistente ou Encerrada!")});
    QVERIFY(form->txtOrdemServico->text().isEmpty());
    QCOMPARE(f("SEQUENCIAL_ORDEM_SERVICO").asInteger(), 3);

    // The lookup offers open orders, newest first; the chosen one is checked.
    QuandoModal escolhe([](QWidget *w) { w->findChild<QAbstractButton *>(QStringLiteral("B_OK"))->click(); });
    form->btnOrdemServico->click();
    QVERIFY(escolhe.ran());
    QCOMPARE(f("SEQUENCIAL_ORDEM_SERVICO").asInteger(), 5);
    QCOMPARE(form->txtOrdemServico->text(), QStringLiteral("Ajuste do compressor de ar"));
    QVERIFY(fx.errors.isEmpty());
}

// `plano` 1 selects the unified chart and 0 the commitments chart. The other columns give the
// company, type, material (empty for none), warehouse and the account typed. `descricao` and
// `objeto` are the account description and cost object expected afterwards. A null `descricao` is
// not checked.
void TstRequestsDetalhe::accountRules_data()
{
    QTest::addColumn<int>("plano");
    QTest::addColumn<int>("empresa");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("material");
    QTest::addColumn<int>("almoxarifado");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("descricao"); // DESCRICAO_EMPENHO afterwards
    QTest::addColumn<QString>("objeto");    // CODIGO_OBJETO_CUSTO_ORCAMENTO afterwards

    const QString invalidaEmpresa = QString::fromUtf8("Conta contábil inválida para esta empresa");
    QTest::newRow("unified: account of the group") << 1 << 1 << 2 << "1001" << 1 << "31103"
                                                   << "" << QString::fromUtf8("Material de Escritório") << "";
    QTest::newRow("unified: account outside the group's accounts")
        << 1 << 1 << 2 << "1001" << 1 << "31102"
        << QString::fromUtf8("Conta contábil inválida para o material informado (Material: Papel Sulfite A4 75g).\r"
                             "Só serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do "
                             "cadastro do grupo deste material(Grupo: Papelaria).")
        << ""
        << "11"; // the account's own cost object was fixed before the refusal
    QTest::newRow("unified: group without accounts takes any leaf")
        << 1 << 1 << 2 << "1003" << 1 << "31104"
        << "" << QString::fromUtf8("Serviços de Terceiros") << "";
    QTest::newRow("unified: not a financial commitment")
        << 1 << 1 << 2 << "1003" << 1 << "31201" << invalidaEmpresa << ""
        << "";
    QTest::newRow("unified: not a leaf") << 1 << 1 << 2 << "1003" << 1 << "311" << invalidaEmpresa << ""
                                         << "";
    // Company 2 with warehouse 3 accepts 31101 and names it, because its head company's chart is
    // used.
    QTest::newRow("unified: a branch uses its head's chart") << 1 << 2 << 2 << "1001" << 3 << "31101"
                                                             << ""
                                                             << "Material de Consumo"
                                                             << "";
    // The group's accounts exist in company 1 only: the guard of the open
    // block tests company 1, so company 3 gets no account at all.
    QTest::newRow("unified: guard of company 1")
        << 1 << 3 << 2 << "1004" << 4 << "31105" << QString::fromUtf8("Código conta contábil informado não existe")
        << ""
        << "";
    QTest::newRow("unified: unknown") << 1 << 1 << 2 << "1001" << 1 << "99999"
                                      << QString::fromUtf8("Conta contábil inexistente !") << ""
                                      << "";
    // A null description, so only the message and the empty cost object are checked.
    QTest::newRow("unified: inactive") << 1 << 1 << 2 << "1001" << 1 << "31199"
                                       << "Empenho Desativado!!" << QString() << "";
    QTest::newRow("unified: no material")
        << 1 << 1 << 2 << "" << 1 << "31103"
        << QString::fromUtf8("Material deve ser informado antes de selecionar  a Conta contábil !") << ""
        << "";
    QTest::newRow("commitments: listed account proposes its cost object")
        << 0 << 1 << 2 << "1004" << 2 << "31102"
        << "" << QString::fromUtf8("Material de Manutenção") << "11";
    QTest::newRow("commitments: unlisted account is accepted")
        << 0 << 1 << 2 << "1004" << 2 << "31104"
        << "" << QString::fromUtf8("Serviços de Terceiros") << "";
    QTest::newRow("commitments: unknown")
        << 0 << 1 << 2 << "1004" << 2 << "99999" << QString::fromUtf8("Empenho Inexistente !") << ""
        << "";
    QTest::newRow("commitments: no material")
        << 0 << 1 << 2 << "" << 2 << "31102"
        << QString::fromUtf8("Material deve ser informado antes de selecionar o empenho !") << ""
        << "";
    // A stock request (type 1) gets no account check, so even the unknown 99999 brings no dialog.
    QTest::newRow("stock requests are not tested") << 0 << 1 << 1 << "1004" << 2 << "99999"
                                                   << ""
                                                   << ""
                                                   << "";
}

// The batch row is built here instead of through `novaSolicitacao` so that company and warehouse
// can both be set before showing.
void TstRequestsDetalhe::accountRules()
{
    QFETCH(int, plano);
    QFETCH(int, empresa);
    QFETCH(int, tipo);
    QFETCH(QString, material);
    QFETCH(int, almoxarifado);
    QFETCH(QString, conta);
    QFETCH(QString, mensagem);
    QFETCH(QString, descricao);
    QFETCH(QString, objeto);
    fx.config(QStringLiteral("plano_contas_unificado = %1").arg(plano));
    lote->tipo = tipo;
    lote->abre();
    lote->append();
    lote->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
    lote->fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsInteger(almoxarifado);
    {
        // The inner block ends this script before `s` starts, so a warning raised while opening
        // for company 3 is not counted in the row's messages.
        ui::MessageBoxScript abertura; // company 3 is answered with a warning
        mostra(*form, *lote);
    }
    // Any direct-application row must show the consumption classification. Stock rows are exempt
    // from this check.
    QVERIFY(form->classificacaoConsumoVisivel() || tipo == 1);
    // The account entry must be editable for the typed account to reach its check at all.
    QVERIFY(form->DBEdit14->isEnabled()); // ANA may change the account
    ui::MessageBoxScript s;
    // An empty `material` leaves the request without one, which is the situation the "no material"
    // rows test.
    if (!material.isEmpty()) {
        digitaESai(form->DBEdit2, material, form->DBEdit5);
        QCOMPARE(textos(s), QStringList());
    }
    // What the material proposed is not what this test checks.
    f("CODIGO_OBJETO_CUSTO_ORCAMENTO").clear();
    digitaESai(form->DBEdit14, conta, form->DBEdit5);
    QCOMPARE(textos(s), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // A null `descricao` means the row does not check the description.
    if (!descricao.isNull())
        QCOMPARE(f("DESCRICAO_EMPENHO").asString(), descricao);
    QCOMPARE(f("CODIGO_OBJETO_CUSTO_ORCAMENTO").asString(), objeto);
    if (!mensagem.isEmpty())
        QVERIFY((material.isEmpty() ? form->DBEdit2 : form->DBEdit14)->hasFocus());
    QVERIFY(fx.errors.isEmpty());
}

// `conta` is passed straight to `verifica_conta_contabil`, and 0.0 stands for no account. `objeto`
// is the cost object expected afterwards. `livre` states whether the search button is enabled and
// the code entry writable.
void TstRequestsDetalhe::costObjectStates_data()
{
    QTest::addColumn<double>("conta");
    QTest::addColumn<QString>("aprovado");
    QTest::addColumn<QString>("objeto");
    QTest::addColumn<bool>("livre");

    QTest::newRow("one linked cost object: fixed") << 31102.0 << "P"
                                                   << "11" << false;
    QTest::newRow("several linked: free") << 31103.0 << "P"
                                          << "10" << true;
    QTest::newRow("several linked, approved: locked") << 31103.0 << "S"
                                                      << "10" << false;
    QTest::newRow("no cost centre: removed") << 31104.0 << "P"
                                             << "" << false;
    QTest::newRow("no account: removed") << 0.0 << "P"
                                         << "" << false;
}

// Every row opens loose request 13 again, so only the account and approval flag differ between
// rows.
void TstRequestsDetalhe::costObjectStates()
{
    QFETCH(double, conta);
    QFETCH(QString, aprovado);
    QFETCH(QString, objeto);
    QFETCH(bool, livre);
    alteraSolicitacao(13); // loose, company 1, cost object 10
    // The opening checked the request's own account, which takes no cost object.
    QVERIFY(f("CODIGO_OBJETO_CUSTO_ORCAMENTO").isNull());
    // The cost object and approval flag are set in the record before the check runs, because the
    // check reads both. Example: account 31103 with approval "S" keeps 10 but locks the cost
    // object, while with "P" it leaves it free.
    f("CODIGO_OBJETO_CUSTO_ORCAMENTO").setAsInteger(10);
    f("APROVADO").setAsString(aprovado);
    form->verifica_conta_contabil(conta);
    QCOMPARE(f("CODIGO_OBJETO_CUSTO_ORCAMENTO").asString(), objeto);
    QCOMPARE(form->SpeedButton4->isEnabled(), livre);
    QCOMPARE(form->DBEdit12->isReadOnly(), !livre);
    // Only the fixed case (account 31102) names cost object 11 through the check itself.
    if (objeto == QLatin1String("11"))
        QCOMPARE(f("DESC_OBJETO_CUSTO_ORCAMENTO").asString(), QString::fromUtf8("Manutenção Industrial"));
    // The save-time checks read the account's row it leaves open.
    QCOMPARE(&form->contaContabil(), &form->Q_ContaContabil);
    QVERIFY(fx.errors.isEmpty());
}

// The name field is seeded with "antes" before typing, so an expected value of "antes" means the
// name was left untouched.
void TstRequestsDetalhe::costObjectEntry_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("descricao"); // DESC_OBJETO_CUSTO_ORCAMENTO afterwards

    QTest::newRow("active: named") << "12"
                                   << "" << QString::fromUtf8("Produção");
    QTest::newRow("unknown: refused, name emptied") << "99"
                                                    << "Objeto de Custo Inexistente !"
                                                    << "";
    QTest::newRow("inactive: refused, name kept")
        << "14" << QString::fromUtf8("Objeto de Custo não esta Ativo!!") << "antes";
    QTest::newRow("emptied: name kept") << ""
                                        << ""
                                        << "antes";
}

// The same batch setup as `accountRules`, fixed at company 1 and warehouse 1 for a
// direct-application request.
void TstRequestsDetalhe::costObjectEntry()
{
    QFETCH(QString, codigo);
    QFETCH(QString, mensagem);
    QFETCH(QString, descricao);
    lote->tipo = 2; // direct application: the consumption classification is shown
    lote->abre();
    lote->append();
    lote->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(1);
    lote->fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsInteger(1);
    mostra(*form, *lote);
    // 31103 is the account with several linked cost objects, so the code entry stays writable for
    // the typed code.
    form->verifica_conta_contabil(31103); // an account that leaves the cost object open
    QVERIFY(form->classificacaoConsumoVisivel());
    QVERIFY(!form->DBEdit12->isReadOnly());
    // A known name is seeded so the rows can tell an emptied name apart from a kept one.
    f("DESC_OBJETO_CUSTO_ORCAMENTO").setAsString(QStringLiteral("antes"));
    ui::MessageBoxScript s;
    digitaESai(form->DBEdit12, codigo, form->DBEdit5);
    QCOMPARE(textos(s), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(f("DESC_OBJETO_CUSTO_ORCAMENTO").asString(), descricao);
    if (!mensagem.isEmpty())
        QVERIFY(form->DBEdit12->hasFocus());
    QVERIFY(fx.errors.isEmpty());
}

// `caso` selects how the screen is opened. Each entry in `esperado` is "name:check". The names
// "state", "exits", "focus" and "message" are handled specially, and any other name is a child
// widget checked as enabled, disabled, readonly or editable.
void TstRequestsDetalhe::openingLocks_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("esperado"); // "control:enabled|disabled|readonly|editable"

    QTest::newRow("change of a loose request") << "loose"
                                               << QStringList{"AdrockDBRadioGroup1:disabled",
                                                              "DBEdit8:readonly",
                                                              "DBEdit7:readonly",
                                                              "DBEdit2:editable",
                                                              "DBEdit2:enabled",
                                                              "DBEdit3:enabled",
                                                              "B_Grava:enabled",
                                                              "DBEdit1:enabled",
                                                              "AdrockDBDateTimeEdit1:editable",
                                                              "focus:AdrockDBDateTimeEdit1"};
    // Request 18 opens in edit, but saving and new are disabled and the editing widgets locked,
    // while leaving stays enabled.
    QTest::newRow("approved") << "approved"
                              << QStringList{"B_Grava:disabled",     "B_Novo:disabled",  "DBEdit2:readonly",
                                             "DBEdit5:readonly",     "DBMemo1:disabled", "SpeedButton6:disabled",
                                             "DBCheckBox1:disabled", "B_Sair:enabled"};
    // A request in a purchasing process belongs to the purchase: read-only
    // like an approved one, whatever its approval says.
    QTest::newRow("in a purchasing process")
        << "process" << QStringList{"DBEdit2:disabled", "DBEdit3:disabled", "SpeedButton6:disabled", "DBEdit5:readonly",
                                    "B_Grava:disabled", "B_Novo:disabled",  "B_Sair:enabled"};
    QTest::newRow("data replication") << "replication"
                                      << QStringList{"DBEdit1:disabled", "b_Empresa:disabled", "DBEdit13:enabled"};
    // With the request-date setting at 0, the date entry is read-only.
    QTest::newRow("request date fixed") << "date" << QStringList{"AdrockDBDateTimeEdit1:readonly"};
    QTest::newRow("view only") << "view" << QStringList{"B_Grava:disabled", "B_Novo:disabled", "DBMemo1:disabled",
                                                        "DBEdit5:readonly", "state:browse",    "exits:none"};
    QTest::newRow("new request of a batch") << "batchnew"
                                            << QStringList{"DBEdit1:disabled",
                                                           "b_Empresa:disabled",
                                                           "DBEdit11:disabled",
                                                           "b_usuario:disabled",
                                                           "DBEdit13:disabled",
                                                           "B_Almoxarifado:disabled",
                                                           "edtOrdemServico:disabled",
                                                           "btnOrdemServico:disabled",
                                                           "AdrockDBDateTimeEdit1:disabled",
                                                           "AdrockDBRadioGroup1:disabled",
                                                           "DBCheckBox1:disabled",
                                                           "DBMemo2:disabled",
                                                           "DBEdit2:enabled",
                                                           "SpeedButton6:enabled",
                                                           "DBEdit3:enabled",
                                                           "DBEdit5:enabled",
                                                           "B_Grava:enabled"};
    QTest::newRow("change of a request of a batch")
        << "batchchange" << QStringList{"DBEdit2:disabled", "SpeedButton6:disabled", "AdrockDBDateTimeEdit2:disabled",
                                        "DBEdit3:enabled",  "DBEdit13:disabled",     "B_Grava:enabled"};
    // A material blocked since: viewing runs no entry check, so nothing
    // refuses the opening, and the screen is view only.
    QTest::newRow("view only, a blocked material")
        << "viewblocked"
        << QStringList{"B_Grava:disabled", "B_Novo:disabled", "DBEdit3:readonly", "state:browse", "exits:none"};
}

// Each case prepares the database or configuration first and then opens the screen, because the
// locks are applied while opening.
void TstRequestsDetalhe::openingLocks()
{
    QFETCH(QString, caso);
    QFETCH(QStringList, esperado);
    ui::MessageBoxScript s;
    if (caso == QLatin1String("loose")) {
        alteraSolicitacao(13);
    } else if (caso == QLatin1String("approved")) {
        alteraSolicitacao(18);
    } else if (caso == QLatin1String("process")) {
        // Puts request 13 into process 700. `cleanup` sets the process number back to null.
        fx.t->exec(QStringLiteral(
            "UPDATE velta_mat.solicitacao_compra SET numero_processo = 700 WHERE numero_solicitacao = 13"));
        alteraSolicitacao(13);
    } else if (caso == QLatin1String("replication")) {
        fx.config(QStringLiteral("utiliza_replicacao_dados = 1"));
        alteraSolicitacao(13);
    } else if (caso == QLatin1String("date")) {
        fx.config(QStringLiteral("data_solicitacao_compra = 0"));
        alteraSolicitacao(13);
    } else if (caso == QLatin1String("view")) {
        alteraSolicitacao(13, QStringLiteral("P"), tmVisualizacao);
    } else if (caso == QLatin1String("batchnew")) {
        novaSolicitacao(1, 1, QStringLiteral("L"));
    } else if (caso == QLatin1String("batchchange")) {
        // Unlike `alteraSolicitacao`, no mode is set here, so the screen keeps the mode it was
        // built with.
        avulsa->abre(fx.idDaSolicitacao(1));
        avulsa->edit();
        form->vOrigem = QStringLiteral("L");
        mostra(*form, *avulsa);
    } else if (caso == QLatin1String("viewblocked")) {
        // Request 1 is given material 1009, which `materialEntry` shows as blocked. Opening for
        // view only must still raise no dialog, and `cleanup` restores material 1001.
        fx.t->exec(QStringLiteral(
            "UPDATE velta_mat.solicitacao_compra SET codigo_material = 1009 WHERE numero_solicitacao = 1"));
        alteraSolicitacao(1, QStringLiteral("L"), tmVisualizacao);
    }
    for (const QString &e : esperado) {
        // `section` splits at the first colon. Example: "focus:AdrockDBDateTimeEdit1" gives the
        // name "focus" and the value "AdrockDBDateTimeEdit1".
        const QString nome = e.section(QLatin1Char(':'), 0, 0);
        const QString como = e.section(QLatin1Char(':'), 1);
        if (nome == QLatin1String("state")) {
            QCOMPARE(form->MainTable->state(), db::State::Browse);
        } else if (nome == QLatin1String("exits")) {
            // In view-only mode none of these four entries has an exit handler, so leaving them
            // runs no check.
            for (ui::DBEdit *d : {form->DBEdit13, form->DBEdit2, form->DBEdit11, form->edtOrdemServico})
                QVERIFY2(!d->onExit, qPrintable(d->objectName()));
        } else if (nome == QLatin1String("focus")) {
            // An empty name is compared when nothing has focus.
            QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), como);
        } else if (nome == QLatin1String("message")) {
            QCOMPARE(textos(s), QStringList{como});
        } else {
            auto *w = form->findChild<QWidget *>(nome);
            QVERIFY2(w, qPrintable(nome));
            bool ok = true;
            if (como == QLatin1String("enabled"))
                ok = w->isEnabled();
            else if (como == QLatin1String("disabled"))
                ok = !w->isEnabled();
            else
                ok = w->property("readOnly").toBool() == (como == QLatin1String("readonly"));
            QVERIFY2(ok, qPrintable(e));
        }
    }
    // Opening in any of these ways must have shown no dialog at all.
    QCOMPARE(textos(s), QStringList());
    QVERIFY(fx.errors.isEmpty());
}

// `atual` and `minimo` are the current and minimum stock texts expected on the panel after it is
// refreshed for `material` in warehouse `almoxarifado`. Material 0 stands for none.
void TstRequestsDetalhe::panel_data()
{
    QTest::addColumn<int>("material");
    QTest::addColumn<int>("almoxarifado"); // 0: none
    QTest::addColumn<QString>("atual");
    QTest::addColumn<QString>("minimo");

    QTest::newRow("no material") << 0 << 1 << "0,00"
                                 << "0,00";
    QTest::newRow("stock row of the warehouse") << 1001 << 1 << "200,00"
                                                << "10,00";
    QTest::newRow("inactive stock row") << 1002 << 3 << "0,00"
                                        << "0,00";
    QTest::newRow("no stock row in the warehouse") << 1003 << 2 << "0,00"
                                                   << "0,00";
    QTest::newRow("no warehouse: the material's own") << 1004 << 0 << "22,00"
                                                      << "4,00";
}

void TstRequestsDetalhe::panel()
{
    QFETCH(int, material);
    QFETCH(int, almoxarifado);
    QFETCH(QString, atual);
    QFETCH(QString, minimo);
    novaSolicitacao(1, almoxarifado);
    // Refreshes the panel directly with a material code, without typing one into the entry.
    form->AtualizaEstoqueConsumo(material);
    QCOMPARE(form->stEstoqueInicial->text(), atual);
    QCOMPARE(form->stEstoqueMinimo->text(), minimo);
    // The pending figure is the server's, and the button shows only for
    // something pending.
    QString pendente = QStringLiteral("0,00");
    // The server function is queried only when the panel shows stock for a real material. With no
    // warehouse, warehouse 2 is passed. The request's own year and number go in as the last two
    // arguments.
    if (atual != QLatin1String("0,00") && material > 0) {
        const double q = fx.t->scalar(QStringLiteral("SELECT pkg_solicitacao_compra.quantidade_solicitacao(%1, %2, 1,"
                                                     " current_date::timestamp, %3, %4)")
                                          .arg(material)
                                          .arg(almoxarifado ? almoxarifado : 2)
                                          .arg(f("ANO_SOLICITACAO").asInteger())
                                          .arg(f("NUMERO_SOLICITACAO").asInteger()))
                             .toDouble();
        // The amount is formatted with the screen's own mask so it can be compared as text, for
        // example 12.5 becomes "12,50".
        pendente = report::formatNumber(q, QStringLiteral("###,##0.00"));
    }
    QCOMPARE(form->stSolicitacoesPendentes->text(), pendente);
    // The pending button is visible exactly when the pending figure is not zero.
    QCOMPARE(!form->B_SolicitacoesPendentes->isHidden(), pendente != QLatin1String("0,00"));
    QVERIFY(fx.errors.isEmpty());
}

// "Mês anterior" counts what left the stock on the last day of the
// previous month, late in the day too.
void TstRequestsDetalhe::previousMonthToTheEndOfItsLastDay()
{
    // A stock request in warehouse 1, used only to host the panel.
    novaSolicitacao(1, 1);
    // Turns a formatted figure back into a number. Example: "1.234,50" loses the thousands dot and
    // its comma becomes a point, giving 1234.5.
    auto numero = [](QString texto) {
        return texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    form->AtualizaEstoqueConsumo(1001);
    const double antes = numero(form->stConsumoAnterior->text());
    // Two exits ('S'). One is 7 units at 18:00 on the last day of the previous month, six hours
    // before this month's first midnight. The other is 100 units exactly at that midnight.
    fx.t->exec(QStringLiteral("INSERT INTO velta_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data,"
                              " tipo_movimento, quantidade, valor_unitario)"
                              " VALUES (1001, 1, date_trunc('month', sysdate()) - interval '6 hours', 'S', 7, 0),"
                              "        (1001, 1, date_trunc('month', sysdate()), 'S', 100, 0)"));
    form->AtualizaEstoqueConsumo(1001);
    const double depois = numero(form->stConsumoAnterior->text());
    // The rows are deleted before the comparison, so a failing comparison does not leave them
    // behind for later tests.
    fx.t->exec(
        QStringLiteral("DELETE FROM velta_mat.movimento_estoque WHERE codigo_material = 1001 AND quantidade IN (7, 100)"
                       " AND data >= date_trunc('month', sysdate()) - interval '6 hours'"));
    // Only the 7 units from late on the last day should count. A difference of 107 would mean this
    // month's first midnight was counted as last month, and 0 would mean the late-evening exit was
    // lost.
    QCOMPARE(depois - antes, 7.0);
}

// A stock request whose material's group allows no account for the company
// gets no account proposed (a code that is no account could never be saved).
void TstRequestsDetalhe::emptyAccountListProposesNone()
{
    // Stock request for company 3 in warehouse 4, the pairing the `accountRules` row "guard of
    // company 1" finds with no accounts allowed.
    lote->tipo = 1;
    lote->abre();
    lote->append();
    lote->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(3);
    lote->fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsInteger(4);
    {
        ui::MessageBoxScript abertura; // company 3 is answered with a warning
        mostra(*form, *lote);
    }
    // An account is placed first, so the test can show the material entry actually removes it
    // rather than just proposing nothing.
    f("CODIGO_EMPENHO").setAsInteger(31101);
    ui::MessageBoxScript s;
    digitaESai(form->DBEdit2, QStringLiteral("1004"), form->DBEdit5);
    QCOMPARE(textos(s), QStringList());
    QVERIFY(f("CODIGO_EMPENHO").isNull());
    QVERIFY(fx.errors.isEmpty());
}

void TstRequestsDetalhe::f3OnlyWithEnabledButton()
{
    // Request 13 is opened in edit, so its company is 1, which the end of the test checks again.
    alteraSolicitacao(13);
    // Locked company: F3 opens nothing (a modal lookup would block here).
    form->b_Empresa->setEnabled(false);
    form->DBEdit1->setFocus();
    QTest::keyClick(form->DBEdit1, Qt::Key_F3);
    // A modal window here would mean F3 opened a lookup although the lookup button was disabled.
    QVERIFY(!QApplication::activeModalWidget());

    form->b_Empresa->setEnabled(true);
    // The lambda presses the lookup's cancel button, and `windowName()` tells which window ran it.
    QuandoModal cancela([](QWidget *w) { w->findChild<QAbstractButton *>(QStringLiteral("B_Cancela"))->click(); });
    QTest::keyClick(form->DBEdit1, Qt::Key_F3);
    QVERIFY(cancela.ran());
    QCOMPARE(cancela.windowName(), F_PesquisaGlobal5->objectName());
    // A cancelled lookup changes nothing.
    QCOMPARE(f("CODIGO_EMPRESA").asInteger(), 1);
    QVERIFY(fx.errors.isEmpty());
}

void TstRequestsDetalhe::prefilledRequest()
{
    // Opened with the batch query's default type, since `init` made a fresh query and no type is
    // set here.
    lote->abre();
    db::Query *q = lote.get();
    QStringList visto;
    // The screen `CriaSolicitacao` opens is itself modal. The lambda reads its fields while it is
    // open, notes the table state, then closes it. Closing brings up a question that `s` answers
    // No, so nothing is saved.
    QuandoModal confere([&visto](QWidget *w) {
        auto *d = qobject_cast<Tela *>(w);
        if (d) {
            auto v = [d](const char *n) { return d->MainTable->fieldByName(QString::fromLatin1(n)).asString(); };
            visto << v("CODIGO_MATERIAL") << v("MATERIAL") << v("UNIDADE_MEDIDA") << v("QUANTIDADE")
                  << v("NOME_FUNCIONARIO") << v("DESC_OBJETO_CUSTO_ORCAMENTO") << v("CODIGO_EMPENHO")
                  << v("DESCRICAO_EMPENHO") << QString::number(int(d->MainTable->state()));
        }
        w->close();
    });
    ui::MessageBoxScript s;
    s.answer(ui::MsgAnswer::No); // leave without saving
    // From what is checked below, 1001 becomes the material and 5 the quantity. The other
    // arguments are passed as they stand.
    form->CriaSolicitacao(q, 1001, 5, 12, 3);
    // `ran()` proves the screen actually opened modally.
    QVERIFY(confere.ran());
    // The group's own account, as the material's group lists no account yet
    // on the new request.
    QCOMPARE(visto,
             (QStringList{"1001", "Papel Sulfite A4 75g", "Caixa", "5", "Carla Mendes de Oliveira",
                          QString::fromUtf8("Produção"), "31103", QString::fromUtf8("Material de Escritório"),
                          QString::number(int(db::State::Insert))}));
    QVERIFY(fx.errors.isEmpty());
}

// Builds the test executable's `main`. The `.moc` include is needed because the test class is
// declared in this source file.
QTEST_MAIN(TstRequestsDetalhe)
#include "tst_requests_detalhe.moc"
