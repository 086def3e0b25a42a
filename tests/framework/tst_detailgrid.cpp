// Both generations of detail forms through small forms derived from them,
// editing a query of the test's own over a table of items, offscreen.

#include "ItemFixture.h"
#include "Pessoa.h"
#include "QuandoModal.h"
#include "framework/C_DetailGrid2.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QTest>
#include <QVBoxLayout>

namespace {

// An item form: name and notes, a grid of the same rows.
template <class Base>
class ItemForm : public Base {
public:
    // Binds the caller's query to the edit, the memo and the grid, so the form edits the same rows
    // the test later reads back through the query and the fixture.
    ui::DataSource ds;
    ui::DBEdit *E_Nome;
    ui::DBMemo *M_Obs;
    ui::DBGrid *G_Itens;
    // Counted and set by FormShow, so a test can tell how many times the form was shown and which
    // object triggered the last show.
    int shows = 0;
    QObject *lastSender = nullptr;
    // These are filled by the exit handlers. The text recorded at exit shows whether the typed
    // text had already reached the field when the handler ran.
    int nomeExits = 0;
    int obsExits = 0;
    QString nomeAtExit;

    explicit ItemForm(db::Query &query)
    {
        auto *lay = new QVBoxLayout(this->clientArea());
        E_Nome = new ui::DBEdit(this->clientArea());
        E_Nome->setObjectName(QStringLiteral("E_Nome"));
        M_Obs = new ui::DBMemo(this->clientArea());
        M_Obs->setObjectName(QStringLiteral("M_Obs"));
        G_Itens = new ui::DBGrid(this->clientArea());
        G_Itens->setObjectName(QStringLiteral("G_Itens"));
        lay->addWidget(E_Nome);
        lay->addWidget(M_Obs);
        lay->addWidget(G_Itens);
        ds.setDataSet(&query);
        E_Nome->setDataBinding(&ds, QStringLiteral("NOME"));
        M_Obs->setDataBinding(&ds, QStringLiteral("OBS"));
        for (const char *f : {"CODIGO", "NOME"}) {
            ui::GridColumn c;
            c.fieldName = QString::fromLatin1(f);
            c.caption = c.fieldName;
            G_Itens->addColumn(c);
        }
        G_Itens->setDataSource(&ds);
        G_Itens->setReadOnly(false); // an editable item grid
        // Records each exit of the name edit along with the field's value at that moment. Tests
        // use the count to tell whether a save completed the edit and ran the handler.
        E_Nome->onExit = [this](QObject *) {
            ++nomeExits;
            nomeAtExit = E_Nome->field() ? E_Nome->field()->asString() : QString();
        };
        M_Obs->onExit = [this](QObject *) { ++obsExits; };
        // `if constexpr` keeps the other generation's branch out of each instantiation. Each
        // generation needs only the member its own branch uses, and both start the focus in the
        // name edit.
        if constexpr (std::is_same_v<Base, TF_DetailGrid5>)
            this->setActiveControl(E_Nome);
        else
            this->FirstTabField = E_Nome;
    }

    // Calls the base handler first, so the count and sender record shows that have finished the
    // framework's own show work.
    void FormShow(QObject *sender) override
    {
        Base::FormShow(sender);
        ++shows;
        lastSender = sender;
    }

    // Gives both generations one delete call. Only the fifth generation takes the ask flag and the
    // preset answer; for the second, `pergunta` and `retorno` are dropped.
    void excluiRegistro(db::Query &query, bool pergunta = true, int retorno = 0)
    {
        if constexpr (std::is_same_v<Base, TF_DetailGrid5>)
            this->ExcluiRegistro(query, pergunta, retorno);
        else
            this->ExcluiRegistro(query);
    }
};

// Types into the focused name edit of an open form, as the user would.
template <class F>
void digitaNome(F *form, const QString &text)
{
    // Activates the window and focuses the edit before typing, because `keyClicks` sends events to
    // the widget. Selecting all makes the typed text replace the current name instead of adding to
    // it.
    form->activateWindow();
    form->E_Nome->setFocus();
    form->E_Nome->selectAll();
    QTest::keyClicks(form->E_Nome, text);
}

} // namespace

