// The batch detail screen driven offscreen over a fresh ERP database: header
// entry with its leave-field checks and lookups, the enabled controls in each
// state of the batch, the batch's requests with their defaults and colours,
// and the request actions through the request detail screen's interface.

#include "LoteDetalheFixture.h"
#include "batches/CoresSolicitacao.h"
#include "batches/U_SolicitacaoCompraLoteDetalhe.h"
#include "data/LocalClock.h"
#include "data/Sessao.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "dialogs/PainelPesquisa.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"
#include "tests/framework/QuandoModal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QTest>
#include <QTimer>

// Drives the batch detail form offscreen over a fresh database: header entry with its leave-field
// checks and lookups, enabled controls per batch state, new-request defaults, colour rules and the
// request actions. initTestCase builds one fixture and the global search dialog for the whole
// class. init gives every test a fresh recorder, batch query and form. The registered factory
// hands the form a DetalheGravador bound to the member chamadas, so each request-screen call is
// logged there. cleanup deletes batches and requests with ids from 8000 up and restores
// plano_contas_unificado to 1, so one test's rows and settings never reach the next. mostra opens
// the batch and puts it in append or edit before showing the form.
class TstBatchesDetalhe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        fx.setUp();
        // The lookup buttons open this global dialog; it lives for the whole class and is reset to
        // null after deletion.
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    }
    void cleanupTestCase()
    {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        fx.tearDown();
    }
    void init();
    void cleanup();

    void designAndBindings();
    void leaveFieldChecks_data();
    void leaveFieldChecks();
    void lookupsFillTheCodeAndItsName();
    void controlsInEachState_data();
    void controlsInEachState();
    void dateReadOnlyOnceTheBatchHasARequest();
    void newRequestDefaults();
    void colourRules_data();
    void colourRules();
    void gridColoursFollowTheRequests();
    void addingToANewBatchSavesItFirst();
    void changeAndDeleteGoThroughTheRequestScreen();
    void viewOnlyMode();
    void withoutARequestScreenNothingIsFaked();

private:
    // Shows the form on the batch in edit (id) or on a new batch (id 0).
    void mostra(int id);
    void digita(ui::DBEdit *edit, const QString &text);

    // One database for the whole class; its errors list is cleared in init.
    LoteDetalheFixture fx;
    std::unique_ptr<LoteQuery> lote;
    std::unique_ptr<TF_SolicitacaoCompraLoteDetalhe> form;
    // Reassigned in init; the recorder holds a reference to this member, not a copy.
    ChamadasDetalhe chamadas;
};

void TstBatchesDetalhe::init()
{
    // The collector set up in the fixture appends to this list, so clearing it leaves only this
    // test's errors.
    fx.errors.clear();
    chamadas = ChamadasDetalhe{};
    // The lambda captures this, so a recorder made later writes into the chamadas of the current
    // test.
    batches::registraDetalheSolicitacaoLote([this](QWidget *) { return std::make_unique<DetalheGravador>(chamadas); });
    lote = std::make_unique<LoteQuery>();
    form = std::make_unique<TF_SolicitacaoCompraLoteDetalhe>();
}

void TstBatchesDetalhe::cleanup()
{
    if (form) {
        form->hide();
        form.reset();
    }
    lote.reset();
    // From 8000 up covers loteVazio's 8001 and batches LoteQuery saves from nextId 9001. The
    // config value is put back because designAndBindings and others change it, and the session is
    // forgotten as after each config change here.
    fx.t->exec(QStringLiteral("DELETE FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote >= 8000;"
                              "DELETE FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote >= 8000;"
                              "UPDATE velta.config_velta SET plano_contas_unificado = 1"));
    data::Sessao::esquece();
}

void TstBatchesDetalhe::mostra(int id)
{
    // Id 0 opens no row; append then runs afterInsert, which fills id 9001 and the list's defaults
    // of a new batch.
    lote->abre(id);
    if (id == 0)
        lote->append();
    else
        lote->edit();
    form->MainTable = lote.get();
    form->show();
    form->activateWindow();
    // Lets the show and activation handlers run before the test reads any control.
    QApplication::processEvents();
}

