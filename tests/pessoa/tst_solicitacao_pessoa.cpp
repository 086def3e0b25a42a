// A person at the request detail screen of the real library, on the demo
// data: locked requests tabbed through and left, attachments added and
// opened, a new request typed into from where it opens, numbers too large
// for their column, requests of a closed batch viewed, a refusal while
// another page is shown, and the pending requests beside the panel.

#include "Modulo.h"
#include "Telas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

using namespace pessoa;
using telas::clicaAba;
using telas::Recados;

namespace {

const QString kLista = QStringLiteral("F_SolicitacaoCompraLote");
const QString kLote = QStringLiteral("F_SolicitacaoCompraLoteDetalhe");
const QString kSolicitacao = QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario");

QString u(const char *s) { return QString::fromUtf8(s); }

// Double-clicks the request of the batch with that number.
bool abreSolicitacaoDoLote(QWidget *lote, int numero)
{
    QTableView *grade = gradeDe(lote, QStringLiteral("cxGridSolicitacaoDBTableView1"));
    const int linha = linhaCom(grade, u("N° Solicitação"), QString::number(numero));
    if (linha < 0) {
        QTest::qFail("a solicitação não está no lote", __FILE__, __LINE__);
        return false;
    }
    return clicaCelula(grade, linha, colunaDe(grade, QStringLiteral("Material")), true);
}

// The next batch window that shows: the request `numero` is opened with a
// double-click, then the batch is left with "Sair".
void abreNoLote(Janelas &j, int numero)
{
    j.quando(kLote, [numero](QWidget *lote) {
        QVERIFY(abreSolicitacaoDoLote(lote, numero));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
}

QLineEdit *entrada(QWidget *janela, const char *nome)
{
    return qobject_cast<QLineEdit *>(controle(janela, QString::fromLatin1(nome)));
}

// What the desktop is asked to open: the file's name and content.
class Area : public QObject {
    Q_OBJECT
public:
    Area() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    ~Area() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList abertos;
public Q_SLOTS:
    void abre(const QUrl &url)
    {
        QFile f(url.toLocalFile());
        abertos << url.fileName() + QLatin1Char('=')
                + (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("?"));
    }
};

} // namespace

class TstSolicitacaoPessoa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contaDeTrancadaNaoGrava_data();
    void contaDeTrancadaNaoGrava();
    void ordemServicoDeAprovadaAvulsa();
    void anexoAdicionadoEhOEscolhido();
    void solicitacaoNovaComecaNoMaterial();
    void quantidadeQueNaoCabe_data();
    void quantidadeQueNaoCabe();
    void loteFechadoAbreSemRecusa();
    void recusaMostraAPaginaDaEntrada();
    void recusaDaGravacaoMostraAPagina();
    void pendentesSemAPropria();
};

// --- Locked means locked -------------------------------------------------------

void TstSolicitacaoPessoa::contaDeTrancadaNaoGrava_data()
{
    QTest::addColumn<bool>("visualizacao");
    QTest::newRow("aprovada, para alteração") << false;
    QTest::newRow("lote fechado, só visualização") << true;
}

// An approved "Aplicação Direta" request with the unified chart (loose
// request 18, or request 4 of closed batch 2 viewed), on an account with a
// single cost object of its own (11) but holding another (10): the person
// tabs through the account and the cost object and leaves with "Sair",
// answering "Sim" to any question. Nothing is asked, nothing changes.
void TstSolicitacaoPessoa::contaDeTrancadaNaoGrava()
{
    QFETCH(bool, visualizacao);
    Modulo m;
    const int numero = visualizacao ? 4 : 18;
    m.banco().exec(QStringLiteral("UPDATE velta_mat.solicitacao_compra SET tipo = 2, codigo_empenho = 31102,"
                                  " codigo_objeto_custo_orcamento = 10 WHERE numero_solicitacao = %1")
                       .arg(numero));
    const QString linha
        = QStringLiteral("SELECT s::text FROM velta_mat.solicitacao_compra s WHERE numero_solicitacao = %1")
              .arg(numero);
    const QString antes = m.valor(linha).toString();
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, QStringLiteral("Sim"));
    if (visualizacao)
        abreNoLote(j, numero);
    j.quando(kSolicitacao, [&](QWidget *s) {
        QLineEdit *conta = entrada(s, "DBEdit14");
        QLineEdit *objeto = entrada(s, "DBEdit12");
        QVERIFY(conta && objeto && conta->isVisible());
        QCOMPARE(objeto->text(), QStringLiteral("10"));
        for (QLineEdit *e : s->findChildren<QLineEdit *>())
            QVERIFY2(!e->isVisible() || e->isReadOnly() || !e->isEnabled(), qPrintable(e->objectName()));
        // Into the account with the mouse, out of it and of the cost
        // object with Tab; something typed goes nowhere.
        QTest::mouseClick(conta, Qt::LeftButton);
        teclas(conta, QStringLiteral("9"));
        pressiona(s, Qt::Key_Tab);
        pressiona(s, Qt::Key_Tab);
        QCOMPARE(conta->text(), QStringLiteral("31102"));
        QCOMPARE(objeto->text(), QStringLiteral("10"));
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(visualizacao ? alteraNaLista(lista, 2, true) : alteraNaLista(lista, numero, false));
    QVERIFY2(recados.todos().isEmpty(), qPrintable(recados.todos().join(QLatin1String(" | "))));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(linha).toString(), antes);
}

// Loose request 19 ("Aplicação Direta", service order 5), approved: its
// service order takes no typing and no lookup, and leaving asks nothing.
void TstSolicitacaoPessoa::ordemServicoDeAprovadaAvulsa()
{
    Modulo m;
    m.banco().exec(QStringLiteral("UPDATE velta_mat.solicitacao_compra SET aprovado = 'S', autorizante = 'DIEGO',"
                                  " data_aprovacao = current_date WHERE numero_solicitacao = 19"));
    const QString linha
        = QStringLiteral("SELECT s::text FROM velta_mat.solicitacao_compra s WHERE numero_solicitacao = 19");
    const QString antes = m.valor(linha).toString();
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, QStringLiteral("Sim"));
    j.quando(kSolicitacao, [&](QWidget *s) {
        QLineEdit *os = entrada(s, "edtOrdemServico");
        QVERIFY(os);
        QCOMPARE(os->text(), QStringLiteral("5"));
        QVERIFY(!controle(s, QStringLiteral("btnOrdemServico"))->isEnabled());
        if (os->isEnabled()) {
            QTest::mouseClick(os, Qt::LeftButton);
            QTest::keyClick(os, Qt::Key_A, Qt::ControlModifier);
            teclas(os, QStringLiteral("3"));
            pressiona(s, Qt::Key_F3);
            pressiona(s, Qt::Key_Tab);
        }
        QCOMPARE(os->text(), QStringLiteral("5"));
        QVERIFY(os->isReadOnly() || !os->isEnabled());
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 19, false));
    QVERIFY2(recados.todos().isEmpty(), qPrintable(recados.todos().join(QLatin1String(" | "))));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(linha).toString(), antes);
}

