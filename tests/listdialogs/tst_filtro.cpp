// The filter dialog driven through its widgets over a table of the tests'
// own: criteria handed over by the list window or entered in the control
// grid, the statement proved before it is applied, the messages, and values
// that are awkward in SQL finding exactly what they say.
#include "Fixture.h"
#include "Pessoa.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "dialogs/U_Relatorio_Default5.h"
#include "framework/C_EntryGrid5.h"
#include "framework/ListDialogs.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/MessageBox.h"
#include "tests/framework/QuandoModal.h"

#include <QScopeGuard>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>

#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// One criterion, with its fields in the same order as the columns of Q_Criterio.
struct Linha {
    QString conector, campo, operador, valor1, valor2;
};

// Criteria as the list window hands them over: rows appended and posted.
void preenche(db::Query &criterios, const QList<Linha> &linhas)
{
    // Closed and reopened so that the rows given are the only ones. statementSections relies on an
    // empty list leaving no criterion at all.
    criterios.close();
    criterios.open();
    for (const Linha &l : linhas) {
        criterios.append();
        criterios.fieldByName("conector").setAsString(l.conector);
        criterios.fieldByName("campo").setAsString(l.campo);
        criterios.fieldByName("operador").setAsString(l.operador);
        criterios.fieldByName("valor1").setAsString(l.valor1);
        criterios.fieldByName("valor2").setAsString(l.valor2);
        criterios.post();
    }
}

// A user's pick in a drop-down list.
void escolhe(QComboBox *combo, const QString &entry)
{
    const int i = combo->findText(entry);
    // A missing entry fails the test and names the text that was not found.
    QVERIFY2(i >= 0, qPrintable(entry));
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt reserves for user actions, so the signal
    // is emitted here for the handlers that react to a user's pick.
    emit combo->activated(i);
}

// Typing, accented letters included, as key events carrying their text.
void digita(QWidget *w, const QString &text)
{
    // Each character is sent as a press and a release carrying its text, so accented letters such
    // as "ã" reach the widget as typed text.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Finds a navigator button by its object name; the result is null when there is none.
QToolButton *botao(QWidget *w, const char *name) { return w->findChild<QToolButton *>(name); }

// Runs Filtro, pressing OK (or Cancela) as soon as the dialog shows, after
// `passo` did what the user does in it.
struct Execucao {
    bool mostrou = false;
    bool abortou = false;
    QStringList mensagens;
};

// QuandoModal is installed before Filtro because Filtro blocks while the dialog is shown. mostrou
// is true only if the modal widget was the dialog itself. MessageBoxScript collects every message
// box shown during the run. An Abort out of Filtro is caught and recorded instead of ending the
// test.
Execucao filtra(TF_FiltroGlobal2 &f, db::Query &lista, const std::function<void()> &passo = {}, bool ok = true)
{
    Execucao e;
    ui::MessageBoxScript script;
    QuandoModal modal([&](QWidget *w) {
        e.mostrou = w == &f;
        if (passo)
            passo();
        (ok ? f.B_OK : f.B_Cancela)->click();
    });
    try {
        f.Filtro(lista);
    } catch (const Abort &) {
        // The date rows of falhaDeixaListaComoEstava expect this, and they also expect the kData
        // message.
        e.abortou = true;
    }
    for (const auto &m : script.shown())
        e.mensagens << m.text;
    return e;
}

const QString kErro = QStringLiteral("Erro no Critério de Seleção!");
// The messages are compared character for character, including the "\n\r" between the two lines.
const QString kData = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");

} // namespace

// Needed so that QList<Linha> can be a QFETCH column.
Q_DECLARE_METATYPE(QList<Linha>)

class TstFiltro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { fx.setUp(); }
    void cleanupTestCase() { fx.tearDown(); }
    // The table itself is created once per class, so the tests must leave it unchanged; confere
    // checks that with a snapshot.
    void init() { fx.errors.clear(); }

    void aplica_data();
    void aplica();
    void aplicaSemLiteraisPadrao_data();
    void aplicaSemLiteraisPadrao();
    void falhaDeixaListaComoEstava_data();
    void falhaDeixaListaComoEstava();
    void statementSections();
    void parametersKept();
    void failedProofKeepsTheTransaction();
    void cancelChangesNothing();
    void criteriaEnteredInTheGrid();
    void operatorDrivesTheValueEdits();
    void gridShowsEightRowsAndScrolls();
    void listWindowKeepsTheCriteria();
    void textsInTheUsersLanguage();
    void growsWithTheWindow_data();
    void growsWithTheWindow();

private:
    // Filters the list with the criteria as the dialog does; the list must
    // hold exactly `esperado`, and nothing else may change.
    void confere(const QList<Linha> &criterios, const QList<int> &esperado);

    Fixture fx;
};

