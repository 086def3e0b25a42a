// The error dialog: the server's translation, the technical text on the
// clipboard, the accounting branch with its list, and the list's report.

#include "QuandoModal.h"
#include "TestDb.h"
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Database.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "tests/report/PdfProbe.h"

#include <QAction>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

// Raw server text for a not-null violation, including the "ERROR:" severity and its two spaces.
// Tests pass it to Translate and expect the technical copy to keep it unchanged.
const QString kNotNull = QStringLiteral(
    "ERROR:  null value in column \"descricao\" of relation \"solicitacao_lote\" violates not-null constraint");
// The translation the server function must return for kNotNull. Memo1's text is compared to it
// character for character, accents included.
const QString kNotNullMsg
    = QString::fromUtf8("O campo DESCRICAO é de preenchimento obrigatório (tabela SOLICITACAO_LOTE).");

} // namespace

// Each slot gets a fresh TF_Erro from init, but every slot shares one database connection from
// initTestCase. Reasons a test registers must therefore be cleared with zera_inconsistencia before
// the next test counts rows.
class TstErro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once: opens the test database, gives its handle to db::Database, and calls
    // set_empresa(1) on that session before any test runs.
    void initTestCase();
    // Gives each test a new dialog and points the global F_Erro at it, so code that reaches the
    // dialog through the global sees the same instance.
    void init();
    // Clears F_Erro before destroying the dialog so the global never dangles, then releases the
    // rest in reverse order of creation.
    void cleanupTestCase();

    void showsTheServerMessageAndCopiesBothTexts();
    void multiLineMessageAndEnterCloses();
    void longMessageOpensTaller();
    void translationFailureShowsTheRawText();
    void technicalTail_data();
    void technicalTail();
    void technicalTailOnlyInTheCopy();
    void abortIsSilent();
    void accountingBranch_data();
    void accountingBranch();
    void listGridAndReport();
    void manyReasonsSurviveTheRollback();

private:
    // Shows the error and returns what the dialog held while it was open.
    QString translateAndClose(const std::exception &e, const std::function<void(TF_Erro *)> &inside = {});
    // Adds one accounting reason through the server procedure. The date is a dd/mm/yyyy string,
    // and the document text is always 'NF 1'.
    void registra(int empresa, const QString &data, int chave, const QString &especie, const QString &descricao);
    // Counts the rows of inconsistencia_contabilizacao. The tests expect zero once an accounting
    // error has been handled.
    int storedRows();

    // The database owns the connection that database and erro rely on, so cleanupTestCase resets
    // it last.
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<TF_Erro> erro;
};

void TstErro::initTestCase()
{
    t = std::make_unique<TestDb>(QStringLiteral("ANA"));
    database = std::make_unique<db::Database>();
    // The handle is set before the TempQuery just below is built.
    database->setHandle(&t->db());
    db::TempQuery empresa;
    empresa->addSql(QStringLiteral("CALL pkg_velta.set_empresa(1)"));
    empresa->execSql();
}

void TstErro::init()
{
    erro = std::make_unique<TF_Erro>();
    F_Erro = erro.get();
}

void TstErro::cleanupTestCase()
{
    F_Erro = nullptr;
    erro.reset();
    database.reset();
    t.reset();
}

// QuandoModal's step runs while the modal dialog is open. It first captures Memo1's text, then
// runs the caller's probe. It clicks SpeedButton1 only if the window is still visible, because the
// probe may already have closed it. Translate returns only after the dialog closes.
QString TstErro::translateAndClose(const std::exception &e, const std::function<void(TF_Erro *)> &inside)
{
    QString shown;
    QuandoModal closer([&](QWidget *w) {
        shown = erro->Memo1->toPlainText();
        if (inside)
            inside(erro.get());
        if (w->isVisible())
            QTest::mouseClick(erro->SpeedButton1, Qt::LeftButton);
    });
    erro->Translate(e);
    // QVERIFY expands to a bare return, which cannot compile in a function returning QString. The
    // immediately invoked lambda takes that return, so a failure is recorded and the captured text
    // is still returned.
    [&] { QVERIFY2(closer.ran() && !closer.timedOut(), "the error dialog did not show or did not close"); }();
    return shown;
}