// --- Attachments ---------------------------------------------------------------

// Loose request 13 (one attachment): "Adiciona Anexo", a file picked in the
// file dialog by its name; the new file is the current row, ready for its
// description. A click on a row selects it, and "Visualizar Anexo" opens
// the file of the row clicked.
void TstSolicitacaoPessoa::anexoAdicionadoEhOEscolhido()
{
    Modulo m;
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("orcamento.txt"));
    {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Orçamento do fornecedor");
    }
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Area area;
    Janelas j;
    Recados recados(j, QStringLiteral("OK"));
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(clicaAba(s, QStringLiteral("Anexos")));
        QVERIFY(clica(controle(s, QStringLiteral("B_AdicionaAnexo"))));
        QTableView *grade = gradeDe(s, QStringLiteral("cxGrid5"));
        QVERIFY(grade);
        QCOMPARE(grade->model()->rowCount(), 2);
        const int nome = colunaDe(grade, QStringLiteral("Nome Arquivo"));
        const int nova = linhaCom(grade, QStringLiteral("Nome Arquivo"), QStringLiteral("orcamento.txt"));
        const int velha = linhaCom(grade, QStringLiteral("Nome Arquivo"), QStringLiteral("especificacao.txt"));
        QVERIFY(nova >= 0 && velha >= 0);
        QCOMPARE(grade->currentIndex().row(), nova);
        for (int linhaClicada : {velha, nova, velha}) {
            QVERIFY(clicaCelula(grade, linhaClicada, nome));
            QCOMPARE(grade->currentIndex().row(), linhaClicada);
            QVERIFY(grade->selectionModel()->isRowSelected(linhaClicada, QModelIndex()));
            QVERIFY(clica(controle(s, QStringLiteral("B_VisualizaAnexo"))));
        }
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    j.quando(QStringLiteral("OD_Anexos"), [&](QWidget *w) {
        auto *nomeArquivo = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nomeArquivo);
        QVERIFY(digita(nomeArquivo, caminho));
        pressiona(w, Qt::Key_Return);
    });
    QVERIFY(alteraNaLista(lista, 13, false));
    QVERIFY2(recados.todos().isEmpty(), qPrintable(recados.todos().join(QLatin1String(" | "))));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    const QString especificacao = u("especificacao.txt=Papel sulfite A4, 75 g/m², caixa com 10 resmas.");
    QCOMPARE(area.abertos, QStringList({especificacao, u("orcamento.txt=Orçamento do fornecedor"), especificacao}));
}