void TstBatchesDetalhe::digita(ui::DBEdit *edit, const QString &text)
{
    // Selecting all and deleting clears the old value. Typing key by key goes through the edit's
    // key handling, so case conversion and checks apply as for a user.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void TstBatchesDetalhe::designAndBindings()
{
    // With 0 the account column is captioned Empenho; with 1 (set at 732) it is Conta Contábil.
    fx.t->exec(QStringLiteral("UPDATE velta.config_velta SET plano_contas_unificado = 0"));
    data::Sessao::esquece();
    const int id = fx.loteVazio();
    // Utiliza baixa 1 shows lblBaixadas; 0 at 735 hides it.
    form->setUtilizaBaixa(1);
    mostra(id);
    QCOMPARE(form->windowTitle(), QString::fromUtf8("Detalhe Solicitação de Compra "));
    // Sizeable, from the layout's minimum up.
    QVERIFY(form->minimumHeight() < form->maximumHeight() && form->minimumWidth() < form->maximumWidth());
    QCOMPARE(form->txtLote->text(), QString::number(id));
    QCOMPARE(form->txtEmpresa->text(), QString::fromUtf8("Velta Indústria de Alimentos S.A."));
    // loteVazio stored date '2026-03-02', shown as 02/03/2026.
    QCOMPARE(form->edtData->text(), QStringLiteral("02/03/2026"));
    // loteVazio stores tipo 2, which shows as item index 1.
    QCOMPARE(form->rdgTipoSolicitacao->itemIndex(), 1); // "Aplicação Direta"
    QCOMPARE(form->rdgTipoSolicitacao->item(1)->text(), QString::fromUtf8("Aplicação Direta"));
    // The requester's name is looked up when the form shows.
    QCOMPARE(form->cxdblblNome_solicitante->text(), QStringLiteral("Carla Mendes de Oliveira"));
    QCOMPARE(form->lblDescAlmoxarifado->text(), QString::fromUtf8("Almoxarifado de Manutenção"));
    QCOMPARE(form->txtSituacao->text(), QStringLiteral("ABERTA"));
    QCOMPARE(form->btnFecharReabrir->text(), QStringLiteral("&Fechar"));
    QCOMPARE(form->btnFecharReabrir->toolTip(), QStringLiteral("Fechar/Reabrir Solicitação"));
    QCOMPARE(form->btnPesqAlmoxarifado->toolTip(), QStringLiteral("Pesquisar Almoxarifado"));
    // Account column by configuration; the write-off legend by the setting.
    auto *grid = form->cxGridSolicitacaoDBTableView1;
    QCOMPARE(grid->column(grid->columnOfField(QStringLiteral("CODIGO_EMPENHO"))).caption, QStringLiteral("Empenho"));
    QVERIFY(!grid->column(grid->columnOfField(QStringLiteral("APROVADO"))).visible);
    QVERIFY(form->lblBaixadas->isVisible());
    // The grid is read-only, so requests change only through the request screen.
    QVERIFY(grid->isReadOnly());

    // Upper-case description and the priority check box write the batch row.
    digita(form->edtDescricao, QStringLiteral("pecas"));
    // Leaving the edit commits the text; "pecas" reaches DESCRICAO as "PECAS".
    form->dbchkPrioridadeCompra->setFocus();
    QCOMPARE(lote->fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("PECAS"));
    form->dbchkPrioridadeCompra->click();
    QCOMPARE(lote->fieldByName(QStringLiteral("PRIORIDADE")).asString(), QStringLiteral("1"));
    // Hidden and shown again after the session is forgotten, so showing rereads the configuration
    // while the batch row stays as it is.
    form->hide();

    fx.t->exec(QStringLiteral("UPDATE velta.config_velta SET plano_contas_unificado = 1"));

    data::Sessao::esquece();
    form->setUtilizaBaixa(0);
    form->show();
    QApplication::processEvents();
    QCOMPARE(grid->column(grid->columnOfField(QStringLiteral("CODIGO_EMPENHO"))).caption,
             QString::fromUtf8("Conta Contábil"));
    QVERIFY(!form->lblBaixadas->isVisible());
}

void TstBatchesDetalhe::leaveFieldChecks_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning"); // empty: none
    QTest::addColumn<QString>("field");   // the code's field afterwards
    QTest::addColumn<QString>("name");    // the name label afterwards
    QTest::addColumn<bool>("keepsFocus");

    QTest::newRow("warehouse of the company") << "dbedtAlmoxarifado"
                                              << "1"
                                              << ""
                                              << "1"
                                              << "Almoxarifado Central" << false;
    // A wrong code keeps the focus and the typed code, and clears the name.
    QTest::newRow("warehouse of another company") << "dbedtAlmoxarifado"
                                                  << "3" << QString::fromUtf8("Almoxarifado não cadastrado!") << "3"
                                                  << "" << true;
    QTest::newRow("warehouse emptied") << "dbedtAlmoxarifado"
                                       << ""
                                       << ""
                                       << ""
                                       << "" << false;
    // 0 is accepted without lookup, and the name stays.
    QTest::newRow("warehouse 0") << "dbedtAlmoxarifado"
                                 << "0"
                                 << ""
                                 << "0" << QString::fromUtf8("Almoxarifado de Manutenção") << false;
    QTest::newRow("requester") << "dbedtSolicitante"
                               << "5"
                               << ""
                               << "5" << QString::fromUtf8("Fábio Nogueira") << false;
    QTest::newRow("requester unknown") << "dbedtSolicitante"
                                       << "999" << QString::fromUtf8("Funcionário não cadastrado!") << "999"
                                       << "" << true;
    QTest::newRow("requester 0") << "dbedtSolicitante"
                                 << "0"
                                 << ""
                                 << "0"
                                 << "Carla Mendes de Oliveira" << false;
    // A closed service order of the company is accepted; only the lookup
    // offers open ones.
    QTest::newRow("service order closed") << "dbedtOrdemSErvico"
                                          << "3"
                                          << ""
                                          << "3"
                                          << "" << false;
    // Unlike the warehouse and the requester, a rejected service order also empties the field.
    QTest::newRow("service order of another company") << "dbedtOrdemSErvico"
                                                      << "4" << QString::fromUtf8("Ordem Serviço não cadastrada!") << ""
                                                      << "" << true;
}

