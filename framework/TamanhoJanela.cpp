#include "TamanhoJanela.h"

#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

namespace framework {

namespace {

const char *const kJaDimensionada = "erpTamanhoDeAbertura";

// What the grid asks for to show its visible columns whole and `linhas` rows.
QSize tamanhoDaGrade(const ui::DBGrid &grade, int linhas)
{
    QTableView *v = grade.view();
    const QHeaderView *h = v->horizontalHeader();
    int largura = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c))
            largura += h->sectionSize(c);
    const int moldura = 2 * v->frameWidth();
    const int barra = v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    largura += moldura + barra + (v->verticalHeader()->isHidden() ? 0 : v->verticalHeader()->width());
    const int cabecalho = h->isHidden() ? 0 : h->sizeHint().height();
    const int altura = cabecalho + linhas * grade.rowHeight() + moldura + barra;
    // What the grid shows besides its view (band titles, the footer).
    const QSize resto = grade.sizeHint() - v->sizeHint();
    return QSize(largura, altura) + QSize(std::max(0, resto.width()), std::max(0, resto.height()));
}

} // namespace

void ajustaAoConteudo(QWidget *janela)
{
    // Each layout waits for its turn in the event loop, and a widget
    // without one (a page control) may not pass a change on: every layout
    // of the window is brought up to date at once, the innermost first.
    const QList<QWidget *> filhos = janela->findChildren<QWidget *>();
    for (auto w = filhos.crbegin(); w != filhos.crend(); ++w) {
        if ((*w)->isWindow())
            continue;
        if (QLayout *l = (*w)->layout()) {
            l->invalidate();
            l->activate();
        }
        (*w)->updateGeometry();
    }
    if (QLayout *l = janela->layout()) {
        l->invalidate();
        l->activate(); // a window smaller than its new minimum grows to it
    }
}

void abreNoTamanhoDoConteudo(QWidget *janela, const QList<GradeNaAbertura> &grades)
{
    if (!janela || janela->property(kJaDimensionada).toBool())
        return;
    janela->setProperty(kJaDimensionada, true);
    // The grids' wishes count as minimums while the layout is asked for its
    // size, then the minimums are theirs again.
    QList<QSize> minimos;
    for (const GradeNaAbertura &g : grades) {
        minimos << g.grade->minimumSize();
        g.grade->setMinimumSize(g.grade->minimumSize().expandedTo(tamanhoDaGrade(*g.grade, g.linhas)));
    }
    ajustaAoConteudo(janela);
    QSize tamanho = janela->sizeHint();
    for (int i = 0; i < grades.size(); ++i)
        grades[i].grade->setMinimumSize(minimos[i]);
    ajustaAoConteudo(janela);
    const QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (tela) {
        // The frame the window system adds around the window.
        const QSize moldura = janela->frameGeometry().size() - janela->geometry().size();
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - moldura);
    }
    janela->resize(tamanho.expandedTo(janela->minimumSizeHint()));
}

void mostraComAJanela(QWidget *parte, bool visivel)
{
    QWidget *janela = parte->window();
    if (!janela->property(kJaDimensionada).toBool()) {
        parte->setVisible(visivel);
        return;
    }
    ajustaAoConteudo(janela);
    const int antes = janela->height();
    const int minimoAntes = janela->minimumSizeHint().height();
    parte->setVisible(visivel);
    ajustaAoConteudo(janela);
    int altura = std::max(antes + janela->minimumSizeHint().height() - minimoAntes, janela->minimumSizeHint().height());
    if (const QScreen *tela = janela->screen())
        altura = std::min(altura,
                          tela->availableGeometry().height()
                              - (janela->frameGeometry().height() - janela->geometry().height()));
    janela->resize(janela->width(), altura);
}

int larguraPara(const QWidget *entrada, const QString &amostra)
{
    const QFontMetrics fm = entrada->fontMetrics();
    // QLineEdit's own margins (two pixels each side of the text) and room
    // for the cursor and a little air.
    int largura = fm.horizontalAdvance(amostra) + 2 * 2 + fm.averageCharWidth();
    int altura = fm.height();
    if (const auto *e = qobject_cast<const QLineEdit *>(entrada)) {
        const QMargins texto = e->textMargins();
        const QMargins conteudo = e->contentsMargins();
        largura += texto.left() + texto.right() + conteudo.left() + conteudo.right();
        QStyleOptionFrame opcao;
        opcao.initFrom(e);
        opcao.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, e) : 0;
        return e->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, QSize(largura, altura), e).width();
    }
    return largura;
}

int alturaParaLinhas(const QPlainTextEdit *memo, int linhas)
{
    const QMargins m = memo->contentsMargins();
    return linhas * memo->fontMetrics().lineSpacing() + int(2 * memo->document()->documentMargin()) + m.top()
        + m.bottom() + 2 * memo->frameWidth();
}

QString amostraDeData() { return QStringLiteral("00/00/0000"); }

QString amostraDeDigitos(int digitos) { return QString(digitos, QLatin1Char('0')); }

void colunasAoConteudo(ui::DBGrid &grade, int limite)
{
    const QAbstractItemView *vista = grade.view(); // where the contents' width is public
    QHeaderView *h = grade.view()->horizontalHeader();
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const int precisa = std::min(limite, std::max(vista->sizeHintForColumn(c), h->sectionSizeHint(c)));
        if (precisa > h->sectionSize(c))
            h->resizeSection(c, precisa);
    }
}

} // namespace framework
