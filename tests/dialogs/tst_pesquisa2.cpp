// The generation-2 lookup: its operator order, the search from Enter without
// accepting, ROWID shown, ascending title sort and Enter in the list.
#include "Modal.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "dialogs/C_PesquisaGlobal5Report.h"
#include "dialogs/PainelPesquisa.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// No fields: each slot builds its own dialogs locally, so the slots share no state and can run in
// any order.
class TstPesquisa2 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buscaOrdenaAceita();
    void estiloLista();
    void idioma();
};

// Values read inside the lambda are stored in outer variables and compared only after Open
// returns, once the dialog has closed.
void TstPesquisa2::buscaOrdenaAceita()
{
    BaseTeste b;
    TF_PesquisaGlobal2 f;
    QStringList operadores, campos;
    NoModal passo(&f, [&] {
        for (int i = 0; i < f.Panel1->ComboBox2->count(); ++i)
            operadores << f.Panel1->ComboBox2->itemText(i);
        for (int i = 0; i < f.Panel1->ComboBox1->count(); ++i)
            campos << f.Panel1->ComboBox1->itemText(i);
        QCOMPARE(f.Panel1->ComboBox1->currentText(), QString("Descrição"));
        QCOMPARE(f.Panel1->ComboBox2->currentText(), QString("Contendo"));
        QVERIFY(f.Word_Search->hasFocus());
        // ROWID is an ordinary column here.
        const int rowid = f.DBGrid1->columnOfField("rowid");
        // Here the rowid column stays visible; the generation-5 test checks the opposite, where it
        // is hidden and left out of the field list.
        QVERIFY(rowid >= 0 && !f.DBGrid1->view()->isColumnHidden(rowid));
        // One hit from Enter: listed, not accepted; the list gets the focus.
        f.Word_Search->setText("rolamento");
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
        // Enter with a single hit runs the search but does not accept, so the dialog is still
        // showing.
        QVERIFY(f.isVisible());
        QCOMPARE(f.Query->recordCount(), 1);
        QVERIFY(f.DBGrid1->view()->hasFocus());
        // Several hits, then a title click twice: ascending both times.
        f.Word_Search->setText("de");
        QTest::mouseClick(f.B_Pesquisa, Qt::LeftButton);
        const int achados = f.Query->recordCount();
        // At least two rows are needed so that the row-0 versus row-1 comparison below means
        // something.
        QVERIFY(achados >= 2);
        const QHeaderView *h = f.DBGrid1->view()->horizontalHeader();
        for (int vez = 0; vez < 2; ++vez) {
            // Five pixels inside the left edge of section 1, at half the header height, hits the
            // "Código" title; section 0 is rowid.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
            // The sort is the statement's last line and is identical after both clicks: this
            // generation does not toggle to descending.
            QCOMPARE(f.Query->sql().last(), QString("ORDER BY \"Código\""));
            QCOMPARE(f.Query->recordCount(), achados);
            QVERIFY(f.Query->rowValue(0, 1).toInt() < f.Query->rowValue(1, 1).toInt());
        }
        // Enter in the list accepts the current (second) row.
        f.DBGrid1->setFocus();
        // Down moves the current row from 0 to 1, and Return accepts it. That is why the expected
        // value below is the second row in code order.
        QTest::keyClick(f.DBGrid1->view(), Qt::Key_Down);
        QTest::keyClick(f.DBGrid1->view(), Qt::Key_Return);
    });
    const QVariant r = f.Open("SELECT ctid::text AS rowid, codigo_material AS \"Código\", nome AS \"Descrição\""
                              " FROM velta_mat.material",
                              2, 3, 1, pgWordSearch);
    QVERIFY(passo.ran() && !passo.timedOut());
    QCOMPARE(operadores, QStringList({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    QCOMPARE(campos, QStringList({"rowid", "Código", "Descrição"}));
    // The expected row is rebuilt in SQL: names whose upper case contains DE, ordered by code,
    // skipping one. Both values are compared as doubles, so the numeric type inside each QVariant
    // does not matter.
    const QVariant esperado = b.t.scalar("SELECT codigo_material FROM velta_mat.material"
                                         " WHERE upper(nome) LIKE '%DE%' ORDER BY codigo_material OFFSET 1 LIMIT 1");
    QCOMPARE(r.toDouble(), esperado.toDouble());
    QVERIFY(!f.Query->isActive());
}

// In the list-only style the search panel is hidden and the search action disabled; cancelling
// returns a null QVariant.
void TstPesquisa2::estiloLista()
{
    BaseTeste b;
    TF_PesquisaGlobal2 f;
    NoModal passo(&f, [&] {
        QVERIFY(!f.Panel1->isVisible());
        QVERIFY(!f.Pesquisar1->isEnabled());
        f.B_Cancela->click();
    });
    QVERIFY(f.Open("SELECT codigo_material FROM velta_mat.material", 1, 1, 1, pgSingle).isNull());
    QVERIFY(passo.ran() && !passo.timedOut());
}

// The four lookups follow the language switch.
void TstPesquisa2::idioma()
{
    // All four dialogs exist before the language changes, so each check shows already-built
    // widgets being retranslated.
    TF_PesquisaGlobal f1;
    TF_PesquisaGlobal2 f2;
    TF_PesquisaGlobal5 f5;
    TF_PesquisaGlobal5Report fr;
    ui::LanguageDispatcher dispatcher("solicitacaocompra");
    dispatcher.setActiveLanguage(ui::LanguageDispatcher::English);
    // The trailing blank is part of the expected title.
    QCOMPARE(f5.windowTitle(), QString("Search "));
    QCOMPARE(f5.B_Localiza->text(), QString("&Find"));
    QCOMPARE(f5.Panel1->RadioIdentico->text(), QString("&Exact"));
    QCOMPARE(f2.B_Pesquisa->text(), QString("&Search"));
    QCOMPARE(f1.RadioButton2->text(), QString("Starts with"));
    QCOMPARE(fr.chkInativos->text(), QString("Inactive"));
    QCOMPARE(fr.b_InverterSelecao->toolTip(), QString("Invert selection"));
    dispatcher.setActiveLanguage(ui::LanguageDispatcher::Spanish);
    QCOMPARE(f2.B_Cancela->text(), QString("&Cancelar"));
    QCOMPARE(f1.Label1->text(), QString("Modo de búsqueda:"));
    // Switching back restores the Portuguese texts, which shows the change goes both ways.
    dispatcher.setActiveLanguage(ui::LanguageDispatcher::Portuguese);
    QCOMPARE(f5.B_Localiza->text(), QString("&Localizar"));
    QCOMPARE(f5.windowTitle(), QString("Pesquisa "));
    // The operator entries are what the predicate reads: never translated.
    dispatcher.setActiveLanguage(ui::LanguageDispatcher::English);
    // Even under English the first operator entry keeps its Portuguese text.
    QCOMPARE(f5.Panel1->ComboBox2->itemText(0), QString("Iniciado"));
    dispatcher.setActiveLanguage(ui::LanguageDispatcher::Portuguese);
}

// QTEST_MAIN creates a full application object, which the widget dialogs and the simulated clicks
// and keys need.
QTEST_MAIN(TstPesquisa2)
#include "tst_pesquisa2.moc"
