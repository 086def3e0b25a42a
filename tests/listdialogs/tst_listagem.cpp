// The listing of a grid: where the columns go and when the page turns, the
// alignment and the columns taken per kind of grid, the company logo, the
// printed pages, and the list window's print button.
#include "Fixture.h"
#include "PdfProbe.h"
#include "dialogs/U_Listagem5.h"
#include "framework/C_EntryGrid5.h"
#include "framework/ListDialogs.h"
#include "module/ModuleApplication.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "tests/framework/QuandoModal.h"

#include <QBuffer>
#include <QPrintPreviewDialog>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QtTest>

using relatorio::mm;

namespace {

// A grid over the list query with the given columns (field, width, visible).
struct Coluna {
    QString campo;
    int largura;
    bool visivel = true;
};

// Members are built in declaration order and destroyed in reverse, so the query outlives the data
// source and the grid that point to it.
struct Grade {
    db::Query q;
    ui::DataSource ds;
    ui::DBGrid grid;
    Grade(const QList<Coluna> &colunas, TipoGrade tipo, const QStringList &sql = {})
    {
        // montaLista prepares the list query, and the optional statement lines replace its text
        // before opening; textoSemTamanho uses this to supply columns of undeclared length.
        montaLista(q);
        if (!sql.isEmpty())
            q.setSql(sql);
        q.open();
        ds.setDataSet(&q);
        // Only the banded kind gets a band, and all of its columns go into band 0; the other kinds
        // use -1.
        if (tipo == TipoGrade::Bandas)
            grid.addBand(QStringLiteral("Dados"));
        for (const Coluna &c : colunas) {
            ui::GridColumn col;
            col.fieldName = c.campo;
            col.caption = c.campo.toUpper();
            col.width = c.largura;
            col.visible = c.visivel;
            col.band = tipo == TipoGrade::Bandas ? 0 : -1;
            grid.addColumn(col);
        }
        // Only the plain kind is marked; porTipoDeGrade checks that tipoDe(grid) then gives back
        // the kind that was requested.
        if (tipo == TipoGrade::Simples)
            marcaGradeSimples(grid);
        grid.setDataSource(&ds);
    }
};

// Element names in band order, so one comparison checks both which columns were taken and their
// order.
QStringList nomes(const report::Band &band)
{
    QStringList n;
    for (const auto &e : band.elements())
        n << e->name();
    return n;
}

template <class T>
T *elemento(const report::Band &band, const QString &name)
{
    // Returns null when the element is missing or is of another type.
    return dynamic_cast<T *>(band.find(name));
}

// A plain 40x20 picture of one colour, encoded in the given format; logotipo checks this size and
// the middle pixel.
QByteArray imagem(const char *formato, QColor cor)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, formato);
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(TipoGrade)

class TstListagem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One fixture serves every test, so database rows a test adds must be removed by that test.
    void initTestCase() { fx.setUp(); }
    void cleanupTestCase() { fx.tearDown(); }

    void colocacao_data();
    void colocacao();
    void porTipoDeGrade_data();
    void porTipoDeGrade();
    void textoSemTamanho_data();
    void textoSemTamanho();
    void paisagemUmaVez();
    void retratoNoLugarDesenhado();
    void semDados();
    void logotipo_data();
    void logotipo();
    void paginas();
    void botaoImprime();
    void registradosAoCarregar();

private:
    void empresa(const QVariant &logo);
    Fixture fx;
};

// Widths are placed in order. A placed column ends at left plus width, and the next one starts 10
// px further on: 1+100+10=111, then 111+200+10=321. In "exactly to the edge", 711+7=718 still fits
// portrait; 711+8=719 does not, so the page turns landscape and the column keeps its left edge.
void TstListagem::colocacao_data()
{
    QTest::addColumn<QList<int>>("larguras");
    QTest::addColumn<QList<int>>("esquerdas"); // -1: left out
    QTest::addColumn<bool>("paisagem");
    // Portrait 190 mm = 718 px, landscape 277 mm = 1047 px between the margins.
    QTest::newRow("fits portrait") << QList<int>{100, 200, 300} << QList<int>{1, 111, 321} << false;
    QTest::newRow("exactly to the edge") << QList<int>{700, 7} << QList<int>{1, 711} << false;
    QTest::newRow("one pixel beyond turns") << QList<int>{700, 8} << QList<int>{1, 711} << true;
    QTest::newRow("turns landscape") << QList<int>{300, 300, 300} << QList<int>{1, 311, 621} << true;
    // 400 at 711 would end at 1111, beyond 1047, so it is left out, while the next 300 still fits
    // at 711 (ends at 1011). In the last row, 40 at 1021 ends at 1061 and is left out, and 20 at
    // 1021 ends at 1041 and fits.
    QTest::newRow("too wide left out, next goes on") << QList<int>{700, 400, 300} << QList<int>{1, -1, 711} << true;
    QTest::newRow("first too wide") << QList<int>{1100, 50} << QList<int>{-1, 1} << true;
    QTest::newRow("landscape full") << QList<int>{500, 500, 40, 20} << QList<int>{1, 511, -1, 1021} << true;
}