void TstBatchesDetalhe::leaveFieldChecks()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(bool, keepsFocus);

    // loteVazio always inserts id 8001, so the delete in cleanup is what lets each data row insert
    // it again.
    mostra(fx.loteVazio());
    auto *e = form->findChild<ui::DBEdit *>(edit);
    QVERIFY(e);
    // Created before typing, so it records every message box shown while leaving the edit.
    ui::MessageBoxScript script;
    digita(e, typed);
    // Moving the focus away fires the edit's leave check.
    form->edtDescricao->setFocus(); // leave the edit
    QApplication::processEvents();

    if (warning.isEmpty()) {
        QVERIFY(script.shown().isEmpty());
    } else {
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].text, warning);
        QCOMPARE(script.shown()[0].type, ui::MsgType::Warning);
        QCOMPARE(script.shown()[0].buttons, ui::MsgButtons::Ok);
    }
    QCOMPARE(e->hasFocus(), keepsFocus);
    QCOMPARE(lote->fieldByName(e->dataField()).asString(), field);
    // The service order has no name field in the batch row, so its name is not checked.
    const QString nomeCampo = edit == QLatin1String("dbedtAlmoxarifado") ? QStringLiteral("DESCRICAO_ALMOXARIFADO")
        : edit == QLatin1String("dbedtSolicitante")                      ? QStringLiteral("NOME_FUNCIONARIO")
                                                                         : QString();
    if (!nomeCampo.isEmpty())
        QCOMPARE(lote->fieldByName(nomeCampo).asString(), name);
    QVERIFY(fx.errors.isEmpty());
}