// Each slot named for a behaviour runs the same template body against the second and fifth
// generations through `both`. The fixture is reset before every test function.
class TstDetailGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { fx.setUp(); }
    void cleanupTestCase() { fx.tearDown(); }
    void init() { fx.reset(); }

    void newRowSavedWithTheTypedText()
    {
        both(&TstDetailGrid::newRowSaved<TF_DetailGrid2>, &TstDetailGrid::newRowSaved<TF_DetailGrid5>);
    }
    void saveFailingInBeforePostKeepsTheFormInEdit()
    {
        both(&TstDetailGrid::beforePostFails<TF_DetailGrid2>, &TstDetailGrid::beforePostFails<TF_DetailGrid5>);
    }
    void failedApplyKeepsTheLogForTheRetry()
    {
        both(&TstDetailGrid::applyFails<TF_DetailGrid2>, &TstDetailGrid::applyFails<TF_DetailGrid5>);
    }
    void novoSavesAndPreparesANewRow()
    {
        both(&TstDetailGrid::novoClick<TF_DetailGrid2>, &TstDetailGrid::novoClick<TF_DetailGrid5>);
    }
    void deleteAnswers();
    void deleteFailureBringsTheRowBack()
    {
        both(&TstDetailGrid::deleteFails<TF_DetailGrid2>, &TstDetailGrid::deleteFails<TF_DetailGrid5>);
    }
    void closeQuestion_data();
    void closeQuestion();
    void viewOnlyPresentationAndItsUndoing()
    {
        both(&TstDetailGrid::viewOnly<TF_DetailGrid2>, &TstDetailGrid::viewOnly<TF_DetailGrid5>);
    }
    void completingTheEditDiffers();
    void consultRestoresTheControls();
    void onCommitRunsInsideTheTransaction();
    void designOfBothGenerations();
    void translatedTexts();

private:
    // Runs the second-generation body first and stops if it failed, so a failure is reported
    // against the right generation. It resets the table before the fifth-generation body, so both
    // bodies start from the same rows. The null argument only selects the instantiation.
    void both(void (TstDetailGrid::*f2)(TF_DetailGrid2 *), void (TstDetailGrid::*f5)(TF_DetailGrid5 *))
    {
        (this->*f2)(nullptr);
        if (QTest::currentTestFailed())
            return;
        fx.reset();
        (this->*f5)(nullptr);
    }
    template <class B>
    void newRowSaved(B *);
    template <class B>
    void beforePostFails(B *);
    template <class B>
    void applyFails(B *);
    template <class B>
    void novoClick(B *);
    template <class B>
    void deleteFails(B *);
    template <class B>
    void viewOnly(B *);
    // `pergunta` and `retorno` go to the delete call, `answer` is queued for any message box, and
    // `deleted` is the expected outcome.
    template <class B>
    void deleteCase(bool pergunta, int retorno, ui::MsgAnswer answer, bool deleted);

    // Shared by all tests. It collects error messages in `errors`, counts table rows with `count`,
    // and exposes the application connection (`database`) and a direct test connection (`t`).
    ItemFixture fx;
};

template <class B>
void TstDetailGrid::newRowSaved(B *)
{
    ItemQuery q;
    q.open();
    ItemForm<B> form(q);
    // The step runs once the form is shown modally. `NovoRegistro` blocks in the modal loop until
    // the step's click on `B_Grava` saves and closes the form, and `ran`/`timedOut` prove the loop
    // ended through the step.
    QuandoModal step([&](QWidget *) {
        digitaNome(&form, QStringLiteral("Rebite"));
        QTest::mouseClick(form.B_Grava, Qt::LeftButton);
    });
    form.NovoRegistro(q);
    QVERIFY(step.ran() && !step.timedOut());
    QCOMPARE(fx.errors, QStringList());
    // Code 100 is the code the new row receives without the test setting one.
    QCOMPARE(fx.count(QStringLiteral("codigo = 100 and nome = 'Rebite'")), 1);
    QCOMPARE(q.state(), db::State::Browse);
    QVERIFY(!q.updatesPending());
    // After the save no transaction is left open, so the save committed instead of leaving work
    // pending.
    QVERIFY(!fx.database->inTransaction());
    QCOMPARE(form.nomeExits, 1); // the exit handler ran once, with the text in its field
    QCOMPARE(form.nomeAtExit, QStringLiteral("Rebite"));
    QCOMPARE(form.shows, 1);
    // The three fixture rows plus the saved one give 4.
    QCOMPARE(q.recordCount(), 4);
}

