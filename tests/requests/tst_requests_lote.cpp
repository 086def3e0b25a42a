// The request detail screen as its two callers open it: the batch detail
// adding and changing a request of a batch, and the batch list changing and
// deleting a loose request; and pictures of the screen in three situations.

#include "DetalheFixture.h"
#include "Pessoa.h"
#include "batches/U_SolicitacaoCompraLote.h"
#include "batches/U_SolicitacaoCompraLoteDetalhe.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/LanguageDispatcher.h"
#include "tests/batches/LoteDetalheFixture.h"
#include "tests/framework/QuandoModal.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>

using Tela = TF_Detalhe_Solicitacao_Compra_Usuario;

namespace {

// The batch list's row of a batch, as the batch detail edits it.
class LoteCabecalho : public db::Query {
public:
    // Sets up the batch list's row for one batch as an editable query with cached updates. The
    // modify statement set on upd writes back only DESCRICAO, and it matches the row by the batch
    // id it had before the edit.
    LoteCabecalho()
    {
        setDatabaseName(QStringLiteral("Data_Base"));
        setSql(sqlLinhaDoLote(QStringLiteral("'ABERTA'")));
        setCachedUpdates(true);
        setUpdateObject(&upd);
        upd.modifySql = {QStringLiteral("update VELTA_MAT.SOLICITACAO_LOTE set DESCRICAO = :DESCRICAO"
                                        " where ID_SOLICITACAO_LOTE = :OLD_ID_SOLICITACAO_LOTE")};
    }
    // A member, so it lives exactly as long as the query that holds it as its update object.
    db::UpdateSql upd;
};

// Batch 5 (open, empty, company 1, "Estoque") shown in its detail screen,
// its header in edit as the batch list leaves it.
struct LoteNaTela {
    // Declared before detalhe, so it is built first and destroyed last. The screen therefore never
    // outlives the query it points to through MainTable.
    LoteCabecalho lote;
    TF_SolicitacaoCompraLoteDetalhe detalhe;
    LoteNaTela()
    {
        // Batch 5 is fetched by its id parameter and then put in edit. This reproduces the header
        // state the batch detail normally inherits from the batch list.
        lote.paramByName(QStringLiteral("id")).setAsInteger(5);
        lote.open();
        lote.edit();
        // The detail screen reads and edits the batch through this raw pointer and does not own
        // it.
        detalhe.MainTable = &lote;
        detalhe.show();
        // Lets the show finish, so later clicks reach a laid-out, visible screen.
        QApplication::processEvents();
    }
};

// Null when w is any other kind of window.
Tela *telaDe(QWidget *w) { return qobject_cast<Tela *>(w); }

// The request screen shown in w, made the active window so that typing
// reaches it; any other window is closed and null returned.
Tela *ativaTela(QWidget *w)
{
    Tela *d = telaDe(w);
    if (!d) {
        // Closing a foreign window keeps it from staying open in front of the next step of the
        // test.
        w->close();
        return nullptr;
    }
    d->activateWindow();
    QApplication::processEvents();
    return d;
}

} // namespace

class TstRequestsLote : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        fx.setUp();
        requests::registraDetalheSolicitacao();
        // Creates the folder where pictures() saves its images, in case it does not exist yet.
        QDir().mkpath(QStringLiteral(TELAS_DIR));
    }
    void cleanupTestCase()
    {
        // An empty callable clears the batch detail's registration before the fixture is torn
        // down.
        batches::registraDetalheSolicitacaoLote({});
        fx.tearDown();
    }
    void init()
    {
        // Runs before each test. Every test ends by requiring fx.errors to be empty, so it starts
        // from an empty list and the default configuration.
        fx.errors.clear();
        fx.configPadrao();
    }

    void batchDetailAddsAndChangesThroughTheScreen();
    void openingAndSavingWaitLittle();
    void batchListChangesALooseRequest();
    void batchListDeletesALooseRequest();
    void pictures();

private:
    // The batch list on company 1, every situation, located on the loose
    // request with that number.
    void listaNaSolicitacao(TF_SolicitacaoCompraLote &lista, int numero);
    DetalheFixture fx;
};