// The expected codes are in the list's own order, order by codigo, because codigos reads the rows
// as the list holds them.
void TstFiltro::aplica_data()
{
    QTest::addColumn<QList<Linha>>("criterios");
    QTest::addColumn<QList<int>>("esperado");
    // clang-format off
    QTest::newRow("IGUAL text") << QList<Linha>{{"", "nome", "IGUAL", "Parafuso", ""}} << QList<int>{1};
    QTest::newRow("quote") << QList<Linha>{{"", "nome", "IGUAL", "D'Ávila", ""}} << QList<int>{2};
    // The quotes stay part of the value, so no name is equal to it and nothing is found.
    QTest::newRow("injection attempt finds nothing") << QList<Linha>{{"", "nome", "IGUAL", "x' OR '1'='1", ""}} << QList<int>{};
    // CONTENDO keeps % as a wildcard, so "50%f" matches both "50% off" (3) and "50 off" (4).
    QTest::newRow("percent is a wildcard") << QList<Linha>{{"", "nome", "CONTENDO", "50%f", ""}} << QList<int>{3, 4};
    // In an equality % is an ordinary character, so only row 3 matches.
    QTest::newRow("percent in an equality") << QList<Linha>{{"", "nome", "IGUAL", "50% off", ""}} << QList<int>{3};
    // In INICIADO the underscore matches any single character, so "a_b" finds both "a_b" (5) and
    // "axb" (6).
    QTest::newRow("underscore is a wildcard") << QList<Linha>{{"", "nome", "INICIADO", "a_b", ""}} << QList<int>{5, 6};
    QTest::newRow("backslash") << QList<Linha>{{"", "nome", "IGUAL", "c:\\temp\\x", ""}} << QList<int>{7};
    QTest::newRow("backslash in LIKE") << QList<Linha>{{"", "nome", "FINALIZADO", "\\x", ""}} << QList<int>{7};
    // The snapshot comparison in confere also shows that no row was deleted.
    QTest::newRow("semicolon") << QList<Linha>{{"", "nome", "IGUAL", "x; DELETE FROM velta.tst_filtro", ""}} << QList<int>{8};
    QTest::newRow("line comment") << QList<Linha>{{"", "nome", "CONTENDO", "-- coment", ""}} << QList<int>{9};
    QTest::newRow("block comment") << QList<Linha>{{"", "nome", "IGUAL", "a/*b*/c", ""}} << QList<int>{10};
    QTest::newRow("block comment in LIKE") << QList<Linha>{{"", "nome", "CONTENDO", "/*", ""}} << QList<int>{10};
    QTest::newRow("non-ASCII") << QList<Linha>{{"", "nome", "CONTENDO", "ção", ""}} << QList<int>{11};
    // ":codigo" is compared as text and is not taken for a bind parameter.
    QTest::newRow("colon is no parameter") << QList<Linha>{{"", "nome", "IGUAL", ":codigo", ""}} << QList<int>{13};
    // DENTRO takes the list as written in SQL, with quotes around each text and a doubled quote
    // inside one.
    QTest::newRow("DENTRO strings") << QList<Linha>{{"", "nome", "DENTRO", "'Parafuso', 'D''Ávila', 'a/*b*/c'", ""}} << QList<int>{1, 2, 10};
    QTest::newRow("DENTRO numbers") << QList<Linha>{{"", "codigo", "DENTRO", "4, 6,13", ""}} << QList<int>{4, 6, 13};
    // ENTRE includes both ends: rows 1 (10.50), 2 (20), 11 (-5.25) and 12 (0) lie in -10..20.
    QTest::newRow("ENTRE numbers") << QList<Linha>{{"", "valor", "ENTRE", "-10", "20"}} << QList<int>{1, 2, 11, 12};
    // For a text field, an empty second value finds nothing and shows no message. On a number
    // field the same case is an error (see "ENTRE number, empty second").
    QTest::newRow("ENTRE text, empty second") << QList<Linha>{{"", "nome", "ENTRE", "A", ""}} << QList<int>{};
    QTest::newRow("negative number") << QList<Linha>{{"", "valor", "MENOR", "-5", ""}} << QList<int>{11};
    QTest::newRow("decimal") << QList<Linha>{{"", "valor", "IGUAL", "10.5", ""}} << QList<int>{1};
    // Dates are entered as dd/MM/yyyy, the short date format the fixture sets; 15/01/2024 matches
    // rows 1 and 7.
    QTest::newRow("date") << QList<Linha>{{"", "data", "IGUAL", "15/01/2024", ""}} << QList<int>{1, 7};
    // 01/01/2024 to 16/01/2024 gives rows 1, 7 and 8. Row 8 shows that the end date is included;
    // row 6 (2023-12-31) falls outside.
    QTest::newRow("ENTRE dates") << QList<Linha>{{"", "data", "ENTRE", "01/01/2024", "16/01/2024"}} << QList<int>{1, 7, 8};
    // Only row 5 has a null date.
    QTest::newRow("NULO") << QList<Linha>{{"", "data", "NULO", "", ""}} << QList<int>{5};
    // valor 60..90 gives codes 6 to 9; DIFERENTE 7 then removes row 7.
    QTest::newRow("DIFERENTE, MAIOR IGUAL, MENOR IGUAL")
        << QList<Linha>{{"", "valor", "MAIOR IGUAL", "60", ""}, {"E", "valor", "MENOR IGUAL", "90", ""}, {"E", "codigo", "DIFERENTE", "7", ""}}
        << QList<int>{6, 8, 9};
    // The OU of the first row is dropped, so only codigo > 11 is left: rows 12 and 13.
    QTest::newRow("first connector never reaches SQL")
        << QList<Linha>{{"OU", "codigo", "MAIOR", "11", ""}} << QList<int>{12, 13};
    // A, or both B and C: AND binds before OR.
    QTest::newRow("precedence")
        << QList<Linha>{{"E", "codigo", "IGUAL", "1", ""}, {"OU", "valor", "MAIOR", "50", ""}, {"E", "valor", "MENOR", "80", ""}}
        << QList<int>{1, 6, 7};
    // With no criterion the list keeps all 13 rows.
    QTest::newRow("no criterion: everything") << QList<Linha>{} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // clang-format on
}