template <class B>
void TstDetailGrid::beforePostFails(B *)
{
    ItemQuery q;
    // Rejects any name starting with '?'. The first save therefore fails in the post, before
    // anything is sent to the server.
    q.beforePost = [](db::Query &query) {
        if (query.fieldByName(QStringLiteral("NOME")).asString().startsWith(QLatin1Char('?')))
            throw db::Error(QStringLiteral("Nome inválido"));
    };
    q.open();
    ItemForm<B> form(q);
    // Each value starts opposite to what is expected, so a step that never reaches its recording
    // lines fails the checks.
    bool openAfterFailure = false;
    db::State stateAfterFailure = db::State::Inactive;
    bool transactionAfterFailure = true;
    QuandoModal step([&](QWidget *) {
        digitaNome(&form, QStringLiteral("?Rebite"));
        QTest::mouseClick(form.B_Grava, Qt::LeftButton);
        // The failed save leaves the form open and the query still in Insert. The error is
        // recorded in `fx.errors` instead of escaping the modal loop.
        openAfterFailure = form.isVisible();
        stateAfterFailure = q.state();
        transactionAfterFailure = fx.database->inTransaction();
        // The second attempt, with a valid name, saves and closes the form, which ends
        // `NovoRegistro`.
        digitaNome(&form, QStringLiteral("Rebite"));
        QTest::mouseClick(form.B_Grava, Qt::LeftButton);
    });
    form.NovoRegistro(q);
    QVERIFY(step.ran() && !step.timedOut());
    QVERIFY(openAfterFailure);
    QCOMPARE(stateAfterFailure, db::State::Insert);
    QVERIFY(!transactionAfterFailure);
    // Exactly one error is recorded: the message thrown by `beforePost`.
    QCOMPARE(fx.errors, QStringList{QString::fromUtf8("Nome inválido")});
    QCOMPARE(fx.count(QStringLiteral("nome = 'Rebite'")), 1);
    QCOMPARE(fx.count(QStringLiteral("nome like '?%'")), 0);
}

template <class B>
void TstDetailGrid::applyFails(B *)
{
    // Changing item 2 to the code of item 1 passes the post and fails at the
    // server: the row is back in edit, the change still logged.
    ItemQuery q;
    q.open();
    // The row is located before the form is built, so `AlteraRegistro` edits item 2.
    q.locate(QStringLiteral("CODIGO"), {2});
    ItemForm<B> form(q);
    bool openAfterFailure = false, pendingAfterFailure = false, transactionAfterFailure = true;
    db::State stateAfterFailure = db::State::Inactive;
    QuandoModal step([&](QWidget *) {
        q.fieldByName(QStringLiteral("CODIGO")).setAsInteger(1);
        digitaNome(&form, QStringLiteral("Porca sextavada"));
        QTest::mouseClick(form.B_Grava, Qt::LeftButton);
        openAfterFailure = form.isVisible();
        stateAfterFailure = q.state();
        pendingAfterFailure = q.updatesPending();
        transactionAfterFailure = fx.database->inTransaction();
        // Code 20 removes the key clash. The second click applies the still-pending change, which
        // includes the typed name.
        q.fieldByName(QStringLiteral("CODIGO")).setAsInteger(20);
        QTest::mouseClick(form.B_Grava, Qt::LeftButton);
    });
    form.AlteraRegistro(q);
    QVERIFY(step.ran() && !step.timedOut());
    QVERIFY(openAfterFailure);
    QCOMPARE(stateAfterFailure, db::State::Edit);
    QVERIFY(pendingAfterFailure);
    QVERIFY(!transactionAfterFailure);
    QCOMPARE(fx.errors.size(), 1);
    // On a mismatch, prints the actual server message.
    QVERIFY2(fx.errors[0].contains(QStringLiteral("duplicate key")), qPrintable(fx.errors[0]));
    QCOMPARE(fx.count(QStringLiteral("codigo = 20 and nome = 'Porca sextavada'")), 1);
    // Item 2 is gone because the saved change moved it to code 20.
    QCOMPARE(fx.count(QStringLiteral("codigo = 2")), 0);
    QVERIFY(!q.updatesPending());
}

template <class B>
void TstDetailGrid::novoClick(B *)
{
    ItemQuery q;
    q.open();
    ItemForm<B> form(q);
    db::State stateAfterNovo = db::State::Inactive;
    int showsAfterNovo = 0;
    QObject *senderAfterNovo = nullptr;
    QuandoModal step([&](QWidget *) {
        digitaNome(&form, QStringLiteral("Rebite"));
        // `B_Novo` saves the typed row and inserts another one, which shows the form again with
        // `B_Novo` as the sender. That is why the show count is 2.
        QTest::mouseClick(form.B_Novo, Qt::LeftButton);
        stateAfterNovo = q.state();
        showsAfterNovo = form.shows;
        senderAfterNovo = form.lastSender;
        form.B_Sair->click(); // the new row carries its default code: asked, answered No
    });
    // Queues the answers that message boxes receive in order. The single No answers the close
    // question asked by `B_Sair`.
    ui::MessageBoxScript boxes;
    boxes.answer(ui::MsgAnswer::No);
    form.NovoRegistro(q);
    QVERIFY(step.ran() && !step.timedOut());
    QCOMPARE(fx.errors, QStringList());
    QCOMPARE(stateAfterNovo, db::State::Insert);
    QCOMPARE(showsAfterNovo, 2);
    QCOMPARE(senderAfterNovo, static_cast<QObject *>(form.B_Novo));
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(fx.count(QStringLiteral("codigo = 100 and nome = 'Rebite'")), 1);
    // `count()` with no filter counts the whole table: three fixture rows plus Rebite. The
    // cancelled new row never reached it.
    QCOMPARE(fx.count(), 4);
    // The saved row stays in the caller's query; the new one was cancelled.
    QCOMPARE(q.state(), db::State::Browse);
    QCOMPARE(q.recordCount(), 4);
    QVERIFY(q.locate(QStringLiteral("CODIGO"), {100}));
}

