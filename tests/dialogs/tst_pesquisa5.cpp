// The generation-5 lookup driven through its widgets: accept on a single hit,
// the silent end on several, ROWID, list-only style, sorting with searching,
// number columns, what survives between lookups, errors, and searches whose
// words hold SQL and pattern characters.
#include "Modal.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "dialogs/PainelPesquisa.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/FormSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The statement has no WHERE or ORDER BY of its own, so tests can append one. Its aliases are the
// names the field combo and the grid titles show.
const QString kMateriais = "SELECT codigo_material AS \"Código\", nome AS \"Descrição\" FROM velta_mat.material";

// The word is cleared with select-all and Backspace before the new text is sent through teclas. An
// empty palavra just leaves the field empty, which colunaNumerica uses to disable B_Localiza.
void digita(TF_PesquisaGlobal5 &f, const QString &palavra)
{
    f.Word_Search->setFocus();
    f.Word_Search->selectAll();
    QTest::keyClick(f.Word_Search, Qt::Key_Backspace);
    teclas(f.Word_Search, palavra);
}

// QComboBox::setCurrentText on a non-editable combo selects only a matching item; a text not in
// the list leaves the current choice unchanged. modo must not be null.
void escolhe(TF_PesquisaGlobal5 &f, const QString &campo, const QString &operador, QRadioButton *modo)
{
    f.Panel1->ComboBox1->setCurrentText(campo);
    f.Panel1->ComboBox2->setCurrentText(operador);
    modo->setChecked(true);
}

} // namespace

// init and cleanup give every test function a fresh BaseTeste and a fresh dialog. Only
// oQueSobrevive calls Open twice on the same dialog, to see what carries over.
class TstPesquisa5 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void umaLinhaAceita();
    void variasLinhasFimSilencioso();
    void rowidOcultoEContado();
    void estiloLista();
    void ordenaEBuscaConvivem();
    void colunaNumerica();
    void oQueSobrevive();
    void erroNaBuscaDeixaAberta();
    void erroAoAbrirPropaga();
    void palavrasPerigosas_data();
    void palavrasPerigosas();

private:
    // Counts the table directly, independently of the dialog's own query.
    int total() const { return m_base->t.scalar("SELECT count(*) FROM velta_mat.material").toInt(); }
    std::unique_ptr<BaseTeste> m_base;
    std::unique_ptr<TF_PesquisaGlobal5> m_f;
};

void TstPesquisa5::init()
{
    m_base = std::make_unique<BaseTeste>();
    m_f = std::make_unique<TF_PesquisaGlobal5>();
}

void TstPesquisa5::cleanup()
{
    // The objects are destroyed in reverse order of creation, so the dialog and its query go
    // before the BaseTeste.
    m_f.reset();
    m_base.reset();
}

void TstPesquisa5::umaLinhaAceita()
{
    TF_PesquisaGlobal5 &f = *m_f;
    // Starts true, so if the click never runs the check after Open fails instead of passing.
    bool aindaAberta = true;
    NoModal passo(&f, [&] {
        QCOMPARE(f.windowTitle(), QString("Pesquisa "));
        QCOMPARE(f.Query->recordCount(), total()); // the list shows every row first
        QCOMPARE(f.Panel1->ComboBox2->currentText(), QString("Contendo"));
        QCOMPARE(f.Panel1->ComboBox1->currentText(), QString("Descrição"));
        QVERIFY(f.Word_Search->hasFocus());
        digita(f, "rolamento");
        QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
        // Visibility has to be read inside the lambda, right after the click; after Open returns
        // the dialog is closed anyway.
        aindaAberta = f.isVisible();
    });
    const QVariant r = f.Open(kMateriais, 1, 2, 3, pgWordSearch);
    QVERIFY(passo.ran() && !passo.timedOut());
    QVERIFY(!aindaAberta);
    QCOMPARE(r.toDouble(), 1004.0);
    QVERIFY(!f.Query->isActive()); // closed when Open returns
}

