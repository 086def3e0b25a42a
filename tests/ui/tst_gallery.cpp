// Every control and a banded grid with a footer in one window, saved as a
// picture to look at (at the scale factor the run was started with).
#include "Pessoa.h"
#include "UiFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"

#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QtTest>

using namespace ui;

class TstGallery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Builds a window laid out like a detail form: a white toolbar of buttons, a form with one
    // bound control of each kind, and a grid with two bands and a footer. It then checks that no
    // text is cut off and saves a screenshot.
    void everyControlAndABandedGrid()
    {
        UiFixture f;
        QWidget window;
        window.setWindowTitle("Detalhe");
        auto *outer = new QVBoxLayout(&window);
        // No margins, so the toolbar runs to the window's edges.
        outer->setContentsMargins(0, 0, 0, 0);

        auto *toolbar = new QFrame(&window);
        // Without auto-fill the frame does not paint its palette's window color, and the white
        // would not show behind the buttons.
        toolbar->setAutoFillBackground(true);
        QPalette white = toolbar->palette();
        white.setColor(QPalette::Window, Qt::white);
        toolbar->setPalette(white);
        auto *tools = new QHBoxLayout(toolbar);
        tools->setContentsMargins(4, 5, 4, 2);
        tools->setSpacing(0);
        // Each pair is an object name and a caption; the ampersand marks the mnemonic letter.
        for (const auto &[name, caption] : QList<std::pair<QString, QString>>{{"B_Novo", "&Novo"},
                                                                              {"B_Altera", "&Altera"},
                                                                              {"B_Exclui", "&Exclui"},
                                                                              {"B_Grava", "&Grava"},
                                                                              {"B_Localiza", "&Localiza"},
                                                                              {"B_Filtro", "&Filtro"},
                                                                              {"B_Print", "&Imprime"},
                                                                              {"b_detalhe", "&Detalhes"},
                                                                              {"b_grafico", "&Gráfico"},
                                                                              {"B_Sair", "&Sair"}}) {
            auto *b = new SpeedButton(name, toolbar);
            b->setText(caption);
            tools->addWidget(b);
        }
        // Layout items are in insertion order, so index 2 is B_Exclui, disabled to show the
        // disabled look. The stretch is added afterwards, so the index still holds.
        tools->itemAt(2)->widget()->setEnabled(false);
        // The stretch takes the spare width and keeps the buttons packed to the left.
        tools->addStretch();
        outer->addWidget(toolbar);

        auto *body = new QWidget(&window);
        auto *form = new QFormLayout(body);
        outer->addWidget(body);
        auto *nome = new DBEdit(body);
        nome->setCharCase(DBEdit::CharCase::Upper);
        nome->setDataBinding(&f.source, "NOME");
        auto *valor = new DBEdit(body);
        valor->setAlignment(Qt::AlignRight);
        valor->setDataBinding(&f.source, "VALOR");
        auto *data = new DBDateEdit(body);
        data->setDataBinding(&f.source, "DATA");
        auto *obs = new DBMemo(body);
        obs->setMaxLength(1024);
        obs->setFixedHeight(48);
        obs->setDataBinding(&f.source, "OBS");
        auto *ativo = new DBCheckBox(body);
        ativo->setText("Prioridade Compra?");
        ativo->setDataBinding(&f.source, "ATIVO");
        auto *tipo = new DBRadioGroup(body);
        tipo->setTitle("Tipo Solicitação");
        tipo->addItem("Estoque", 1);
        tipo->addItem("Aplicação Direta", 2);
        // Two columns put both choices side by side on one row.
        tipo->setColumns(2);
        tipo->setDataBinding(&f.source, "TIPO");
        // The list query stays open to the end of the test, so the combo can read it until the
        // grab.
        db::Query list;
        list.setDatabase(&f.database);
        // Code and name pairs ordered by code; the combo shows the name that matches the code held
        // in TIPO.
        list.setSqlText("SELECT 1 AS codigo, 'Estoque' AS nome UNION ALL SELECT 2, 'Aplicação Direta' ORDER BY 1");
        list.open();
        auto *combo = new DBLookupComboBox(body);
        combo->setListSource(&list, "CODIGO", "NOME");
        combo->setDataBinding(&f.source, "TIPO");
        auto *text = new DBText(body);
        text->setDisplayFormat("###,##0.00");
        text->setDataBinding(&f.source, "VALOR");
        QFont bold = text->font();
        bold.setBold(true);
        text->setFont(bold);
        QPalette navy = text->palette();
        navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
        text->setPalette(navy);
        form->addRow("Material", nome);
        form->addRow("Qtde", valor);
        form->addRow("Data", data);
        form->addRow("Observação", obs);
        form->addRow("", ativo);
        form->addRow(tipo);
        form->addRow("Tipo", combo);
        form->addRow("Valor", text);

        auto *grid = new DBGrid(&window);
        // addBand returns the band's index, which the columns below refer to.
        const int solicitacao = grid->addBand("Solicitação Compra");
        const int fechamento = grid->addBand("Fechamento");
        // Fills a column and returns the index that addColumn gives, so a column can still be
        // changed after it is added.
        auto add = [&](const QString &field, const QString &caption, int width, int band) {
            GridColumn c;
            c.fieldName = field;
            c.caption = caption;
            c.width = width;
            c.band = band;
            return grid->addColumn(c);
        };
        add("ID", "Chave", 50, solicitacao);
        add("NOME", "Descrição", 110, solicitacao);
        const int obsCol = add("OBS", "Material", 110, solicitacao);
        grid->column(obsCol).memo = true;
        const int valorCol = add("VALOR", "Qtde", 80, fechamento);
        grid->column(valorCol).displayFormat = "###,##0.00";
        grid->column(valorCol).alignment = Qt::AlignRight | Qt::AlignVCenter;
        add("DATA", "Data", 80, fechamento);
        grid->setDataSource(&f.source);
        // Reads TIPO from the row being drawn, not from the current record, so each row gets its
        // own color: red when TIPO is 2, purple otherwise.
        grid->setRowTextColor([&](int row) {
            return f.query.rowValue(row, f.query.fieldByName("TIPO").index()).toInt() == 2 ? QColor(Qt::red)
                                                                                           : QColor(128, 0, 128);
        });
        // The footer shows the count of ID, formatted with "Total:,0", and the sum of VALOR.
        grid->addSummary({"ID", SummaryKind::Count, "Total:,0"});
        grid->addSummary({"VALOR", SummaryKind::Sum, "###,##0.00"});
        grid->setFooterVisible(true);
        grid->setMinimumHeight(170);
        outer->addWidget(grid);

        window.resize(560, 560);
        QVERIFY(showActive(window));
        // Makes the second record current, so the picture shows a selected row that is not the
        // first.
        f.query.setRecNo(1);
        pessoa::assenta();
        // The list must be empty; on failure its entries are joined with " | " into the message.
        QVERIFY2(pessoa::textosCortados(&window).isEmpty(), qPrintable(pessoa::textosCortados(&window).join(" | ")));

        const QPixmap shot = window.grab();
        QVERIFY(!shot.isNull());
        // The grab is in device pixels: at a ratio of 1.5, a window 560 wide gives a picture 840
        // wide.
        const qreal dpr = shot.devicePixelRatio();
        QCOMPARE(shot.width(), qRound(window.width() * dpr));
        QDir().mkpath(GALLERY_DIR);
        // The ratio in percent goes into the file name, so 1.25 gives controls_125.png and runs at
        // different scales keep separate pictures.
        const QString path = QStringLiteral(GALLERY_DIR "/controls_%1.png").arg(qRound(dpr * 100));
        QVERIFY(shot.save(path));
        qInfo("saved %s", qPrintable(path));
    }
};

QTEST_MAIN(TstGallery)
#include "tst_gallery.moc"