void TstListagem::colocacao()
{
    QFETCH(QList<int>, larguras);
    QFETCH(QList<int>, esquerdas);
    QFETCH(bool, paisagem);
    // The usable portrait and landscape widths; coloca returns the column's left edge, or nothing
    // when the column is left out.
    ColocacaoColunas c(relatorio::pixels(190), relatorio::pixels(277));
    QList<int> obtidas;
    for (int w : larguras) {
        const std::optional<double> e = c.coloca(w);
        obtidas << (e ? qRound(*e) : -1);
    }
    QCOMPARE(obtidas, esquerdas);
    QCOMPARE(c.paisagem(), paisagem);
}

void TstListagem::porTipoDeGrade_data()
{
    QTest::addColumn<TipoGrade>("tipo");
    QTest::addColumn<QStringList>("colunas");
    // The letter for each kept column comes from the printed PDF, not from the element's alignment
    // flags.
    QTest::addColumn<QString>("alinhamentos"); // of the kept columns, in order: R or L
    // codigo and valor are numbers, nome text, data a date and time; nome is hidden.
    QTest::newRow("plain grid: hidden taken, text left")
        << TipoGrade::Simples << QStringList{"codigo", "nome", "valor", "data"} << "RLRL";
    QTest::newRow("table view: hidden taken, all right")
        << TipoGrade::Tabela << QStringList{"codigo", "nome", "valor", "data"} << "RRRR";
    QTest::newRow("banded view: visible only") << TipoGrade::Bandas << QStringList{"codigo", "valor", "data"} << "RRR";
}

void TstListagem::porTipoDeGrade()
{
    QFETCH(TipoGrade, tipo);
    QFETCH(QStringList, colunas);
    QFETCH(QString, alinhamentos);
    Grade g({{"codigo", 60}, {"nome", 150, false}, {"valor", 80}, {"data", 120}}, tipo);
    QCOMPARE(tipoDe(g.grid), tipo);
    TF_Listagem5 r;
    r.CriaRelatorio(&g.grid);
    QStringList titulos, dados;
    for (const QString &c : colunas) {
        titulos << "Titulo_" + c;
        dados << "Dado_" + c;
    }
    QCOMPARE(nomes(r.ColumnHeaderBand1), titulos);
    QCOMPARE(nomes(r.DetailBand1), dados);
    // The first column starts 1 mm in, and each later column starts mm(10) after the previous
    // heading's right edge.
    double esquerda = mm(1);
    for (int i = 0; i < colunas.size(); ++i) {
        auto *titulo = elemento<report::Label>(r.ColumnHeaderBand1, titulos[i]);
        auto *dado = elemento<report::DataText>(r.DetailBand1, dados[i]);
        QCOMPARE(titulo->text(), colunas[i].toUpper());
        QCOMPARE(dado->fieldName(), colunas[i]);
        // Heading and data line up; each column 10 px after the previous one.
        QCOMPARE(dado->rect().left(), titulo->rect().left());
        QCOMPARE(dado->rect().width(), titulo->rect().width());
        QVERIFY(qAbs(titulo->rect().left() - esquerda) < 1e-9);
        esquerda = titulo->rect().right() + mm(10);
    }
    // The alignment, read back from the printed page: a left-aligned text
    // starts at its column's left edge, a right-aligned one ends at its right.
    const QString pdf = QString(TELAS_DIR) + "/alinhamento.pdf";
    QDir().mkpath(TELAS_DIR);
    r.QuickRep.printToPdf(pdf);
    const QList<probe::Word> palavras = probe::words(pdf);
    // Report positions are in millimetres: multiplying by 72/25.4 converts them to PDF points, and
    // the 10 mm margin is added.
    const double margem = 10 * 72 / 25.4, pt = 72 / 25.4;
    QString obtidos;
    for (int i = 0; i < colunas.size(); ++i) {
        const auto *titulo = elemento<report::Label>(r.ColumnHeaderBand1, titulos[i]);
        const double esq = margem + titulo->rect().left() * pt, dir = margem + titulo->rect().right() * pt;
        QStringList textos{colunas[i].toUpper()};
        if (colunas[i] == "nome")
            textos << "Parafuso"; // a value, not only the heading
        QString deste;
        for (const QString &t : textos) {
            const QRectF box = probe::findWord(palavras, t).box;
            QVERIFY2(!box.isNull(), qPrintable(t));
            // A word within 2 points of its column's left edge counts as left-aligned, within 2
            // points of the right edge as right-aligned, and otherwise as "?".
            deste += qAbs(box.left() - esq) < 2 ? "L" : qAbs(box.right() - dir) < 2 ? "R" : "?";
        }
        // Every word checked in a column must show the same letter, and that letter is then
        // recorded for the column.
        QVERIFY2(deste.count(deste[0]) == deste.size(), qPrintable(colunas[i] + ": " + deste));
        obtidos += deste[0];
    }
    QCOMPARE(obtidos, alinhamentos);
}