void TstBatchesDetalhe::lookupsFillTheCodeAndItsName()
{
    mostra(fx.loteVazio());
    struct Caso {
        ui::SpeedButton *botao;
        ui::DBEdit *edit;
        QString escolha; // the value of the first column of the row picked
        int linhas;      // rows the dialog lists
        QString nome;    // name field afterwards (empty: none)
        const char *campoNome;
    };
    // The warehouse dialog lists 2 rows, the requester dialog every employee, and the service
    // order dialog only open orders of company 1, as counted from the database.
    const Caso casos[] = {
        {form->btnPesqAlmoxarifado, form->dbedtAlmoxarifado, QStringLiteral("1"), 2,
         QStringLiteral("Almoxarifado Central"), "DESCRICAO_ALMOXARIFADO"},
        {form->btnPesquisaSolicitante, form->dbedtSolicitante, QStringLiteral("4"),
         fx.t->scalar(QStringLiteral("SELECT count(*) FROM velta_rh.funcionario")).toInt(),
         QStringLiteral("Diego Rocha Martins"), "NOME_FUNCIONARIO"},
        // Only the open service orders of company 1.
        {form->btnPesquisaOrdemServico, form->dbedtOrdemSErvico, QStringLiteral("1"),
         fx.t->scalar(QStringLiteral("SELECT count(*) FROM velta_man.ordem_servico WHERE codigo_empresa = 1"
                                     " AND data_pre_encerramento IS NULL AND data_encerramento IS NULL"))
             .toInt(),
         QString(), nullptr},
    };
    for (const Caso &c : casos) {
        int linhas = -1;
        QString operador, campo;
        // Records the row count and the default operator and field, moves the query to the row
        // whose first column equals escolha, and confirms; reaching eof means that row was
        // missing.
        QuandoModal quando([&](QWidget *w) {
            auto *f = qobject_cast<TF_PesquisaGlobal5 *>(w);
            QVERIFY(f);
            linhas = f->Query->recordCount();
            operador = f->Panel1->ComboBox2->currentText();
            campo = f->Panel1->ComboBox1->currentText();
            for (f->Query->first(); !f->Query->eof() && f->Query->field(0).asString() != c.escolha;)
                f->Query->next();
            QVERIFY(!f->Query->eof());
            f->B_OK->click();
        });
        c.botao->click();
        QVERIFY2(quando.ran(), qPrintable(c.edit->objectName()));
        QCOMPARE(linhas, c.linhas);
        QCOMPARE(operador, QStringLiteral("Iniciado"));
        // The default field depends on the dialog: Nome for warehouse and requester, Data Abertura
        // for service orders.
        QVERIFY(campo == QStringLiteral("Nome") || campo == QString::fromUtf8("Data Abertura"));
        QCOMPARE(lote->fieldByName(c.edit->dataField()).asString(), c.escolha);
        if (c.campoNome)
            QCOMPARE(lote->fieldByName(QString::fromLatin1(c.campoNome)).asString(), c.nome);
    }

    // Cancelling changes nothing.
    QuandoModal quando([](QWidget *w) { qobject_cast<TF_PesquisaGlobal5 *>(w)->B_Cancela->click(); });
    form->btnPesqAlmoxarifado->click();
    QVERIFY(quando.ran());
    QCOMPARE(lote->fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).asString(), QStringLiteral("1"));
    QVERIFY(fx.errors.isEmpty());
}

void TstBatchesDetalhe::controlsInEachState_data()
{
    QTest::addColumn<QString>("estado"); // "novo", "alteracao", "fechado"
    QTest::addColumn<bool>("data");
    QTest::addColumn<bool>("tipo");
    QTest::addColumn<bool>("demais"); // description, codes, check box, memo, lookups, add and delete, saving
    QTest::addColumn<QString>("botao");
    QTest::newRow("new batch") << "novo" << true << true << true << "&Fechar";
    QTest::newRow("batch being changed") << "alteracao" << false << false << true << "&Fechar";
    QTest::newRow("closed batch") << "fechado" << false << false << false << "&Reabrir";
}

