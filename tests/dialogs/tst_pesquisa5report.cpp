// The lookup with the selection grid: fixed columns, the active/inactive
// filter with its colours and message, ticked multiple selection with its
// buttons and double click, the string-list result, and the parameters reset
// on every way out.
#include "Modal.h"
#include "dialogs/C_PesquisaGlobal5Report.h"
#include "dialogs/PainelPesquisa.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Codes 1 to 5; 2 and 4 inactive; names with a common part.
void criaItens(TestDb &t)
{
    t.exec("CREATE TABLE public.tst_itens (codigo numeric(4), nome varchar(30), ativo numeric(1))");
    t.exec("INSERT INTO public.tst_itens VALUES (1, 'Item Um', 1), (2, 'Item Dois', 0), (3, 'Item Tres', 1),"
           " (4, 'Item Quatro', 0), (5, 'Outro Cinco', 1)");
    t.exec("GRANT SELECT ON public.tst_itens TO PUBLIC");
}

QStringList codigos(const db::Query &q)
{
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.rowValue(r, q.findField("codigo")->index()).toString();
    return out;
}

bool padrao(const TParametrosPesquisa &p)
{
    return p.Sql.isEmpty() && p.ResultField.toInt() == 1 && p.DefaultField.toInt() == 2
        && p.DefaultOperator.toInt() == 3 && p.nomeCampoAtivo.isEmpty() && p.Style == pgWordSearch
        && !p.utilizaMultiplasSelecao && !p.EscondeCheckAtivoInativo;
}

} // namespace

class TstPesquisa5Report : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filtroAtivo();
    void linhaEscolhida();
    void selecaoMultipla();
    void umaLinhaComSelecao();
    void cancelaEListaVazia();
    void erroAoAbrirSilencioso();
};

