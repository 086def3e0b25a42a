// The grid over a query: cursor in both directions, colours, footer,
// title clicks, bands, editable cells, memo rows and a large result.
#include "Pessoa.h"
#include "UiFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MessageBox.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace ui;

namespace {

// Builds a column bound to a field, with a caption and a width that defaults to 90. The name is
// the field prefixed with a fixed string.
GridColumn col(const QString &field, const QString &caption, int width = 90)
{
    GridColumn c;
    c.name = "cxGrid1DBTableView1" + field;
    c.fieldName = field;
    c.caption = caption;
    c.width = width;
    return c;
}

// A grid with the columns Código, Nome, Valor (and Obs when asked) on the
// fixture's query, shown.
struct GridWindow {
    DBGrid grid;
    // Valor gets a display format and right alignment; Código and Nome keep the defaults from col.
    explicit GridWindow(DataSource &source)
    {
        grid.addColumn(col("ID", "Código", 60));
        grid.addColumn(col("NOME", "Nome", 120));
        GridColumn valor = col("VALOR", "Valor");
        valor.displayFormat = "###,##0.00";
        valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
        grid.addColumn(valor);
        grid.setDataSource(&source);
        grid.resize(420, 220);
    }
    QHeaderView *header() const { return grid.view()->horizontalHeader(); }
    // Returns a cell's rectangle in viewport coordinates. The screenshot checks scale it to device
    // pixels.
    QRect cellRect(int row, int column) const
    {
        return grid.view()->visualRect(grid.view()->model()->index(row, column));
    }
};

// How many pixels of the rectangle are close to the colour.
int pixelsNear(const QImage &image, const QRect &r, const QColor &c)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Each channel must differ by less than 40. For example, (30, 40, 110) counts as near
            // (10, 36, 106).
            if (std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40
                && std::abs(p.blue() - c.blue()) < 40)
                ++n;
        }
    return n;
}

} // namespace

class TstDBGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without a session the formats follow the default locale: these
        // screens run as in a Brazilian Portuguese session.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // Record numbers are zero-based here: recNo 2 is view row 2, and clicking view row 1 makes
    // recNo 1.
    void currentRowFollowsTheCursorBothWays()
    {
        UiFixture f;
        GridWindow w(f.source);
        QVERIFY(showActive(w.grid));
        QCOMPARE(w.grid.view()->currentIndex().row(), 0);
        f.query.setRecNo(2);
        QCOMPARE(w.grid.view()->currentIndex().row(), 2);
        QTest::mouseClick(w.grid.view()->viewport(), Qt::LeftButton, {}, w.cellRect(1, 1).center());
        QCOMPARE(f.query.recNo(), 1);
        QCOMPARE(f.query.fieldByName("NOME").asString(), QString("PORCA"));
        QTest::keyClick(w.grid.view(), Qt::Key_Down);
        QCOMPARE(f.query.recNo(), 2);
        // A new record shows as a row and becomes the current one.
        f.query.append();
        QCOMPARE(w.grid.view()->model()->rowCount(), 4);
        QCOMPARE(w.grid.view()->currentIndex().row(), 3);
        f.query.cancel();
        QCOMPARE(w.grid.view()->model()->rowCount(), 3);
        QCOMPARE(w.grid.view()->currentIndex().row(), f.query.recNo());
        // Reopened: the view shows the new rows.
        f.query.close();
        QCOMPARE(w.grid.view()->model()->rowCount(), 0);
        f.query.open();
        QCOMPARE(w.grid.view()->model()->rowCount(), 3);
        QCOMPARE(w.grid.view()->currentIndex().row(), 0);
    }

    void cellsAreFormattedAndColoured()
    {
        UiFixture f;
        GridWindow w(f.source);
        // The callback gets a model row and reads that row's value through rowValue. Each row is
        // therefore coloured by its own NOME, not by the current record.
        w.grid.setRowTextColor([&](int row) {
            const QString nome = f.query.rowValue(row, f.query.fieldByName("NOME").index()).toString();
            return nome == "PORCA" ? QColor(Qt::red) : QColor(Qt::black);
        });
        QVERIFY(showActive(w.grid));
        QAbstractItemModel *m = w.grid.view()->model();
        QCOMPARE(m->index(0, 2).data().toString(), QString("1.234,50"));
        // Record 3's NULL valor shows as an empty cell.
        QCOMPARE(m->index(2, 2).data().toString(), QString());
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Nome"));
        QCOMPARE(m->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        const QImage shot = w.grid.view()->viewport()->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        auto scaled
            = [dpr](const QRect &r) { return QRect((r.topLeft() * dpr), (r.size() * dpr)).adjusted(1, 1, -1, -1); };
        // Row 0 is selected: white text on RGB(10, 36, 106).
        const QRect selected = scaled(w.cellRect(0, 1));
        // More than half of the selected cell must be near the selection colour.
        QVERIFY(pixelsNear(shot, selected, QColor(10, 36, 106)) > selected.width() * selected.height() / 2);
        QVERIFY(pixelsNear(shot, selected, Qt::white) > 0);
        // Row 1 has red text on white, row 2 black text only.
        QVERIFY(pixelsNear(shot, scaled(w.cellRect(1, 1)), Qt::red) > 0);
        QCOMPARE(pixelsNear(shot, scaled(w.cellRect(2, 1)), Qt::red), 0);
        // The value column is right-aligned: row 0's white text ends at
        // the right edge of its cell and leaves its left part empty.
        const QRect valor = scaled(w.cellRect(0, 2));
        int primeira = -1, ultima = -1;
        // Finds the first and last x of the Valor cell holding near-white pixels. The first must
        // lie past the cell's first quarter, and the last within 12 pixels of its right edge.
        for (int x = valor.left(); x <= valor.right(); ++x)
            if (pixelsNear(shot, QRect(x, valor.top(), 1, valor.height()), Qt::white) > 0) {
                primeira = primeira < 0 ? x : primeira;
                ultima = x;
            }
        QVERIFY2(
            primeira > valor.left() + valor.width() / 4 && ultima > valor.right() - 12,
            qPrintable(
                QStringLiteral("%1..%2 in %3..%4").arg(primeira).arg(ultima).arg(valor.left()).arg(valor.right())));
    }

    // Count uses "Total:,0", giving "Total:3". Sum skips the NULL: 1234.5+10 gives "1.244,50";
    // adding 5.25 gives "1.249,75"; deleting the first record leaves 15,25.
    void footerCountsAndSums()
    {
        UiFixture f;
        GridWindow w(f.source);
        w.grid.addSummary({"ID", SummaryKind::Count, "Total:,0"});
        w.grid.addSummary({"VALOR", SummaryKind::Sum, "###,##0.00"});
        w.grid.setFooterVisible(true);
        QCOMPARE(w.grid.summaryText(0), QString("Total:3"));
        QCOMPARE(w.grid.summaryText(1), QString("1.244,50"));
        f.query.append();
        f.query.fieldByName("ID").setValue(4);
        f.query.fieldByName("VALOR").setValue(5.25);
        f.query.post();
        QCOMPARE(w.grid.summaryText(0), QString("Total:4"));
        QCOMPARE(w.grid.summaryText(1), QString("1.249,75"));
        f.query.first();
        f.query.deleteRecord();
        QCOMPARE(w.grid.summaryText(1), QString("15,25"));
    }

    // The titleClicked argument is the column index. Sorting one column clears the sorted flag of
    // the one sorted before.
    void titleClicksAndBands()
    {
        UiFixture f;
        GridWindow w(f.source);
        QVERIFY(showActive(w.grid));
        const int plainHeight = w.header()->height();
        QSignalSpy titles(&w.grid, &DBGrid::titleClicked);
        auto clickTitle = [&](int column, int y) {
            QTest::mouseClick(w.header()->viewport(), Qt::LeftButton, {},
                              QPoint(w.header()->sectionViewportPosition(column) + 10, y));
        };
        clickTitle(1, plainHeight / 2);
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles.at(0).at(0).toInt(), 1);
        // Each column keeps its sort state: ascending first, then toggling.
        QVERIFY(w.grid.column(1).sorted);
        QCOMPARE(w.grid.column(1).sortOrder, Qt::AscendingOrder);
        clickTitle(1, plainHeight / 2);
        QCOMPARE(w.grid.column(1).sortOrder, Qt::DescendingOrder);
        clickTitle(0, plainHeight / 2);
        QVERIFY(!w.grid.column(1).sorted);
        QCOMPARE(w.grid.column(0).sortOrder, Qt::AscendingOrder);
        titles.clear();
        clickTitle(1, plainHeight / 2);
        QCOMPARE(titles.size(), 1);

        // Assigning bands to columns alone leaves the grid unbanded; adding the bands turns
        // banding on. The header then grows to about two rows, with 2 pixels of slack.
        w.grid.column(0).band = 0;
        w.grid.column(1).band = 0;
        w.grid.column(2).band = 1;
        QVERIFY(!w.grid.banded());
        w.grid.addBand("Solicitação Compra");
        w.grid.addBand("Fechamento");
        QVERIFY(w.grid.banded());
        QVERIFY(pessoa::espera([&] { return w.header()->height() >= 2 * plainHeight - 2; }));
        // The band row takes no title clicks; the column titles below do.
        clickTitle(2, w.header()->height() / 4);
        QCOMPARE(titles.size(), 1);
        clickTitle(2, w.header()->height() * 3 / 4);
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles.at(1).at(0).toInt(), 2);
        // Rows start below the two-level header.
        QVERIFY(w.grid.view()->viewport()->y() >= w.header()->height());
    }

    void editableCells()
    {
        UiFixture f;
        GridWindow w(f.source);
        GridColumn ativo = col("ATIVO", "Ativo", 50);
        ativo.checkBox = true;
        ativo.readOnly = false;
        const int ativoCol = w.grid.addColumn(ativo);
        w.grid.column(1).readOnly = false;
        QVERIFY(showActive(w.grid));
        QAbstractItemModel *m = w.grid.view()->model();
        // A read-only grid takes nothing.
        QVERIFY(!(m->flags(m->index(1, ativoCol)) & Qt::ItemIsUserCheckable));
        w.grid.setReadOnly(false);
        QVERIFY(m->flags(m->index(1, ativoCol)) & Qt::ItemIsUserCheckable);
        // Column 0 keeps the readOnly it got from col, so it stays not editable.
        QVERIFY(!(m->flags(m->index(1, 0)) & Qt::ItemIsEditable));
        QVERIFY(m->flags(m->index(1, 1)) & Qt::ItemIsEditable);

        // Check box: edits the buffer only.
        w.grid.view()->setFocus();
        f.query.setRecNo(1);
        w.grid.setFocusedColumn(ativoCol);
        // Space on the check column turns record 2's ATIVO from "0" to "1" and leaves the query in
        // Edit. cancel then restores the unchecked state.
        QTest::keyClick(w.grid.view(), Qt::Key_Space);
        QCOMPARE(f.query.state(), db::State::Edit);
        QCOMPARE(f.query.fieldByName("ATIVO").asString(), QString("1"));
        QCOMPARE(m->index(1, ativoCol).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        f.query.cancel();
        QCOMPARE(m->index(1, ativoCol).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        // Posting at once when the column asks for it.
        w.grid.column(ativoCol).postOnCheck = true;
        QTest::keyClick(w.grid.view(), Qt::Key_Space);
        QCOMPARE(f.query.state(), db::State::Browse);
        QCOMPARE(f.query.fieldByName("ATIVO").asString(), QString("1"));
        QVERIFY(f.query.updatesPending());

        // A text cell: typing opens the editor, Enter writes the field.
        w.grid.setFocusedColumn(1);
        // "R" opens an editor that takes focus; the rest of the word is typed into that editor.
        QTest::keyClicks(w.grid.view(), "R");
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != w.grid.view());
        QTest::keyClicks(editor, "EBITE");
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(pessoa::espera(
            [&] { return f.query.fieldByName("NOME").asString() == QString("REBITE"); })); // committed queued
        QCOMPARE(f.query.fieldByName("NOME").asString(), QString("REBITE"));
        // Committing the editor writes the field without posting, and the record stays 1.
        QCOMPARE(f.query.state(), db::State::Edit);
        QCOMPARE(f.query.recNo(), 1);
    }

    void enterMovesToTheNextColumnWrapping()
    {
        UiFixture f;
        GridWindow w(f.source);
        w.grid.setColumnVisible(1, false);
        w.grid.setFocusedColumn(0);
        // The hidden column 1 is skipped (0 to 2), and the move then wraps to 0 without changing
        // the record.
        w.grid.focusNextColumn();
        QCOMPARE(w.grid.focusedColumn(), 2);
        w.grid.focusNextColumn();
        QCOMPARE(w.grid.focusedColumn(), 0);
        QCOMPARE(f.query.recNo(), 0);
    }

    void memoRowsGrowWithTheirText()
    {
        UiFixture f;
        GridWindow w(f.source);
        GridColumn obs = col("OBS", "Observação", 120);
        obs.memo = true;
        w.grid.addColumn(obs);
        QVERIFY(showActive(w.grid));
        // Row 2's three-line obs makes it more than twice as tall as row 1. Row 1's NULL obs keeps
        // the grid's default row height.
        QVERIFY(pessoa::espera([&] { return w.grid.view()->rowHeight(2) > 2 * w.grid.view()->rowHeight(1); }));
        QCOMPARE(w.grid.view()->rowHeight(1), w.grid.rowHeight());
    }

    void largeResultStaysFast()
    {
        UiFixture f({"CREATE TABLE ui_grande AS SELECT g AS id, 'ITEM ' || g AS nome, g * 0.5 AS valor"
                     " FROM generate_series(1, 100000) g"});
        f.query.setSqlText("SELECT id, nome, valor FROM ui_grande ORDER BY id");
        f.query.open();
        QElapsedTimer timer;
        // The timer starts after the query has opened, so the limit covers building, showing,
        // moving and summing.
        timer.start();
        GridWindow w(f.source);
        w.grid.addSummary({"VALOR", SummaryKind::Sum, "#,0.00"});
        w.grid.setFooterVisible(true);
        QVERIFY(showActive(w.grid));
        f.query.last();
        QCOMPARE(w.grid.view()->currentIndex().row(), 99999);
        w.grid.view()->verticalScrollBar()->setValue(w.grid.view()->verticalScrollBar()->maximum());
        // After the last record (row 99999) and scrolling to the bottom, Up must move the query to
        // 99998.
        QTest::keyClick(w.grid.view(), Qt::Key_Up);
        QCOMPARE(f.query.recNo(), 99998);
        QCOMPARE(w.grid.summaryText(0), QString("2.500.025.000,00"));
        QApplication::processEvents();
        const qint64 ms = timer.elapsed();
        qInfo("100000 rows: shown, moved and summed in %lld ms", ms);
        // The whole timed sequence must finish in under 3000 ms; the message carries the measured
        // time.
        QVERIFY2(ms < 3000, qPrintable(QString::number(ms)));
    }
};

// QTEST_MAIN creates the QApplication that the grid and its screenshots require.
QTEST_MAIN(TstDBGrid)
#include "tst_dbgrid.moc"