void TstBatchesDetalhe::controlsInEachState()
{
    QFETCH(QString, estado);
    QFETCH(bool, data);
    QFETCH(bool, tipo);
    QFETCH(bool, demais);
    QFETCH(QString, botao);

    // Id 0 makes mostra show a new batch.
    int id = 0;
    if (estado != QLatin1String("novo"))
        id = fx.loteVazio();
    // Only usuario_fechamento is set; LoteQuery's CASE reads a batch as closed when either closing
    // column is filled, so the form reports F.
    if (estado == QLatin1String("fechado"))
        fx.t->exec(
            QStringLiteral(
                "UPDATE velta_mat.solicitacao_lote SET usuario_fechamento = 'ANA' WHERE id_solicitacao_lote = %1")
                .arg(id));
    mostra(id);
    QCOMPARE(form->SituacaoLote(), estado == QLatin1String("fechado") ? QStringLiteral("F") : QStringLiteral("A"));
    QCOMPARE(form->edtData->isEnabled(), data);
    QCOMPARE(form->rdgTipoSolicitacao->isEnabled(), tipo);
    const QList<QWidget *> outros{form->edtDescricao,
                                  form->dbedtAlmoxarifado,
                                  form->dbedtSolicitante,
                                  form->dbedtOrdemSErvico,
                                  form->dbchkPrioridadeCompra,
                                  form->dbmmUsoInterno,
                                  form->btnPesqAlmoxarifado,
                                  form->btnPesquisaSolicitante,
                                  form->btnPesquisaOrdemServico,
                                  form->btnAdicionarSolicitacao,
                                  form->btnExcluiSolicitacao,
                                  form->B_Grava,
                                  form->B_Novo};
    for (QWidget *w : outros)
        QVERIFY2(w->isEnabled() == demais, qPrintable(w->objectName()));
    // The grid's items follow their buttons.
    QCOMPARE(form->Adiciona1->isEnabled(), demais);
    QCOMPARE(form->Exclui1->isEnabled(), demais);
    QCOMPARE(form->Grava1->isEnabled(), demais);
    // A request is opened in every state: for viewing in a closed batch.
    QVERIFY(form->btnModificaSolicitacao->isEnabled());
    QVERIFY(form->Modifica1->isEnabled());
    QCOMPARE(form->btnFecharReabrir->text(), botao);
}

void TstBatchesDetalhe::dateReadOnlyOnceTheBatchHasARequest()
{
    // Whether the date is read-only follows the requests in Q_SolicitacaoCompra; reopening that
    // query is what triggers the check here.
    const int id = fx.loteVazio();
    mostra(id);
    QVERIFY(!form->edtData->isReadOnly());
    fx.t->exec(QStringLiteral("INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
                              " codigo_empresa, data, codigo_material, quantidade, origem, id_solicitacao_lote)"
                              " SELECT 2026, 990001, 1, date '2026-03-02', min(codigo_material), 1, 'L', %1"
                              " FROM velta_mat.material")
                   .arg(id));
    form->Q_SolicitacaoCompra.close();
    form->Q_SolicitacaoCompra.open();
    QVERIFY(form->edtData->isReadOnly());
    // Read-only, the date is painted with the button colour; once writable again its base colour
    // is restored.
    QCOMPARE(form->edtData->palette().color(QPalette::Base), form->palette().color(QPalette::Button));
    fx.t->exec(QStringLiteral("DELETE FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote = %1").arg(id));
    form->Q_SolicitacaoCompra.close();
    form->Q_SolicitacaoCompra.open();
    QVERIFY(!form->edtData->isReadOnly());
    QCOMPARE(form->edtData->palette().color(QPalette::Active, QPalette::Base), form->palette().color(QPalette::Base));
}