// Checks the dialog's fixed look, that a second Translate replaces the first message, and that the
// copy action builds its text from the last message shown and its raw text.
void TstErro::showsTheServerMessageAndCopiesBothTexts()
{
    QCOMPARE(erro->windowTitle(), QStringLiteral("Mensagem"));
    QVERIFY(erro->windowFlags() & Qt::FramelessWindowHint);
    // 479×208 is the usual size that longMessageOpensTaller measures against.
    QCOMPARE(erro->size(), QSize(479, 208));

    // Two errors in a row: only the second message remains, and it is the
    // second raw text that is copied.
    QCOMPARE(translateAndClose(db::DatabaseError(QStringLiteral("primeiro erro"))), QStringLiteral("primeiro erro"));
    // The second error overwrites the first: the memo holds the translation and sMensagemTecnica
    // the untranslated text.
    QCOMPARE(translateAndClose(db::DatabaseError(kNotNull)), kNotNullMsg);
    QCOMPARE(erro->sMensagemTecnica, kNotNull);
    // Closing through SpeedButton1 leaves the dialog Accepted.
    QCOMPARE(erro->result(), int(QDialog::Accepted));

    erro->Copiarinformaestcnicas1->trigger();
    // The copy uses CRLF throughout. After the shown message come three line breaks: one ends the
    // message and two leave blank lines before the technical header.
    const QString expected = QString::fromUtf8("****** Mensagem Exibida ******\r\n") + kNotNullMsg
        + QStringLiteral("\r\n\r\n\r\n") + QString::fromUtf8("****** Mensagem Técnica ******\r\n") + kNotNull
        + QStringLiteral("\r\n");
    QCOMPARE(QApplication::clipboard()->text(), expected);

    // A plain program error (not from the database) goes the same way.
    QCOMPARE(translateAndClose(std::runtime_error("falha qualquer")), QStringLiteral("falha qualquer"));
    QCOMPARE(erro->sMensagemTecnica, QStringLiteral("falha qualquer"));
}

// Return pressed in the memo must close the dialog. The two-line duplicate-key error becomes three
// shown lines; the third is not checked here.
void TstErro::multiLineMessageAndEnterCloses()
{
    const QString raw = QStringLiteral("ERROR:  duplicate key value violates unique constraint \"empresa_pkey\"\n"
                                       "DETAIL:  Key (codigo_empresa)=(1) already exists.");
    QuandoModal closer([&](QWidget *) {
        erro->Memo1->setFocus();
        QTest::keyClick(erro->Memo1, Qt::Key_Return); // Fechar1's shortcut
    });
    erro->Translate(db::DatabaseError(raw));
    QVERIFY(closer.ran() && !closer.timedOut());
    const QStringList lines = erro->Memo1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString::fromUtf8("Registro já cadastrado: já existe um registro com estes dados."));
    QCOMPARE(lines[1], QStringLiteral("Chave: codigo_empresa = 1"));
    // informacoesTecnicas returns the same text the copy action puts on the clipboard. The memo's
    // \n separators come back as \r\n there.
    QCOMPARE(erro->informacoesTecnicas(),
             QString::fromUtf8("****** Mensagem Exibida ******\r\n") + lines.join(QStringLiteral("\r\n"))
                 + QStringLiteral("\r\n\r\n\r\n") + QString::fromUtf8("****** Mensagem Técnica ******\r\n") + raw
                 + QStringLiteral("\r\n"));
    QCOMPARE(erro->Fechar1->text(), QStringLiteral("Fechar"));
    QCOMPARE(erro->Copiarinformaestcnicas1->text(), QString::fromUtf8("Copiar informações técnicas"));
}