void TstListagem::textoSemTamanho_data()
{
    QTest::addColumn<TipoGrade>("tipo");
    QTest::addColumn<bool>("direita");
    QTest::newRow("plain grid: left") << TipoGrade::Simples << false;
    QTest::newRow("table view: right") << TipoGrade::Tabela << true;
    QTest::newRow("banded view: right") << TipoGrade::Bandas << true;
}

// Text without a declared length (a cast to text, a CASE, a UNION) is text
// like any other in the listing's alignment.
void TstListagem::textoSemTamanho()
{
    QFETCH(TipoGrade, tipo);
    QFETCH(bool, direita);
    // A cast to text, a CASE and a UNION column; the union row also makes the query return more
    // than the table's rows.
    Grade g({{"texto", 100}, {"faixa", 60}, {"uniao", 60}}, tipo,
            {QStringLiteral("select nome::text texto, case when valor > 50 then 'alto' else 'baixo' end faixa,"
                            " nome uniao from velta.tst_filtro"),
             QStringLiteral("union all select 'x', 'y', 'z'")});
    TF_Listagem5 r;
    r.CriaRelatorio(&g.grid);
    for (const QString c : {"texto", "faixa", "uniao"}) {
        auto *dado = elemento<report::DataText>(r.DetailBand1, "Dado_" + c);
        QVERIFY2(dado, qPrintable(c));
        QVERIFY2(bool(dado->alignment() & Qt::AlignRight) == direita, qPrintable(c));
    }
}

void TstListagem::paisagemUmaVez()
{
    // Starting at 1, codigo ends at 401; nome starts at 411 and ends at 811, past 718, so the page
    // turns. valor then ends at 1021, and data at 1031 would end at 1151, past 1047.
    Grade g({{"codigo", 400}, {"nome", 400}, {"valor", 200}, {"data", 120}}, TipoGrade::Tabela);
    TF_Listagem5 r;
    // The designed positions are read before CriaRelatorio, so each header item must be moved by
    // exactly one landscape offset, not by one per column that overflows.
    const double l5 = r.QRLabel5->rect().left(), s1 = r.QRSysData1->rect().left(), l6 = r.QRLabel6->rect().left(),
                 s2 = r.QRSysData2->rect().left();
    r.CriaRelatorio(&g.grid);
    QCOMPARE(r.QuickRep.page().orientation, report::Orientation::Landscape);
    // nome turned the page; data (after valor) no longer fits and is left out.
    QCOMPARE(nomes(r.DetailBand1), (QStringList{"Dado_codigo", "Dado_nome", "Dado_valor"}));
    const double d = mm(TF_Listagem5::kDeslocamentoPaisagem);
    QCOMPARE(r.QRLabel5->rect().left(), l5 + d);
    QCOMPARE(r.QRSysData1->rect().left(), s1 + d);
    QCOMPARE(r.QRLabel6->rect().left(), l6 + d);
    QCOMPARE(r.QRSysData2->rect().left(), s2 + d);
    // Right-aligned to the band: the page number and the title end at its edge.
    QCOMPARE(r.QRSysData2->rect().right(), r.QuickRep.contentWidth());
    QCOMPARE(r.QRLabel1->rect().right(), r.QuickRep.contentWidth());
    QDir().mkpath(TELAS_DIR);
    const QString pdf = QString(TELAS_DIR) + "/paisagem.pdf";
    r.QuickRep.printToPdf(pdf);
    // The first page's media box must be wider than tall, which checks the printed orientation and
    // not only the report setting.
    const QSizeF folha = probe::mediaBoxes(pdf).value(0);
    QVERIFY2(folha.width() > folha.height(), qPrintable(QString::number(folha.width())));
}