void TstFiltro::aplica()
{
    QFETCH(QList<Linha>, criterios);
    QFETCH(QList<int>, esperado);
    confere(criterios, esperado);
}

// Backslashes and quotes in text values mean the same on a session whose
// string literals take backslash escapes.
void TstFiltro::aplicaSemLiteraisPadrao_data()
{
    QTest::addColumn<QList<Linha>>("criterios");
    QTest::addColumn<QList<int>>("esperado");
    // clang-format off
    QTest::newRow("backslash") << QList<Linha>{{"", "nome", "IGUAL", "c:\\temp\\x", ""}} << QList<int>{7};
    QTest::newRow("backslash in LIKE") << QList<Linha>{{"", "nome", "FINALIZADO", "\\x", ""}} << QList<int>{7};
    // The backslash does not escape the quote that follows it, so the whole text stays one value
    // and nothing matches.
    QTest::newRow("backslash before a quote") << QList<Linha>{{"", "nome", "IGUAL", "\\' OR '1'='1", ""}} << QList<int>{};
    QTest::newRow("wildcard") << QList<Linha>{{"", "nome", "CONTENDO", "50%f", ""}} << QList<int>{3, 4};
    QTest::newRow("DENTRO with a backslash") << QList<Linha>{{"", "nome", "DENTRO", "'c:\\temp\\x', 'a_b'", ""}} << QList<int>{5, 7};
    // clang-format on
}

void TstFiltro::aplicaSemLiteraisPadrao()
{
    QFETCH(QList<Linha>, criterios);
    QFETCH(QList<int>, esperado);
    // With standard_conforming_strings off, backslashes in ordinary literals are escapes. The
    // guard turns the setting back on even when a check below returns early.
    QVERIFY(fx.t->db().exec(QStringLiteral("SET standard_conforming_strings = off")).lastError().type()
            == QSqlError::NoError);
    const auto volta = qScopeGuard([this] { fx.t->db().exec(QStringLiteral("SET standard_conforming_strings = on")); });
    confere(criterios, esperado);
}

// Besides the rows found, the checks require that the table is unchanged, that the criteria keep
// their row count, that no parameter value is left in ParametersValues, and that the exception
// handler received nothing.
void TstFiltro::confere(const QList<Linha> &criterios, const QList<int> &esperado)
{
    const QString antes = fx.snapshot();
    db::Query lista;
    montaLista(lista);
    lista.open();
    TF_FiltroGlobal2 f;
    preenche(f.Q_Criterio, criterios);
    const Execucao e = filtra(f, lista);
    QVERIFY(e.mostrou);
    QCOMPARE(e.mensagens, QStringList());
    QVERIFY(f.OK);
    QVERIFY(lista.isActive());
    QCOMPARE(codigos(lista), esperado);
    QCOMPARE(fx.snapshot(), antes); // nothing else changed
    QCOMPARE(f.Q_Criterio.recordCount(), criterios.size());
    QVERIFY(f.ParametersValues.isEmpty());
    QCOMPARE(fx.errors, QStringList());
}

// Each row holds the list's SQL, the criteria, the one message expected, and whether Filtro ended
// with Abort.
void TstFiltro::falhaDeixaListaComoEstava_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QList<Linha>>("criterios");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("abortou");
    const QStringList comMarcadores{"select codigo, nome, valor, data", "from velta.tst_filtro", "/* Clausula WHERE */",
                                    "/* Clausula ORDER BY */", "order by codigo"};
    // clang-format off
    QTest::newRow("CONTENDO on a number") << comMarcadores << QList<Linha>{{"", "valor", "CONTENDO", "5", ""}} << kErro << false;
    QTest::newRow("CONTENDO on a date") << comMarcadores << QList<Linha>{{"", "data", "CONTENDO", "15/01/2024", ""}} << kData << true;
    QTest::newRow("invalid date") << comMarcadores << QList<Linha>{{"", "data", "IGUAL", "32/01/2024", ""}} << kData << true;
    QTest::newRow("ENTRE number, empty second") << comMarcadores << QList<Linha>{{"", "valor", "ENTRE", "1", ""}} << kErro << false;
    QTest::newRow("not a number") << comMarcadores << QList<Linha>{{"", "codigo", "IGUAL", "1 or 1=1", ""}} << kErro << false;
    QTest::newRow("bad DENTRO list") << comMarcadores << QList<Linha>{{"", "codigo", "DENTRO", "1); drop table x; --", ""}} << kErro << false;
    // "senha" is not a column of the list, so the check of the statement fails.
    QTest::newRow("field not in the list") << comMarcadores << QList<Linha>{{"", "senha", "NULO", "", ""}} << kErro << false;
    // The list's own WHERE without markers: the new section follows it and
    // the proof fails.
    QTest::newRow("own WHERE, no markers")
        << QStringList{"select codigo, nome, valor, data", "from velta.tst_filtro", "where codigo > 0"}
        << QList<Linha>{{"", "nome", "IGUAL", "Parafuso", ""}} << kErro << false;
    // The alias "cod" is not usable inside WHERE, so the statement fails when it is checked, not
    // before.
    QTest::newRow("alias not usable in WHERE")
        << QStringList{"select codigo as cod, nome", "from velta.tst_filtro", "/* Clausula WHERE */"}
        << QList<Linha>{{"", "cod", "IGUAL", "1", ""}} << kErro << false;
    // clang-format on
}

