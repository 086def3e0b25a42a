// The four lookups as a user sees them: each keeps its designed client size
// and every text on it can be read whole; their pictures go to TELAS_DIR
// (suffix from TELAS_SUFIXO, "_200" for the run under QT_SCALE_FACTOR=2).
#include "Modal.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "dialogs/C_PesquisaGlobal5Report.h"
#include "dialogs/PainelPesquisa.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Fails the test and skips the picture when any text on the widget is cut, listing those texts;
// otherwise it writes a PNG named from nome plus the optional suffix and returns whether the save
// worked.
bool salva(QWidget *w, const QString &nome)
{
    pessoa::assenta(); // deferred column sizing and painting
    const QStringList cortados = pessoa::textosCortados(w);
    if (!cortados.isEmpty()) {
        // The failure is reported at this line rather than at the caller, and the false return
        // leaves the caller's ok flag unset.
        QTest::qFail(qPrintable(nome + QStringLiteral(": ") + cortados.join(QLatin1String(" | "))), __FILE__, __LINE__);
        return false;
    }
    // Creates the folder, parents included, when it does not exist yet.
    QDir().mkpath(TELAS_DIR);
    const QString arquivo = QString(TELAS_DIR) + '/' + nome + qEnvironmentVariable("TELAS_SUFIXO") + ".png";
    return w->grab().save(arquivo);
}

} // namespace

class TstTelas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geracao5();
    void geracao2();
    void geracao1();
    void selecao();
};

void TstTelas::geracao5()
{
    BaseTeste b;
    TF_PesquisaGlobal5 f;
    // ok is set only inside the callback, so the last check fails both when the callback never ran
    // and when the picture was refused.
    bool ok = false;
    NoModal passo(&f, [&] {
        QCOMPARE(f.size(), QSize(540, 438));
        // A word followed by Return runs a search before the picture is taken.
        f.Word_Search->setText("de");
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
        ok = salva(&f, "F_PesquisaGlobal5");
        // Cancelling closes the dialog, so Open returns and the test goes on.
        f.B_Cancela->click();
    });
    f.Open("SELECT codigo_material AS \"Código\", nome AS \"Descrição\", codigo_unidade_medida AS \"Unidade\""
           " FROM velta_mat.material",
           1, 2, 3, pgWordSearch);
    QVERIFY(passo.ran() && ok);
}

void TstTelas::geracao2()
{
    BaseTeste b;
    TF_PesquisaGlobal2 f;
    bool ok = false;
    NoModal passo(&f, [&] {
        QCOMPARE(f.size(), QSize(705, 440));
        ok = salva(&f, "F_PesquisaGlobal2");
        f.B_Cancela->click();
    });
    f.Open("SELECT codigo_funcionario AS \"Código\", nome AS \"Nome\" FROM velta_rh.funcionario", 1, 2, 1,
           pgWordSearch);
    QVERIFY(passo.ran() && ok);
}

void TstTelas::geracao1()
{
    BaseTeste b;
    TF_PesquisaGlobal f;
    // This lookup takes its statement straight on the query, with the :WordSearch parameter, and
    // the WordSearch flag has to be set before Open.
    f.Query->setSqlText("SELECT codigo_almoxarifado AS \"Código\", nome AS \"Nome\" FROM velta_mat.almoxarifado"
                        " WHERE UPPER(nome) LIKE :WordSearch");
    f.WordSearch = true;
    bool ok = false;
    NoModal passo(&f, [&] {
        QCOMPARE(f.size(), QSize(426, 336));
        ok = salva(&f, "F_PesquisaGlobal");
        f.B_Cancela->click();
    });
    f.Open();
    QVERIFY(passo.ran() && ok);
}

void TstTelas::selecao()
{
    BaseTeste b;
    TF_PesquisaGlobal5Report f;
    // The CASE makes group 2 inactive, so once both situations are shown the picture holds an
    // inactive row beside active ones.
    f.parametrosPesquisa.Sql = "SELECT 0 AS sel, codigo_familia AS \"Família\", codigo_grupo AS \"Grupo\","
                               " nome AS \"Nome\", CASE WHEN codigo_grupo = 2 THEN 0 ELSE 1 END AS ativo"
                               " FROM velta_mat.grupo ORDER BY 2, 3";
    f.parametrosPesquisa.utilizaMultiplasSelecao = true;
    f.parametrosPesquisa.ResultField = 3;
    bool ok = false;
    NoModal passo(&f, [&] {
        QCOMPARE(f.size(), QSize(526, 380));
        f.chkInativos->setChecked(true);
        // Rows 0 and 2 are ticked and row 1 is made current, so the ticks and the current row are
        // told apart in the picture.
        for (int r : {0, 2})
            f.cxGrid1->view()->model()->setData(f.cxGrid1->view()->model()->index(r, 0), Qt::Checked,
                                                Qt::CheckStateRole);
        f.Query->setRecNo(1);
        ok = salva(&f, "F_PesquisaGlobal5Report");
        f.B_Cancela->click();
    });
    f.Open();
    QVERIFY(passo.ran() && ok);
}

QTEST_MAIN(TstTelas)
#include "tst_telas.moc"