void TstPesquisa5::variasLinhasFimSilencioso()
{
    TF_PesquisaGlobal5 &f = *m_f;
    NoModal passo(&f, [&] {
        // Several hits from Enter: the first row is current, the focus
        // stays in the word and the dialog stays open.
        digita(f, "de");
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
        QVERIFY(f.isVisible());
        QVERIFY(f.Query->recordCount() >= 2);
        QCOMPARE(f.Query->recNo(), 0);
        QVERIFY(f.Word_Search->hasFocus());
        // Exactly one WHERE marker: a new search replaces the previous condition instead of adding
        // another. This holds again after the second search below.
        QCOMPARE(f.Query->sql().count("/* Clausula WHERE */"), 1);
        // No hit from Enter: an empty list and the focus in the grid.
        digita(f, "nada disso existe");
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
        QVERIFY(f.isVisible());
        QVERIFY(f.Query->isEmpty());
        QVERIFY(f.DBGrid1->view()->hasFocus());
        QCOMPARE(f.Query->sql().count("/* Clausula WHERE */"), 1);
        // OK on the empty list.
        QTest::keyClick(f.DBGrid1->view(), Qt::Key_Return);
    });
    const QVariant r = f.Open(kMateriais, 1, 2, 3, pgWordSearch);
    QVERIFY(passo.ran() && !passo.timedOut());
    // Return on an empty list has no row to accept, so Open returns null.
    QVERIFY(r.isNull());
}

void TstPesquisa5::rowidOcultoEContado()
{
    TF_PesquisaGlobal5 &f = *m_f;
    QStringList campos;
    bool colunaOculta = false;
    QString selecionado;
    NoModal passo(&f, [&] {
        for (int i = 0; i < f.Panel1->ComboBox1->count(); ++i)
            campos << f.Panel1->ComboBox1->itemText(i);
        selecionado = f.Panel1->ComboBox1->currentText();
        const int c = f.DBGrid1->columnOfField("rowid");
        // The column is in the query but hidden in the grid. It is also kept out of the field
        // combo, which is why campos has only two entries.
        colunaOculta = c >= 0 && f.DBGrid1->view()->isColumnHidden(c);
        QTest::keyClick(f.B_Cancela, Qt::Key_Escape);
    });
    const QVariant r = f.Open("SELECT ctid::text AS rowid, codigo_material AS \"Código\", nome AS \"Nome\""
                              " FROM velta_mat.material",
                              2, 3, 1, pgWordSearch);
    QVERIFY(passo.ran() && !passo.timedOut());
    QVERIFY(r.isNull()); // cancelled
    QCOMPARE(campos, QStringList({"Código", "Nome"}));
    QCOMPARE(selecionado, QString("Nome"));
    QVERIFY(colunaOculta);
}

void TstPesquisa5::estiloLista()
{
    TF_PesquisaGlobal5 &f = *m_f;
    QStringList sqlAntes, sqlDepois;
    NoModal passo(&f, [&] {
        QVERIFY(!f.Panel1->isVisible());
        QVERIFY(!f.B_Localiza->isVisible());
        QVERIFY(!f.Pesquisar1->isEnabled());
        QCOMPARE(f.Tag, 0);
        QVERIFY(f.DBGrid1->view()->hasFocus());
        sqlAntes = f.Query->sql();
        // F3 in the list-only style leaves the statement unchanged: no search runs.
        QTest::keyClick(f.DBGrid1->view(), Qt::Key_F3);
        sqlDepois = f.Query->sql();
        QTest::keyClick(f.DBGrid1->view(), Qt::Key_Down);
        QTest::keyClick(f.DBGrid1->view(), Qt::Key_Return);
    });
    // The initial sort: the row after the first in name order.
    const QVariant r = f.Open(kMateriais, 1, 2, 1, pgSingle, " Descrição ");
    QVERIFY(passo.ran() && !passo.timedOut());
    QCOMPARE(sqlAntes.last(), QString("ORDER BY \"Descrição\""));
    QCOMPARE(sqlDepois, sqlAntes);
    // Ordering by nome is the same order as the alias "Descrição"; skipping one row matches the
    // Down key before Return.
    const QVariant esperado = m_base->t.scalar("SELECT codigo_material FROM velta_mat.material"
                                               " ORDER BY nome OFFSET 1 LIMIT 1");
    QCOMPARE(r.toDouble(), esperado.toDouble());
}