void TstBatchesDetalhe::newRequestDefaults()
{
    const int id = fx.loteVazio();
    // These batch values are set only to see them copied into the new request.
    fx.t->exec(QStringLiteral("UPDATE velta_mat.solicitacao_lote SET sequencial_ordem_servico = 1, prioridade = 1,"
                              " uso_interno = 'urgente' WHERE id_solicitacao_lote = %1")
                   .arg(id));
    // The clock is fixed so the year comes from it, 2031, while DATA comes from the batch date
    // 2026-03-02. It is reset right after append so no later code sees 2031.
    local_clock::setForTesting([] { return QDateTime(QDate(2031, 1, 5), QTime(10, 0)); });
    mostra(id);
    db::Query &q = form->Q_SolicitacaoCompra;
    q.append();
    local_clock::setForTesting({});
    auto v = [&q](const char *c) { return q.fieldByName(QString::fromLatin1(c)).asString(); };
    // ANA's cost object stays; the batch's requester replaces ANA.
    QCOMPARE(v("CODIGO_OBJETO_CUSTO_ORCAMENTO"), QStringLiteral("10"));
    QCOMPARE(v("CODIGO_FUNCIONARIO"), QStringLiteral("3"));
    QCOMPARE(v("CODIGO_EMPRESA"), QStringLiteral("1"));
    QCOMPARE(v("ID_SOLICITACAO_LOTE"), QString::number(id));
    // The number is drawn from the sequence during append, so it equals the sequence's last value.
    QCOMPARE(q.fieldByName(QStringLiteral("NUMERO_SOLICITACAO")).asFloat(),
             fx.t->scalar(QStringLiteral("SELECT last_value FROM velta_mat.sq_solicitacao_compra")).toDouble());
    QCOMPARE(v("ANO_SOLICITACAO"), QStringLiteral("2031"));
    QCOMPARE(v("FORMA"), QStringLiteral("1"));
    QCOMPARE(q.fieldByName(QStringLiteral("DATA")).asDateTime().date(), QDate(2026, 3, 2));
    QCOMPARE(v("CODIGO_ALMOXARIFADO"), QStringLiteral("2"));
    QCOMPARE(v("ORIGEM"), QStringLiteral("L"));
    QCOMPARE(v("PRIORIDADE"), QStringLiteral("1"));
    QCOMPARE(v("SEQUENCIAL_ORDEM_SERVICO"), QStringLiteral("1"));
    QCOMPARE(v("TIPO"), QStringLiteral("2"));
    QCOMPARE(v("USO_INTERNO"), QStringLiteral("urgente"));

    // The batch update object writes the request with its batch and origin.
    q.fieldByName(QStringLiteral("CODIGO_MATERIAL"))
        .setValue(fx.t->scalar(QStringLiteral("SELECT min(codigo_material) FROM velta_mat.material")));
    q.fieldByName(QStringLiteral("QUANTIDADE")).setAsFloat(2);
    // Clearing beforePost keeps the request's own save checks out of this test.
    q.beforePost = {}; // the save checks of a request are tested in tests/validacao
    q.post();
    // Post caches the row, applyUpdates writes it through the batch update object, and
    // commitUpdates clears the cache.
    q.applyUpdates();
    q.commitUpdates();
    // The stored quantity 2 reads back as 2.0000 when concatenated.
    QCOMPARE(fx.t->scalar(QStringLiteral("SELECT origem || '/' || id_solicitacao_lote || '/' || quantidade"
                                         " FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote = %1")
                              .arg(id))
                 .toString(),
             QStringLiteral("L/%1/2.0000").arg(id));
}

void TstBatchesDetalhe::colourRules_data()
{
    QTest::addColumn<QString>("aprovado");
    QTest::addColumn<double>("processo");
    QTest::addColumn<double>("ordem");
    QTest::addColumn<QString>("baixa");
    QTest::addColumn<int>("utilizaBaixa");
    QTest::addColumn<QColor>("detalhe");
    QTest::addColumn<QColor>("lista");
    // Purple, green, blue, red, black and grey as RGB triples; the detail and the list differ only
    // in the incomplete row.
    const QColor purpura(128, 0, 128), verde(0, 128, 0), azul(0, 0, 255), vermelho(255, 0, 0), preto(0, 0, 0),
        cinza(128, 128, 128);
    QTest::newRow("waiting") << "P" << 0.0 << 0.0 << "" << 0 << purpura << purpura;
    QTest::newRow("approved") << "S" << 0.0 << 0.0 << "" << 0 << verde << verde;
    QTest::newRow("rejected") << "N" << 0.0 << 0.0 << "" << 0 << vermelho << vermelho;
    QTest::newRow("in purchase") << "S" << 7.0 << 0.0 << "" << 0 << azul << azul;
    QTest::newRow("bought") << "S" << 7.0 << 12.0 << "" << 0 << preto << preto;
    // A write-off date greys a request only when write-offs are in use; otherwise the same date
    // leaves an approved request green.
    QTest::newRow("written off, in use") << "S" << 7.0 << 12.0 << "01/02/2026" << 1 << cinza << cinza;
    QTest::newRow("written off, not in use") << "S" << 0.0 << 0.0 << "01/02/2026" << 0 << verde << verde;
    // An unknown approval code falls through to the last rule, purple for both.
    QTest::newRow("approved, process, not live") << "X" << 0.0 << 0.0 << "" << 0 << purpura << purpura;
    // The last rules: the detail paints every leftover purple, the list
    // keeps black for a request not sent.
    QTest::newRow("incomplete") << "I" << 0.0 << 0.0 << "" << 0 << purpura << preto;
    QTest::newRow("no approval code") << "" << 0.0 << 0.0 << "" << 0 << purpura << purpura;
    // Rejected wins over a process number: still red, not blue.
    QTest::newRow("rejected in purchase") << "N" << 7.0 << 0.0 << "" << 0 << vermelho << vermelho;
}

