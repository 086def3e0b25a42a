// The batch detail and the request detail at 125 % scale, in each of the
// three languages, as a person opens them from the batch list: each window
// opens within a 1366 × 768 screen (what is left of it at 125 %), with every
// text whole, its minimum within that screen too, and the person can make it
// larger, the grid of requests or the note taking the room; the batch's
// picture buttons say what they do.
//
// The test's screen is larger than 1366 × 768, so that what the windows ask
// for is measured, not what a small screen would leave them.

#include "Modulo.h"
#include "Telas.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace pessoa;
using telas::kLote;
using telas::kSolicitacao;
using telas::u;

namespace {

constexpr double kEscala = 1.25;
// 1366 × 768 pixels of the screen, in the windows' own (scaled) pixels.
const QSize kTela(int(1366 / kEscala), int(768 / kEscala));

// The first demo batch.
const QString kDescricaoDoLote = QString::fromUtf8("MATERIAIS DE ESCRITÓRIO - ADMINISTRAÇÃO");

QString medida(QSize s) { return QStringLiteral("%1 × %2").arg(s.width()).arg(s.height()); }

bool cabe(QSize s) { return s.width() <= kTela.width() && s.height() <= kTela.height(); }

// The window as it opened, larger, and back; `cresce` is what should take
// the room a person adds.
void confereJanela(QWidget *janela, QWidget *cresce)
{
    assenta();
    const QSize aberta = janela->frameGeometry().size();
    QVERIFY2(cabe(aberta), qPrintable(janela->objectName() + QStringLiteral(" abre com ") + medida(aberta)));
    QVERIFY2(cabe(janela->minimumSize()),
             qPrintable(janela->objectName() + QStringLiteral(" não fica menor que ") + medida(janela->minimumSize())));
    QVERIFY2(textosCortados(janela).isEmpty(), qPrintable(textosCortados(janela).join(QLatin1String(" | "))));

    // Larger by what a person drags the corner by.
    const QSize antes = janela->size();
    const int alturaAntes = cresce->height();
    const QSize maior = antes + QSize(120, 80);
    janela->resize(maior);
    assenta();
    QCOMPARE(janela->size(), maior);
    QCOMPARE(cresce->height(), alturaAntes + 80);
    QVERIFY2(textosCortados(janela).isEmpty(), qPrintable(textosCortados(janela).join(QLatin1String(" | "))));
    // Smaller again, down to its minimum.
    janela->resize(janela->minimumSize());
    assenta();
    QCOMPARE(janela->size(), janela->minimumSize());
    QVERIFY2(janela->width() <= antes.width() && janela->height() <= antes.height(),
             qPrintable(medida(janela->minimumSize()) + QStringLiteral(" > ") + medida(antes)));
    qInfo("%s: %s, mínimo %s", qPrintable(janela->objectName()), qPrintable(medida(antes)),
          qPrintable(medida(janela->minimumSize())));
    janela->resize(antes);
    assenta();
    QCOMPARE(janela->size(), antes);
}

// The three picture buttons beside the requests' grid say what they do, in
// the session's language, to the eye (hint) and to a screen reader (name).
void confereBotoesDoLote(QWidget *lote, int idioma)
{
    const QStringList textos[]
        = {{u("Incluir solicitação no lote"), u("Alterar a solicitação selecionada"),
            u("Excluir a solicitação selecionada")},
           {u("Incluir una solicitud en el lote"), u("Modificar la solicitud seleccionada"),
            u("Eliminar la solicitud seleccionada")},
           {u("Add a request to the batch"), u("Change the selected request"), u("Delete the selected request")}};
    const char *const botoes[] = {"btnAdicionarSolicitacao", "btnModificaSolicitacao", "btnExcluiSolicitacao"};
    for (int i = 0; i < 3; ++i) {
        QWidget *b = controle(lote, QString::fromLatin1(botoes[i]));
        QVERIFY(b);
        QCOMPARE(b->toolTip(), textos[idioma - 1][i]);
        QCOMPARE(b->accessibleName(), textos[idioma - 1][i]);
    }
}

// A question answered "No" (its button by role: the caption is the language's).
void respondeNao(QWidget *w)
{
    auto *caixa = qobject_cast<QMessageBox *>(w);
    QVERIFY(caixa);
    for (QAbstractButton *b : caixa->buttons())
        if (caixa->buttonRole(b) == QMessageBox::NoRole) {
            QVERIFY(clica(b));
            return;
        }
    QFAIL(qPrintable(QStringLiteral("a pergunta não tem \"Não\": ") + caixa->text()));
}

} // namespace

class TstTamanhoPessoa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void abreNaTelaERedimensiona_data();
    void abreNaTelaERedimensiona();
};

void TstTamanhoPessoa::abreNaTelaERedimensiona_data()
{
    QTest::addColumn<int>("idioma");
    QTest::newRow("português") << 1;
    QTest::newRow("español") << 2;
    QTest::newRow("english") << 3;
}

// The first demo batch opened from the list, a new request added to it with
// the accounting group shown (the tallest request), both measured and
// resized; the request left without saving.
void TstTamanhoPessoa::abreNaTelaERedimensiona()
{
    QFETCH(int, idioma);
    QCOMPARE(qApp->primaryScreen()->devicePixelRatio(), kEscala);
    Modulo m(QStringLiteral("ANA"), 1, idioma);
    m.banco().exec(QStringLiteral("UPDATE velta.config_velta SET plano_contas_unificado = 0"));
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        confereJanela(lote, controle(lote, QStringLiteral("cxGridSolicitacaoDBTableView1")));
        confereBotoesDoLote(lote, idioma);
        QVERIFY(clica(controle(lote, QStringLiteral("btnAdicionarSolicitacao"))));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(!controle(s, QStringLiteral("GroupBox1"))->isHidden());
        confereJanela(s, controle(s, QStringLiteral("DBMemo1")));
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    j.naMensagem(respondeNao);
    // The batch's row, by its description (the titles are the language's).
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    int linha = -1;
    for (int c = 0; grade && linha < 0 && c < grade->model()->columnCount(); ++c)
        linha = linhaCom(grade, grade->model()->headerData(c, Qt::Horizontal).toString(), kDescricaoDoLote);
    QVERIFY(linha >= 0);
    QVERIFY(clicaCelula(grade, linha, 1));
    QVERIFY(clica(controle(lista, QStringLiteral("B_Altera"))));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
}

int main(int argc, char **argv)
{
    // An offscreen screen of 1920 × 1200 at 125 %.
    QTemporaryDir pasta;
    const QString config = pasta.filePath(QStringLiteral("tela.json"));
    QFile f(config);
    if (!pasta.isValid() || !f.open(QIODevice::WriteOnly)
        || f.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1920, "height": 1200,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
            <= 0)
        return 2;
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kEscala));
    QApplication app(argc, argv);
    TstTamanhoPessoa t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tamanho_pessoa.moc"