// --- A new request -------------------------------------------------------------

// A new request of open batch 1: the person types the material code where
// the screen opens, and it lands in "Material" (and passes its checks);
// the year and the number the request was given take no typing.
void TstSolicitacaoPessoa::solicitacaoNovaComecaNoMaterial()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, u("Não"));
    j.quando(kLote, [&](QWidget *lote) {
        QVERIFY(clica(controle(lote, QStringLiteral("btnAdicionarSolicitacao"))));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        QLineEdit *ano = entrada(s, "DBEdit8");
        QLineEdit *numero = entrada(s, "DBEdit7");
        const QString anoDado = ano->text();
        const QString numeroDado = numero->text();
        QVERIFY(!anoDado.isEmpty() && !numeroDado.isEmpty());
        for (Qt::Key tecla : {Qt::Key_1, Qt::Key_0, Qt::Key_1, Qt::Key_7})
            pressiona(s, tecla);
        QCOMPARE(QApplication::focusWidget(), controle(s, QStringLiteral("DBEdit2")));
        QCOMPARE(entrada(s, "DBEdit2")->text(), QStringLiteral("1017"));
        for (QLineEdit *e : {ano, numero}) {
            QTest::mouseClick(e, Qt::LeftButton);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            teclas(e, QStringLiteral("1999"));
        }
        QCOMPARE(ano->text(), anoDado);
        QCOMPARE(numero->text(), numeroDado);
        pressiona(s, Qt::Key_Escape);
    });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    // Only the closing question: nothing refused the material typed.
    QCOMPARE(recados.todos(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
}

// --- Numbers the column cannot hold ---------------------------------------------

void TstSolicitacaoPessoa::quantidadeQueNaoCabe_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::newRow("notação científica") << "1e20";
    QTest::newRow("dezessete noves") << "99999999999999999";
    QTest::newRow("arredonda para além do limite") << "99999999999,99999";
}