void TstBatchesDetalhe::colourRules()
{
    QFETCH(QString, aprovado);
    QFETCH(double, processo);
    QFETCH(double, ordem);
    QFETCH(QString, baixa);
    QFETCH(int, utilizaBaixa);
    QFETCH(QColor, detalhe);
    QFETCH(QColor, lista);
    // The same situation is coloured under both last rules, the detail's and the list's.
    const batches::SituacaoSolicitacao s{aprovado, processo, ordem, baixa};
    QCOMPARE(batches::corSolicitacao(s, utilizaBaixa, batches::UltimaRegra::Purpura), detalhe);
    QCOMPARE(batches::corSolicitacao(s, utilizaBaixa, batches::UltimaRegra::PurpuraSenaoIncompleta), lista);
}

void TstBatchesDetalhe::gridColoursFollowTheRequests()
{
    const int id = fx.loteVazio();
    // Five requests 990001 to 990005: waiting, approved, rejected, approved with process 5, and no
    // approval code.
    fx.t->exec(
        QStringLiteral("INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,"
                       " data, codigo_material, quantidade, origem, id_solicitacao_lote, aprovado, numero_processo)"
                       " SELECT 2026, 990000 + n, 1, date '2026-03-02', m, 1, 'L', %1, a, p"
                       " FROM (VALUES (1, 'P', NULL), (2, 'S', NULL), (3, 'N', NULL), (4, 'S', 5), (5, NULL, NULL))"
                       "   AS v(n, a, p), (SELECT min(codigo_material) m FROM velta_mat.material) mm")
            .arg(id));
    mostra(id);
    db::Query &q = form->Q_SolicitacaoCompra;
    QCOMPARE(q.recordCount(), 5);
    QHash<QString, QColor> porNumero;
    for (int r = 0; r < q.recordCount(); ++r) {
        const int c = q.fieldByName(QStringLiteral("NUMERO_SOLICITACAO")).index();
        // Colours are keyed by request number, since nothing here fixes the row order of the
        // query.
        porNumero[q.rowValue(r, c).toString()] = form->cxGridSolicitacaoDBTableView1CustomDrawCell(r);
    }
    QCOMPARE(porNumero.value(QStringLiteral("990001")), QColor(128, 0, 128));
    QCOMPARE(porNumero.value(QStringLiteral("990002")), QColor(0, 128, 0));
    QCOMPARE(porNumero.value(QStringLiteral("990003")), QColor(255, 0, 0));
    QCOMPARE(porNumero.value(QStringLiteral("990004")), QColor(0, 0, 255));
    // No approval code gets the detail's last rule, purple.
    QCOMPARE(porNumero.value(QStringLiteral("990005")), QColor(128, 0, 128));
    // What the grid paints.
    const QModelIndex i = form->cxGridSolicitacaoDBTableView1->model()->index(0, 0);
    // A valid foreground colour shows the computed colour reaches the grid's model.
    QVERIFY(form->cxGridSolicitacaoDBTableView1->model()->data(i, Qt::ForegroundRole).value<QColor>().isValid());
    // Nothing while a request is being edited.
    q.first();
    q.edit();
    // While a request is in edit the draw routine returns an invalid colour, so the grid paints
    // nothing special.
    QVERIFY(!form->cxGridSolicitacaoDBTableView1CustomDrawCell(0).isValid());
    q.cancel();
}

void TstBatchesDetalhe::addingToANewBatchSavesItFirst()
{
    QString loteNoBanco;
    QString funcionarioNaSolicitacao;
    // Runs inside NovoRegistro: reading batch 9001 from the database proves the new batch was
    // saved before the request screen was asked. Appending shows that the requester typed on the
    // batch reaches the new request.
    chamadas.aoNovo = [&](db::Query &q) {
        loteNoBanco = fx.t->scalar(QStringLiteral("SELECT descricao FROM velta_mat.solicitacao_lote"
                                                  " WHERE id_solicitacao_lote = 9001"))
                          .toString();
        q.append();
        funcionarioNaSolicitacao = q.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).asString();
        q.cancel();
    };
    mostra(0);
    digita(form->edtDescricao, QStringLiteral("novo lote"));
    digita(form->dbedtSolicitante, QStringLiteral("2"));
    // Leaving the requester edit commits the 2 before the add button is clicked.
    form->edtDescricao->setFocus();
    QTest::mouseClick(form->btnAdicionarSolicitacao, Qt::LeftButton);
    QVERIFY2(fx.errors.isEmpty(), qPrintable(fx.errors.join('\n')));
    // A new request sets only the origin; no operation mode is sent.
    QCOMPARE(chamadas.chamadas, QStringList({QStringLiteral("origem L"), QStringLiteral("novo")}));
    QCOMPARE(loteNoBanco, QStringLiteral("NOVO LOTE"));
    QCOMPARE(funcionarioNaSolicitacao, QStringLiteral("2"));
    // The batch is back in edit, and has become a batch being changed.
    QCOMPARE(lote->state(), db::State::Edit);
    QVERIFY(form->Q_SolicitacaoCompra.isActive());
}

