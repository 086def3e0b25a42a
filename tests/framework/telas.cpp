// Screenshots of a list window, a detail window and the error dialog, for a
// look at the finished screens: framework_telas <output folder>. Needs the
// test cluster (the ctest fixture) running. Run with QT_SCALE_FACTOR=2 for
// the 200 % pictures.

#include "ItemFixture.h"
#include "Pessoa.h"
#include "errors/U_Erro.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A list window over the fixture's table that builds its grid columns from the small table below.
class ItemList : public TF_EntryGrid5 {
public:
    ItemList()
    {
        setWindowTitle(QStringLiteral("Itens"));
        MainTable.setSql({QStringLiteral("select codigo, nome, obs from velta.tst_item order by codigo")});
        auto *grid = new ui::DBGrid(clientArea());
        // Each entry gives the field name, the column caption and the width in pixels. The
        // captions contain accented letters, so they are read with fromUtf8, while the plain field
        // names use fromLatin1.
        const struct {
            const char *f, *c;
            int w;
        } cols[] = {{"CODIGO", "Código", 70}, {"NOME", "Nome", 220}, {"OBS", "Observação", 250}};
        for (const auto &col : cols) {
            ui::GridColumn c;
            c.fieldName = QString::fromLatin1(col.f);
            c.caption = QString::fromUtf8(col.c);
            c.width = col.w;
            grid->addColumn(c);
        }
        grid->setDataSource(&DS_MainTable);
        auto *lay = new QVBoxLayout(clientArea());
        lay->setContentsMargins(4, 4, 4, 4);
        lay->addWidget(grid);
        Grid = grid;
    }
};

class ItemDetail : public TF_DetailGrid5 {
public:
    ui::DataSource ds;
    // Binds to the caller's query instead of one of its own, so `q` must outlive the window.
    explicit ItemDetail(db::Query &q)
    {
        setWindowTitle(QStringLiteral("Item"));
        ds.setDataSet(&q);
        auto *form = new QFormLayout(clientArea());
        form->setContentsMargins(12, 12, 12, 12);
        auto *codigo = new ui::DBText(clientArea());
        codigo->setDataBinding(&ds, QStringLiteral("CODIGO"));
        auto *nome = new ui::DBEdit(clientArea());
        nome->setDataBinding(&ds, QStringLiteral("NOME"));
        auto *obs = new ui::DBMemo(clientArea());
        obs->setDataBinding(&ds, QStringLiteral("OBS"));
        form->addRow(QString::fromUtf8("Código"), codigo);
        form->addRow(QStringLiteral("Nome"), nome);
        form->addRow(QString::fromUtf8("Observação"), obs);
        setActiveControl(nome);
    }
};

// The widget is shown and pending events are processed before the grab, so the picture has its
// final layout. For example, dir "out", name "lista" and no QT_SCALE_FACTOR give out/lista-x1.png,
// and a factor of 2 gives lista-x2.png.
void save(QWidget *w, const QString &dir, const QString &name)
{
    w->show();
    QApplication::processEvents();
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral("-x") + factor + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an argument, the pictures go to the current folder.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    ItemFixture fx;
    // After these two calls the table holds items 1 to 3, and errors go to the fixture's list.
    fx.setUp();
    fx.reset();

    {
        ItemList list;
        save(&list, dir, QStringLiteral("lista"));
        list.close();
    }
    {
        ItemQuery q;
        q.open();
        q.next();
        ItemDetail detail(q);
        detail.MainTable = &q;
        // The row is put in edit state only for the picture. It is cancelled right after, so no
        // change is cached or written.
        q.edit();
        save(&detail, dir, QStringLiteral("detalhe"));
        q.cancel();
        detail.hide();
    }
    {
        TF_Erro erro;
        pessoa::Janelas janelas;
        // The step saves the dialog as erro-x<factor>.png and accepts it, so the modal exec inside
        // Translate can return.
        janelas.quando(QString(), [&](QWidget *) {
            erro.grab().save(dir + QStringLiteral("/erro-x")
                             + qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")) + QStringLiteral(".png"));
            erro.accept();
        });
        // Removes the collecting handler that setUp installed through coletaErros.
        ui::setExceptionHandler({});
        erro.Translate(db::DatabaseError(QStringLiteral("ERROR:  null value in column \"descricao\" of relation "
                                                        "\"solicitacao_lote\" violates not-null constraint")));
    }
    // Clears the handler, then frees the engine before the TestDb whose connection it uses.
    fx.tearDown();
    return 0;
}