void TstPesquisa5::ordenaEBuscaConvivem()
{
    TF_PesquisaGlobal5 &f = *m_f;
    NoModal passo(&f, [&] {
        // The caller's own ORDER BY holds until a title is clicked.
        QCOMPARE(f.Query->field(0).asInteger(),
                 m_base->t.scalar("SELECT max(codigo_material) FROM velta_mat.material").toInt());
        escolhe(f, "Descrição", "Contendo", f.Panel1->RadioMaiuscula);
        digita(f, "o");
        QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
        const int achados = f.Query->recordCount();
        QVERIFY(achados >= 2);
        // A title click keeps the search and sorts ascending, also twice.
        const QHeaderView *h = f.DBGrid1->view()->horizontalHeader();
        for (int vez = 0; vez < 2; ++vez) {
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
            QCOMPARE(f.Query->recordCount(), achados);
            QCOMPARE(f.Query->sql().last(), QString("ORDER BY \"Descrição\""));
            QStringList nomes;
            for (int r = 0; r < f.Query->recordCount(); ++r)
                nomes << f.Query->rowValue(r, 1).toString();
            QStringList ordenados = nomes;
            // Sorting by UTF-8 bytes gives code-point order. For example, "Ç" (U+00C7, first byte
            // 0xC3) sorts after "Z" (0x5A), just as the database places it.
            std::sort(ordenados.begin(), ordenados.end(), [](const QString &a, const QString &b) {
                return a.toUtf8() < b.toUtf8(); // the database collates by code point
            });
            QCOMPARE(nomes, ordenados);
        }
        // A search after the sort keeps the sort.
        digita(f, "a");
        QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
        // The new search replaces the condition and keeps the sort line: one marker, and ORDER BY
        // still last.
        QCOMPARE(f.Query->sql().last(), QString("ORDER BY \"Descrição\""));
        QCOMPARE(f.Query->sql().count("/* Clausula WHERE */"), 1);
        f.B_Cancela->click();
    });
    f.Open(kMateriais + " ORDER BY codigo_material DESC", 1, 2, 3, pgWordSearch);
    QVERIFY(passo.ran() && !passo.timedOut());
}

// A number column compared through its text form; B_Localiza only with a word.
void TstPesquisa5::colunaNumerica()
{
    TF_PesquisaGlobal5 &f = *m_f;
    NoModal passo(&f, [&] {
        // An empty word disables B_Localiza.
        digita(f, "");
        QVERIFY(!f.B_Localiza->isEnabled());
        escolhe(f, "Código", "Iniciado", f.Panel1->RadioMaiuscula);
        digita(f, "10");
        QVERIFY(f.B_Localiza->isEnabled());
        QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
        QCOMPARE(f.Query->recordCount(), total()); // 1001 to 1017
        // F3 searches even while the button is disabled: the empty word
        // under "Iniciado" lists every row whose column is not null.
        digita(f, "");
        QVERIFY(!f.B_Localiza->isEnabled());
        QTest::keyClick(f.Word_Search, Qt::Key_F3);
        QCOMPARE(f.Query->recordCount(), total());
        // With codes 1001 to 1017, only 1007 ends in "07" (1017 ends in "17"). The single hit is
        // accepted and closes the dialog, so Open returns 1007.
        escolhe(f, "Código", "Finalizado", f.Panel1->RadioMinuscula);
        digita(f, "07");
        QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
    });
    const QVariant r = f.Open(kMateriais, 1, 2, 1, pgWordSearch);
    QVERIFY(passo.ran() && !passo.timedOut());
    QCOMPARE(r.toDouble(), 1007.0);
}