void TstPesquisa5Report::filtroAtivo()
{
    BaseTeste b;
    criaItens(b.t);
    TF_PesquisaGlobal5Report f;
    QVERIFY(padrao(f.parametrosPesquisa));
    f.parametrosPesquisa.Sql = "SELECT codigo, nome, ativo FROM public.tst_itens ORDER BY codigo";
    ui::MessageBoxScript script;
    NoModal passo(&f, [&] {
        QCOMPARE(f.size(), QSize(526, 380));
        QVERIFY(f.pnlAtivo->isVisible() && f.chkAtivos->isVisible() && f.chkInativos->isVisible());
        QVERIFY(!f.pnlMultiplasSelecao->isVisible());
        // The search on show: active rows only.
        QVERIFY(f.chkAtivos->isChecked() && !f.chkInativos->isChecked());
        QCOMPARE(codigos(*f.Query), QStringList({"1", "3", "5"}));
        QVERIFY(f.Query->sqlText().contains(" AND \"ativo\" = 1 "));
        // Fixed columns: data in 1 and 2, the flag's column hidden.
        QCOMPARE(f.cxGrid1->columnCount(), 11);
        QVERIFY(f.cxGrid1->view()->isColumnHidden(0));
        QVERIFY(!f.cxGrid1->view()->isColumnHidden(1) && !f.cxGrid1->view()->isColumnHidden(2));
        for (int c = 3; c <= 10; ++c)
            QVERIFY(f.cxGrid1->view()->isColumnHidden(c));
        QCOMPARE(f.cxGrid1->column(10).fieldName, QString("ATIVO"));
        QCOMPARE(f.Panel1->ComboBox1->count(), 2); // the flag is no search field
        QCOMPARE(f.Panel1->ComboBox1->currentText(), QString("nome"));
        // Both situations: every row, inactive ones in red.
        f.chkInativos->click();
        QCOMPARE(codigos(*f.Query), QStringList({"1", "2", "3", "4", "5"}));
        const QAbstractItemModel *m = f.cxGrid1->view()->model();
        QCOMPARE(m->data(m->index(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(m->data(m->index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // Inactive only.
        f.chkAtivos->click();
        QCOMPARE(codigos(*f.Query), QStringList({"2", "4"}));
        // Neither: the message, nothing searched.
        f.chkInativos->click();
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().text, QString("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        QCOMPARE(script.shown().first().type, ui::MsgType::Information);
        QCOMPARE(codigos(*f.Query), QStringList({"2", "4"}));
        // A word: exactly one inactive row holds it, accepted at once.
        f.chkInativos->click();
        f.Word_Search->setText("quatro");
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
    });
    const std::optional<QStringList> r = f.Open();
    QVERIFY(passo.ran() && !passo.timedOut());
    QVERIFY(r.has_value());
    QCOMPARE(*r, QStringList({"4", "Item Quatro", "0"}));
    QVERIFY(padrao(f.parametrosPesquisa));
    QVERIFY(!f.Query->isActive());
}

// The row the person clicks, not the first, is what OK returns.
void TstPesquisa5Report::linhaEscolhida()
{
    BaseTeste b;
    criaItens(b.t);
    TF_PesquisaGlobal5Report f;
    f.parametrosPesquisa.Sql = "SELECT codigo, nome FROM public.tst_itens ORDER BY codigo";
    NoModal passo(&f, [&] {
        QCOMPARE(codigos(*f.Query), QStringList({"1", "2", "3", "4", "5"}));
        QVERIFY(pessoa::clicaCelula(f.cxGrid1->view(), 2, 2));
        QVERIFY(pessoa::clica(f.B_OK));
    });
    const std::optional<QStringList> r = f.Open();
    QVERIFY(passo.ran() && !passo.timedOut());
    QVERIFY(r.has_value());
    QCOMPARE(*r, QStringList({"3", "Item Tres"}));
}

void TstPesquisa5Report::selecaoMultipla()
{
    BaseTeste b;
    criaItens(b.t);
    TF_PesquisaGlobal5Report f;
    TParametrosPesquisa &p = f.parametrosPesquisa;
    p.Sql = "SELECT 0 AS sel, codigo, nome, ativo FROM public.tst_itens ORDER BY codigo";
    p.utilizaMultiplasSelecao = true;
    p.ResultField = 2; // nome
    p.DefaultField = 1;
    p.EscondeCheckAtivoInativo = true;
    auto marcados = [&f] {
        QStringList out;
        for (int r = 0; r < f.Query->recordCount(); ++r)
            if (f.Query->rowValue(r, 0).toInt() == 1)
                out << f.Query->rowValue(r, 1).toString();
        return out;
    };
    NoModal passo(&f, [&] {
        QVERIFY(f.pnlMultiplasSelecao->isVisible());
        QVERIFY(f.pnlAtivo->isVisible() && !f.chkAtivos->isVisible() && !f.chkInativos->isVisible());
        QVERIFY(!f.cxGrid1->view()->isColumnHidden(0));
        QCOMPARE(f.cxGrid1->view()->horizontalHeader()->sectionSize(0), 41);
        QCOMPARE(f.cxGrid1->view()->model()->headerData(0, Qt::Horizontal).toString(), QString());
        QStringList campos;
        for (int i = 0; i < f.Panel1->ComboBox1->count(); ++i)
            campos << f.Panel1->ComboBox1->itemText(i);
        QCOMPARE(campos, QStringList({"codigo", "nome"}));
        QCOMPARE(f.Panel1->ComboBox1->currentText(), QString("codigo"));
        f.chkInativos->setChecked(true); // hidden, but still a filter
        QCOMPARE(f.Query->recordCount(), 5);
        f.Query->setRecNo(2);
        QTest::mouseClick(f.b_SelecionarTodos, Qt::LeftButton);
        QCOMPARE(marcados(), QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(f.Query->recNo(), 2); // back on the remembered row
        QTest::mouseClick(f.b_DesmarcarTodos, Qt::LeftButton);
        QCOMPARE(marcados(), QStringList());
        // Tick row 1 in the grid, then invert.
        f.cxGrid1->view()->model()->setData(f.cxGrid1->view()->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(marcados(), QStringList({"1"}));
        QTest::mouseClick(f.b_InverterSelecao, Qt::LeftButton);
        QCOMPARE(marcados(), QStringList({"2", "3", "4", "5"}));
        QTest::mouseClick(f.b_DesmarcarTodos, Qt::LeftButton);
        f.cxGrid1->view()->model()->setData(f.cxGrid1->view()->model()->index(4, 0), Qt::Checked, Qt::CheckStateRole);
        // Nothing reached the database: cached only.
        QVERIFY(f.Query->updatesPending());
        // Double click on row 3 ticks it and accepts.
        const QPoint celula = f.cxGrid1->view()->visualRect(f.cxGrid1->view()->model()->index(2, 2)).center();
        QTest::mouseClick(f.cxGrid1->view()->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(f.cxGrid1->view()->viewport(), Qt::LeftButton, {}, celula);
    });
    const std::optional<QStringList> r = f.Open();
    QVERIFY(passo.ran() && !passo.timedOut());
    QVERIFY(r.has_value());
    QCOMPARE(*r, QStringList({"Item Tres", "Outro Cinco"}));
    QVERIFY(padrao(f.parametrosPesquisa));
}

// Multiple selection with a single row in the list: that row's fields,
// ticked or not.
void TstPesquisa5Report::umaLinhaComSelecao()
{
    BaseTeste b;
    criaItens(b.t);
    TF_PesquisaGlobal5Report f;
    f.parametrosPesquisa.Sql = "SELECT 0 AS sel, codigo, nome FROM public.tst_itens";
    f.parametrosPesquisa.utilizaMultiplasSelecao = true;
    NoModal passo(&f, [&] {
        QVERIFY(!f.pnlAtivo->isVisible());
        QCOMPARE(f.Query->recordCount(), 5);
        f.Word_Search->setText("outro");
        QTest::keyClick(f.Word_Search, Qt::Key_F3);
    });
    const std::optional<QStringList> r = f.Open();
    QVERIFY(passo.ran() && !passo.timedOut());
    QVERIFY(r.has_value());
    QCOMPARE(*r, QStringList({"0", "5", "Outro Cinco"}));
}

void TstPesquisa5Report::cancelaEListaVazia()
{
    BaseTeste b;
    criaItens(b.t);
    TF_PesquisaGlobal5Report f;
    f.parametrosPesquisa.Sql = "SELECT codigo, nome FROM public.tst_itens";
    f.parametrosPesquisa.DefaultOperator = 4;
    NoModal cancela(&f, [&] { QTest::keyClick(f.Word_Search, Qt::Key_Escape); });
    QVERIFY(!f.Open().has_value());
    QVERIFY(cancela.ran() && !cancela.timedOut());
    QVERIFY(padrao(f.parametrosPesquisa));

    // OK on an empty list: one empty text per field. A quote in the word
    // stays inside the literal.
    f.parametrosPesquisa.Sql = "SELECT codigo, nome FROM public.tst_itens";
    NoModal vazia(&f, [&] {
        f.Word_Search->setText("x' OR '1'='1");
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
        QVERIFY(f.Query->isEmpty());
        f.B_OK->click();
    });
    const std::optional<QStringList> r = f.Open();
    QVERIFY(vazia.ran() && !vazia.timedOut());
    QVERIFY(r.has_value());
    QCOMPARE(*r, QStringList({"", ""}));
}

// "INATIVO" in a table name turns the filter on with field ATIVO, which the
// statement lacks: the search on show fails, and Open ends silently.
void TstPesquisa5Report::erroAoAbrirSilencioso()
{
    BaseTeste b;
    b.t.exec("CREATE TABLE public.tst_inativos (codigo numeric(4), nome varchar(30))");
    b.t.exec("INSERT INTO public.tst_inativos VALUES (1, 'Um'), (2, 'Dois')");
    b.t.exec("GRANT SELECT ON public.tst_inativos TO PUBLIC");
    TF_PesquisaGlobal5Report f;
    f.parametrosPesquisa.Sql = "SELECT codigo, nome FROM public.tst_inativos";
    QStringList erros;
    ui::setExceptionHandler([&](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    NoModal nunca(&f, [&] { f.B_Cancela->click(); });
    const std::optional<QStringList> r = f.Open();
    ui::setExceptionHandler({});
    QVERIFY(!r.has_value());
    QVERIFY(!nunca.ran());
    QCOMPARE(erros, QStringList());
    QVERIFY(padrao(f.parametrosPesquisa));
}

QTEST_MAIN(TstPesquisa5Report)
#include "tst_pesquisa5report.moc"