// The quantity of request 3 of batch 1 (numeric(15,4)) typed too large and
// saved with the mouse: refused at the entry in the person's words, the
// focus kept there, nothing written, no database text.
void TstSolicitacaoPessoa::quantidadeQueNaoCabe()
{
    QFETCH(QString, digitado);
    Modulo m;
    const QString quantidade = QStringLiteral("SELECT quantidade::text FROM velta_mat.solicitacao_compra"
                                              " WHERE numero_solicitacao = 3");
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, u("Não"));
    abreNoLote(j, 3);
    j.quando(kSolicitacao, [&](QWidget *s) {
        QWidget *qtde = controle(s, QStringLiteral("DBEdit3"));
        QVERIFY(digita(qtde, digitado));
        QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
        QVERIFY(s->isVisible());
        QCOMPARE(s->focusWidget(), qtde);
        QVERIFY(digita(qtde, QStringLiteral("99999999999,9999"))); // the largest it holds
        pressiona(s, Qt::Key_Tab);
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QVERIFY2(recados.todos().size() == 2, qPrintable(recados.todos().join(QLatin1String(" | "))));
    const QString aviso = recados.todos().first();
    QVERIFY2(aviso.contains(u("não cabe")) && aviso.contains(QStringLiteral("11")), qPrintable(aviso));
    for (const char *tecnico : {"ERROR", "numeric", "overflow", "precision", "Float"})
        QVERIFY2(!aviso.contains(QLatin1String(tecnico), Qt::CaseInsensitive), qPrintable(aviso));
    QCOMPARE(recados.todos().last(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    QCOMPARE(m.valor(quantidade).toString(), QStringLiteral("200.0000"));
}

// --- Viewing ----------------------------------------------------------------------

// Closed batch 2 opened from the list: each of its requests opens for
// viewing at once, with nothing to answer first, and shows its material.
void TstSolicitacaoPessoa::loteFechadoAbreSemRecusa()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QStringList materiais;
    Janelas j;
    Recados recados(j, u("Não"));
    j.quando(kLote, [&](QWidget *lote) {
        QVERIFY(abreSolicitacaoDoLote(lote, 4));
        QVERIFY(abreSolicitacaoDoLote(lote, 5));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    for (int i = 0; i < 2; ++i)
        j.quando(kSolicitacao, [&](QWidget *s) {
            QVERIFY(!controle(s, QStringLiteral("B_Grava"))->isEnabled());
            materiais << entrada(s, "DBEdit2")->text();
            QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
        });
    QVERIFY(alteraNaLista(lista, 2, true));
    QVERIFY2(recados.todos().isEmpty(), qPrintable(recados.todos().join(QLatin1String(" | "))));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(materiais, QStringList({QStringLiteral("1005"), QStringLiteral("1007")}));
}

// --- The page of the entry with the focus --------------------------------------------

// A material that does not exist typed into loose request 13, then a
// click on "Anexos": the refusal brings the person back to the material
// on the page it is on, and typing goes there.
void TstSolicitacaoPessoa::recusaMostraAPaginaDaEntrada()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, u("Não"));
    j.quando(kSolicitacao, [&](QWidget *s) {
        auto *paginas = qobject_cast<QTabWidget *>(controle(s, QStringLiteral("PageControl1")));
        QLineEdit *material = entrada(s, "DBEdit2");
        QVERIFY(digita(material, QStringLiteral("9999")));
        QVERIFY(clicaAba(s, QStringLiteral("Anexos")));
        QCOMPARE(recados.todos().size(), 1);
        QCOMPARE(paginas->currentWidget(), controle(s, QStringLiteral("TabSheet1")));
        QCOMPARE(s->focusWidget(), material);
        QVERIFY(material->isVisible());
        QTest::keyClick(material, Qt::Key_A, Qt::ControlModifier);
        teclas(material, QStringLiteral("1001"));
        pressiona(s, Qt::Key_Tab);
        QCOMPARE(recados.todos().size(), 1);
        QVERIFY(clicaAba(s, QStringLiteral("Anexos")));
        QCOMPARE(paginas->currentWidget(), controle(s, QStringLiteral("TabSheet2")));
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 13, false));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(recados.todos().size(), 2);
    QCOMPARE(recados.todos().first(), u("Material não cadastrado para o almoxarifado informado ou não Existente !"));
    QCOMPARE(recados.todos().last(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
}

// Request 3 of batch 1 with a quantity of 0, then "Adiciona Anexo" on the
// "Anexos" page: the save before the file refuses the quantity, and the
// focus goes to it on the page it is on.
void TstSolicitacaoPessoa::recusaDaGravacaoMostraAPagina()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, u("Não"));
    abreNoLote(j, 3);
    j.quando(kSolicitacao, [&](QWidget *s) {
        auto *paginas = qobject_cast<QTabWidget *>(controle(s, QStringLiteral("PageControl1")));
        QWidget *qtde = controle(s, QStringLiteral("DBEdit3"));
        QVERIFY(digita(qtde, QStringLiteral("0")));
        QVERIFY(clicaAba(s, QStringLiteral("Anexos")));
        QCOMPARE(paginas->currentWidget(), controle(s, QStringLiteral("TabSheet2")));
        QVERIFY(clica(controle(s, QStringLiteral("B_AdicionaAnexo"))));
        QCOMPARE(recados.todos(), QStringList{QStringLiteral("A quantidade deve ser maior ZERO !")});
        QCOMPARE(paginas->currentWidget(), controle(s, QStringLiteral("TabSheet1")));
        QCOMPARE(s->focusWidget(), qtde);
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(recados.todos().size(), 2);
    QCOMPARE(m.valor(QStringLiteral("SELECT quantidade::int FROM velta_mat.solicitacao_compra"
                                    " WHERE numero_solicitacao = 3"))
                 .toInt(),
             200);
}

// --- Pending requests ----------------------------------------------------------------

// Loose request 13 (material 1001) with write-offs in use: the pending
// requests the button beside the panel lists are the other requests, and
// they add up to the panel's figure.
void TstSolicitacaoPessoa::pendentesSemAPropria()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QString painel;
    QStringList numeros;
    double total = 0;
    Janelas j;
    Recados recados(j, u("Não"));
    j.quando(kSolicitacao, [&](QWidget *s) {
        painel = qobject_cast<QLabel *>(controle(s, QStringLiteral("stSolicitacoesPendentes")))->text();
        QVERIFY(clica(controle(s, QStringLiteral("B_SolicitacoesPendentes"))));
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    j.quando(QStringLiteral("F_SolicitacoesPendentes"), [&](QWidget *d) {
        QTableView *grade = gradeDe(d, QStringLiteral("cxGrid1"));
        QVERIFY(grade);
        const int numero = colunaDe(grade, u("Número"));
        const int quantidade = colunaDe(grade, QStringLiteral("Quantidade"));
        for (int r = 0; r < grade->model()->rowCount(); ++r) {
            numeros << grade->model()->index(r, numero).data().toString();
            QString q = grade->model()->index(r, quantidade).data().toString();
            total += q.remove(QLatin1Char(',')).toDouble();
        }
        QVERIFY(clica(controle(d, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 13, false));
    QVERIFY2(recados.todos().isEmpty(), qPrintable(recados.todos().join(QLatin1String(" | "))));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QVERIFY2(!numeros.contains(QStringLiteral("13")), qPrintable(numeros.join(QLatin1Char(' '))));
    QVERIFY(!numeros.isEmpty());
    QCOMPARE(QString(painel).remove(QLatin1Char(',')).toDouble(), total);
}

QTEST_MAIN(TstSolicitacaoPessoa)
#include "tst_solicitacao_pessoa.moc"