void TstFiltro::falhaDeixaListaComoEstava()
{
    QFETCH(QStringList, sql);
    QFETCH(QList<Linha>, criterios);
    QFETCH(QString, mensagem);
    QFETCH(bool, abortou);
    db::Query lista;
    lista.setDatabaseName("Data_Base");
    lista.setSql(sql);
    lista.open();
    // A reopen would move the current record, so recNo() still being 2 afterwards shows that the
    // list was never reopened.
    lista.setRecNo(2);
    const QList<int> antes = codigos(lista);
    TF_FiltroGlobal2 f;
    preenche(f.Q_Criterio, criterios);
    const Execucao e = filtra(f, lista);
    QVERIFY(e.mostrou);
    QCOMPARE(e.abortou, abortou);
    QCOMPARE(e.mensagens, QStringList{mensagem});
    QVERIFY(!f.OK);
    QCOMPARE(lista.sql(), sql);
    QVERIFY(lista.isActive());
    QCOMPARE(lista.recNo(), 2); // not even reopened
    QCOMPARE(codigos(lista), antes);
    QCOMPARE(f.Q_Criterio.recordCount(), criterios.size()); // the user's criteria stay
}

// The lines written after the WHERE marker: a "WHERE " line, then one line per criterion. The
// first criterion has two spaces where a connector would be, and later ones start with the
// connector padded to four characters ("OR  "). Field names are in double quotes, texts in single
// quotes, and numbers are written bare.
void TstFiltro::statementSections()
{
    db::Query lista;
    montaLista(lista);
    lista.open();
    {
        TF_FiltroGlobal2 f;
        preenche(f.Q_Criterio, {{"", "nome", "IGUAL", "Parafuso", ""}, {"OU", "codigo", "MAIOR", "12", ""}});
        filtra(f, lista);
        QVERIFY(f.OK);
    }
    QCOMPARE(
        lista.sql(),
        (QStringList{"select codigo, nome, valor, data", "from velta.tst_filtro", "/* Clausula WHERE */", "WHERE ",
                     "  \"nome\" = 'Parafuso'", "OR  \"codigo\" > 12", "/* Clausula ORDER BY */", "order by codigo"}));
    QCOMPARE(codigos(lista), (QList<int>{1, 13}));
    {
        // A second filter replaces the first.
        TF_FiltroGlobal2 f;
        preenche(f.Q_Criterio, {{"E", "codigo", "MENOR", "3", ""}});
        filtra(f, lista);
    }
    QCOMPARE(codigos(lista), (QList<int>{1, 2}));
    // The second section replaces the first and does not add a second marker.
    QCOMPARE(lista.sql().count("/* Clausula WHERE */"), 1);
    {
        // With every criterion deleted the section goes, the marker with it.
        TF_FiltroGlobal2 f;
        // With no criteria the WHERE marker and its section are removed, but the ORDER BY marker
        // and the order by line stay.
        preenche(f.Q_Criterio, {});
        filtra(f, lista);
        QVERIFY(f.OK);
    }
    QCOMPARE(lista.sql(),
             (QStringList{"select codigo, nome, valor, data", "from velta.tst_filtro", "/* Clausula ORDER BY */",
                          "order by codigo"}));
    QCOMPARE(lista.recordCount(), 13);
    {
        // A later filter appends its section after what remains.
        TF_FiltroGlobal2 f;
        preenche(f.Q_Criterio, {{"", "codigo", "IGUAL", "4", ""}});
        filtra(f, lista);
    }
    // With the WHERE marker gone, the new marker, its WHERE line and the criterion take positions
    // 2 to 4, right after the from line.
    QCOMPARE(lista.sql().mid(2, 3), (QStringList{"/* Clausula WHERE */", "WHERE ", "  \"codigo\" = 4"}));
    QCOMPARE(codigos(lista), QList<int>{4});
}

