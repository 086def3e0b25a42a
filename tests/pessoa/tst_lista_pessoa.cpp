// A person at the batch list of the real library, as the host runs it on the
// demo data: what the list shows a user without companies, what its popup
// menu offers, where the selection stays after a refused deletion and what
// the error dialog says, and a batch another user removed meanwhile.

#include "Modulo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace pessoa;

namespace {

const QString kErro = QStringLiteral("F_Erro");

QString u(const char *s) { return QString::fromUtf8(s); }

// Fails the test for any window nobody expected (an error dialog, a form).
void nenhumaOutraJanela(Janelas &j)
{
    j.sempreQue([](QWidget *) { return true; },
                [](QWidget *w) {
                    QTest::qFail(qPrintable(QStringLiteral("janela inesperada: ") + w->objectName()), __FILE__,
                                 __LINE__);
                    fechaJanelasModais();
                });
}

// Selects the row of the list with the mouse (a click on its description).
bool selecionaNaLista(QTableView *grade, int chave, bool lote)
{
    const int linha = linhaDaLista(grade, chave, lote);
    if (linha < 0) {
        QTest::qFail("a linha não está na lista", __FILE__, __LINE__);
        return false;
    }
    return clicaCelula(grade, linha, colunaDe(grade, u("Descrição")));
}

// The row the list's grid has as the current one.
int linhaAtual(QTableView *grade) { return grade->selectionModel()->currentIndex().row(); }

// A right click of the mouse at `ponto` of the widget, through its window as
// the window system delivers it (so that the context menu is asked for).
void clicaComDireito(QWidget *w, QPoint ponto)
{
    QWidget *janela = w->window();
    QTest::mouseClick(janela->windowHandle(), Qt::RightButton, Qt::NoModifier, w->mapTo(janela, ponto));
}

int lotes(Modulo &m, const QString &condicao)
{
    return m.valor(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_lote WHERE ") + condicao).toInt();
}

} // namespace

class TstListaPessoa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void semEmpresaNaoVeNada();
    void itensDoMenuSeguemOsBotoes_data();
    void itensDoMenuSeguemOsBotoes();
    void exclusaoRecusadaFicaNaLinha();
    void loteExcluidoPorOutroUsuario();
};

// A user with no company permitted (no row in the user's company
// permissions) opens the list: it shows no company and no row, while the
// database holds rows of every company in the period.
void TstListaPessoa::semEmpresaNaoVeNada()
{
    Modulo m;
    m.banco().exec(QStringLiteral("DELETE FROM velta.usuario_empresa WHERE usuario = 'ANA'"));
    QCOMPARE(lotes(m, QStringLiteral("data_solicitacao >= current_date - 30 AND codigo_empresa IN (1, 2, 3)")), 7);
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    auto *empresa = qobject_cast<QComboBox *>(controle(lista, QStringLiteral("DBComboBoxEmpresa")));
    QVERIFY(empresa);
    QCOMPARE(empresa->count(), 0);
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    QVERIFY(grade);
    QCOMPARE(grade->model()->rowCount(), 0);
    // "Localiza" and every situation ticked read nothing more.
    for (const char *c : {"chkNaoAprovadas", "chkCompradas", "chkIncompletas"})
        QVERIFY(clica(controle(lista, QString::fromLatin1(c))));
    QVERIFY(clica(controle(lista, QStringLiteral("B_Localiza"))));
    QCOMPARE(grade->model()->rowCount(), 0);
    QVERIFY(!controle(lista, QStringLiteral("B_Altera"))->isEnabled());
    QVERIFY(!controle(lista, QStringLiteral("B_Exclui"))->isEnabled());
}

void TstListaPessoa::itensDoMenuSeguemOsBotoes_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::newRow("quem pode tudo") << "ANA";
    QTest::newRow("quem só consulta") << "FABIO";
}

// The popup menu of the list, opened with a right click: each item can be
// chosen exactly while the toolbar button of the same caption can be
// clicked (hidden buttons, such as "Filtro", give disabled items), and the
// shortcut of a disabled item (Ctrl+F) does nothing.
void TstListaPessoa::itensDoMenuSeguemOsBotoes()
{
    QFETCH(QString, usuario);
    Modulo m(usuario);
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QStringList vistos;
    Janelas j;
    j.quando(QStringLiteral("PopupMenu1"), [&](QWidget *w) {
        auto *menu = qobject_cast<QMenu *>(w);
        QVERIFY(menu);
        const QList<QToolButton *> botoes = controle(lista, QStringLiteral("ToolBar1"))->findChildren<QToolButton *>();
        for (QAction *item : menu->actions()) {
            if (item->isSeparator())
                continue;
            QToolButton *botao = nullptr;
            for (QToolButton *b : botoes)
                if (b->text() == item->text())
                    botao = b;
            QVERIFY2(botao, qPrintable(item->text()));
            const bool clicavel = botao->isVisible() && botao->isEnabled();
            QVERIFY2(item->isEnabled() == clicavel,
                     qPrintable(QStringLiteral("%1: item %2, botão %3")
                                    .arg(item->objectName())
                                    .arg(item->isEnabled())
                                    .arg(clicavel)));
            vistos << item->objectName();
        }
        menu->close();
    });
    QWidget *area = controle(lista, QStringLiteral("ClientArea"));
    QVERIFY(area);
    clicaComDireito(area, QPoint(area->width() - 5, 5));
    QVERIFY(espera([&] { return j.todos(); }, 20000));
    QCOMPARE(vistos, QStringList({"Novo1", "Altera1", "Exclui1", "Filtro1", "Imprime1", "Sair1"}));
    // Ctrl+F, with "Filtro" hidden: no dialog, the list stays as it was.
    Janelas nada;
    nenhumaOutraJanela(nada);
    const int linhas = gradeDe(lista, QStringLiteral("cxGridPrincipal"))->model()->rowCount();
    pressiona(lista, Qt::CTRL | Qt::Key_F);
    assenta();
    QVERIFY(nada.vistas().isEmpty());
    QVERIFY(lista->isVisible());
    QCOMPARE(gradeDe(lista, QStringLiteral("cxGridPrincipal"))->model()->rowCount(), linhas);
}

