// The handler guard, the wait cursor and the message boxes.
#include "Pessoa.h"
#include "platform/db/Errors.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

using namespace ui;

class TstGuard : public QObject {
    Q_OBJECT

private:
    // Installs a handler that records the what() text of each error handed on. The destructor
    // installs an empty handler again, so a test without a spy runs with no handler.
    struct HandlerSpy {
        QStringList seen;
        HandlerSpy()
        {
            setExceptionHandler([this](const std::exception &e) { seen << QString::fromUtf8(e.what()); });
        }
        ~HandlerSpy() { setExceptionHandler({}); }
    };

    // Clicks the button with the given text of the message box as soon as
    // it shows, after noting its title and button texts.
    struct BoxCloser {
        QString title;
        QStringList buttons;
        pessoa::Janelas janelas;
        explicit BoxCloser(const QString &click)
        {
            // Called with each message box as it shows. The title and button texts are noted
            // before the click, and clicking the first matching button ends the loop.
            janelas.naMensagem([this, click](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                title = box->windowTitle();
                for (QAbstractButton *b : box->buttons())
                    buttons << b->text();
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == click)
                        return b->click();
            });
        }
    };

private Q_SLOTS:
    void guardDropsAbortAndHandsOtherErrorsOn()
    {
        HandlerSpy spy;
        bool after = false;
        // guarded returns true only when the code runs to its end; any throw makes it return
        // false.
        QVERIFY(guarded([] {}));
        // An Abort stops the code, so after stays false, and the Abort never reaches the handler.
        QVERIFY(!guarded([&] {
            throw Abort();
            after = true;
        }));
        QVERIFY(spy.seen.isEmpty());
        QVERIFY(!guarded([] { throw db::Error("Falhou a gravação"); }));
        // A thrown value that is not an exception reaches the handler as "Erro desconhecido".
        QVERIFY(!guarded([] { throw 42; }));
        QCOMPARE(spy.seen, QStringList({"Falhou a gravação", "Erro desconhecido"}));
        QVERIFY(!after);
    }

    // A refusal is told in a box of its kind, after the guarded code has
    // unwound, and never reaches the error handler.
    void refusalShowsItsMessage()
    {
        HandlerSpy spy;
        // Records each box in shown() instead of showing it, so the test can read the text, type,
        // title and buttons.
        MessageBoxScript script;
        bool unwound = false;
        QVERIFY(!guarded([&] {
            // Its destructor sets the flag, so unwound proves the lambda's frame was left by the
            // time guarded returned.
            struct Scope {
                bool &flag;
                ~Scope() { flag = true; }
            } scope{unwound};
            throw Refusal("A quantidade deve ser maior ZERO !");
        }));
        QVERIFY(unwound);
        // A refusal of the default kind showed a Warning box; Kind::Error shows an Error box with
        // only an Ok button.
        QVERIFY(!guarded([] { throw Refusal("Funcionário Inexistente !", Refusal::Kind::Error); }));
        QCOMPARE(script.shown().size(), 2);
        QCOMPARE(script.shown()[0].text, QString("A quantidade deve ser maior ZERO !"));
        QCOMPARE(script.shown()[0].type, MsgType::Warning);
        QCOMPARE(script.shown()[1].type, MsgType::Error);
        QCOMPARE(script.shown()[1].buttons, MsgButtons::Ok);
        QVERIFY(spy.seen.isEmpty());
    }

    void guardWithoutHandlerShowsAnErrorBox()
    {
        MessageBoxScript script;
        // No handler is installed here, so the error is shown in a box with its text and the title
        // "Erro".
        guarded([] { throw db::Error("Sem conexão"); });
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].text, QString("Sem conexão"));
        QCOMPARE(script.shown()[0].type, MsgType::Error);
        QCOMPARE(script.shown()[0].title, QString("Erro"));
    }

    void handlerRunsMemberInsideTheGuard()
    {
        HandlerSpy spy;
        struct Form {
            int runs = 0;
            void click()
            {
                ++runs;
                throw db::Error("no clique");
            }
        } form;
        // handler wraps the member into a callable that runs it through the guard, so the throw
        // from click stops there and goes to the handler.
        handler(&form, &Form::click)();
        QCOMPARE(form.runs, 1);
        QCOMPARE(spy.seen, QStringList{"no clique"});
    }

    void waitCursorIsRestoredOnEveryPath()
    {
        // Starts with no override cursor, so any cursor left over afterwards comes from the code
        // below.
        QVERIFY(!QApplication::overrideCursor());
        guarded([] {
            WaitCursor outer;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                // After the nested WaitCursor ends, the outer one's wait cursor is still showing.
                WaitCursor inner;
            }
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            throw Abort();
        });
        // Leaving by Abort removed every wait cursor.
        QVERIFY(!QApplication::overrideCursor());
        HandlerSpy spy;
        guarded([] {
            WaitCursor w;
            throw db::Error("na pesquisa");
        });
        // Leaving by an error handed to the handler removes it too.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(spy.seen.size(), 1);
    }

    void scriptedAnswersAndTitles()
    {
        MessageBoxScript script;
        // Only the next box takes the queued No. Boxes with no queued answer return Ok or Yes, as
        // the following calls show.
        script.answer(MsgAnswer::No);
        QCOMPARE(messageDlg("Deseja excluir registro?", MsgType::Confirmation, MsgButtons::YesNo), MsgAnswer::No);
        QCOMPARE(messageDlg("Atenção", MsgType::Warning, MsgButtons::Ok), MsgAnswer::Ok);
        QCOMPARE(messageDlg("Gravar?", MsgType::Confirmation, MsgButtons::YesNoCancel), MsgAnswer::Yes);
        messageDlg("Pronto", MsgType::Information, MsgButtons::Ok);
        QStringList titles;
        for (const auto &s : script.shown())
            titles << s.title;
        QCOMPARE(titles, QStringList({"Confirmação", "Advertência", "Confirmação", "Informação"}));
    }

    void modalResultNumbers()
    {
        // Answers map to fixed numbers in both directions, and 0 reads as Cancel.
        QCOMPARE(modalResult(MsgAnswer::Ok), 1);
        QCOMPARE(modalResult(MsgAnswer::Cancel), 2);
        QCOMPARE(modalResult(MsgAnswer::Yes), 6);
        QCOMPARE(modalResult(MsgAnswer::No), 7);
        QCOMPARE(answerOfModalResult(6), MsgAnswer::Yes);
        QCOMPARE(answerOfModalResult(7), MsgAnswer::No);
        QCOMPARE(answerOfModalResult(0), MsgAnswer::Cancel);
    }

    void realBoxShowsPortugueseTextsAndReturnsTheClickedAnswer()
    {
        // Clicks the real box's button by its text. The ampersand marks the mnemonic and is part
        // of the text.
        BoxCloser closer(QStringLiteral("&Não"));
        QCOMPARE(
            messageDlg("Dados alterados. Deseja gravar o registro?", MsgType::Confirmation, MsgButtons::YesNoCancel),
            MsgAnswer::No);
        QCOMPARE(closer.title, QString("Confirmação"));
        QCOMPARE(closer.buttons.size(), 3);
        // The cancel button's text has no ampersand.
        for (const char *b : {"&Sim", "&Não", "Cancela"})
            QVERIFY2(closer.buttons.contains(QString::fromUtf8(b)), b);
    }

    // Text from the database that looks like markup is shown as it stands:
    // the tags are read, not obeyed.
    void realBoxShowsMarkupAsText()
    {
        // Bold tags, a link, an image and an ampersand. Read as rich text, the tags would vanish
        // and the link and image would be acted on.
        const QString texto = QStringLiteral("<b>Fornecedor</b> <a href=\"file:///tmp/x\">A&B</a><img src=\"/x.png\">");
        QString mostrado;
        Qt::TextFormat formato = Qt::AutoText;
        pessoa::Janelas janelas;
        janelas.naMensagem([&](QWidget *w) {
            // qt_msgbox_label is the object name that QMessageBox gives its text label.
            auto *label = w->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            formato = label->textFormat();
            mostrado = label->text();
            // Escape closes the box so that messageDlg returns.
            pessoa::pressiona(w, Qt::Key_Escape);
        });
        messageDlg(texto, MsgType::Information, MsgButtons::Ok);
        QCOMPARE(formato, Qt::PlainText);
        QCOMPARE(mostrado, texto);
    }

    void translatedTitlesAndButtons_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("confirmTitle");
        QTest::addColumn<QString>("infoTitle");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("cancel");
        // Each row holds a language code, then the titles and button texts expected with that
        // translation loaded.
        QTest::newRow("es") << "es"
                            << "Confirmação"
                            << "Informacíon"
                            << "&Si"
                            << "Cancela";
        QTest::newRow("en") << "en"
                            << "Confirm"
                            << "Information"
                            << "&Yes"
                            << "Cancel";
    }

    void translatedTitlesAndButtons()
    {
        QFETCH(QString, language);
        QTranslator translator;
        // The translation is read from the resources as solicitacaocompra_<language>.qm.
        QVERIFY(translator.load(":/i18n/solicitacaocompra_" + language + ".qm"));
        QCoreApplication::installTranslator(&translator);
        // Removes the translator on any exit, including a failed check, so later rows and tests
        // run untranslated.
        const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        QFETCH(QString, confirmTitle);
        QFETCH(QString, infoTitle);
        QCOMPARE(messageTitle(MsgType::Confirmation), confirmTitle);
        QCOMPARE(messageTitle(MsgType::Information), infoTitle);
        QFETCH(QString, yes);
        QFETCH(QString, cancel);
        // Clicks the cancel button by its translated text, which makes messageDlg return Cancel.
        BoxCloser closer(cancel);
        QCOMPARE(messageDlg("?", MsgType::Confirmation, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
        QVERIFY(closer.buttons.contains(yes));
        QCOMPARE(closer.title, confirmTitle);
    }
};

QTEST_MAIN(TstGuard)
#include "tst_guard.moc"