void TstRequestsLote::batchDetailAddsAndChangesThroughTheScreen()
{
    LoteNaTela naTela;
    TF_SolicitacaoCompraLoteDetalhe &detalhe = naTela.detalhe;
    // The batch detail must hand out the real request screen, since the checks below read that
    // screen's own widgets and fields.
    QVERIFY(dynamic_cast<Tela *>(detalhe.detalheSolicitacao()));

    QStringList visto;
    // Runs when the screen opens modally. It records the origin, the table state (as a number, so
    // it fits the string list) and which edits are enabled. It then types material 1001 and
    // quantity 4 and saves.
    QuandoModal adiciona([&visto](QWidget *w) {
        Tela *d = ativaTela(w);
        if (!d)
            return;
        visto << d->vOrigem << QString::number(int(d->MainTable->state()));
        visto << (d->DBEdit1->isEnabled() ? "empresa livre" : "empresa fixa");
        visto << (d->DBEdit2->isEnabled() ? "material livre" : "material fixo");
        digitaESai(d->DBEdit2, QStringLiteral("1001"), d->DBEdit5);
        digitaESai(d->DBEdit3, QStringLiteral("4"), d->DBEdit5);
        d->B_Grava->click();
    });
    {
        // Collects every message box shown inside this block; adding must show none.
        ui::MessageBoxScript s;
        detalhe.btnAdicionarSolicitacao->click();
        QVERIFY(adiciona.ran());
        QCOMPARE(adiciona.windowName(), QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario"));
        // A new request of a batch opens in Insert with origin "L". The company comes fixed from
        // the batch while the material is free.
        QCOMPARE(visto, (QStringList{"L", QString::number(int(db::State::Insert)), "empresa fixa", "material livre"}));
        QVERIFY2(textos(s).isEmpty(), qPrintable(textos(s).join('|')));
    }
    QVERIFY2(fx.errors.isEmpty(), qPrintable(fx.errors.join('\n')));
    // Exactly one row with the typed values must exist in batch 5 with origin 'L'.
    QCOMPARE(
        fx.t->scalar(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote = 5"
                                    " AND codigo_material = 1001 AND quantidade = 4 AND origem = 'L'"))
            .toInt(),
        1);

    // Changing it: the same screen, now with the material locked.
    visto.clear();
    QuandoModal altera([&visto](QWidget *w) {
        Tela *d = ativaTela(w);
        if (!d)
            return;
        visto << QString::number(int(d->MainTable->state()));
        visto << (d->DBEdit2->isEnabled() ? "material livre" : "material fixo");
        visto << (d->DBEdit3->isEnabled() ? "quantidade livre" : "quantidade fixa");
        d->B_Sair->click();
    });
    {
        ui::MessageBoxScript s;
        // Any question asked while the screen is left through B_Sair is answered No.
        s.answer(ui::MsgAnswer::No);
        detalhe.btnModificaSolicitacao->click();
        QVERIFY(altera.ran());
    }
    // On change the same screen opens in Edit; the material is locked but the quantity can still
    // be changed.
    QCOMPARE(visto, (QStringList{QString::number(int(db::State::Edit)), "material fixo", "quantidade livre"}));
    detalhe.hide();
}

