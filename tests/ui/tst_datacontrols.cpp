// Data-aware controls in a real window: typing, leaving, exit handlers,
// refusal of bad values and the values that check boxes and radio groups write.
#include "Pessoa.h"
#include "UiFixture.h"
#include "platform/db/Errors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/MessageBox.h"

#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace ui;

namespace {

// Holds one bound control per field of the fixture's query, plus the unbound `other` edit, inside
// a single window. Focus can then leave any bound control without any field being touched.
struct Form {
    QWidget window;
    DBEdit *nome = new DBEdit(&window);
    DBEdit *valor = new DBEdit(&window);
    DBDateEdit *data = new DBDateEdit(&window);
    DBMemo *obs = new DBMemo(&window);
    DBCheckBox *ativo = new DBCheckBox(&window);
    DBRadioGroup *tipo = new DBRadioGroup(&window);
    QLineEdit *other = new QLineEdit(&window);
    // Exit-handler runs, keyed by the sender's objectName. Only nome, valor, data and obs get a
    // handler and a name, so only those four keys can appear here.
    QMap<QString, int> exits;

    // Controls are added to the layout in creation order, and the Tab tests rely on that order:
    // focus goes from nome to valor. valor is bound with a lowercase field name, yet the first
    // test expects it to show VALOR's value.
    explicit Form(DataSource &source)
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : {static_cast<QWidget *>(nome), static_cast<QWidget *>(valor), static_cast<QWidget *>(data),
                           static_cast<QWidget *>(obs), static_cast<QWidget *>(ativo), static_cast<QWidget *>(tipo),
                           static_cast<QWidget *>(other)})
            layout->addWidget(w);
        // These names are the keys of `exits`, and also what the refusal test passes to findChild.
        // Renaming a control changes both.
        nome->setObjectName("nome");
        valor->setObjectName("valor");
        data->setObjectName("data");
        obs->setObjectName("obs");
        // Upper case is why typing "arruela nova" shows and writes "ARRUELA NOVA".
        nome->setCharCase(DBEdit::CharCase::Upper);
        nome->setDataBinding(&source, "NOME");
        valor->setDataBinding(&source, "valor");
        data->setDataBinding(&source, "DATA");
        obs->setDataBinding(&source, "OBS");
        // The limit of 10 makes the memo test stop "abcdef", a newline and "ghijklmn" at
        // "abcdef\nghi", which is ten characters counting the newline.
        obs->setMaxLength(10);
        ativo->setDataBinding(&source, "ATIVO");
        ativo->setText("Prioridade Compra?");
        tipo->setTitle("Tipo Solicitação");
        // Items carry the TIPO values 1 and 2. Record 1, with tipo 1, shows index 0; record 2,
        // with tipo 2, shows index 1.
        tipo->addItem("Estoque", 1);
        tipo->addItem("Aplicação Direta", 2);
        // Two columns put both items on one row. The check-box test asserts this with equal y and
        // increasing x.
        tipo->setColumns(2);
        tipo->setDataBinding(&source, "TIPO");
        // Only DBEdit and DBDateEdit are handled by count. The memo gets its handler directly on
        // the next line instead.
        for (QObject *o : {static_cast<QObject *>(nome), static_cast<QObject *>(valor), static_cast<QObject *>(data)})
            count(o);
        obs->onExit = [this](QObject *s) { ++exits[s->objectName()]; };
    }

    // Assigns the counting handler through whichever concrete type qobject_cast finds. An object
    // of any other type is left without a handler.
    void count(QObject *o)
    {
        // The name is read at each call, so a run is counted under the name the sender has at that
        // moment.
        ExitHandler h = [this](QObject *s) { ++exits[s->objectName()]; };
        if (auto *e = qobject_cast<DBEdit *>(o))
            e->onExit = h;
        else if (auto *d = qobject_cast<DBDateEdit *>(o))
            d->onExit = h;
    }
};

} // namespace