void TstPesquisa5::oQueSobrevive()
{
    TF_PesquisaGlobal5 &f = *m_f;
    NoModal primeiro(&f, [&] {
        escolhe(f, "Código", ">", f.Panel1->RadioIdentico);
        digita(f, "1010");
        QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
        // The "Identico" mode with ">" compares the column as a number; the expected count comes
        // straight from SQL with the same bound.
        QCOMPARE(f.Query->recordCount(),
                 m_base->t.scalar("SELECT count(*) FROM velta_mat.material WHERE codigo_material > 1010").toInt());
        f.B_Cancela->click();
    });
    f.Open(kMateriais, 1, 2, 3, pgWordSearch);
    QVERIFY(primeiro.ran());
    NoModal segundo(&f, [&] {
        // Kept: the word (selected, so typing replaces it) and the case
        // mode. Reset: the statement, the field and the operator.
        QCOMPARE(f.Word_Search->text(), QString("1010"));
        // The whole kept word is selected, so the first key typed replaces it.
        QCOMPARE(f.Word_Search->selectedText(), QString("1010"));
        QVERIFY(f.Panel1->RadioIdentico->isChecked());
        QCOMPARE(f.Panel1->ComboBox1->currentText(), QString("Descrição"));
        QCOMPARE(f.Panel1->ComboBox2->currentText(), QString("Iniciado"));
        QCOMPARE(f.Query->recordCount(), total());
        // No condition from the first Open remains in the statement.
        QVERIFY(!f.Query->sqlText().contains("WHERE \""));
        f.B_Cancela->click();
    });
    f.Open(kMateriais, 1, 2, 1, pgWordSearch);
    QVERIFY(segundo.ran() && !segundo.timedOut());
}