// Closed batch 2 has a request in purchasing: the database refuses its
// deletion. The error dialog says why in the person's words (the server's
// technical lines only in the technical copy), and the selection stays on
// batch 2, so the second "Exclui" (Ctrl+Delete) asks about batch 2 again,
// not about batch 1 below it.
void TstListaPessoa::exclusaoRecusadaFicaNaLinha()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    QVERIFY(grade);
    const QString recusa = u("A Solicitação de Compra 2 possui itens em processo de compra ou baixados e não pode ser "
                             "excluída.");
    QStringList mostradas, tecnicas;
    Janelas j;
    for (int vez = 0; vez < 2; ++vez) {
        j.naMensagem([](QWidget *) {
            QCOMPARE(textoDe(mensagem()), QStringLiteral("Deseja excluir registro?"));
            QVERIFY(responde(mensagem(), QStringLiteral("Sim")));
        });
        j.quando(kErro, [&](QWidget *erro) {
            auto *memo = qobject_cast<QPlainTextEdit *>(controle(erro, QStringLiteral("Memo1")));
            QVERIFY(memo);
            mostradas << memo->toPlainText();
            // "Copiar informações técnicas" from the memo's popup menu.
            auto *menu = erro->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
            QVERIFY(menu);
            QAction *copiar = menu->findChild<QAction *>(QStringLiteral("Copiarinformaestcnicas1"));
            if (!copiar)
                for (QAction *a : menu->actions())
                    if (a->objectName() == QLatin1String("Copiarinformaestcnicas1"))
                        copiar = a;
            QVERIFY(copiar);
            copiar->trigger();
            tecnicas << QApplication::clipboard()->text();
            QVERIFY(clica(controle(erro, QStringLiteral("SpeedButton1"))));
        });
    }
    QVERIFY(selecionaNaLista(grade, 2, true));
    const int escolhida = linhaAtual(grade);
    QVERIFY(clica(controle(lista, QStringLiteral("B_Exclui"))));
    QVERIFY(espera([&] { return j.executados() == 2; }, 30000));
    // Still on batch 2, with the list as it was.
    QCOMPARE(linhaAtual(grade), escolhida);
    QCOMPARE(linhaDaLista(grade, 2, true), escolhida);
    pressiona(lista, Qt::CTRL | Qt::Key_Delete);
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(mostradas, QStringList({recusa, recusa}));
    for (const QString &t : tecnicas) {
        QVERIFY2(t.contains(QStringLiteral("CONTEXT")), qPrintable(t));
        QVERIFY2(t.contains(recusa), qPrintable(t));
    }
    QCOMPARE(linhaAtual(grade), escolhida);
    QCOMPARE(lotes(m, QStringLiteral("id_solicitacao_lote IN (1, 2)")), 2);
    QCOMPARE(m.valor(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra"
                                    " WHERE id_solicitacao_lote IN (1, 2)"))
                 .toInt(),
             5);
}

// Batch 5 (no requests, listed among the incomplete ones) is removed by
// another user while the list shows it. Opened with a double click, the
// person is told so, no batch screen opens, the list reads again without
// it, and nothing is written.
void TstListaPessoa::loteExcluidoPorOutroUsuario()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QVERIFY(clica(controle(lista, QStringLiteral("chkIncompletas"))));
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    const int linha = linhaDaLista(grade, 5, true);
    QVERIFY(linha >= 0);
    m.banco().exec(QStringLiteral("DELETE FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = 5"));
    const int antes = lotes(m, QStringLiteral("true"));
    Janelas j;
    j.naMensagem([&](QWidget *) {
        QCOMPARE(textoDe(mensagem()), u("A Solicitação de Compra 5 foi excluída por outro usuário."));
        QCOMPARE(mensagem()->icon(), QMessageBox::Warning);
        QVERIFY(responde(mensagem(), QStringLiteral("OK")));
    });
    QVERIFY(clicaCelula(grade, linha, colunaDe(grade, u("Descrição")), true));
    QVERIFY(espera([&] { return j.todos() && !mensagem(); }, 30000));
    assenta();
    QVERIFY2(j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(j.vistas().size(), 1);
    QCOMPARE(linhaDaLista(grade, 5, true), -1);
    QVERIFY(linhaDaLista(grade, 1, true) >= 0);
    QCOMPARE(lotes(m, QStringLiteral("true")), antes);
    QCOMPARE(lotes(m, QStringLiteral("id_solicitacao_lote = 5")), 0);
}

QTEST_MAIN(TstListaPessoa)
#include "tst_lista_pessoa.moc"