// Opening a batch's request and saving a new one, as a person does, against
// what they wait for from the server; the names shown are those stored at
// each opening.
void TstRequestsLote::openingAndSavingWaitLittle()
{
    // The connection's round-trip counter is what the limits below are measured against.
    db::Connection &conexao = db::Database::find(QStringLiteral("Data_Base"))->connection();
    LoteNaTela naTela;
    TF_SolicitacaoCompraLoteDetalhe &detalhe = naTela.detalhe;

    auto doMaterial = [this] {
        return fx.t
            ->scalar(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra"
                                    " WHERE id_solicitacao_lote = 5 AND codigo_material = 1001 AND quantidade = 4"))
            .toInt();
    };
    // Rows already matching before this test, so the two saves below are counted as a difference.
    const int antes = doMaterial();
    quint64 inicio = 0;
    // Round trips since inicio, which is reset right before each measured click.
    auto idas = [&] { return conexao.roundTripCount() - inicio; };
    quint64 gravacao = 0;
    auto preencheEGrava = [&](QWidget *w) {
        Tela *d = ativaTela(w);
        if (!d)
            return;
        digitaESai(d->DBEdit2, QStringLiteral("1001"), d->DBEdit5);
        // The quantity typed and saved straight away, without leaving it.
        d->DBEdit3->setFocus();
        d->DBEdit3->selectAll();
        QTest::keyClicks(d->DBEdit3, QStringLiteral("4"));
        // Taken after the typing, so gravacao counts only the save's own round trips.
        inicio = conexao.roundTripCount();
        QTest::mouseClick(d->B_Grava, Qt::LeftButton);
        gravacao = idas();
    };
    // With the company's approval-authority rules on, the comparison with
    // the batch's reference item waits for that item first.
    for (const auto &[alcadas, esperadas] : {std::pair{1, 5}, std::pair{0, 4}}) {
        fx.t->exec(QStringLiteral("UPDATE velta_mat.parametro_materiais SET ativar_alcadas_compras = %1"
                                  " WHERE codigo_empresa = 1")
                       .arg(alcadas));
        QuandoModal adiciona(preencheEGrava);
        ui::MessageBoxScript s;
        detalhe.btnAdicionarSolicitacao->click();
        QVERIFY(adiciona.ran());
        QVERIFY2(textos(s).isEmpty(), qPrintable(textos(s).join('|')));
        QVERIFY2(gravacao <= quint64(esperadas), qPrintable(QString::number(gravacao)));
    }
    // The loop ends with the parameter at 0, so it is put back to 1 here.
    fx.t->exec(QStringLiteral("UPDATE velta_mat.parametro_materiais SET ativar_alcadas_compras = 1"
                              " WHERE codigo_empresa = 1"));
    // One row per loop pass: 2 more than before.
    QCOMPARE(doMaterial(), antes + 2);

    // Opened for change twice (the first opening reads what a session
    // reads once); between the two another session renames the material.
    QStringList nomes;
    quint64 abertura = 0;
    auto abre = [&] {
        QuandoModal altera([&](QWidget *w) {
            // Measured when the modal appears, so it counts only the round trips of opening it.
            abertura = idas();
            Tela *d = ativaTela(w);
            if (!d)
                return;
            nomes << d->DBTxtMaterial->text() << d->campo("NOME_ALMOXARIFADO").asString()
                  << d->campo("NOME_FUNCIONARIO").asString();
            d->B_Sair->click();
        });
        ui::MessageBoxScript s;
        s.answer(ui::MsgAnswer::No);
        // Focus sits on the grid first, as it does when a person picks a row and then clicks
        // Modifica.
        detalhe.cxGridSolicitacaoDBTableView1->setFocus();
        inicio = conexao.roundTripCount();
        QTest::mouseClick(detalhe.btnModificaSolicitacao, Qt::LeftButton);
        QVERIFY(altera.ran());
        QVERIFY2(textos(s).isEmpty(), qPrintable(textos(s).join('|')));
    };
    abre();
    const QStringList primeira = nomes;
    // Every name read at the first opening must be filled.
    QVERIFY(!primeira.contains(QString()));
    // The current name is saved so it can be restored after the rename, leaving the data as other
    // tests expect.
    const QString nome
        = fx.t->scalar(QStringLiteral("SELECT nome FROM velta_mat.material WHERE codigo_material = 1001")).toString();
    fx.t->exec(QStringLiteral("UPDATE velta_mat.material SET nome = 'Renomeado' WHERE codigo_material = 1001"));
    nomes.clear();
    abre();
    fx.t->exec(QStringLiteral("UPDATE velta_mat.material SET nome = '%1' WHERE codigo_material = 1001").arg(nome));
    // The second opening must stay within 4 round trips even though it rereads the material.
    QVERIFY2(abertura <= 4, qPrintable(QString::number(abertura)));
    // Only the material name follows the other session's rename. The warehouse and employee names
    // must equal those from the first opening.
    QCOMPARE(nomes, (QStringList{"Renomeado", primeira[1], primeira[2]}));
    QVERIFY2(fx.errors.isEmpty(), qPrintable(fx.errors.join('\n')));
    detalhe.hide();
}

void TstRequestsLote::listaNaSolicitacao(TF_SolicitacaoCompraLote &lista, int numero)
{
    lista.show();
    QApplication::processEvents();
    // All six situation boxes are checked so that the request is listed whatever its situation.
    for (QCheckBox *c : {lista.chkAguardaAprovacao, lista.chkAprovadas, lista.chkNaoAprovadas, lista.chkEmCompras,
                         lista.chkCompradas, lista.chkIncompletas})
        c->setChecked(true);
    QTest::mouseClick(lista.B_Localiza, Qt::LeftButton);
    // Locates by two fields at once (names separated by ';'): the request's key and origin "P",
    // the loose-request origin.
    QVERIFY(lista.MainTable.locate(QStringLiteral("chave_solicitacao;origem"),
                                   {fx.idDaSolicitacao(numero), QStringLiteral("P")}));
}