// A message longer than the dialog's usual room opens it taller, showing it
// whole, up to two thirds of the screen (beyond that the memo scrolls); the
// next short message has the usual size again.
void TstErro::longMessageOpensTaller()
{
    // Builds n numbered lines joined by \n, for example two lines: "Linha 1 da mensagem\nLinha 2
    // da mensagem".
    auto linhas = [](int n) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("Linha %1 da mensagem").arg(i);
        return l.join(QLatin1Char('\n'));
    };
    QSize aberto;
    int rolagem = -1;
    // Runs while the dialog is open and records its size and the memo's scroll range. A maximum of
    // 0 means every line fits without scrolling.
    const auto mede = [&](TF_Erro *e) {
        aberto = e->size();
        rolagem = e->Memo1->verticalScrollBar()->maximum();
    };
    translateAndClose(std::runtime_error(linhas(10).toStdString()), mede);
    // Ten lines need more than the usual 208 pixels, so the dialog grows in height while its width
    // stays 479.
    QVERIFY2(aberto.height() > 208, qPrintable(QString::number(aberto.height())));
    QCOMPARE(aberto.width(), 479);
    QCOMPARE(rolagem, 0);

    translateAndClose(std::runtime_error(linhas(300).toStdString()), mede);
    // The limit is two thirds of the available height; for example, 900 available pixels give 600.
    // The std::max covers screens where two thirds is below the usual 208.
    const int limite = erro->screen()->availableGeometry().height() * 2 / 3;
    QVERIFY2(aberto.height() <= std::max(limite, 208), qPrintable(QString::number(aberto.height())));
    QVERIFY(rolagem > 0);

    // After the taller dialogs, a short message must bring back exactly 479×208, so no size
    // carries over between errors.
    translateAndClose(std::runtime_error("curta"), mede);
    QCOMPARE(aberto, QSize(479, 208));
}

void TstErro::translationFailureShowsTheRawText()
{
    // Renaming the server's translation function makes the translation call fail. The function is
    // renamed back before any comparison, because a failing QCOMPARE returns and would otherwise
    // leave it renamed for later tests.
    t->exec(QStringLiteral("ALTER FUNCTION pkg_erro.mensagem_erro(text) RENAME TO mensagem_erro_fora"));
    const QString shown = translateAndClose(db::DatabaseError(kNotNull));
    t->exec(QStringLiteral("ALTER FUNCTION pkg_erro.mensagem_erro_fora(text) RENAME TO mensagem_erro"));
    // On failure the raw text is shown without its "ERROR:  " prefix, while the technical copy
    // keeps it.
    QCOMPARE(shown, kNotNull.mid(QStringLiteral("ERROR:  ").size()));
    QCOMPARE(erro->sMensagemTecnica, kNotNull);
}

// Cases for semDetalheTecnico. The severity prefix is dropped, and from the first technical label
// line on (CONTEXT, LINE with its caret, DETAIL, HINT and the like) the rest is cut. Text without
// these labels is kept as it is.
void TstErro::technicalTail_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mostrado");
    const QString recusa = QString::fromUtf8("A Solicitação de Compra 2 possui itens em processo de compra.");
    QTest::newRow("raised by a trigger")
        << QStringLiteral("ERROR:  %1\nCONTEXT:  PL/pgSQL function velta_mat.solicitacao_lote_antes_excluir() line 7 "
                          "at RAISE")
               .arg(recusa)
        << recusa;
    QTest::newRow("statement position and caret")
        << QStringLiteral("ERROR:  type \"upper\" does not exist\nLINE 5: WHERE Upper(\"Nome\") 'MANUT'\n"
                          "              ^")
        << QStringLiteral("type \"upper\" does not exist");
    // CRLF input is cut the same way as LF input.
    QTest::newRow("detail and hint") << QStringLiteral(
        "ERROR:  numeric field overflow\r\nDETAIL:  A field with precision 15, scale 4 must round to "
        "an absolute value less than 10^11.\r\nHINT:  x\r\nQUERY:  y\r\nLOCATION:  z")
                                     << QStringLiteral("numeric field overflow");
    // The Portuguese severity and labels are recognised as well.
    QTest::newRow("in Portuguese") << QString::fromUtf8(
        "ERRO:  valor nulo\nDETALHE:  Linha que falhou contém (1).\nCONTEXTO:  função f")
                                   << QStringLiteral("valor nulo");
    // With no label, every line stays, but CRLF becomes \n.
    QTest::newRow("the server's translation, several lines")
        << QString::fromUtf8("Registro já cadastrado.\r\nChave: codigo_empresa = 1\r\n(restrição empresa_pkey)")
        << QString::fromUtf8("Registro já cadastrado.\nChave: codigo_empresa = 1\n(restrição empresa_pkey)");
    // Mixed-case "Detail:" and label words in the middle of a line are not taken as the start of a
    // tail.
    QTest::newRow("words that only look technical stay")
        << QString::fromUtf8("Detail: the Context of LINE 5 is kept ^ here")
        << QString::fromUtf8("Detail: the Context of LINE 5 is kept ^ here");
    QTest::newRow("plain program text") << QStringLiteral("falha qualquer") << QStringLiteral("falha qualquer");
    // When cutting would leave nothing, the whole text is kept, label included.
    QTest::newRow("nothing but a tail keeps the text")
        << QStringLiteral("CONTEXT:  only this") << QStringLiteral("CONTEXT:  only this");
    QTest::newRow("empty") << QString() << QString();
}