template <class B>
void TstDetailGrid::deleteCase(bool pergunta, int retorno, ui::MsgAnswer answer, bool deleted)
{
    // Resets the table itself, because `deleteAnswers` calls this several times within one test
    // function.
    fx.reset();
    ItemQuery q;
    q.open();
    q.locate(QStringLiteral("CODIGO"), {2});
    ItemForm<B> form(q);
    QList<bool> commits;
    bool transactionInOnCommit = false;
    // Records the `deleting` flag of each call and whether a transaction was open at that point.
    form.OnCommit = [&](bool deleting) {
        commits << deleting;
        transactionInOnCommit = fx.database->inTransaction();
    };
    ui::MessageBoxScript boxes;
    boxes.answer(answer);
    // The delete runs without showing the form, which is still hidden when the checks run.
    form.excluiRegistro(q, pergunta, retorno);
    QCOMPARE(boxes.shown().size(), pergunta ? 1 : 0);
    if (pergunta) {
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(boxes.shown()[0].buttons, ui::MsgButtons::YesNo);
        QCOMPARE(boxes.shown()[0].type, ui::MsgType::Confirmation);
    }
    QCOMPARE(fx.count(QStringLiteral("codigo = 2")), deleted ? 0 : 1);
    // Three fixture rows minus the deleted one leave 2 in the query.
    QCOMPARE(q.recordCount(), deleted ? 2 : 3);
    // `OnCommit` runs only when the delete goes ahead: once, with `true`, inside the transaction,
    // which has ended by the next check.
    QCOMPARE(commits, deleted ? QList<bool>{true} : QList<bool>{});
    QCOMPARE(transactionInOnCommit, deleted);
    QVERIFY(!fx.database->inTransaction());
    QVERIFY(!q.updatesPending());
    QVERIFY(!form.isVisible());
}

void TstDetailGrid::deleteAnswers()
{
    using ui::MsgAnswer;
    // The second generation has no preset answer, so it is tested only with the question and both
    // replies.
    deleteCase<TF_DetailGrid2>(true, 0, MsgAnswer::Yes, true);
    deleteCase<TF_DetailGrid2>(true, 0, MsgAnswer::No, false);
    deleteCase<TF_DetailGrid5>(true, 0, MsgAnswer::Yes, true);
    deleteCase<TF_DetailGrid5>(true, 0, MsgAnswer::No, false);
    // The queued No is never used, because no box is shown. This proves that the preset `retorno`
    // alone decides.
    deleteCase<TF_DetailGrid5>(false, 6, MsgAnswer::No, true);   // Retorno 6 is Yes, nothing asked
    deleteCase<TF_DetailGrid5>(false, 7, MsgAnswer::Yes, false); // Retorno 7 is No
}

template <class B>
void TstDetailGrid::deleteFails(B *)
{
    // Another user removed the row: the delete reaches nothing.
    ItemQuery q;
    q.open();
    q.locate(QStringLiteral("CODIGO"), {3});
    // The row is deleted through the direct test connection, so the application's query still
    // holds item 3.
    fx.t->exec(QStringLiteral("DELETE FROM velta.tst_item WHERE codigo = 3"));
    ItemForm<B> form(q);
    ui::MessageBoxScript boxes;
    // The second generation ignores the preset answer. Both generations throw `RecordChangedError`
    // when the delete reaches no row, and afterwards the transaction is closed and the query keeps
    // the row, with nothing pending.
    QVERIFY_THROWS_EXCEPTION(db::RecordChangedError, form.excluiRegistro(q, false, TF_DetailGrid5::mrYes));
    QVERIFY(!fx.database->inTransaction());
    QCOMPARE(q.recordCount(), 3);
    QVERIFY(q.locate(QStringLiteral("CODIGO"), {3}));
    QVERIFY(!q.updatesPending());
}