// A value the database cannot convert: the error reaches the error handler,
// the dialog stays open over a closed query, and the next search works.
void TstPesquisa5::erroNaBuscaDeixaAberta()
{
    TF_PesquisaGlobal5 &f = *m_f;
    QStringList erros;
    // Errors are collected here instead of being reported. The handler is cleared right after
    // Open, because this lambda refers to the local list erros.
    ui::setExceptionHandler([&](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    NoModal passo(&f, [&] {
        escolhe(f, "Código", "=", f.Panel1->RadioIdentico);
        // "=" on the number column with "abc" gives the database a value it cannot convert, so the
        // search fails.
        digita(f, "abc");
        QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
        QCOMPARE(erros.size(), 1);
        QVERIFY(f.isVisible());
        QVERIFY(!f.Query->isActive());
        // No override cursor is left set after the failed search.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // Still a number column for the next search, though the query is closed.
        escolhe(f, "Código", "Iniciado", f.Panel1->RadioMaiuscula);
        // Among codes 1001 to 1017, only 1009 starts with "1009". The single hit is accepted, and
        // Open returns it.
        digita(f, "1009");
        QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
    });
    const QVariant r = f.Open(kMateriais, 1, 2, 1, pgWordSearch);
    ui::setExceptionHandler({});
    QVERIFY(passo.ran() && !passo.timedOut());
    QCOMPARE(r.toDouble(), 1009.0);
}

// A failing caller statement leaves Open before the dialog shows.
void TstPesquisa5::erroAoAbrirPropaga()
{
    TF_PesquisaGlobal5 &f = *m_f;
    NoModal nunca(&f, [&] { f.B_Cancela->click(); });
    // "nada" is not a column of the table, so Open throws a DatabaseError before the dialog is
    // shown.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, f.Open("SELECT nada FROM velta_mat.material", 1, 1, 1, pgWordSearch));
    // The lambda never ran, which confirms the dialog never appeared.
    QVERIFY(!nunca.ran());
    QVERIFY(!f.Query->isActive());
}

void TstPesquisa5::palavrasPerigosas_data()
{
    QTest::addColumn<bool>("literaisPadrao");
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("modo");
    // Any other value is the id of the only row the word should find.
    QTest::addColumn<int>("esperado"); // 0: nothing found
    struct Caso {
        const char *nome;
        QString palavra, operador, modo;
        int esperado;
    };
    const QList<Caso> casos = {
        {"aspas", "d'ávila", "Contendo", "RadioMaiuscula", 1},
        // % and _ typed are wildcards of a LIKE, and plain characters of "=".
        {"percentual igual", "50% OFF", "=", "RadioIdentico", 2},
        {"percentual curinga", "d%ltda", "Contendo", "RadioMaiuscula", 1},
        {"sublinhado igual", "A_B", "=", "RadioIdentico", 4},
        {"sublinhado curinga", "ç_c", "Contendo", "RadioMinuscula", 10},
        {"barra invertida", "C:\\t", "Iniciado", "RadioIdentico", 6},
        {"barra e aspas", "\\'", "Contendo", "RadioIdentico", 12},
        {"ponto e virgula", "x; DROP TABLE tst_palavras; --", "=", "RadioIdentico", 8},
        {"injecao", "'; DELETE FROM tst_palavras; --", "Contendo", "RadioIdentico", 0},
        {"injecao or", "' OR '1'='1", "=", "RadioIdentico", 0},
        {"comentario", "/* nota */", "Iniciado", "RadioIdentico", 9},
        {"acentos maiusculas", "açúcar", "Finalizado", "RadioMaiuscula", 10},
        {"acentos minusculas", "AÇÃO", "Iniciado", "RadioMinuscula", 10},
        {"escape do padrao", "50!", "=", "RadioIdentico", 13},
        {"dois pontos", ":nome", "Contendo", "RadioIdentico", 14},
    };
    // Every case runs twice: first with standard string literals, then with backslash escapes
    // enabled. That makes thirty data rows.
    for (bool padrao : {true, false})
        for (const Caso &c : casos)
            QTest::addRow("%s%s", c.nome, padrao ? "" : " (literais com escape)")
                << padrao << c.palavra << c.operador << c.modo << c.esperado;
}

// Each word finds exactly the row it describes (or none) and changes
// nothing, also on a session whose string literals take backslash escapes.
void TstPesquisa5::palavrasPerigosas()
{
    QFETCH(bool, literaisPadrao);
    QFETCH(QString, palavra);
    QFETCH(QString, operador);
    QFETCH(QString, modo);
    QFETCH(int, esperado);
    BaseTeste &b = *m_base;
    // Fourteen rows with quotes, percent signs, underscores, backslashes, comment and statement
    // text, and one NULL name. The final count check depends on this number.
    b.t.exec("CREATE TABLE public.tst_palavras (id numeric(4), nome varchar(60))");
    b.t.exec("INSERT INTO public.tst_palavras VALUES (1, 'D''Ávila Ltda'), (2, '50% OFF'), (3, '500 OFF'),"
             " (4, 'A_B'), (5, 'AXB'), (6, E'C:\\\\temp'), (7, 'C:temp'),"
             " (8, 'x; DROP TABLE tst_palavras; --'), (9, '/* nota */ fim'), (10, 'Ação Açúcar'),"
             " (11, NULL), (12, E'q\\\\''z'), (13, '50!'), (14, 'a :nome b')");
    b.t.exec("GRANT SELECT ON public.tst_palavras TO PUBLIC");
    // With standard_conforming_strings off, PostgreSQL reads a backslash inside an ordinary '...'
    // literal as an escape. The same words must still find the same rows under this setting.
    if (!literaisPadrao)
        QVERIFY(b.t.db().exec("SET standard_conforming_strings = off").lastError().type() == QSqlError::NoError);

    TF_PesquisaGlobal5 &f = *m_f;
    QStringList erros;
    ui::setExceptionHandler([&](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    int achados = -1;
    NoModal passo(&f, [&] {
        // findChild looks up the radio button by the object name given in the data, so a name that
        // does not exist yields null.
        escolhe(f, "Nome", operador, f.findChild<QRadioButton *>(modo));
        digita(f, palavra);
        // The line edit kept every character typed, so the word reaches the search unchanged.
        QCOMPARE(f.Word_Search->text(), palavra);
        QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
        // The dialog is still visible only after zero or several hits. achados is the row count,
        // or -1 when the query was left closed by an error.
        if (f.isVisible()) {
            achados = f.Query->isActive() ? f.Query->recordCount() : -1;
            f.B_Cancela->click();
        }
    });
    const QVariant r
        = f.Open("SELECT id AS \"Código\", nome AS \"Nome\" FROM public.tst_palavras", 1, 2, 3, pgWordSearch);
    ui::setExceptionHandler({});
    QVERIFY(passo.ran() && !passo.timedOut());
    QCOMPARE(erros, QStringList());
    // Zero expected: Open must return null and the search must have run and found nothing; -1
    // would mean an error or a closed dialog.
    if (esperado == 0) {
        QVERIFY(r.isNull());
        QCOMPARE(achados, 0);
    } else {
        QCOMPARE(r.toInt(), esperado);
    }
    // Still 14 rows: none of the words deleted rows or dropped the table.
    QCOMPARE(b.t.scalar("SELECT count(*) FROM public.tst_palavras").toInt(), 14);
}

// A full application object is created here too, because the dialogs are widgets driven by
// simulated input.
QTEST_MAIN(TstPesquisa5)
#include "tst_pesquisa5.moc"