void TstErro::technicalTail()
{
    QFETCH(QString, texto);
    QFETCH(QString, mostrado);
    // semDetalheTecnico is static, so no dialog opens for these rows.
    QCOMPARE(TF_Erro::semDetalheTecnico(texto), mostrado);
}

// The dialog shows the message without the server's technical lines; its
// technical copy keeps the whole raw text.
void TstErro::technicalTailOnlyInTheCopy()
{
    const QString raw = QString::fromUtf8("ERROR:  A Solicitação de Compra 2 não pode ser excluída.\n"
                                          "CONTEXT:  PL/pgSQL function f() line 7 at RAISE");
    QCOMPARE(translateAndClose(db::DatabaseError(raw)),
             QString::fromUtf8("A Solicitação de Compra 2 não pode ser excluída."));
    erro->Copiarinformaestcnicas1->trigger();
    // The CONTEXT line the dialog hid is still at the end of the copied text.
    QVERIFY(QApplication::clipboard()->text().endsWith(raw + QStringLiteral("\r\n")));
}

void TstErro::abortIsSilent()
{
    // A window Translate showed would be modal: Translate would return only
    // once it was closed, and the step would have run in it.
    QuandoModal closer([](QWidget *w) { w->close(); });
    // The closer would run if any window showed. With Abort nothing is shown and the step never
    // runs.
    erro->Translate(Abort());
    QVERIFY(!closer.ran());
}

// Each call adds one reason to the pending list the accounting branch reads. The company and key
// are passed through setAsFloat.
void TstErro::registra(int empresa, const QString &data, int chave, const QString &especie, const QString &descricao)
{
    db::TempQuery q;
    q->addSql(QStringLiteral("CALL pkg_inconsistencia_contabil.registra_inconsistencia("
                             ":EMPRESA, to_date(:DATA, 'dd/mm/yyyy'), :CHAVE, :ESPECIE, 'NF 1', :DESCRICAO)"));
    q->paramByName(QStringLiteral("EMPRESA")).setAsFloat(empresa);
    q->paramByName(QStringLiteral("DATA")).setAsString(data);
    q->paramByName(QStringLiteral("CHAVE")).setAsFloat(chave);
    q->paramByName(QStringLiteral("ESPECIE")).setAsString(especie);
    q->paramByName(QStringLiteral("DESCRICAO")).setAsString(descricao);
    q->execSql();
}

int TstErro::storedRows()
{
    db::TempQuery q;
    q->addSql(QStringLiteral("select count(*) n from velta_fis.inconsistencia_contabilizacao"));
    q->open();
    return int(q->fieldByName(QStringLiteral("n")).asInteger());
}

// pending counts reasons registered before the error, and stored adds one row inserted straight
// into the table. The marker counts only as a whole word at the start of the message, after an
// optional severity and an optional code. In the data, a window appears exactly when listShown or
// messageShown says so.
void TstErro::accountingBranch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pending"); // reasons the failed posting left
    QTest::addColumn<bool>("stored"); // an older row already in the table
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<bool>("messageShown");
    // The posting code starts its message with the marker; the client puts
    // the severity before it, an Oracle-style code may stand between them.
    QTest::newRow("marker with reasons") << "ORA-20001: CTB_ONLINE falha na contabilização" << 2 << false << true
                                         << false;
    // The marker is present but nothing is pending or stored, so no window shows and the previous
    // message stays.
    QTest::newRow("marker after the severity, no reasons")
        << "ERROR:  CTB_ONLINE: lançamento recusado\nCONTEXT:  PL/pgSQL function inline_code_block line 1 at RAISE" << 0
        << false << false << false;
    QTest::newRow("marker after severity and code") << "ERRO:  ORA-20001: CTB_ONLINE" << 1 << false << true << false;
    // A single older stored row is enough to open the list.
    QTest::newRow("marker, only an older row") << "CTB_ONLINE" << 0 << true << true << false;
    // Without the exact upper-case marker, the plain error dialog shows, even though one reason is
    // pending.
    QTest::newRow("lower case is no marker") << "erro ctb_online" << 1 << false << false << true;
    // Anywhere else it is text of the error: a note the person typed, in
    // the row the server quotes, or a word of the message.
    QTest::newRow("marker in the failing row") << "ERROR:  new row for relation \"solicitacao_compra\" violates check "
                                                  "constraint \"solicitacao_compra_quantidade_check\"\n"
                                                  "DETAIL:  Failing row contains (2026, 13, 1, CTB_ONLINE, 0.0000)."
                                               << 1 << false << false << true;
    QTest::newRow("marker inside the message") << "erro CTB_ONLINE" << 1 << false << false << true;
    QTest::newRow("marker inside a word") << "ERROR:  xCTB_ONLINEx" << 1 << false << false << true;
    QTest::newRow("marker as the start of a word") << "ERROR:  CTB_ONLINE_X falhou" << 1 << false << false << true;
}