// Each test builds its own UiFixture, with a fresh table and query, and its own Form. Only the
// default locale set in initTestCase carries across tests.
class TstDataControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without a session the formats follow the default locale: these
        // screens run as in a Brazilian Portuguese session.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // In the Brazilian locale, 1234.5 shows as "1234,5" and 2024-03-01 as "01/03/2024". Record 2's
    // NULL date shows only the "//" separators. After close, the edit is empty and the radio group
    // has no chosen item (-1).
    void controlsShowTheCurrentRecordAndFollowTheCursor()
    {
        UiFixture f;
        Form form(f.source);
        QCOMPARE(form.nome->text(), QString("PARAFUSO"));
        QCOMPARE(form.valor->text(), QString("1234,5"));
        QCOMPARE(form.data->text(), QString("01/03/2024"));
        QCOMPARE(form.ativo->isChecked(), true);
        QCOMPARE(form.tipo->itemIndex(), 0);
        // Moving the cursor is enough: the controls refresh with no call made on them.
        f.query.next();
        QCOMPARE(form.nome->text(), QString("PORCA"));
        QCOMPARE(form.data->text(), QString("//"));
        QCOMPARE(form.ativo->isChecked(), false);
        QCOMPARE(form.tipo->itemIndex(), 1);
        f.query.next();
        QCOMPARE(form.obs->toPlainText(), QString("a\nb\nc"));
        f.query.close();
        QCOMPARE(form.nome->text(), QString());
        QCOMPARE(form.tipo->itemIndex(), -1);
    }

    void typingPutsTheQueryIntoEditAndLeavingWritesTheFieldOnce()
    {
        UiFixture f;
        Form form(f.source);
        QVERIFY(showActive(form.window));
        form.nome->setFocus();
        form.nome->selectAll();
        // selectAll made the typing replace the whole old text.
        QTest::keyClicks(form.nome, "arruela nova");
        QCOMPARE(form.nome->text(), QString("ARRUELA NOVA"));
        // The first key puts the query into Edit, but the field keeps its old value until focus
        // leaves the control.
        QCOMPARE(f.query.state(), db::State::Edit);
        QCOMPARE(f.query.fieldByName("NOME").asString(), QString("PARAFUSO")); // not yet
        QTest::keyClick(form.nome, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.valor);
        // Leaving by Tab writes the field and runs nome's handler exactly once.
        QCOMPARE(f.query.fieldByName("NOME").asString(), QString("ARRUELA NOVA"));
        QCOMPARE(form.exits.value("nome"), 1);
        // Clicking into another control leaves too, and runs its handler once.
        QTest::keyClicks(form.valor, "7");
        QTest::mouseClick(form.other, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form.other);
        QCOMPARE(form.exits.value("valor"), 1);
        // The field compares equal to 7.0 only because the typed "7" replaced all of 1234.5.
        QCOMPARE(f.query.fieldByName("VALOR").asFloat(), 7.0); // Tab selected the old text
        // Leaving valor runs no handler of the control that was left earlier.
        QCOMPARE(form.exits.value("nome"), 1);
        // Without autoEdit a browsing query keeps its text.
        f.query.post();
        f.source.autoEdit = false;
        form.nome->setFocus();
        QTest::keyClicks(form.nome, "Q");
        QCOMPARE(form.nome->text(), QString("ARRUELA NOVA"));
        QCOMPARE(f.query.state(), db::State::Browse);
    }

    // Typing "z" and then closing the window writes nothing: the field stays PARAFUSO and nome's
    // count stays 0.
    void closingTheWindowRunsNoHandler()
    {
        UiFixture f;
        Form form(f.source);
        QVERIFY(showActive(form.window));
        form.nome->setFocus();
        QTest::keyClicks(form.nome, "z");
        form.window.close();
        // Delivers the events queued by close before the counts are read.
        QApplication::processEvents();
        QCOMPARE(form.exits.value("nome"), 0);
        QCOMPARE(f.query.fieldByName("NOME").asString(), QString("PARAFUSO"));
    }

    // The scripted row goes through MessageBoxScript; the other row lets a real modal QMessageBox
    // appear.
    void handlerOpeningAMessageBoxRunsOnce_data()
    {
        QTest::addColumn<bool>("realBox");
        QTest::newRow("scripted") << false;
        QTest::newRow("modal QMessageBox") << true;
    }

    void handlerOpeningAMessageBoxRunsOnce()
    {
        QFETCH(bool, realBox);
        UiFixture f;
        Form form(f.source);
        int runs = 0;
        // This replaces the counting handler, so `runs` rather than `exits` tracks nome's exits.
        form.nome->onExit = [&](QObject *) {
            ++runs;
            messageDlg("Material não cadastrado!", MsgType::Warning, MsgButtons::Ok);
        };
        // The script exists only in the scripted row. In that row messageDlg is recorded by it,
        // and the test expects no real box (caixas counts 0).
        std::optional<MessageBoxScript> script;
        pessoa::Janelas caixas; // a real box is answered as soon as it shows
        if (!realBox)
            script.emplace();
        else
            caixas.naMensagem([](QWidget *w) { qobject_cast<QMessageBox *>(w)->buttons().first()->click(); });
        QVERIFY(showActive(form.window));
        form.nome->setFocus();
        QTest::keyClicks(form.nome, "x");
        QTest::keyClick(form.nome, Qt::Key_Tab);
        // The box was answered inside the Tab; the window is active again.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(caixas.executados() == (realBox ? 1 : 0));
        // The modal box held activation during the Tab, so the form is made active again before
        // focus is checked.
        QApplication::setActiveWindow(&form.window);
        // Arrival of focus on valor is checked through pessoa::espera with a predicate, not read
        // at once.
        QVERIFY(pessoa::espera([&] { return QApplication::focusWidget() == form.valor; }));
        QCOMPARE(runs, 1);
        if (script)
            QCOMPARE(script->shown().size(), 1);
        QCOMPARE(form.window.focusWidget(), form.valor);
        // Valor's own handler has not run, because focus only arrived there.
        QCOMPARE(form.exits.value("valor"), 0);
    }

    // Throwing Abort from the exit handler cancels the move: focus stays on nome, and valor counts
    // nothing.
    void abortKeepsTheFocusAndStopsEverythingAfter()
    {
        UiFixture f;
        Form form(f.source);
        MessageBoxScript script;
        int runs = 0;
        form.nome->onExit = [&](QObject *) {
            ++runs;
            messageDlg("Almoxarifado não cadastrado!", MsgType::Warning, MsgButtons::Ok);
            throw Abort();
        };
        QVERIFY(showActive(form.window));
        form.nome->setFocus();
        QTest::keyClicks(form.nome, "y");
        QTest::keyClick(form.nome, Qt::Key_Tab);
        QCOMPARE(runs, 1);
        QCOMPARE(QApplication::focusWidget(), form.nome);
        QCOMPARE(form.exits.value("valor"), 0);
        QCOMPARE(script.shown().size(), 1);
        // Leaving again runs the handler again (once).
        QTest::mouseClick(form.other, Qt::LeftButton);
        QCOMPARE(runs, 2);
        QCOMPARE(QApplication::focusWidget(), form.nome);
        QCOMPARE(form.exits.value("valor"), 0);
    }

    // An empty expected message means only the message type is compared.
    void refusedValuesShowTheErrorAndKeepTheFocus_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<MsgType>("type");
        QTest::newRow("letters in a number") << "valor"
                                             << "12a"
                                             << "" << MsgType::Error;
        // A date a person typed wrong is a refusal, told as a warning.
        const QString formato = QStringLiteral(". Informe uma data existente no formato dd/mm/aaaa.");
        // "31022024" typed into the date fills 31/02/2024, a day February 2024 does not have.
        QTest::newRow("impossible date") << "data"
                                         << "31022024"
                                         << "Data inválida: 31/02/2024" + formato << MsgType::Warning;
        // "1203" fills only day and month, so the year shows as "____" in the message.
        QTest::newRow("half a date") << "data"
                                     << "1203"
                                     << "Data inválida: 12/03/____" + formato << MsgType::Warning;
    }

    void refusedValuesShowTheErrorAndKeepTheFocus()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(MsgType, type);
        UiFixture f;
        Form form(f.source);
        MessageBoxScript script;
        QVERIFY(showActive(form.window));
        // findChild as QLineEdit finds valor and data by their object names.
        auto *w = form.window.findChild<QLineEdit *>(control);
        w->setFocus();
        w->selectAll();
        // For the date, Delete clears the selected text and the cursor returns to 0, so the digits
        // start at the day.
        if (control == "data") {
            QTest::keyClick(w, Qt::Key_Delete);
            w->setCursorPosition(0);
        }
        QTest::keyClicks(w, typed);
        QTest::keyClick(w, Qt::Key_Tab);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].type, type);
        if (!message.isEmpty())
            QCOMPARE(script.shown()[0].text, message);
        // A refused value keeps focus and runs no exit handler. The field never takes the raw
        // typed text.
        QCOMPARE(QApplication::focusWidget(), w);
        QCOMPARE(form.exits.value(control), 0);
        QVERIFY(f.query.fieldByName(control).asString() != typed);
    }

    // "15032024" typed from position 0 writes 15 March 2024. Clearing the text and leaving writes
    // NULL.
    void dateEntryWritesADateOrNull()
    {
        UiFixture f;
        Form form(f.source);
        QVERIFY(showActive(form.window));
        form.data->setFocus();
        form.data->setCursorPosition(0);
        QTest::keyClicks(form.data, "15032024");
        QTest::keyClick(form.data, Qt::Key_Tab);
        QCOMPARE(f.query.fieldByName("DATA").asDateTime().date(), QDate(2024, 3, 15));
        QCOMPARE(form.exits.value("data"), 1);
        form.data->setFocus();
        form.data->selectAll();
        QTest::keyClick(form.data, Qt::Key_Delete);
        QTest::keyClick(form.data, Qt::Key_Tab);
        QVERIFY(f.query.fieldByName("DATA").isNull());
        QCOMPARE(form.data->property("habilitaControles").toString(), QString("enabled"));
    }

    void memoKeepsItsLimitWhileTypingAndPasting()
    {
        UiFixture f;
        Form form(f.source);
        // Record 2 has a NULL obs, so the limit counts only what is typed.
        f.query.next(); // obs NULL
        QVERIFY(showActive(form.window));
        form.obs->setFocus();
        QTest::keyClicks(form.obs, "abcdef");
        // Return uses one of the ten characters.
        QTest::keyClick(form.obs, Qt::Key_Return);
        QTest::keyClicks(form.obs, "ghijklmn");
        QCOMPARE(form.obs->toPlainText(), QString("abcdef\nghi"));
        // Pasting in the middle keeps what fits of the pasted text.
        form.obs->setPlainText("12345");
        QTextCursor c = form.obs->textCursor();
        c.setPosition(2);
        form.obs->setTextCursor(c);
        QApplication::clipboard()->setText("ABCDEFGH");
        QTest::keyClick(form.obs, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.obs->toPlainText(), QString("12ABCDE345"));
        // Tab writes the limited text and runs the memo's exit once.
        QTest::keyClick(form.obs, Qt::Key_Tab);
        QCOMPARE(f.query.fieldByName("OBS").asString(), QString("12ABCDE345"));
        QCOMPARE(form.exits.value("obs"), 1);
    }

    void checkBoxAndRadioGroupWriteTheirValues()
    {
        UiFixture f;
        Form form(f.source);
        QVERIFY(showActive(form.window));
        int clicks = 0, changes = 0;
        form.ativo->onClick = [&](QObject *) { ++clicks; };
        form.tipo->onChange = [&](QObject *) { ++changes; };
        // x=8 at mid-height hits the box indicator. Record 1 has ativo '1', so the first click
        // writes "0" and the second writes "1"; each click runs onClick.
        QTest::mouseClick(form.ativo, Qt::LeftButton, {}, QPoint(8, form.ativo->height() / 2));
        QCOMPARE(f.query.state(), db::State::Edit);
        QCOMPARE(f.query.fieldByName("ATIVO").asString(), QString("0"));
        QTest::mouseClick(form.ativo, Qt::LeftButton, {}, QPoint(8, form.ativo->height() / 2));
        QCOMPARE(f.query.fieldByName("ATIVO").asString(), QString("1"));
        QCOMPARE(clicks, 2);
        // Picking item 1 writes its value 2 and runs onChange once.
        QTest::mouseClick(form.tipo->item(1), Qt::LeftButton, {}, QPoint(8, form.tipo->item(1)->height() / 2));
        QCOMPARE(f.query.fieldByName("TIPO").asInteger(), 2);
        QCOMPARE(changes, 1);
        // The item already chosen, clicked again: no change, nothing runs.
        QTest::mouseClick(form.tipo->item(1), Qt::LeftButton, {}, QPoint(8, form.tipo->item(1)->height() / 2));
        QCOMPARE(f.query.fieldByName("TIPO").asInteger(), 2);
        QCOMPARE(changes, 1);
        // Two columns: the items side by side.
        QCOMPARE(form.tipo->item(0)->y(), form.tipo->item(1)->y());
        QVERIFY(form.tipo->item(0)->x() < form.tipo->item(1)->x());
        // With cached updates the table changes only after post, applyUpdates and commitUpdates.
        // Record 1 then reads ativo '1' and tipo 2, concatenated to "12".
        f.query.post();
        f.query.applyUpdates();
        f.query.commitUpdates();
        QCOMPARE(f.t.scalar("SELECT ativo || tipo FROM ui_itens WHERE id = 1").toString(), QString("12"));
    }

    void lookupComboAndTextShowAndWrite()
    {
        UiFixture f;
        db::Query list;
        list.setDatabase(&f.database);
        // The list maps CODIGO to NOME, so TIPO 1 shows "Estoque" and TIPO 2 shows "Aplicação
        // Direta".
        list.setSqlText("SELECT 1 AS codigo, 'Estoque' AS nome UNION ALL SELECT 2, 'Aplicação Direta' ORDER BY 1");
        list.open();
        DBLookupComboBox combo;
        combo.setDataBinding(&f.source, "TIPO");
        combo.setListSource(&list, "CODIGO", "NOME");
        DBText text;
        text.setDataBinding(&f.source, "VALOR");
        // In the locale, "###,##0.00" gives 1234.5 as "1.234,50" and 10 as "10,00".
        text.setDisplayFormat("###,##0.00");
        QCOMPARE(combo.currentText(), QString("Estoque"));
        QCOMPARE(text.text(), QString("1.234,50"));
        int changes = 0;
        combo.onChange = [&](QObject *) { ++changes; };
        // setCurrentIndex is followed by a hand-emitted activated(1), as when a user picks the
        // item. After it, TIPO holds 2 and onChange has run once.
        combo.setCurrentIndex(1);
        Q_EMIT combo.activated(1);
        QCOMPARE(f.query.fieldByName("TIPO").asInteger(), 2);
        QCOMPARE(changes, 1);
        f.query.next();
        QCOMPARE(combo.currentText(), QString("Aplicação Direta"));
        QCOMPARE(text.text(), QString("10,00"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets require.
QTEST_MAIN(TstDataControls)
#include "tst_datacontrols.moc"
