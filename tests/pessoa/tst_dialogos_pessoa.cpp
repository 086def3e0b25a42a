// The dialogs as a person meets them on the real library's screens, in the
// three languages and at the scale the environment sets (QT_SCALE_FACTOR,
// with an offscreen screen of the desk's size): a lookup shows a long
// description whole and its button says what it looks up, and the error
// dialog opens within the screen and grows, its message with it, when its
// corner is dragged.

#include "Modulo.h"
#include "Telas.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>

using namespace pessoa;
using namespace telas;

namespace {

// The screen a window must open within at the scale the test runs at:
// 1366×768 up to 125 %, 1920×1080 above.
QSize limiteDaTela(const QWidget *w) { return w->devicePixelRatioF() > 1.3 ? QSize(1920, 1080) : QSize(1366, 768); }

// The window opens within the screen of the desk and lets every text be
// read whole.
bool cabeNaTela(QWidget *w)
{
    const QSize fisico = w->frameGeometry().size() * w->devicePixelRatioF();
    const QSize limite = limiteDaTela(w);
    if (fisico.width() > limite.width() || fisico.height() > limite.height()) {
        QTest::qFail(qPrintable(QStringLiteral("%1 abre com %2×%3, maior que %4×%5")
                                    .arg(w->objectName())
                                    .arg(fisico.width())
                                    .arg(fisico.height())
                                    .arg(limite.width())
                                    .arg(limite.height())),
                     __FILE__, __LINE__);
        return false;
    }
    const QStringList cortados = textosCortados(w);
    if (!cortados.isEmpty()) {
        QTest::qFail(qPrintable(w->objectName() + QStringLiteral(" corta: ") + cortados.join(QLatin1String(" | "))),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

// A window that can be made larger and smaller than it opens.
bool redimensionavel(QWidget *w)
{
    const QSize min = w->minimumSize(), max = w->maximumSize();
    if (min == max || max.width() <= w->width() || max.height() <= w->height()) {
        QTest::qFail(qPrintable(QStringLiteral("%1 tem tamanho fixo (%2×%3 a %4×%5)")
                                    .arg(w->objectName())
                                    .arg(min.width())
                                    .arg(min.height())
                                    .arg(max.width())
                                    .arg(max.height())),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

// With ERP_TELAS_DIR set, the window's picture goes there to be looked at
// ("<name>_<language>_<scale>.png").
void fotografa(QWidget *w, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("ERP_TELAS_DIR");
    if (pasta.isEmpty())
        return;
    const QString arquivo = QStringLiteral("%1/%2_%3_%4.png")
                                .arg(pasta, nome, QString::fromUtf8(QTest::currentDataTag()))
                                .arg(w->devicePixelRatioF());
    QVERIFY2(w->grab().save(arquivo), qPrintable(arquivo));
}

// Drags the widget with the left button held by `quanto`.
void arrasta(QWidget *w, const QPoint &quanto)
{
    const QPoint de = w->rect().center();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, de);
    const int passos = 4;
    for (int i = 1; i <= passos; ++i)
        QTest::mouseMove(w, de + quanto * i / passos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, de + quanto);
    assenta();
}

// Clicks the batch's description in the list, found by its text (the
// titles are in the session's language).
bool clicaNoLote(Modulo &m, QTableView *grade, int lote)
{
    const QString descricao
        = m.valor(QStringLiteral("SELECT descricao FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = %1")
                      .arg(lote))
              .toString();
    for (int r = 0; grade && r < grade->model()->rowCount(); ++r)
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()->index(r, c).data().toString() == descricao && !grade->isColumnHidden(c))
                return clicaCelula(grade, r, c);
    QTest::qFail(qPrintable(QStringLiteral("o lote \"%1\" não está na lista").arg(descricao)), __FILE__, __LINE__);
    return false;
}

// Selects the batch in the list and clicks "Altera".
bool alteraOLote(Modulo &m, QWidget *lista, int lote)
{
    return clicaNoLote(m, gradeDe(lista, QStringLiteral("cxGridPrincipal")), lote)
        && clica(controle(lista, QStringLiteral("B_Altera")));
}

} // namespace

class TstDialogosPessoa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void idiomas_data();
    void pesquisaMostraADescricaoInteira_data() { idiomas_data(); }
    void pesquisaMostraADescricaoInteira();
    void botoesDaSolicitacaoDizemOQuePesquisam_data() { idiomas_data(); }
    void botoesDaSolicitacaoDizemOQuePesquisam();
    void erroCresceComAJanela_data() { idiomas_data(); }
    void erroCresceComAJanela();
};

void TstDialogosPessoa::idiomas_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("pesquisar");
    QTest::newRow("português") << 1 << u("Pesquisar");
    QTest::newRow("español") << 2 << u("Buscar");
    QTest::newRow("english") << 3 << u("Search");
}

// Open batch 1, its service-order lookup from the button beside the entry:
// the order "Manutenção preventiva da linha de embalagem 2" is read whole
// without scrolling, the last column reaches the grid's right edge, and the
// button is named for what it looks up.
void TstDialogosPessoa::pesquisaMostraADescricaoInteira()
{
    QFETCH(int, idioma);
    QFETCH(QString, pesquisar);
    Modulo m(QStringLiteral("ANA"), 1, idioma);
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString descricao = u("Manutenção preventiva da linha de embalagem 2");
    bool viu = false;
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        auto *entrada = qobject_cast<QWidget *>(controle(lote, QStringLiteral("dbedtOrdemSErvico")));
        auto *botao = qobject_cast<QAbstractButton *>(controle(lote, QStringLiteral("btnPesquisaOrdemServico")));
        QVERIFY(entrada && botao);
        QVERIFY(clica(botao));
        const QString nome = botao->accessibleName(), dica = botao->toolTip();
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
        QVERIFY2(!entrada->accessibleName().isEmpty(), "a entrada da ordem de serviço não tem nome");
        QCOMPARE(nome, pesquisar + QLatin1Char(' ') + entrada->accessibleName());
        QCOMPARE(dica, nome);
    });
    j.quando(kPesquisa, [&](QWidget *p) {
        QTableView *grade = gradeDe(p, QStringLiteral("DBGrid1"));
        QVERIFY(grade);
        QModelIndex celula;
        for (int r = 0; r < grade->model()->rowCount() && !celula.isValid(); ++r)
            for (int c = 0; c < grade->model()->columnCount() && !celula.isValid(); ++c)
                if (grade->model()->index(r, c).data().toString() == descricao)
                    celula = grade->model()->index(r, c);
        QVERIFY2(celula.isValid(), "a ordem de serviço não está na lista");
        grade->scrollTo(celula);
        assenta();
        const QRect onde = grade->visualRect(celula);
        const int precisa = grade->fontMetrics().horizontalAdvance(descricao);
        QVERIFY2(onde.width() >= precisa + 4,
                 qPrintable(
                     QStringLiteral("a descrição precisa de %1 px e a coluna tem %2").arg(precisa).arg(onde.width())));
        QVERIFY2(onde.left() >= 0 && onde.right() < grade->viewport()->width(),
                 qPrintable(QStringLiteral("a descrição fica em %1..%2 de %3 px")
                                .arg(onde.left())
                                .arg(onde.right())
                                .arg(grade->viewport()->width())));
        QHeaderView *h = grade->horizontalHeader();
        int ultima = -1;
        for (int v = h->count() - 1; v >= 0 && ultima < 0; --v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                ultima = h->logicalIndex(v);
        QVERIFY(ultima >= 0);
        QVERIFY2(h->sectionViewportPosition(ultima) + h->sectionSize(ultima) >= grade->viewport()->width(),
                 "a última coluna não chega à borda da grade");
        fotografa(p, QStringLiteral("pesquisa_ordem_servico"));
        QVERIFY(cabeNaTela(p));
        QVERIFY(redimensionavel(p));
        viu = true;
        QVERIFY(clica(controle(p, QStringLiteral("B_Cancela"))));
    });
    QVERIFY(alteraOLote(m, lista, 1));
    QVERIFY(espera([&] { return j.todos() || QTest::currentTestFailed(); }, 60000));
    QVERIFY(viu);
    QVERIFY2(j.inesperadas().isEmpty(), qPrintable(j.inesperadas().join(QLatin1String(" | "))));
}

// A new request of open batch 1: each lookup button of the request screen
// is read as "Pesquisar <its entry's name>", the material's among them, in
// its tool tip as in its accessible name.
void TstDialogosPessoa::botoesDaSolicitacaoDizemOQuePesquisam()
{
    QFETCH(int, idioma);
    QFETCH(QString, pesquisar);
    Modulo m(QStringLiteral("ANA"), 1, idioma);
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QStringList nomes, errados;
    QString esperadoMaterial;
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        QTableView *grade = gradeDe(lote, QStringLiteral("cxGridSolicitacaoDBTableView1"));
        QVERIFY(grade && grade->model()->rowCount() > 0);
        QVERIFY(clicaCelula(grade, 0, 0));
        pressiona(lote, Qt::Key_Insert);
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    j.quando(QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario"), [&](QWidget *s) {
        // The material's button names the material entry.
        QWidget *material = controle(s, QStringLiteral("DBEdit2"));
        QWidget *botaoMaterial = controle(s, QStringLiteral("SpeedButton6"));
        QVERIFY(material && botaoMaterial);
        QVERIFY2(!material->accessibleName().isEmpty(), "a entrada do material não tem nome");
        esperadoMaterial = pesquisar + QLatin1Char(' ') + material->accessibleName();
        // Every lookup button ("...", not the pending requests') says what
        // it looks up, in its tool tip as in its accessible name.
        for (auto *b : s->findChildren<QAbstractButton *>()) {
            if (b->text() != QLatin1String("...") || b->objectName() == QLatin1String("B_SolicitacoesPendentes"))
                continue;
            nomes << b->accessibleName();
            if (!b->accessibleName().startsWith(pesquisar + QLatin1Char(' ')) || b->toolTip() != b->accessibleName())
                errados
                    << QStringLiteral("%1: \"%2\" / \"%3\"").arg(b->objectName(), b->accessibleName(), b->toolTip());
        }
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    // Leaving the new request unsaved: no.
    j.sempreQue([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                [](QWidget *w) {
                    auto *caixa = qobject_cast<QMessageBox *>(w);
                    for (QAbstractButton *b : caixa->buttons())
                        if (caixa->buttonRole(b) == QMessageBox::NoRole) {
                            clica(b);
                            return;
                        }
                    caixa->reject();
                });
    QVERIFY(alteraOLote(m, lista, 1));
    QVERIFY(espera([&] { return j.todos() || QTest::currentTestFailed(); }, 60000));
    QVERIFY2(errados.isEmpty(), qPrintable(errados.join(QLatin1String(" | "))));
    QVERIFY2(nomes.contains(esperadoMaterial),
             qPrintable(esperadoMaterial + QStringLiteral(" não está em: ") + nomes.join(QLatin1String(", "))));
    QVERIFY2(nomes.size() >= 3, qPrintable(nomes.join(QLatin1String(", "))));
}

// Closed batch 2 has a request in purchasing: deleting it ends in the error
// dialog. It opens within the screen with the message whole; dragging its
// corner makes it larger, the message with it, the picture staying in its
// column and the button under the message.
void TstDialogosPessoa::erroCresceComAJanela()
{
    QFETCH(int, idioma);
    Modulo m(QStringLiteral("ANA"), 1, idioma);
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    QVERIFY(grade);
    bool viu = false;
    Janelas j;
    // "Deseja excluir registro?": yes, in the session's language.
    j.naMensagem([](QWidget *) {
        QAbstractButton *sim = nullptr;
        for (QAbstractButton *b : mensagem()->buttons())
            if (mensagem()->buttonRole(b) == QMessageBox::YesRole)
                sim = b;
        QVERIFY(clica(sim));
    });
    j.quando(kErro, [&](QWidget *erro) {
        auto *memo = qobject_cast<QPlainTextEdit *>(controle(erro, QStringLiteral("Memo1")));
        QWidget *botao = controle(erro, QStringLiteral("SpeedButton1"));
        QWidget *figura = controle(erro, QStringLiteral("Image2"));
        QVERIFY(memo && botao && figura);
        QVERIFY(!memo->toPlainText().isEmpty());
        QCOMPARE(memo->verticalScrollBar()->maximum(), 0); // the message whole
        fotografa(erro, QStringLiteral("erro"));
        QVERIFY(cabeNaTela(erro));
        QVERIFY(redimensionavel(erro));
        auto *canto = erro->findChild<QSizeGrip *>();
        QVERIFY2(canto && canto->isVisible(), "o diálogo de erro não tem um canto para arrastar");
        const QSize antes = erro->size(), memoAntes = memo->size();
        const QPoint figuraAntes = figura->mapTo(erro, QPoint());
        arrasta(canto, QPoint(160, 90));
        QVERIFY2(erro->width() >= antes.width() + 150 && erro->height() >= antes.height() + 80,
                 qPrintable(QStringLiteral("%1×%2 depois de arrastar").arg(erro->width()).arg(erro->height())));
        QCOMPARE(memo->width() - memoAntes.width(), erro->width() - antes.width());
        QCOMPARE(memo->height() - memoAntes.height(), erro->height() - antes.height());
        QCOMPARE(figura->mapTo(erro, QPoint()), figuraAntes);
        const QRect rBotao(botao->mapTo(erro, QPoint()), botao->size());
        QVERIFY(rBotao.top() > memo->mapTo(erro, QPoint()).y() + memo->height());
        QVERIFY(erro->rect().contains(rBotao));
        QVERIFY(textosCortados(erro).isEmpty());
        fotografa(erro, QStringLiteral("erro_maior"));
        viu = true;
        QVERIFY(clica(botao));
    });
    QVERIFY(clicaNoLote(m, grade, 2));
    QVERIFY(clica(controle(lista, QStringLiteral("B_Exclui"))));
    QVERIFY(espera([&] { return j.todos() || QTest::currentTestFailed(); }, 60000));
    QVERIFY(viu);
    QVERIFY2(j.inesperadas().isEmpty(), qPrintable(j.inesperadas().join(QLatin1String(" | "))));
}

QTEST_MAIN(TstDialogosPessoa)
#include "tst_dialogos_pessoa.moc"
