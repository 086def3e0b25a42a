// A person in a session of each language at the real library's screens:
// what Qt itself writes (the file dialog of the attachments, the context
// menu of an entry) is in the session's language, and so are the numbers
// the request screen shows and reads back from what the person types.

#include "Modulo.h"
#include "Telas.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>

using namespace pessoa;
using telas::clicaAba;
using telas::kLote;
using telas::kSolicitacao;
using telas::Recados;
using telas::u;

namespace {

// A text of the module as the session shows it (its catalog is installed).
QString t(const char *contexto, const char *texto)
{
    return QCoreApplication::translate(contexto, texto).remove(QLatin1Char('&'));
}

// The row of the list that shows the batch (or, loose, the request) with
// that key, found by the column titles the session shows.
int linhaNaLista(QTableView *grade, int chave, bool lote, const QString &origemLote)
{
    const int cChave = colunaDe(grade, t("TF_SolicitacaoCompraLote", "Chave"));
    const int cNumero = colunaDe(grade, t("TF_SolicitacaoCompraLote", "Nº Solicitação"));
    const int cOrigem = colunaDe(grade, t("TF_SolicitacaoCompraLote", "Origem"));
    for (int r = 0; grade && r < grade->model()->rowCount(); ++r) {
        const bool ehLote = grade->model()->index(r, cOrigem).data().toString() == origemLote;
        if (ehLote == lote && grade->model()->index(r, lote ? cChave : cNumero).data().toInt() == chave)
            return r;
    }
    return -1;
}

// Selects the row with the mouse and clicks "Altera".
bool altera(QWidget *lista, int chave, bool lote, const QString &origemLote)
{
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    const int linha = linhaNaLista(grade, chave, lote, origemLote);
    if (linha < 0) {
        QTest::qFail("a linha não está na lista", __FILE__, __LINE__);
        return false;
    }
    return clicaCelula(grade, linha, colunaDe(grade, t("TF_SolicitacaoCompraLote", "Descrição")))
        && clica(controle(lista, QStringLiteral("B_Altera")));
}

// A right click of the mouse on the widget, through its window as the
// window system delivers it (so that the context menu is asked for).
void clicaComDireito(QWidget *w)
{
    QWidget *janela = w->window();
    QTest::mouseClick(janela->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      w->mapTo(janela, QPoint(5, w->height() / 2)));
}

QString rotulo(QWidget *janela, const char *nome)
{
    auto *l = janela->findChild<QLabel *>(QString::fromLatin1(nome));
    return l && l->isVisible() ? l->text() : QStringLiteral("(não se vê)");
}

} // namespace

class TstIdiomaPessoa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textosDoQt_data();
    void textosDoQt();
    void numerosNoIdioma_data();
    void numerosNoIdioma();
    void saidaDevolveOQueEraDoHost();
};

void TstIdiomaPessoa::textosDoQt_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("origemLote");
    QTest::addColumn<QString>("procurarEm");
    QTest::addColumn<QString>("nomeArquivo");
    QTest::addColumn<QString>("abrir");
    QTest::addColumn<QString>("cancelar");
    QTest::addColumn<QStringList>("menu"); // some items of the entry's context menu
    QTest::newRow("português") << 1 << u("Lote") << u("Procurar em:") << u("&Nome do arquivo:") << u("&Abrir")
                               << u("Cancelar") << QStringList{u("&Desfazer"), u("Selecionar tudo")};
    QTest::newRow("espanhol") << 2 << u("Lote") << u("Ver en:") << u("&Nombre de fichero:") << u("&Abrir")
                              << u("Cancelar") << QStringList{u("&Deshacer"), u("Seleccionar todo")};
    QTest::newRow("inglês") << 3 << u("Batch") << u("Look in:") << u("File &name:") << u("&Open") << u("Cancel")
                            << QStringList{u("&Undo"), u("Select All")};
}

