// The first-generation lookup: the WordSearch parameter and its match modes,
// every field of the accepted row, and the title sort that alternates and
// recovers from a statement it cannot rewrite.
#include "Modal.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

const QString kSql = "SELECT codigo_material AS \"Código\", nome AS \"Nome\", codigo_unidade_medida AS \"Un\""
                     " FROM velta_mat.material WHERE UPPER(nome) LIKE :WordSearch";

void clicaTitulo(TF_PesquisaGlobal &f, int coluna)
{
    const QHeaderView *h = f.DBGrid1->view()->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
}

} // namespace

class TstPesquisa1 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buscaEResultados();
    void ordenaAlternando();
    void erroNoFiltro();
};

void TstPesquisa1::buscaEResultados()
{
    BaseTeste b;
    TF_PesquisaGlobal f;
    f.Query->setSqlText(kSql);
    f.ResultField = 2;
    f.WordSearch = true;
    NoModal passo(&f, [&] {
        // Opened with the empty word: every row.
        QCOMPARE(f.Word_Search->text(), QString());
        QCOMPARE(f.Query->paramByName("WordSearch").value().toString(), QString("%%"));
        QCOMPARE(f.Query->recordCount(), b.t.scalar("SELECT count(*) FROM velta_mat.material").toInt());
        QVERIFY(f.Word_Search->hasFocus());
        // A percent sign typed is a wildcard: "CANETA%AZUL" finds the blue
        // ballpoint pen; a backslash stands for itself (no name holds one).
        f.Word_Search->setText("caneta%azul");
        QTest::mouseClick(f.B_Pesquisa, Qt::LeftButton);
        QCOMPARE(f.Query->recordCount(), 1);
        QCOMPARE(f.Query->fieldByName("nome").asString(), QString::fromUtf8("Caneta Esferográfica Azul"));
        f.Word_Search->setText("\\%");
        QTest::mouseClick(f.B_Pesquisa, Qt::LeftButton);
        QCOMPARE(f.Query->recordCount(), 0);
        // "Iniciado por", lower case typed, blanks around.
        f.RadioButton2->setChecked(true);
        f.Word_Search->setText("  caneta ");
        QTest::keyClick(f.Word_Search, Qt::Key_Return); // search, then the list
        QCOMPARE(f.Query->paramByName("WordSearch").value().toString(), QString("CANETA%"));
        QCOMPARE(f.Query->recordCount(), 1);
        QVERIFY(f.DBGrid1->view()->hasFocus());
        const QPoint celula = f.DBGrid1->view()->visualRect(f.DBGrid1->model()->index(0, 0)).center();
        QTest::mouseClick(f.DBGrid1->view()->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(f.DBGrid1->view()->viewport(), Qt::LeftButton, {}, celula);
    });
    const QVariant r = f.Open();
    QVERIFY(passo.ran() && !passo.timedOut());
    QCOMPARE(r.toString(), QString("Caneta Esferográfica Azul"));
    QCOMPARE(f.GetResults(1).toInt(), 1002);
    QCOMPARE(f.GetResults(3).toString(), QString("UN"));
    QVERIFY(!f.Query->isActive());

    // Cancelled: Null, the previous row's values stay; the match mode stays,
    // the word is emptied on show.
    NoModal cancela(&f, [&] {
        QVERIFY(f.RadioButton2->isChecked());
        QCOMPARE(f.Word_Search->text(), QString());
        f.B_Cancela->click();
    });
    QVERIFY(f.Open().isNull());
    QVERIFY(cancela.ran());
    QCOMPARE(f.GetResults(1).toInt(), 1002);
}

void TstPesquisa1::ordenaAlternando()
{
    BaseTeste b;
    TF_PesquisaGlobal f;
    f.Query->setSqlText(kSql);
    f.WordSearch = true;
    QList<int> primeiros;
    NoModal passo(&f, [&] {
        f.Word_Search->setText("a");
        QTest::mouseClick(f.B_Pesquisa, Qt::LeftButton);
        const int achados = f.Query->recordCount();
        for (int vez = 0; vez < 3; ++vez) {
            clicaTitulo(f, 0);
            QCOMPARE(f.Query->recordCount(), achados); // the filter and its parameter stay
            primeiros << f.Query->field(0).asInteger();
        }
        QVERIFY(f.Query->sqlText().contains(" order by \"Código\" ASC /* ORDER ASC */"));
        f.B_Cancela->click();
    });
    f.Open();
    QVERIFY(passo.ran() && !passo.timedOut());
    const int menor
        = b.t.scalar("SELECT min(codigo_material) FROM velta_mat.material WHERE upper(nome) LIKE '%A%'").toInt();
    const int maior
        = b.t.scalar("SELECT max(codigo_material) FROM velta_mat.material WHERE upper(nome) LIKE '%A%'").toInt();
    QCOMPARE(primeiros, QList<int>({menor, maior, menor}));
}

// "where" inside a string: the rewritten statement is broken, so the
// message shows and the previous statement is back and open.
void TstPesquisa1::erroNoFiltro()
{
    BaseTeste b;
    TF_PesquisaGlobal f;
    const QString sql = "SELECT 'somewhere' AS x, nome AS \"Nome\" FROM velta_mat.material";
    f.Query->setSqlText(sql);
    f.WordSearch = false;
    ui::MessageBoxScript script;
    NoModal passo(&f, [&] {
        QVERIFY(!f.Panel1->isVisible());
        QVERIFY(!f.Pesquisar1->isEnabled());
        clicaTitulo(f, 1);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().text, QString("Erro no filtro!"));
        QCOMPARE(script.shown().first().type, ui::MsgType::Error);
        QCOMPARE(f.Query->sqlText(), sql);
        QVERIFY(f.Query->isActive());
        f.B_Cancela->click();
    });
    f.Open();
    QVERIFY(passo.ran() && !passo.timedOut());
}

QTEST_MAIN(TstPesquisa1)
#include "tst_pesquisa1.moc"
