// The language dispatcher switches open forms; the grid-text file is read
// from the host's folder.

#include "Pessoa.h"
#include "batches/U_SolicitacaoCompraLote.h"
#include "data/U_Datamodule_Library.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridLocalizer.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

// Tests the language dispatcher and the grid-text localizer. Setting a dispatcher's active
// language switches the window titles of open forms, and forms created later start in that
// language; numbers outside 1 to 3 fall back to 1. TDataModule_Library reads the file named by
// gridTextFileName() from the folder it is given into cxLocalizer. The file has one section per
// language, holds key=value lines and ';' comments, and may be in Latin-1. Without the file, the
// localizer is inactive and text() returns the fallback. While the data module lives, new DBGrids
// take their empty-grid text and their header-menu items from the file; once it is destroyed, they
// use their own Portuguese texts.
class TstIdioma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openFormsFollowTheLanguage_data();
    void openFormsFollowTheLanguage();
    void gridTextFile();
    void gridTextFileWithOneLanguage();
    void gridsShowTheFile();
    void noGridTextFile();
};

void TstIdioma::openFormsFollowTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("title");
    // Language numbers follow the order of langNames(): 1 Portuguese, 2 Spanish, 3 English.
    QTest::newRow("spanish") << 2 << 2 << "Solicitud de Compra";
    QTest::newRow("english") << 3 << 3 << "Purchase Request";
    QTest::newRow("portuguese") << 1 << 1 << "Solicitação de Compra";
    // Both 7 and 0 lie outside 1 to 3, so the active language ends at 1 and the form shows the
    // Portuguese title.
    QTest::newRow("out of range") << 7 << 1 << "Solicitação de Compra";
    QTest::newRow("zero") << 0 << 1 << "Solicitação de Compra";
}

void TstIdioma::openFormsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(int, active);
    QFETCH(QString, title);
    ui::LanguageDispatcher dispatcher(QStringLiteral("solicitacaocompra"));
    TF_SolicitacaoCompraLote form;
    // Start from another language so that every row is a real switch.
    dispatcher.setActiveLanguage(language == 3 ? 2 : 3);
    dispatcher.setActiveLanguage(language);
    QCOMPARE(dispatcher.activeLanguage(), active);
    QCOMPARE(form.windowTitle(), title);
    // A form created afterwards starts in the language too.
    TF_SolicitacaoCompraLote later;
    QCOMPARE(later.windowTitle(), title);
}

// If the open fails, QVERIFY records the failure and returns from this helper only.
static void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TstIdioma::gridTextFile()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(TDataModule_Library::gridTextFileName()),
              "; textos da grade\n[Portuguese]\nsNoData=<Sem dados>\n"
              "[Spanish]\nsNoData=<Sin datos>\nsFiltro=Filtro = activo\n[English]\nsNoData=<No data>\n");
    TDataModule_Library dm(nullptr, dir.path());
    QVERIFY(dm.cxLocalizer->active());
    QCOMPARE(dm.cxLocalizer->languages(), QStringList({"Portuguese", "Spanish", "English"}));
    // Index 1 selects the second section, Spanish, so the lookups below return the Spanish values.
    QCOMPARE(dm.cxLocalizer->languageIndex(), 1);
    QCOMPARE(dm.cxLocalizer->text("sNoData", "<No data to display>"), QString("<Sin datos>"));
    // The value is everything after the first '=', so a later " = " stays part of the text.
    QCOMPARE(dm.cxLocalizer->text("sFiltro", "x"), QString("Filtro = activo"));
    // A key missing from the active section gives back the caller's fallback.
    QCOMPARE(dm.cxLocalizer->text("sOutro", "built-in"), QString("built-in"));
}

// The grids show the file's texts: an empty grid's text and the title
// menu's items; without the file, their own.
void TstIdioma::gridsShowTheFile()
{
    ui::DataSource fonte;
    auto grade = [&] {
        auto g = std::make_unique<ui::DBGrid>();
        ui::GridColumn c;
        c.fieldName = QStringLiteral("NOME");
        c.caption = QStringLiteral("Nome");
        g->addColumn(c);
        g->setDataSource(&fonte);
        QObject::connect(g.get(), &ui::DBGrid::titleClicked, g.get(), [] {});
        return g;
    };
    auto itensDoMenu = [](ui::DBGrid &g) {
        QStringList itens;
        // The context menu runs modally, so the Janelas handler collects its action texts and
        // closes it; only then does sendEvent return.
        pessoa::Janelas janelas; // the menu pops up modally
        janelas.quando([](QWidget *w) { return qobject_cast<QMenu *>(w) != nullptr; },
                       [&](QWidget *w) {
                           for (QAction *a : qobject_cast<QMenu *>(w)->actions())
                               itens << a->text();
                           qobject_cast<QMenu *>(w)->close();
                       });
        g.show();
        QHeaderView *h = g.view()->horizontalHeader();
        // The point is 10 pixels into the header at half its height, which lies inside the first
        // column title.
        const QPoint ponto(10, h->height() / 2);
        QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, h->viewport()->mapToGlobal(ponto));
        QApplication::sendEvent(h->viewport(), &e);
        return itens;
    };
    {
        auto g = grade();
        QCOMPARE(g->noDataText(), QString::fromUtf8("<Nenhum dado para exibir>"));
        QCOMPARE(itensDoMenu(*g), QStringList({"Ordenar crescente", "Ordenar decrescente"}));
    }
    QTemporaryDir dir;
    writeFile(dir.filePath(TDataModule_Library::gridTextFileName()),
              "[Portuguese]\n[Spanish]\nscxGridNoDataInfo=<Sin datos>\ncxSGridSortColumnAsc=Ascendente\n"
              "cxSGridSortColumnDesc=Descendente\n");
    {
        // The data module must be alive while the grid is built for the grid to take the file's
        // texts.
        TDataModule_Library dm(nullptr, dir.path());
        auto g = grade();
        QCOMPARE(g->noDataText(), QString("<Sin datos>"));
        QCOMPARE(itensDoMenu(*g), QStringList({"Ascendente", "Descendente"}));
    }
    // Gone with the data module.
    QCOMPARE(grade()->noDataText(), QString::fromUtf8("<Nenhum dado para exibir>"));
}

void TstIdioma::gridTextFileWithOneLanguage()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(TDataModule_Library::gridTextFileName()), "[Portugu\xeas]\nsNoData=<N\xe3o h\xe1 dados>\n");
    // The file has a single section, so the language index cannot point past it.
    TDataModule_Library dm(nullptr, dir.path());
    QVERIFY(dm.cxLocalizer->active());
    QCOMPARE(dm.cxLocalizer->languageIndex(), 0);                                        // clamped to the one language
    QCOMPARE(dm.cxLocalizer->text("sNoData", "x"), QString::fromUtf8("<Não há dados>")); // Latin-1 file
}

void TstIdioma::noGridTextFile()
{
    QTemporaryDir dir;
    // The folder is empty, so there is no grid-text file.
    TDataModule_Library dm(nullptr, dir.path());
    QVERIFY(!dm.cxLocalizer->active());
    QCOMPARE(dm.cxLocalizer->text("sNoData", "<No data to display>"), QString("<No data to display>"));
    // Even with the localizer inactive, the main dispatcher starts at language 1.
    QCOMPARE(dm.siLangDispatcher_Main->activeLanguage(), 1);
    QCOMPARE(ui::LanguageDispatcher::langNames(), QStringList({"Portuguese", "Spanish", "English"}));
}

QTEST_MAIN(TstIdioma)
#include "tst_idioma.moc"