// Translating "anterior" first makes a case that shows nothing distinguishable from one that shows
// the message.
void TstErro::accountingBranch()
{
    QFETCH(QString, text);
    QFETCH(int, pending);
    QFETCH(bool, stored);
    QFETCH(bool, listShown);
    QFETCH(bool, messageShown);

    // What the previous error left in the dialog must stay untouched.
    translateAndClose(db::DatabaseError(QStringLiteral("anterior")));
    for (int i = 0; i < pending; ++i)
        registra(1, QStringLiteral("10/03/2026"), 100 + i, QStringLiteral("NFE"),
                 QStringLiteral("Conta sem contrapartida"));
    if (stored) {
        db::TempQuery q;
        q->addSql(QStringLiteral("insert into velta_fis.inconsistencia_contabilizacao (codigo_empresa, descricao_erro) "
                                 "values (1, 'antiga')"));
        q->execSql();
    }

    int rowsInList = -1;
    QString modalName;
    // Closes whichever window appeared: the list through B_Sair, otherwise the error dialog
    // through SpeedButton1. Only the last window's name is kept, which suffices because no row
    // expects both windows.
    QuandoModal closer([&](QWidget *w) {
        modalName = w->objectName();
        if (auto *lista = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w)) {
            rowsInList = lista->Q_Inconsistencia.recordCount();
            QTest::mouseClick(lista->B_Sair, Qt::LeftButton);
        } else {
            QTest::mouseClick(erro->SpeedButton1, Qt::LeftButton);
        }
    });
    erro->Translate(db::DatabaseError(text)); // returns once its windows were closed

    // The step runs exactly when some window was expected.
    QCOMPARE(closer.ran(), listShown || messageShown);
    QVERIFY(!closer.timedOut());
    if (listShown) {
        QCOMPARE(modalName, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
        // The list holds the pending reasons plus the older row, for example 2 + 0 = 2 for the
        // first row.
        QCOMPARE(rowsInList, pending + (stored ? 1 : 0));
    }
    if (messageShown) {
        QCOMPARE(modalName, QStringLiteral("F_Erro"));
        QCOMPARE(erro->sMensagemTecnica, text);
    } else {
        QCOMPARE(erro->sMensagemTecnica, QStringLiteral("anterior"));
        QCOMPARE(erro->Memo1->toPlainText(), QStringLiteral("anterior"));
        // Whenever the message was not shown, the stored table ends empty, including the older row
        // inserted above.
        QCOMPARE(storedRows(), 0);
    }
    // The list form is released once the event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the deferred delete the list's global pointer is null, so the next row builds a new
    // form.
    QVERIFY(!F_ProcessarContabilizacaoInconsistencia);

    // Nothing is left over for the next accounting error.
    db::TempQuery zera;
    // Clears reasons that the plain-message rows leave pending, so each row starts from an empty
    // list.
    zera->addSql(QStringLiteral("CALL pkg_inconsistencia_contabil.zera_inconsistencia()"));
    zera->execSql();
}