void TstListagem::retratoNoLugarDesenhado()
{
    Grade g({{"codigo", 60}, {"nome", 200}}, TipoGrade::Simples);
    TF_Listagem5 r;
    r.CriaRelatorio(&g.grid);
    QCOMPARE(r.QuickRep.page().orientation, report::Orientation::Portrait);
    // A listing that fits in portrait keeps the header items exactly where they were designed,
    // with no landscape shift and the footer shapes hidden.
    QCOMPARE(r.QRLabel5->rect().left(), mm(393));
    QCOMPARE(r.QRSysData1->rect().left(), mm(451));
    QCOMPARE(r.QRLabel6->rect().left(), mm(624));
    QCOMPARE(r.QRBand2.height(), mm(66));
    QCOMPARE(r.QRImage1->rect().size(), QSizeF(mm(145), mm(61)));
    QCOMPARE(r.QRLabel1->rect().top(), mm(40));
    QVERIFY(!r.QRShape2->isVisible() && !r.ShapeRodape->isVisible());
    QCOMPARE(r.QRLabel4->text(), QStringLiteral(" VELTA - Sistemas Corporativos"));
}

// A grid with no data source yields no heading or data elements, yet the report still lays out one
// page.
void TstListagem::semDados()
{
    ui::DBGrid grid;
    ui::GridColumn c;
    c.fieldName = "codigo";
    grid.addColumn(c);
    TF_Listagem5 r;
    r.CriaRelatorio(&grid);
    QVERIFY(r.ColumnHeaderBand1.elements().empty());
    QVERIFY(r.DetailBand1.elements().empty());
    QCOMPARE(r.QuickRep.layout().pageCount(), 1); // printed even when empty
}

// Replaces company 95 and sets the session setting velta.empresa to it (set_config with false
// lasts for the session), so the report reads that company's logo.
void TstListagem::empresa(const QVariant &logo)
{
    fx.t->exec("delete from velta_fis.empresa where codigo_empresa = 95");
    QSqlQuery q(fx.t->db());
    QVERIFY(q.prepare("insert into velta_fis.empresa (codigo_empresa, razao_social, logotipo) values (95, 'Logo', ?)"));
    q.bindValue(0, logo);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QVERIFY(q.exec("select set_config('velta.empresa', '95', false)"));
}

void TstListagem::logotipo_data()
{
    QTest::addColumn<QVariant>("logo");
    QTest::addColumn<QColor>("cor"); // invalid: no picture
    QTest::newRow("PNG") << QVariant(imagem("PNG", Qt::red)) << QColor(Qt::red);
    QTest::newRow("BMP") << QVariant(imagem("BMP", Qt::blue)) << QColor(Qt::blue);
    QTest::newRow("JPEG") << QVariant(imagem("JPEG", Qt::white)) << QColor(Qt::white);
    // A null QByteArray variant binds SQL NULL; the next row binds bytes that no image format
    // decodes.
    QTest::newRow("none") << QVariant(QMetaType(QMetaType::QByteArray)) << QColor();
    QTest::newRow("not a picture") << QVariant(QByteArray("\x00\x01\x02", 3)) << QColor();
}

void TstListagem::logotipo()
{
    QFETCH(QVariant, logo);
    QFETCH(QColor, cor);
    empresa(logo);
    Grade g({{"codigo", 60}}, TipoGrade::Tabela);
    TF_Listagem5 r;
    r.CriaRelatorio(&g.grid);
    // CriaRelatorio leaves the designed picture and the tag at 0. The logo is loaded only at
    // layout, which sets the tag to 1 and then shows the company picture or none.
    QVERIFY(!r.QRImage1->image().isNull()); // the designed picture until printing
    QCOMPARE(r.QRImage1Tag, 0);
    r.QuickRep.layout();
    QCOMPARE(r.QRImage1Tag, 1);
    const QImage shown = r.QRImage1->image();
    if (!cor.isValid()) {
        QVERIFY(shown.isNull());
        return;
    }
    QCOMPARE(shown.size(), QSize(40, 20));
    const QColor c = shown.pixelColor(20, 10);
    // The channel differences are summed with a tolerance of 30, since JPEG compression shifts the
    // colours slightly.
    QVERIFY2(qAbs(c.red() - cor.red()) + qAbs(c.green() - cor.green()) + qAbs(c.blue() - cor.blue()) < 30,
             qPrintable(c.name()));
    // Loaded once per report: a later print keeps it.
    empresa(QVariant(imagem("PNG", Qt::green)));
    r.QuickRep.layout();
    QCOMPARE(r.QRImage1->image().pixelColor(20, 10), c);
}