// The parameter limits the inner query to valor >= 60, which is rows 6 to 13. The filter codigo <
// 10 leaves 6 to 9, in the list's descending order: 9, 8, 7, 6. The parameter value must still be
// 60 afterwards.
void TstFiltro::parametersKept()
{
    db::Query lista;
    lista.setDatabaseName("Data_Base");
    lista.setSql({"select * from (select codigo, nome, valor from velta.tst_filtro", " where valor >= :minimo) t",
                  "/* Clausula WHERE */", "/* Clausula ORDER BY */", "order by codigo desc"});
    lista.paramByName("minimo").setAsFloat(60);
    lista.open();
    TF_FiltroGlobal2 f;
    preenche(f.Q_Criterio, {{"", "codigo", "MENOR", "10", ""}});
    filtra(f, lista);
    QVERIFY(f.OK);
    QCOMPARE(codigos(lista), (QList<int>{9, 8, 7, 6}));
    QCOMPARE(lista.paramByName("minimo").asFloat(), 60.0);
}

// In PostgreSQL a failed statement inside a transaction makes the later ones fail until a
// rollback. The second update returning 1 and the commit restoring 10.5 show that the failed check
// of the statement did not leave the transaction in that state.
void TstFiltro::failedProofKeepsTheTransaction()
{
    db::Query lista;
    lista.setDatabaseName("Data_Base");
    lista.setSql({"select codigo as cod, nome from velta.tst_filtro", "/* Clausula WHERE */"});
    lista.open();
    fx.database->startTransaction();
    db::Query escrita;
    escrita.setDatabaseName("Data_Base");
    escrita.setSql({"update velta.tst_filtro set valor = valor + 1 where codigo = 1"});
    escrita.execSql();
    TF_FiltroGlobal2 f;
    preenche(f.Q_Criterio, {{"", "cod", "IGUAL", "1", ""}});
    const Execucao e = filtra(f, lista);
    QCOMPARE(e.mensagens, QStringList{kErro});
    // The transaction goes on and commits what it did before the proof.
    escrita.setSql({"update velta.tst_filtro set valor = valor - 1 where codigo = 1"});
    QCOMPARE(escrita.execSql(), 1);
    fx.database->commit();
    QCOMPARE(fx.t->scalar("select valor from velta.tst_filtro where codigo = 1").toDouble(), 10.5);
}

void TstFiltro::cancelChangesNothing()
{
    db::Query lista;
    montaLista(lista);
    lista.open();
    const QStringList sql = lista.sql();
    TF_FiltroGlobal2 f;
    preenche(f.Q_Criterio, {{"", "codigo", "IGUAL", "1", ""}});
    // false presses Cancela instead of OK.
    const Execucao e = filtra(f, lista, {}, false);
    QVERIFY(e.mostrou);
    QVERIFY(!f.OK);
    QCOMPARE(lista.sql(), sql);
    QCOMPARE(lista.recordCount(), 13);
}

// Criteria entered through the control grid as a user does. A new row defaults to connector E,
// operator IGUAL and the list's first field "codigo", and the field list holds the list's four
// columns. The second row is inserted before the first, so the criteria end up as codigo DENTRO
// (1, 2) with its connector ignored, then OU nome INICIADO "São". That finds rows 1, 2 and 11.
void TstFiltro::criteriaEnteredInTheGrid()
{
    db::Query lista;
    montaLista(lista);
    lista.open();
    TF_FiltroGlobal2 f;
    f.Q_Criterio.open();
    QString padrao, operadorPadrao, conectorPadrao;
    int mostradas = 0;
    const Execucao e = filtra(f, lista, [&] {
        QCOMPARE(f.windowTitle(), QStringLiteral("Filtro"));
        // At least the usual size; the window can be made larger.
        QVERIFY(f.width() >= 602 && f.height() >= 309);
        // Delete is disabled because the criteria were opened empty.
        QVERIFY(!botao(f.DBNavigator1, "nbDelete")->isEnabled());
        // A new row: connector E, operator IGUAL, the list's first field.
        botao(f.DBNavigator1, "nbInsert")->click();
        conectorPadrao = f.DBComboBox3->currentText();
        operadorPadrao = f.DBComboBox2->currentText();
        padrao = f.DBComboBox1->currentText();
        mostradas = f.DBComboBox1->count();
        escolhe(f.DBComboBox1, "nome");
        escolhe(f.DBComboBox2, "INICIADO");
        QTest::mouseClick(f.DBEdit1, Qt::LeftButton);
        digita(f.DBEdit1, "São");
        // A second row; the navigator inserts it before the current one.
        botao(f.DBNavigator1, "nbInsert")->click();
        escolhe(f.DBComboBox1, "codigo");
        escolhe(f.DBComboBox2, "DENTRO");
        QTest::mouseClick(f.DBEdit1, Qt::LeftButton);
        digita(f.DBEdit1, "1, 2");
        // Its connector is ignored (first row); the other row gets OU.
        escolhe(f.DBComboBox3, "E");
        // The first panel takes y from 0 to panelHeight - 1, so a click at panelHeight + 5 selects
        // the second row, which is the "nome" criterion.
        QTest::mouseClick(f.DBCtrlGrid1, Qt::LeftButton, {}, QPoint(300, f.DBCtrlGrid1->panelHeight() + 5));
        escolhe(f.DBComboBox3, "OU");
        // A third row, deleted again without a question.
        botao(f.DBNavigator1, "nbInsert")->click();
        // MessageBoxScript would have recorded a confirmation; the empty mensagens checked below
        // shows that none appeared.
        botao(f.DBNavigator1, "nbDelete")->click();
    });
    QVERIFY(e.mostrou);
    QCOMPARE(e.mensagens, QStringList());
    QCOMPARE(conectorPadrao, QStringLiteral("E"));
    QCOMPARE(operadorPadrao, QStringLiteral("IGUAL"));
    QCOMPARE(padrao, QStringLiteral("codigo"));
    QCOMPARE(mostradas, 4);
    QVERIFY(f.OK);
    QCOMPARE(f.Q_Criterio.recordCount(), 2);
    QCOMPARE(codigos(lista), (QList<int>{1, 2, 11}));
}