// Opens the list directly, without Translate, and checks its order, grid, header values and
// printed report.
void TstErro::listGridAndReport()
{
    // 7 + 300 + 17 = 324 characters, more than the grid's 250.
    const QString longa
        = QStringLiteral("Inicio ") + QString(300, QLatin1Char('x')) + QStringLiteral(" fim da descricao");
    registra(1, QStringLiteral("11/03/2026"), 7, QStringLiteral("NFS"), QStringLiteral("Centro de custo inexistente"));
    registra(1, QStringLiteral("10/03/2026"), 5, QStringLiteral("NFE"),
             QStringLiteral("Conta 3.1.01 sem contrapartida"));
    registra(2, QStringLiteral("11/03/2026"), 6, QStringLiteral("CTE"), longa);
    // Built here but executed only after the loop, so it acts on all 63 registered reasons.
    db::TempQuery grava;
    grava->addSql(QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    // Enough rows for a second page.
    for (int i = 0; i < 60; ++i)
        registra(1, QStringLiteral("12/03/2026"), 1000 + i, QStringLiteral("NFE"),
                 QString::fromUtf8("Histórico padrão não cadastrado para o evento %1").arg(i));
    grava->execSql();

    TF_ProcessarContabilizacaoInconsistencia lista;
    QCOMPARE(lista.windowTitle(), QString::fromUtf8("Inconsistências Contábeis"));
    // 3 named reasons plus the 60 from the loop make 63.
    QCOMPARE(lista.Q_Inconsistencia.recordCount(), 63);
    // Ordered by date, then kind of document.
    lista.Q_Inconsistencia.first();
    QCOMPARE(lista.Q_Inconsistencia.fieldByName(QStringLiteral("ESPECIE")).asString(), QStringLiteral("NFE"));
    lista.Q_Inconsistencia.next();
    QCOMPARE(lista.Q_Inconsistencia.fieldByName(QStringLiteral("ESPECIE")).asString(), QStringLiteral("CTE"));
    // The grid's query cuts DESCRICAO to 250 characters: "Inicio " followed by 243 x's.
    QCOMPARE(lista.Q_Inconsistencia.fieldByName(QStringLiteral("DESCRICAO")).asString(), longa.left(250));
    lista.Q_Inconsistencia.next();
    QCOMPARE(lista.Q_Inconsistencia.fieldByName(QStringLiteral("ESPECIE")).asString(), QStringLiteral("NFS"));

    QCOMPARE(lista.cxGrid1->columnCount(), 6);
    QCOMPARE(lista.cxGrid1->column(0).caption, QStringLiteral("Empresa"));
    QCOMPARE(lista.cxGrid1->column(5).fieldName, QStringLiteral("DESCRICAO"));
    // The grid model has all 63 rows, and the footer of column 0 shows the same total.
    QCOMPARE(lista.cxGrid1->view()->model()->rowCount(), 63);
    QVERIFY2(lista.cxGrid1->summaryText(0).contains(QStringLiteral("Total:63")),
             qPrintable(lista.cxGrid1->summaryText(0)));

    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The list's period runs from today to today, as built from the current date.
    QCOMPARE(lista.sPeriodoContabil, hoje + QStringLiteral(" a ") + hoje);
    QVERIFY(!lista.sEmpresaContabil.isEmpty());

    const QString pdf = QStringLiteral(ERRORS_OUTPUT_DIR "/inconsistencias.pdf");
    lista.Relatorio.printToPdf(pdf);
    const QStringList pages = probe::pageTexts(pdf);
    // 63 rows need at least a second page.
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    const QString first = pages[0];
    QVERIFY(first.contains(QString::fromUtf8("Relação Inconsistências Contabilização")));
    QVERIFY(first.contains(lista.sEmpresaContabil));
    QVERIFY(first.contains(lista.sPeriodoContabil));
    QVERIFY(first.contains(QStringLiteral("Velta - Sistemas Corporativos - RB")));
    QVERIFY(first.contains(QString::fromUtf8("Emissão:")));
    QVERIFY(first.contains(QStringLiteral("Pag.: 1")) || first.contains(QStringLiteral("Pag.:")));
    // The report prints the whole description, not the grid's 250 characters.
    QVERIFY(pages.join(QString()).contains(QStringLiteral("fim da descricao")));
    QVERIFY(pages[1].contains(QStringLiteral("Pag.:")));
    // Writes an image of one page under the output directory; nothing is asserted on it.
    probe::pageImage(pdf, 1, 60, QStringLiteral(ERRORS_OUTPUT_DIR "/inconsistencias-p1"));

    // The list was not opened through Translate, so nothing else clears these reasons.
    db::TempQuery zera;
    zera->addSql(QStringLiteral("CALL pkg_inconsistencia_contabil.zera_inconsistencia()"));
    zera->execSql();
}

// A posting that fails with 2,000 reasons of 300 characters: every one
// reaches the list after the failed transaction was rolled back, no other
// session sees them, and those of a session that ended are removed.
void TstErro::manyReasonsSurviveTheRollback()
{
    // Each reason is 300 characters, and there are 2,000 of them.
    const QString motivo = QString(300, QLatin1Char('m'));
    // The DO block registers every reason and then raises the marker error, so all the
    // registrations happen inside the transaction that the failure rolls back.
    const QString falha = QStringLiteral("DO $$ BEGIN FOR i IN 1..2000 LOOP"
                                         " CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, timestamp "
                                         "'2026-03-12', i, 'NFE', 'NF ' || i,"
                                         " '%1'); END LOOP; RAISE EXCEPTION 'CTB_ONLINE: lançamento recusado'; END $$")
                              .arg(motivo);
    {
        // Leaving this scope without a commit rolls the work back, as the closing brace notes.
        db::Transaction transacao(*database, db::Transaction::Policy::JoinOrStart);
        db::TempQuery q;
        q->addSql(falha);
        QVERIFY_EXCEPTION_THROWN(q->execSql(), db::DatabaseError);
    } // rolled back

    // Another user's session with its own failed posting, which then ends.
    QSqlDatabase outra = t->connectAs(QStringLiteral("BRUNO"), QStringLiteral("outra_ctb"));
    const QString pidOutra = [&] {
        QSqlQuery q(outra);
        // If the pid query fails, the pid is empty.
        return q.exec(QStringLiteral("select pg_backend_pid()")) && q.next() ? q.value(0).toString() : QString();
    }();
    QSqlQuery(outra).exec(QStringLiteral("CALL pkg_inconsistencia_contabil.registra_inconsistencia(2, NULL, 1, 'NFS',"
                                         " 'NF 9', 'de outra sessão')"));
    // All 2,000 rolled-back reasons plus the other session's one are still pending, so registering
    // a reason outlived the rollback.
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from velta_fis.inconsistencia_pendente")).toInt(), 2001);
    outra.close();
    // The second argument makes the server wait up to 60 seconds for that backend to exit, so the
    // session has ended before the list opens.
    t->exec(QStringLiteral("select pg_terminate_backend(%1, 60000)").arg(pidOutra));

    int linhas = -1;
    QuandoModal lista([&](QWidget *w) {
        auto *l = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w);
        QVERIFY(l);
        linhas = l->Q_Inconsistencia.recordCount();
        // The first row's DESCRICAO_ERRO carries all 300 characters, unlike the grid's
        // 250-character DESCRICAO.
        QCOMPARE(l->Q_Inconsistencia.fieldByName(QStringLiteral("DESCRICAO_ERRO")).asString(), motivo);
        QTest::mouseClick(l->B_Sair, Qt::LeftButton);
    });
    erro->Translate(db::DatabaseError(QStringLiteral("ERROR:  CTB_ONLINE: lançamento recusado")));
    QVERIFY(lista.ran() && !lista.timedOut());
    // Only this session's 2,000 reasons are listed; the other session's company-2 reason is not
    // among them.
    QCOMPARE(linhas, 2000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Cleared afterwards, the ended session's reason with them.
    QCOMPARE(storedRows(), 0);
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from velta_fis.inconsistencia_pendente")).toInt(), 0);
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from velta_fis.inconsistencia_contabilizacao_dados")).toInt(),
             0);
    // No user reaches the reasons' tables or their connection.
    QSqlQuery ana(t->db());
    // On this test connection, both statements must fail: reading the pending table and listing
    // the dblink connections.
    QVERIFY(!ana.exec(QStringLiteral("select count(*) from velta_fis.inconsistencia_pendente")));
    QVERIFY(!ana.exec(QStringLiteral("select velta_autonoma.dblink_get_connections()")));
}

// QTEST_MAIN provides the application object that the widgets and clipboard need. The moc include
// is there because the QObject class is declared in this .cpp file.
QTEST_MAIN(TstErro)
#include "tst_erro.moc"