void TstListagem::paginas()
{
    // 100 extra rows force at least two pages; they are deleted at the end so the other tests see
    // the table as it was.
    fx.t->exec("insert into velta.tst_filtro (codigo, nome, valor) select g, 'Linha ' || g, g from "
               "generate_series(100, 199) g");
    Grade g({{"codigo", 60}, {"nome", 200}, {"valor", 80}}, TipoGrade::Tabela);
    TF_Listagem5 r;
    r.CriaRelatorio(&g.grid);
    r.QRLabel1->setText("Listagem Itens");
    const report::ReportLayout pages = r.QuickRep.layout();
    QVERIFY(pages.pageCount() >= 2);
    int detalhes = 0;
    // Each page must open with the page header and close with the footer, and the detail count
    // equals the record count, so every row prints exactly once.
    for (const auto &page : pages.pages) {
        QCOMPARE(page.placements.front().kind, report::BandKind::PageHeader);
        QCOMPARE(page.placements.back().kind, report::BandKind::PageFooter);
        for (const auto &p : page.placements)
            detalhes += p.kind == report::BandKind::Detail;
    }
    QCOMPARE(detalhes, g.q.recordCount());
    QDir().mkpath(TELAS_DIR);
    const QString pdf = QString(TELAS_DIR) + "/paginas.pdf";
    r.QuickRep.printToPdf(pdf);
    const QList<probe::Word> palavras = probe::words(pdf);
    QVERIFY(!probe::findWord(palavras, "Itens", 1).box.isNull());
    QVERIFY(!probe::findWord(palavras, "Itens", 2).box.isNull()); // the header on every page
    QVERIFY(!probe::findWord(palavras, "Emissão:", 1).box.isNull());
    QVERIFY(!probe::findWord(palavras, "Página:", 2).box.isNull());
    fx.t->exec("delete from velta.tst_filtro where codigo >= 100");
}

namespace {
// A minimal list window whose Grid is the grid the print button lists.
class Lista : public TF_EntryGrid5 {
public:
    ui::DBGrid *grade;
    Lista()
    {
        setWindowTitle("Itens");
        montaLista(MainTable);
        grade = new ui::DBGrid(clientArea());
        for (const char *f : {"codigo", "nome"}) {
            ui::GridColumn c;
            c.fieldName = f;
            c.caption = f;
            grade->addColumn(c);
        }
        grade->setDataSource(&DS_MainTable);
        (new QVBoxLayout(clientArea()))->addWidget(grade);
        Grid = grade;
    }
};
} // namespace

void TstListagem::botaoImprime()
{
    // registra installs the listing maker that the print button uses. QuandoModal's callback
    // records the preview's state and title and closes it, so click() returns instead of blocking.
    TF_Listagem5::registra();
    Lista lista;
    lista.show();
    bool maximizada = false;
    QString titulo;
    QuandoModal modal([&](QWidget *w) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
        maximizada = preview && preview->windowState().testFlag(Qt::WindowMaximized);
        titulo = w->windowTitle();
        w->close();
    });
    lista.B_Print->click();
    QVERIFY(modal.ran());
    QVERIFY(!modal.timedOut());
    QVERIFY(maximizada);
    QCOMPARE(titulo, QStringLiteral("Visualização"));
    lista.close();
    // Resets the maker so later tests start without a registered listing.
    framework::listDialogMakers().listagem = nullptr;
    QCOMPARE(fx.errors, QStringList());
}

void TstListagem::registradosAoCarregar()
{
    auto &makers = framework::listDialogMakers();
    // Clearing the makers first shows that loading the module application itself registers both
    // the filter and the listing makers. They are cleared again after unloading.
    makers = {};
    module::ModuleApplication *app = module::ModuleApplication::load();
    QVERIFY(app);
    QVERIFY(makers.filtro && makers.listagem);
    auto listagem = makers.listagem();
    QVERIFY(listagem);
    app->libExit();
    module::ModuleApplication::unload();
    makers = {};
}

QTEST_MAIN(TstListagem)
#include "tst_listagem.moc"