void TstBatchesDetalhe::changeAndDeleteGoThroughTheRequestScreen()
{
    const int id = fx.loteVazio();
    mostra(id);
    ui::MessageBoxScript script;
    // No request to delete: the warning, and the request screen is not asked.
    QTest::mouseClick(form->btnExcluiSolicitacao, Qt::LeftButton);
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown()[0].text, QString::fromUtf8("ATENÇÃO! Não existem solicitações para excluir."));
    QVERIFY(chamadas.chamadas.isEmpty());

    fx.t->exec(
        QStringLiteral("INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
                       " codigo_empresa, data, codigo_material, quantidade, origem, id_solicitacao_lote)"
                       " SELECT 2026, 990000 + n, 1, date '2026-03-02', m, 1, 'L', %1"
                       " FROM generate_series(1, 3) n, (SELECT min(codigo_material) m FROM velta_mat.material) mm")
            .arg(id));
    form->Q_SolicitacaoCompra.close();
    form->Q_SolicitacaoCompra.open();
    // Selects 990002 after the re-read; modify must pass this row, not the first one.
    form->Q_SolicitacaoCompra.locate(QStringLiteral("NUMERO_SOLICITACAO"), {990002});
    QString alterada;
    chamadas.aoAlterar
        = [&](db::Query &q) { alterada = q.fieldByName(QStringLiteral("NUMERO_SOLICITACAO")).asString(); };
    QTest::mouseClick(form->btnModificaSolicitacao, Qt::LeftButton);
    // The request being changed is the one selected before the re-read.
    QCOMPARE(alterada, QStringLiteral("990002"));
    QTest::mouseClick(form->btnExcluiSolicitacao, Qt::LeftButton);
    // The mode is sent before altera; exclui follows with no second origin or mode.
    QCOMPARE(chamadas.chamadas,
             QStringList({QStringLiteral("origem L"), QStringLiteral("modo 1"), QStringLiteral("altera"),
                          QStringLiteral("exclui")}));
    // The recorder is made once per showing and reused for modify and delete.
    QCOMPARE(chamadas.criados, 1); // one request screen per showing
    QVERIFY(fx.errors.isEmpty());
}

void TstBatchesDetalhe::viewOnlyMode()
{
    const int id = fx.loteVazio();
    // Set before showing, so the form is built in view mode.
    form->setModoOperacao(tmVisualizacao);
    mostra(id);
    QVERIFY(!form->B_Novo->isEnabled());
    QVERIFY(!form->B_Grava->isEnabled());
    QVERIFY(!form->btnFecharReabrir->isEnabled());
    QVERIFY(form->btnModificaSolicitacao->isEnabled());
    // Although mostra calls edit, in view mode the batch is seen in browse.
    QCOMPARE(lote->state(), db::State::Browse);
    // No leave handler is installed on the warehouse edit in this mode.
    QVERIFY(!form->dbedtAlmoxarifado->onExit);
}

void TstBatchesDetalhe::withoutARequestScreenNothingIsFaked()
{
    // An empty factory leaves the form without a request screen; clicking add then reports exactly
    // one error and records nothing.
    batches::registraDetalheSolicitacaoLote({});
    mostra(fx.loteVazio());
    QVERIFY(!form->detalheSolicitacao());
    QTest::mouseClick(form->btnAdicionarSolicitacao, Qt::LeftButton);
    QCOMPARE(fx.errors.size(), 1);
}

QTEST_MAIN(TstBatchesDetalhe)
#include "tst_batches_detalhe.moc"