void TstRequestsLote::batchListChangesALooseRequest()
{
    TF_SolicitacaoCompraLote lista;
    listaNaSolicitacao(lista, 13);
    QStringList visto;
    QuandoModal altera([&visto](QWidget *w) {
        Tela *d = ativaTela(w);
        if (!d)
            return;
        visto << d->vOrigem << (d->DBEdit1->isEnabled() ? "empresa livre" : "empresa fixa");
        visto << d->DBTxtMaterial->text();
        digitaESai(d->DBEdit5, QStringLiteral("Chamequinho"), d->DBEdit3);
        d->B_Grava->click();
    });
    ui::MessageBoxScript s;
    lista.B_Altera->click();
    QVERIFY(altera.ran());
    // A loose request opens with origin "P", the company editable and the material's name shown.
    QCOMPARE(visto, (QStringList{"P", "empresa livre", "Papel Sulfite A4 75g"}));
    QVERIFY2(textos(s).isEmpty(), qPrintable(textos(s).join('|')));
    QVERIFY2(fx.errors.isEmpty(), qPrintable(fx.errors.join('\n')));
    QCOMPARE(
        fx.t->scalar(QStringLiteral("SELECT marca FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 13"))
            .toString(),
        QStringLiteral("Chamequinho"));
    lista.hide();
}

void TstRequestsLote::batchListDeletesALooseRequest()
{
    TF_SolicitacaoCompraLote lista;
    listaNaSolicitacao(lista, 15); // loose request 15, company 1, not approved
    ui::MessageBoxScript s;        // every question answered Yes
    lista.B_Exclui->click();
    // Deleting asks this confirmation, which the script answers Yes; the row must then be gone.
    QVERIFY(textos(s).contains(QStringLiteral("Deseja excluir registro?")));
    QVERIFY2(fx.errors.isEmpty(), qPrintable(fx.errors.join('\n')));
    QCOMPARE(
        fx.t->scalar(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 15"))
            .toInt(),
        0);
    lista.hide();
}

void TstRequestsLote::pictures()
{
    struct Caso {
        const char *arquivo;
        int numero; // 0: a new request of a batch
        const char *sql;
    };
    // Three pictures are taken: a new batch request, approved request 18, and request 19 after it
    // is first given process number 710 and approved 'P'.
    const Caso casos[] = {
        {"nova_solicitacao_lote.png", 0, nullptr},
        {"solicitacao_aprovada.png", 18, nullptr},
        {"solicitacao_em_processo.png", 19,
         "UPDATE velta_mat.solicitacao_compra SET numero_processo = 710, aprovado = 'P' WHERE numero_solicitacao = 19"},
    };
    for (const Caso &c : casos) {
        // The case's statement is run before its screen is built, so the screen shows the changed
        // row.
        if (c.sql)
            fx.t->exec(QString::fromLatin1(c.sql));
        // Queries, form and script are declared inside the loop, so each case starts fresh and all
        // of them are destroyed at the end of the pass.
        SolicitacoesLoteQuery lote;
        AvulsaQuery avulsa;
        Tela form;
        ui::MessageBoxScript s;
        // Case 0 appends a row to the batch query with origin "L" and types material 1001 and
        // quantity 12. Other cases open the loose request by number and put it in edit.
        if (c.numero == 0) {
            lote.abre();
            lote.append();
            form.vOrigem = QStringLiteral("L");
            mostra(form, lote);
            digitaESai(form.DBEdit2, QStringLiteral("1001"), form.DBEdit3);
            digitaESai(form.DBEdit3, QStringLiteral("12"), form.DBEdit5);
        } else {
            avulsa.abre(fx.idDaSolicitacao(c.numero));
            avulsa.edit();
            mostra(form, avulsa);
        }
        pessoa::assenta();
        const QString arquivo = QStringLiteral(TELAS_DIR "/") + QString::fromLatin1(c.arquivo);
        // The grab must save as a non-empty file in TELAS_DIR.
        QVERIFY(form.grab().save(arquivo));
        QVERIFY(QFileInfo(arquivo).size() > 0);
        // Every text on it can be read whole, in each language.
        ui::LanguageDispatcher idioma(QStringLiteral("solicitacaocompra"));
        for (int lingua :
             {ui::LanguageDispatcher::Portuguese, ui::LanguageDispatcher::Spanish, ui::LanguageDispatcher::English}) {
            idioma.setActiveLanguage(lingua);
            pessoa::assenta();
            // On failure the message starts with the language's number, followed by the texts that
            // do not fit.
            QVERIFY2(pessoa::textosCortados(&form).isEmpty(),
                     qPrintable(QString::number(lingua) + ": " + pessoa::textosCortados(&form).join(" | ")));
        }
        // Portuguese is set back so the next case, and any later test, starts in it.
        idioma.setActiveLanguage(ui::LanguageDispatcher::Portuguese);
        // No message box may appear in any case, in any language.
        QCOMPARE(textos(s), QStringList());
        form.hide();
    }
    QVERIFY(fx.errors.isEmpty());
}

QTEST_MAIN(TstRequestsLote)
#include "tst_requests_lote.moc"