// anota clicks both edits and records their texts and read-only states. The last step leaves valor
// IGUAL 30, so only row 3 is found.
void TstFiltro::operatorDrivesTheValueEdits()
{
    db::Query lista;
    montaLista(lista);
    lista.open();
    TF_FiltroGlobal2 f;
    preenche(f.Q_Criterio, {{"", "valor", "ENTRE", "1", "2"}});
    struct Estado {
        QString v1, v2;
        bool ro1, ro2;
    };
    QList<Estado> estados;
    auto anota = [&] {
        QTest::mouseClick(f.DBEdit1, Qt::LeftButton);
        QTest::mouseClick(f.DBEdit2, Qt::LeftButton);
        estados << Estado{f.DBEdit1->text(), f.DBEdit2->text(), f.DBEdit1->isReadOnly(), f.DBEdit2->isReadOnly()};
    };
    filtra(f, lista, [&] {
        anota();                         // ENTRE: both editable
        escolhe(f.DBComboBox2, "MAIOR"); // second value emptied
        anota();
        // Under MAIOR the second edit is read-only, so the typed "9" is lost and estados[2].v2
        // stays empty.
        digita(f.DBEdit2, "9"); // read-only: typing does nothing
        anota();
        escolhe(f.DBComboBox2, "NULO"); // both emptied, neither editable
        anota();
        // A read-only edit shows the forbidden cursor; an editable one shows the I-beam.
        QVERIFY(f.DBEdit1->cursor().shape() == Qt::ForbiddenCursor);
        escolhe(f.DBComboBox2, "IGUAL");
        anota();
        QVERIFY(f.DBEdit1->cursor().shape() == Qt::IBeamCursor);
        digita(f.DBEdit1, "30");
    });
    QCOMPARE(estados.size(), 5);
    QCOMPARE(estados[0].v1, "1");
    QCOMPARE(estados[0].v2, "2");
    QVERIFY(!estados[0].ro1 && !estados[0].ro2);
    QCOMPARE(estados[1].v1, "1");
    QCOMPARE(estados[1].v2, "");
    QVERIFY(!estados[1].ro1 && estados[1].ro2);
    QCOMPARE(estados[2].v2, "");
    QCOMPARE(estados[3].v1, "");
    QVERIFY(estados[3].ro1 && estados[3].ro2);
    QVERIFY(!estados[4].ro1 && estados[4].ro2);
    QVERIFY(f.OK);
    QCOMPARE(codigos(lista), QList<int>{3});
}

