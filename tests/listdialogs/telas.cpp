// The filter dialog and a listing page as a user sees them: every text of
// the dialog can be read whole, and the listing page is a page with the
// grid's rows; their pictures go to TELAS_DIR (suffix from TELAS_SUFIXO,
// "_200" for the run under QT_SCALE_FACTOR=2).
#include "Fixture.h"
#include "PdfProbe.h"
#include "Pessoa.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "dialogs/U_Listagem5.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "tests/framework/QuandoModal.h"

#include <QDir>
#include <QSqlQuery>
#include <QtTest>

class TstTelas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { fx.setUp(); }
    void cleanupTestCase() { fx.tearDown(); }
    void filtro();
    void listagem();

private:
    Fixture fx;
};

namespace {
// Creates TELAS_DIR when it is missing and returns the path with TELAS_SUFIXO after the name.
// Callers append the extension, so with "_200" the dialog picture becomes
// TELAS_DIR/F_FiltroGlobal2_200.png.
QString arquivo(const QString &nome)
{
    QDir().mkpath(TELAS_DIR);
    return QString(TELAS_DIR) + '/' + nome + qEnvironmentVariable("TELAS_SUFIXO");
}
} // namespace

void TstTelas::filtro()
{
    db::Query lista;
    montaLista(lista);
    lista.open();
    TF_FiltroGlobal2 f;
    f.Q_Criterio.open();
    // Four criteria, one per row of the control grid. Each row holds five fields in the order the
    // loop writes them: connector, field, operator, first value, second value.
    const QList<QStringList> linhas{{"E", "nome", "CONTENDO", "Para", ""},
                                    {"OU", "valor", "ENTRE", "10", "50.5"},
                                    {"E", "data", "MAIOR IGUAL", "01/01/2024", ""},
                                    {"OU", "codigo", "DENTRO", "1, 2, 3", ""}};
    for (const QStringList &l : linhas) {
        f.Q_Criterio.append();
        for (int i = 0; i < 5; ++i)
            f.Q_Criterio.field(i).setAsString(l[i]);
        f.Q_Criterio.post();
    }
    bool salvo = false;
    QuandoModal modal([&](QWidget *) {
        f.Q_Criterio.setRecNo(1);
        pessoa::assenta();
        // On failure, the message lists every text that does not fit its widget.
        QVERIFY2(pessoa::textosCortados(&f).isEmpty(), qPrintable(pessoa::textosCortados(&f).join(" | ")));
        salvo = f.grab().save(arquivo("F_FiltroGlobal2") + ".png");
        // Cancelled so Filtro returns without changing the list.
        f.B_Cancela->click();
    });
    f.Filtro(lista);
    QVERIFY(modal.ran() && salvo);
}

void TstTelas::listagem()
{
    if (!qEnvironmentVariable("TELAS_SUFIXO").isEmpty())
        QSKIP("the printed page does not depend on the screen's scale");
    // The demo company with a logo.
    QSqlQuery(fx.t->db()).exec("select set_config('velta.empresa', '1', false)");
    db::Query q;
    montaLista(q);
    q.open();
    ui::DataSource ds;
    ds.setDataSet(&q);
    ui::DBGrid grid;
    const QList<std::pair<QString, int>> colunas{{"codigo", 60}, {"nome", 260}, {"valor", 90}, {"data", 130}};
    for (const auto &[campo, largura] : colunas) {
        ui::GridColumn c;
        c.fieldName = campo;
        c.caption = campo == "codigo" ? "Código" : campo == "nome" ? "Nome" : campo == "valor" ? "Valor" : "Data";
        c.width = largura;
        grid.addColumn(c);
    }
    grid.setDataSource(&ds);
    marcaGradeSimples(grid);
    TF_Listagem5 r;
    r.CriaRelatorio(&grid);
    r.QRLabel1->setText("Listagem Itens");
    const QString pdf = arquivo("Listagem5") + ".pdf";
    r.QuickRep.printToPdf(pdf);
    const QImage pagina = probe::pageImage(pdf, 1, 60, arquivo("Listagem5"));
    // A null image means the PDF has no readable first page.
    QVERIFY(!pagina.isNull());
}

QTEST_MAIN(TstTelas)
#include "telas.moc"