void TstDetailGrid::closeQuestion_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("answer"); // ui::MsgAnswer
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("saved"); // name of item 1 in the table afterwards
    // Each generation gets three rows. Yes saves the appended " M6", No discards it and closes,
    // and Cancel leaves the form open. `saved` is item 1's expected name in both the table and the
    // query.
    for (int g : {2, 5}) {
        // Row names come out as, for example, "DetailGrid2 cancel".
        const QByteArray gen = "DetailGrid" + QByteArray::number(g);
        QTest::newRow(QByteArray(gen + " yes").constData()) << g << int(ui::MsgAnswer::Yes) << true << "Parafuso M6";
        QTest::newRow(QByteArray(gen + " no").constData()) << g << int(ui::MsgAnswer::No) << true << "Parafuso";
        QTest::newRow(QByteArray(gen + " cancel").constData())
            << g << int(ui::MsgAnswer::Cancel) << false << "Parafuso";
    }
}

void TstDetailGrid::closeQuestion()
{
    QFETCH(int, generation);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, saved);

    ItemQuery q;
    q.open();
    QVERIFY(q.locate(QStringLiteral("CODIGO"), {1}));
    // The holder owns whichever generation is built, so the code after the branch works only
    // through the shared base members.
    std::unique_ptr<framework::DetailGridBase> holder;
    ui::DBEdit *edit = nullptr;
    std::function<void()> alter;
    if (generation == 2) {
        auto *f = new ItemForm<TF_DetailGrid2>(q);
        holder.reset(f);
        edit = f->E_Nome;
        // The lambda captures the concrete form, because `AlteraRegistro` is called on the derived
        // type.
        alter = [f, &q] { f->AlteraRegistro(q); };
    } else {
        auto *f = new ItemForm<TF_DetailGrid5>(q);
        holder.reset(f);
        edit = f->E_Nome;
        alter = [f, &q] { f->AlteraRegistro(q); };
    }
    framework::DetailGridBase *form = holder.get();

    ui::MessageBoxScript boxes;
    boxes.answer(ui::MsgAnswer(answer));
    bool openAfterSair = false;
    QuandoModal step([&](QWidget *) {
        form->activateWindow();
        edit->setFocus();
        // Moves the cursor to the end without selecting, so " M6" is appended to "Parafuso".
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral(" M6"));
        if (generation == 2) {
            edit->commitText(); // the second generation completes no edit on closing
            QTest::mouseClick(form->B_Sair, Qt::LeftButton);
        } else {
            QTest::keyClick(edit, Qt::Key_Escape); // closes through B_Sair
        }
        // Only Cancel leaves the form open. The test then answers No and closes it again, so the
        // modal loop ends; this is why more than one box may have been shown.
        openAfterSair = form->isVisible();
        if (openAfterSair) {
            boxes.answer(ui::MsgAnswer::No);
            form->B_Sair->click();
        }
    });
    alter();
    QVERIFY(step.ran() && !step.timedOut());
    QCOMPARE(fx.errors, QStringList());
    QVERIFY(boxes.shown().size() >= 1);
    QCOMPARE(boxes.shown()[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    QCOMPARE(boxes.shown()[0].buttons, ui::MsgButtons::YesNoCancel);
    QCOMPARE(openAfterSair, !closed);
    QCOMPARE(fx.t->scalar(QStringLiteral("SELECT nome FROM velta.tst_item WHERE codigo = 1")).toString(), saved);
    QCOMPARE(q.state(), db::State::Browse);
    QVERIFY(!q.updatesPending());
    QCOMPARE(q.fieldByName(QStringLiteral("NOME")).asString(), saved);
}

template <class B>
void TstDetailGrid::viewOnly(B *)
{
    // FABIO may not alter rows.
    QSqlDatabase fabio = fx.t->connectAs(QStringLiteral("FABIO"), QStringLiteral("fabio"));
    // The application runs on the restricted connection while the form opens and shows. The normal
    // handle is restored at the reset before the second part.
    fx.database->setHandle(&fabio);
    ItemQuery q;
    q.open();
    ItemForm<B> form(q);
    struct Seen {
        bool novo, grava, sair, novo1, grava1, sair1, adiciona1, gridReadOnly;
    } seen{};
    ui::MessageBoxScript boxes;
    QuandoModal step([&](QWidget *) {
        // The step runs with the window active: its activation was handled.
        QCOMPARE(QApplication::activeWindow(), &form);
        seen = {form.B_Novo->isEnabled(),    form.B_Grava->isEnabled(), form.B_Sair->isEnabled(),
                form.Novo1->isEnabled(),     form.Grava1->isEnabled(),  form.Sair1->isEnabled(),
                form.Adiciona1->isEnabled(), form.G_Itens->isReadOnly()};
        // The typed text is committed to the field, yet closing asks nothing and item 2 keeps
        // "Porca", so the view-only form discards the change.
        digitaNome(&form, QStringLiteral("xyz"));
        form.E_Nome->commitText();
        QTest::mouseClick(form.B_Sair, Qt::LeftButton);
    });
    // Item 2, named "Porca", is the row opened for editing.
    q.locate(QStringLiteral("CODIGO"), {2});
    form.AlteraRegistro(q);
    QVERIFY(step.ran() && !step.timedOut());
    QVERIFY(form.NO_Update);
    QVERIFY(!seen.novo && !seen.grava && !seen.novo1 && !seen.grava1 && !seen.adiciona1);
    QVERIFY(seen.sair && seen.sair1);
    QVERIFY(seen.gridReadOnly);
    // The show handler ran at the show, before the activation removed it.
    QCOMPARE(form.shows, 1);
    QVERIFY(!form.OnShow);
    QCOMPARE(boxes.shown().size(), 0); // closing asks nothing
    QCOMPARE(q.state(), db::State::Browse);
    QCOMPARE(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Porca"));
    QCOMPARE(fx.count(QStringLiteral("nome = 'Porca'")), 1);
    // The view-only presentation stored more than one control state for later restoring. The next
    // new row brings the count back to 0.
    QVERIFY(form.SavedObjectsCount > 1);
    // Restores the normal connection and reopens the query, so the second `NovoRegistro` runs with
    // write permission.
    fx.database->setHandle(&fx.t->db());
    q.open();

    // The next new row on the same form undoes the presentation.
    bool novoAgain = false, gravaAgain = false, readOnlyAgain = true;
    QuandoModal again([&](QWidget *) {
        novoAgain = form.B_Novo->isEnabled();
        gravaAgain = form.Grava1->isEnabled();
        readOnlyAgain = form.G_Itens->isReadOnly();
        form.B_Sair->click(); // the new row's default code counts as a change: answered No
    });
    boxes.answer(ui::MsgAnswer::No);
    form.NovoRegistro(q);
    QVERIFY(again.ran() && !again.timedOut());
    QCOMPARE(fx.errors, QStringList());
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(novoAgain);
    QVERIFY(gravaAgain);
    QVERIFY(!readOnlyAgain);
    QCOMPARE(form.SavedObjectsCount, 0);
    QCOMPARE(form.shows, 2);
    QVERIFY(!form.NO_Update);
    // Closes the restricted connection opened at the start.
    fabio.close();
}

void TstDetailGrid::completingTheEditDiffers()
{
    // Grava called directly with text typed into the focused name: the post
    // writes the typed text in both generations; only the second completes
    // the edit itself, running the entry's exit handler.
    for (int generation : {2, 5}) {
        // Resets each round, because the first round's save renames item 1.
        fx.reset();
        ItemQuery q;
        q.open();
        q.locate(QStringLiteral("CODIGO"), {1});
        std::unique_ptr<framework::DetailGridBase> holder;
        ui::DBEdit *edit = nullptr;
        std::function<void()> grava;
        int *exits = nullptr;
        if (generation == 2) {
            auto *f = new ItemForm<TF_DetailGrid2>(q);
            holder.reset(f);
            edit = f->E_Nome;
            exits = &f->nomeExits;
            grava = [f] { f->Grava(); };
        } else {
            auto *f = new ItemForm<TF_DetailGrid5>(q);
            holder.reset(f);
            edit = f->E_Nome;
            exits = &f->nomeExits;
            grava = [f] { f->Grava(); };
        }
        // `MainTable` is set by hand, because `Grava` is called without `AlteraRegistro` or
        // `NovoRegistro`. The form is shown non-modally, so no modal step is needed.
        holder->MainTable = &q;
        holder->show();
        // Waits for activation so the focus can land in the edit. `espera` then waits until the
        // edit actually reports focus.
        QVERIFY(QTest::qWaitForWindowActive(holder.get()));
        q.edit();
        edit->setFocus();
        QVERIFY(pessoa::espera([&] { return edit->hasFocus(); }));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Prego"));
        grava();
        QCOMPARE(fx.t->scalar(QStringLiteral("SELECT nome FROM velta.tst_item WHERE codigo = 1")).toString(),
                 QStringLiteral("Prego"));
        QCOMPARE(*exits, generation == 2 ? 1 : 0);
        if (generation == 2)
            QVERIFY(edit->hasFocus()); // the focus is back in the edit
        // Hides the form so the next round's form can become the active window.
        holder->hide();
    }

    // The fifth generation completes any control: the memo's own exit
    // handler runs when the button saves.
    fx.reset();
    ItemQuery q;
    q.open();
    q.locate(QStringLiteral("CODIGO"), {3});
    // Item 3 in the fifth generation, with the focus in the memo instead of the name edit.
    ItemForm<TF_DetailGrid5> form(q);
    QuandoModal step([&](QWidget *) {
        form.activateWindow();
        form.M_Obs->setFocus();
        form.M_Obs->selectAll();
        QTest::keyClicks(form.M_Obs, QStringLiteral("inox"));
        QTest::mouseClick(form.B_Grava, Qt::LeftButton);
    });
    form.AlteraRegistro(q);
    QVERIFY(step.ran() && !step.timedOut());
    QCOMPARE(fx.errors, QStringList());
    QCOMPARE(fx.t->scalar(QStringLiteral("SELECT obs FROM velta.tst_item WHERE codigo = 3")).toString(),
             QStringLiteral("inox"));
    // The memo's exit handler ran exactly once, as part of the save.
    QCOMPARE(form.obsExits, 1);
}

void TstDetailGrid::consultRestoresTheControls()
{
    ItemQuery q;
    q.open();
    // Both forms share one query, which each consult returns to Browse.
    ItemForm<TF_DetailGrid2> f2(q);
    ItemForm<TF_DetailGrid5> f5(q);
    for (framework::DetailGridBase *f :
         {static_cast<framework::DetailGridBase *>(&f2), static_cast<framework::DetailGridBase *>(&f5)}) {
        f->B_Novo->setEnabled(false); // as a descendant may have left it
        f->Grava1->setEnabled(false);
    }
    // `ConsultaRegistro` shows the form with every save and new control disabled. The step records
    // whether any was enabled and closes the form.
    for (int generation : {2, 5}) {
        framework::DetailGridBase *f = generation == 2 ? static_cast<framework::DetailGridBase *>(&f2)
                                                       : static_cast<framework::DetailGridBase *>(&f5);
        bool anyEnabledInside = true;
        QuandoModal step([&](QWidget *) {
            anyEnabledInside
                = f->B_Grava->isEnabled() || f->B_Novo->isEnabled() || f->Grava1->isEnabled() || f->Novo1->isEnabled();
            f->B_Sair->click();
        });
        if (generation == 2)
            f2.ConsultaRegistro(q);
        else
            f5.ConsultaRegistro(q);
        QVERIFY(step.ran() && !step.timedOut());
        QVERIFY(!anyEnabledInside);
        QCOMPARE(q.state(), db::State::Browse);
        // After the consult, both generations re-enable `B_Grava` and `Novo1`. Only the second
        // also re-enables `B_Novo` and `Grava1`, which were disabled beforehand; the fifth leaves
        // them as they were.
        QVERIFY(f->B_Grava->isEnabled());
        QVERIFY(f->Novo1->isEnabled());
        QCOMPARE(f->B_Novo->isEnabled(), generation == 2);
        QCOMPARE(f->Grava1->isEnabled(), generation == 2);
    }
}

void TstDetailGrid::onCommitRunsInsideTheTransaction()
{
    // A descendant writes a further row in the same transaction; when that
    // write fails, the whole save is rolled back.
    ItemQuery q;
    q.open();
    q.locate(QStringLiteral("CODIGO"), {1});
    ItemForm<TF_DetailGrid5> form(q);
    // Set by hand because `Grava` is called directly, with no form shown.
    form.MainTable = &q;
    bool fail = true;
    // Runs inside the save's transaction and writes another row. With `fail` set, code 1
    // duplicates item 1's key, and the resulting `DatabaseError` rolls back the whole save.
    form.OnCommit = [&](bool deleting) {
        QVERIFY(!deleting);
        QVERIFY(fx.database->inTransaction());
        db::TempQuery log;
        log->addSql(fail ? QStringLiteral("insert into velta.tst_item (codigo, nome) values (1, 'dup')")
                         : QStringLiteral("insert into velta.tst_item (codigo, nome) values (50, 'log')"));
        log->execSql();
    };
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Parafuso M8"));
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, form.Grava());
    // After the rollback, item 1 keeps its old name while the query stays in Edit with the change,
    // ready for a retry.
    QCOMPARE(fx.t->scalar(QStringLiteral("SELECT nome FROM velta.tst_item WHERE codigo = 1")).toString(),
             QStringLiteral("Parafuso"));
    QCOMPARE(q.state(), db::State::Edit);
    QVERIFY(!fx.database->inTransaction());
    fail = false;
    form.Grava();
    // The retry writes both the edited item 1 and the row with code 50 in one commit.
    QCOMPARE(fx.count(QStringLiteral("(codigo = 1 and nome = 'Parafuso M8') or codigo = 50")), 2);
}

// Checks only design-time properties of bare forms, with no data opened. Titles, tooltips, button
// widths and icons, the separator, and shortcuts differ between the generations.
void TstDetailGrid::designOfBothGenerations()
{
    ItemQuery q;
    TF_DetailGrid2 f2;
    TF_DetailGrid5 f5;
    QCOMPARE(f2.windowTitle(), QStringLiteral("F_DetailGrid2"));
    QCOMPARE(f5.windowTitle(), QStringLiteral("F_DetailGrid5"));
    QCOMPARE(f5.size(), QSize(525, 347));
    QCOMPARE(f2.B_Novo->toolTip(), QStringLiteral("Grava e insere um novo registro"));
    QCOMPARE(f5.B_Novo->toolTip(), QStringLiteral("Gravar e inserir um registro"));
    QCOMPARE(f2.B_Grava->toolTip(), QStringLiteral("Grava e fecha a tela"));
    QCOMPARE(f5.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    QCOMPARE(f2.B_Novo->width(), 76);
    QCOMPARE(f5.B_Novo->width(), 65);
    QVERIFY(f2.B_Novo->icon().isNull());
    QVERIFY(!f5.B_Novo->icon().isNull());
    QVERIFY(!f2.findChild<QWidget *>(QStringLiteral("Template_Separator1")));
    QVERIFY(f5.findChild<QWidget *>(QStringLiteral("Template_Separator1")));
    QCOMPARE(f2.Modifica1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    QCOMPARE(f5.Modifica1->shortcut(), QKeySequence(Qt::Key_Return));
    QCOMPARE(f5.Exclui1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QCOMPARE(f5.Novo1->text(), QStringLiteral("&Novo"));
    QCOMPARE(f5.Grava1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(f5.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
}

void TstDetailGrid::translatedTexts()
{
    ui::LanguageDispatcher languages(QStringLiteral("solicitacaocompra"));
    ItemQuery q;
    q.open();
    TF_DetailGrid2 f2;
    TF_DetailGrid5 f5;
    TF_EntryGrid5 list;
    // Switches back to Portuguese at scope exit, even when a failed check returns early, so later
    // tests read the Portuguese texts.
    struct Restore {
        ui::LanguageDispatcher &l;
        ~Restore() { l.setActiveLanguage(ui::LanguageDispatcher::Portuguese); }
    } restore{languages};

    languages.setActiveLanguage(ui::LanguageDispatcher::Spanish);
    QCOMPARE(f5.B_Novo->text(), QStringLiteral("&Nuevo"));
    QCOMPARE(f2.Adiciona1->text(), QString::fromUtf8("&Añade"));
    QCOMPARE(f5.Grava1->text(), QStringLiteral("&Grava")); // kept in Portuguese
    QCOMPARE(list.B_Localiza->text(), QStringLiteral("En&contra"));
    QCOMPARE(list.B_Print->toolTip(), QString::fromUtf8("Imprime relatório de conferência")); // hints stay
    {
        // The fifth generation asks in the user's language, the second in Portuguese.
        ui::MessageBoxScript boxes;
        // One No for each of the two delete questions below, so neither delete goes ahead.
        boxes.answer(ui::MsgAnswer::No);
        boxes.answer(ui::MsgAnswer::No);
        // The fifth generation asks because `pergunta` is true. The second generation asks with no
        // flag at all.
        f5.ExcluiRegistro(q, true, 0);
        f2.ExcluiRegistro(q);
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("Desea borrar el registro?"));
        QCOMPARE(boxes.shown()[1].text, QStringLiteral("Deseja excluir registro?"));
    }
    languages.setActiveLanguage(ui::LanguageDispatcher::English);
    QCOMPARE(f5.B_Sair->text(), QStringLiteral("E&xit"));
    QCOMPARE(list.B_Altera->text(), QStringLiteral("&Edit"));
    QCOMPARE(list.windowTitle(), QStringLiteral("EntryGrid5"));
    languages.setActiveLanguage(ui::LanguageDispatcher::Portuguese);
    QCOMPARE(f5.B_Sair->text(), QStringLiteral("&Sair"));
    // All three rows remain, because both delete questions were answered No.
    QCOMPARE(q.recordCount(), 3);
}

QTEST_MAIN(TstDetailGrid)
#include "tst_detailgrid.moc"