// Ten criteria and eight visible panels. After last(), the grid scrolls so that topRow is 2 and
// rows 2 to 9 are visible. The point at 7 * altura + 2 lies in the eighth visible panel, which is
// row 9. A click at y = 2 hits the top panel, and recNo then reads 2. The ten OU'ed codes find
// rows 1 to 10.
void TstFiltro::gridShowsEightRowsAndScrolls()
{
    db::Query lista;
    montaLista(lista);
    lista.open();
    TF_FiltroGlobal2 f;
    QList<Linha> muitas;
    for (int i = 1; i <= 10; ++i)
        muitas.append({"OU", "codigo", "IGUAL", QString::number(i), ""});
    preenche(f.Q_Criterio, muitas);
    int altura = 0, linhaNoFim = -1, topo = -1, clicada = -1;
    filtra(f, lista, [&] {
        altura = f.DBCtrlGrid1->panelHeight();
        f.Q_Criterio.last();
        topo = f.DBCtrlGrid1->topRow();
        linhaNoFim = f.DBCtrlGrid1->rowAt(QPoint(100, 7 * altura + 2));
        QTest::mouseClick(f.DBCtrlGrid1, Qt::LeftButton, {}, QPoint(100, 2));
        clicada = f.Q_Criterio.recNo();
    });
    QVERIFY(altura >= 24);
    QCOMPARE(f.DBCtrlGrid1->rowCount(), 8);
    // At least eight whole panels fit in the grid's height.
    QVERIFY(f.DBCtrlGrid1->height() >= 8 * altura);
    QCOMPARE(topo, 2);
    QCOMPARE(linhaNoFim, 9);
    QCOMPARE(clicada, 2);
    QCOMPARE(codigos(lista), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

namespace {

// A list window over the montaLista query with a grid. Its B_Filtro opens the filter dialog that
// registra installed.
class Lista : public TF_EntryGrid5 {
public:
    Lista()
    {
        setWindowTitle("Itens");
        montaLista(MainTable);
        auto *grade = new ui::DBGrid(clientArea());
        grade->setDataSource(&DS_MainTable);
        (new QVBoxLayout(clientArea()))->addWidget(grade);
    }
};

} // namespace

void TstFiltro::listWindowKeepsTheCriteria()
{
    // Installs the dialog's maker for list windows; it is removed again before the test ends.
    TF_FiltroGlobal2::registra();
    Lista lista;
    lista.show();
    QCOMPARE(lista.MainTable.recordCount(), 13);
    // When the dialog shows, records the first value (column 3) of each criterion it received,
    // then runs passo and presses OK or Cancela. The returned list is what the dialog was given,
    // not what it ended with.
    auto usaFiltro = [&](const std::function<void(TF_FiltroGlobal2 &)> &passo, bool ok) {
        QStringList vistos;
        QuandoModal modal([&](QWidget *w) {
            auto &f = *qobject_cast<TF_FiltroGlobal2 *>(w);
            for (int r = 0; r < f.Q_Criterio.recordCount(); ++r)
                vistos << f.Q_Criterio.rowValue(r, 3).toString();
            passo(f);
            (ok ? f.B_OK : f.B_Cancela)->click();
        });
        lista.B_Filtro->click();
        return vistos;
    };
    // Applied: the criteria come back at the next use.
    QCOMPARE(usaFiltro(
                 [](TF_FiltroGlobal2 &f) {
                     // The new row defaults to codigo IGUAL, so typing 5 filters the list to
                     // codigo = 5.
                     botao(f.DBNavigator1, "nbInsert")->click();
                     digita(f.DBEdit1, "5");
                 },
                 true),
             QStringList());
    QCOMPARE(codigos(lista.MainTable), QList<int>{5});
    // No dialog is kept by the window once it has been used.
    QVERIFY(lista.F_FiltroGlobal2 == nullptr);
    // Changed but cancelled: the applied criteria stay.
    QCOMPARE(usaFiltro([](TF_FiltroGlobal2 &f) { digita(f.DBEdit1, "0"); }, false), QStringList{"5"});
    QCOMPARE(usaFiltro([](TF_FiltroGlobal2 &) {}, false), QStringList{"5"});
    QCOMPARE(codigos(lista.MainTable), QList<int>{5});
    // Closing the window forgets them.
    lista.close();
    lista.show();
    // After the window has been closed and shown again, the dialog receives no criteria.
    QCOMPARE(usaFiltro([](TF_FiltroGlobal2 &) {}, false), QStringList());
    lista.close();
    // Removes the maker so that no later use picks up this dialog.
    framework::listDialogMakers().filtro = nullptr;
    QCOMPARE(fx.errors, QStringList());
}

void TstFiltro::textsInTheUsersLanguage()
{
    ui::LanguageDispatcher idioma(QStringLiteral("solicitacaocompra"));
    // Language 3 is English, as in growsWithTheWindow_data. The dialog, its message and a report
    // made while it is active use English texts.
    idioma.setActiveLanguage(3);
    db::Query lista;
    montaLista(lista);
    lista.open();
    TF_FiltroGlobal2 f;
    preenche(f.Q_Criterio, {{"", "valor", "CONTENDO", "5", ""}});
    QString titulo, cancela, rotulo;
    const Execucao e = filtra(f, lista, [&] {
        titulo = f.windowTitle();
        cancela = f.B_Cancela->text();
        rotulo = f.Label1->text();
    });
    TF_Relatorio_Default5 relatorio;
    const QString emissao = relatorio.QRLabel5->text();
    // Switched back before the checks. The last comparison shows that the still open dialog
    // follows the change back to Portuguese.
    idioma.setActiveLanguage(1);
    QCOMPARE(titulo, QStringLiteral("Filter"));
    QCOMPARE(cancela, QStringLiteral("&Cancel"));
    QCOMPARE(rotulo, QStringLiteral("Selection Criteria"));
    QCOMPARE(e.mensagens, QStringList{"Error in the Selection Criteria!"});
    QCOMPARE(emissao, QStringLiteral("Issued:"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Filtro")); // and back
}

void TstFiltro::growsWithTheWindow_data()
{
    QTest::addColumn<int>("idioma");
    QTest::newRow("português") << 1;
    QTest::newRow("español") << 2;
    QTest::newRow("english") << 3;
}

// The dialog opens within a 1366×768 screen (1920×1080 above 125 %) with
// every title whole over its column; made larger, as a window manager does
// when its border is dragged, the criteria's fields and rows grow with it
// and the titles stay over their controls.
void TstFiltro::growsWithTheWindow()
{
    // Runs once per language; the guard restores Portuguese (1) even when a check fails.
    QFETCH(int, idioma);
    ui::LanguageDispatcher linguagem(QStringLiteral("solicitacaocompra"));
    linguagem.setActiveLanguage(idioma);
    const auto volta = qScopeGuard([&] { linguagem.setActiveLanguage(1); });
    db::Query lista;
    montaLista(lista);
    lista.open();
    TF_FiltroGlobal2 f;
    preenche(f.Q_Criterio, {{"", "nome", "CONTENDO", "a", ""}, {"E", "valor", "ENTRE", "1", "9"}});
    // A title is out of place when its left edge, in dialog coordinates, is more than 4 pixels
    // away from its control's, or when it runs past the dialog's right edge.
    auto desalinhados = [&f] {
        QStringList fora;
        const std::pair<QLabel *, QWidget *> pares[]
            = {{f.Label2, f.DBComboBox1}, {f.Label3, f.DBComboBox2}, {f.Label4, f.DBEdit1}};
        for (const auto &[titulo, controle] : pares) {
            const int x = titulo->mapTo(&f, QPoint()).x(), alvo = controle->mapTo(&f, QPoint()).x();
            if (std::abs(x - alvo) > 4 || titulo->x() + titulo->width() > f.width())
                fora << QStringLiteral("%1 em %2, %3 em %4")
                            .arg(titulo->text())
                            .arg(x)
                            .arg(controle->objectName())
                            .arg(alvo);
        }
        return fora;
    };
    QSize fisico, minimo, maximo, antes, depois;
    QStringList cortados, foraAntes, foraDepois;
    int campoAntes = 0, campoDepois = 0, valorAntes = 0, valorDepois = 0, linhaAntes = 0, linhaDepois = 0;
    // The last entry of a row ends left of the grid's scroll bar, whole.
    int fimUltimoValor = 0, inicioBarra = 0;
    const Execucao e = filtra(
        f, lista,
        [&] {
            pessoa::assenta();
            // The frame size times the device pixel ratio gives the size in physical pixels, which
            // is what is compared with the screen size below.
            fisico = f.frameGeometry().size() * f.devicePixelRatioF();
            minimo = f.minimumSize();
            maximo = f.maximumSize();
            cortados = pessoa::textosCortados(&f);
            foraAntes = desalinhados();
            antes = f.size();
            campoAntes = f.DBComboBox1->width();
            valorAntes = f.DBEdit1->width();
            linhaAntes = f.DBCtrlGrid1->panelHeight();
            fimUltimoValor = f.DBEdit2->mapTo(f.DBCtrlGrid1, QPoint(f.DBEdit2->width(), 0)).x();
            // The scroll bar is found by its object name; the last edit of a row must end at or
            // before the bar's left edge.
            inicioBarra = f.DBCtrlGrid1->findChild<QScrollBar *>(QStringLiteral("BarraRolagem"))->x();
            // Grown the way a drag of the border would grow it. The dialog must accept the full
            // 240 × 160 increase.
            f.resize(f.size() + QSize(240, 160));
            pessoa::assenta();
            depois = f.size();
            campoDepois = f.DBComboBox1->width();
            valorDepois = f.DBEdit1->width();
            linhaDepois = f.DBCtrlGrid1->panelHeight();
            foraDepois = desalinhados();
            cortados += pessoa::textosCortados(&f);
        },
        false);
    QVERIFY(e.mostrou);
    // A ratio above 1.3 allows 1920×1080; a ratio of 1.25 still has to fit in 1366×768.
    const QSize limite = f.devicePixelRatioF() > 1.3 ? QSize(1920, 1080) : QSize(1366, 768);
    QVERIFY2(fisico.width() <= limite.width() && fisico.height() <= limite.height(),
             qPrintable(QStringLiteral("%1×%2").arg(fisico.width()).arg(fisico.height())));
    // Equal minimum and maximum sizes would make the dialog impossible to resize.
    QVERIFY2(minimo != maximo, "tamanho fixo");
    QVERIFY2(
        fimUltimoValor <= inicioBarra,
        qPrintable(QStringLiteral("DBEdit2 termina em %1, a barra começa em %2").arg(fimUltimoValor).arg(inicioBarra)));
    QCOMPARE(depois, antes + QSize(240, 160));
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1String(" | "))));
    QVERIFY2(foraAntes.isEmpty(), qPrintable(foraAntes.join(QLatin1String(" | "))));
    QVERIFY2(foraDepois.isEmpty(), qPrintable(foraDepois.join(QLatin1String(" | "))));
    QVERIFY2(campoDepois > campoAntes && valorDepois > valorAntes,
             qPrintable(QStringLiteral("campo %1 → %2, valor %3 → %4")
                            .arg(campoAntes)
                            .arg(campoDepois)
                            .arg(valorAntes)
                            .arg(valorDepois)));
    // The 160 extra pixels spread over eight rows give 20 per row, with 1 pixel allowed for
    // rounding. A panel 24 high must therefore reach at least 43.
    QVERIFY2(linhaDepois >= linhaAntes + 160 / 8 - 1,
             qPrintable(QStringLiteral("%1 → %2").arg(linhaAntes).arg(linhaDepois)));
}

QTEST_MAIN(TstFiltro)
#include "tst_filtro.moc"