// Loose request 13 in a session of the language: the context menu of an
// entry and the file dialog of "Adiciona" show Qt's own texts in it (the
// dialog is Qt's, drawn by the module, as the person sees it).
void TstIdiomaPessoa::textosDoQt()
{
    QFETCH(int, idioma);
    QFETCH(QString, origemLote);
    QFETCH(QString, procurarEm);
    QFETCH(QString, nomeArquivo);
    QFETCH(QString, abrir);
    QFETCH(QString, cancelar);
    QFETCH(QStringList, menu);
    Modulo m(QStringLiteral("ANA"), 1, idioma);
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, t("MessageBox", "&Não"));
    QStringList itens;
    QStringList dialogo;
    j.quando(kSolicitacao, [&](QWidget *s) {
        QWidget *descricao = controle(s, QStringLiteral("DBEdit5"));
        QVERIFY(descricao);
        clicaComDireito(descricao);
        QVERIFY(espera([&] { return j.executados() >= 2; }, 20000));
        QVERIFY(clicaAba(s, t("TF_Detalhe_Solicitacao_Compra_Usuario", "Anexos")));
        QVERIFY(clica(controle(s, QStringLiteral("B_AdicionaAnexo"))));
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    j.quando([](QWidget *w) { return qobject_cast<QMenu *>(w) != nullptr; },
             [&](QWidget *w) {
                 for (QAction *a : qobject_cast<QMenu *>(w)->actions())
                     if (!a->isSeparator())
                         itens << a->text().section(QLatin1Char('\t'), 0, 0);
                 w->close();
             });
    j.quando(QStringLiteral("OD_Anexos"), [&](QWidget *w) {
        dialogo << rotulo(w, "lookInLabel") << rotulo(w, "fileNameLabel");
        auto *botoes = w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(botoes && botoes->isVisible());
        for (QAbstractButton *b : botoes->buttons())
            if (b->isVisible())
                dialogo << b->text();
        QPushButton *cancela = botoes->button(QDialogButtonBox::Cancel);
        QVERIFY(cancela);
        QVERIFY(clica(cancela));
    });
    QVERIFY(altera(lista, 13, false, origemLote));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QVERIFY2(recados.todos().isEmpty(), qPrintable(recados.todos().join(QLatin1String(" | "))));
    for (const QString &item : menu)
        QVERIFY2(itens.contains(item), qPrintable(itens.join(QLatin1String(" | "))));
    QCOMPARE(dialogo, QStringList({procurarEm, nomeArquivo, abrir, cancelar}));
}

void TstIdiomaPessoa::numerosNoIdioma_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("origemLote");
    QTest::addColumn<QString>("zero");    // the stock panel without a material
    QTest::addColumn<QString>("estoque"); // material 1001: its stock and minimum
    QTest::addColumn<QString>("minimo");
    QTest::addColumn<QString>("recusado"); // a quantity the language reads otherwise
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado"); // the entry after it is left
    QTest::addColumn<QString>("exemplo");  // how the refusal says to write it
    QTest::newRow("português") << 1 << u("Lote") << u("0,00") << u("200,00") << u("10,00") << u("1.5") << u("1,5")
                               << u("1,5") << u("1.234,56");
    QTest::newRow("português, milhar") << 1 << u("Lote") << u("0,00") << u("200,00") << u("10,00") << u("1.50")
                                       << u("1.500") << u("1500") << u("1.234,56");
    QTest::newRow("espanhol") << 2 << u("Lote") << u("0,00") << u("200,00") << u("10,00") << u("2.25") << u("2,25")
                              << u("2,25") << u("1.234,56");
    QTest::newRow("inglês") << 3 << u("Batch") << u("0.00") << u("200.00") << u("10.00") << u("1,5") << u("1.5")
                            << u("1.5") << u("1,234.56");
    QTest::newRow("inglês, milhar") << 3 << u("Batch") << u("0.00") << u("200.00") << u("10.00") << u("1,50")
                                    << u("1,500.25") << u("1500.25") << u("1,234.56");
}

// A new request of open batch 1: the stock panel reads zero, then the
// figures of material 1001, in the language's format; a quantity typed in
// the other convention is refused and stays in the entry, one typed as the
// language writes it shows back as the same number.
void TstIdiomaPessoa::numerosNoIdioma()
{
    QFETCH(int, idioma);
    QFETCH(QString, origemLote);
    QFETCH(QString, zero);
    QFETCH(QString, estoque);
    QFETCH(QString, minimo);
    QFETCH(QString, recusado);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(QString, exemplo);
    Modulo m(QStringLiteral("ANA"), 1, idioma);
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    Recados recados(j, t("MessageBox", "&Não"));
    QStringList painel;
    QString recusadoFicou;
    QString ficou;
    j.quando(kLote, [&](QWidget *lote) {
        QVERIFY(clica(controle(lote, QStringLiteral("btnAdicionarSolicitacao"))));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        const auto texto = [s](const char *nome) {
            auto *l = qobject_cast<QLabel *>(controle(s, QString::fromLatin1(nome)));
            return l ? l->text() : QString();
        };
        painel << texto("stEstoqueInicial") << texto("stSolicitacoesPendentes");
        QVERIFY(digita(controle(s, QStringLiteral("DBEdit2")), QStringLiteral("1001")));
        pressiona(s, Qt::Key_Tab);
        painel << texto("stEstoqueInicial") << texto("stEstoqueMinimo");
        auto *qtde = qobject_cast<QLineEdit *>(controle(s, QStringLiteral("DBEdit3")));
        QVERIFY(qtde);
        QVERIFY(digita(qtde, recusado));
        pressiona(s, Qt::Key_Tab);
        QCOMPARE(s->focusWidget(), qtde);
        recusadoFicou = qtde->text();
        QVERIFY(digita(qtde, digitado));
        pressiona(s, Qt::Key_Tab);
        ficou = qtde->text();
        pressiona(s, Qt::Key_Escape);
    });
    QVERIFY(altera(lista, 1, true, origemLote));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(painel, QStringList({zero, zero, estoque, minimo}));
    QCOMPARE(recusadoFicou, recusado);
    QCOMPARE(ficou, mostrado);
    // The refusal names what was typed and how the language writes a
    // number; then the closing question.
    const QStringList todos = recados.todos();
    QVERIFY2(todos.size() == 2 && todos.first().contains(recusado) && todos.first().contains(exemplo),
             qPrintable(todos.join(QLatin1String(" | "))));
}

// The host's own translator and default locale are the host's again once
// the library is gone; while the session lasts, the module's come first.
void TstIdiomaPessoa::saidaDevolveOQueEraDoHost()
{
    QTranslator doHost;
    QVERIFY(doHost.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QVERIFY(QCoreApplication::installTranslator(&doHost));
    const QLocale localDoHost(QLocale::German, QLocale::Germany);
    QLocale::setDefault(localDoHost);
    {
        Modulo m(QStringLiteral("ANA"), 1, 1);
        QVERIFY(m.abreLista());
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), u("&Desfazer"));
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    }
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), u("&Deshacer"));
    QCOMPARE(QLocale(), localDoHost);
    QCoreApplication::removeTranslator(&doHost);
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(TstIdiomaPessoa)
#include "tst_idioma_pessoa.moc"
