/*
 * Sizes the columns of a grid's table view. ajusta measures each visible column from its header
 * hint and the display text of up to 200 rows, applies those widths, and keeps the last visible
 * column's measure aside. estica then gives that last column whatever room the others leave, and
 * never less than its measure; it runs again on every viewport resize through the event filter.
 * larguraNecessaria adds these widths to the view's surrounding parts.
 */
#include "LarguraColunas.h"

#include "platform/ui/DBGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace pesquisa {

namespace {

// Rows measured: the first screenfuls a person sees, not a whole large list.
constexpr int kLinhasMedidas = 200;

} // namespace

LarguraColunas::LarguraColunas(ui::DBGrid *grade) : QObject(grade), m_grade(grade)
{
    // Viewport resizes are watched so that the last column keeps filling the width.
    grade->view()->viewport()->installEventFilter(this);
}

// Walks the header in visual order from the right, returning the logical index of the first column
// that is not hidden, or -1 when every column is hidden.
int LarguraColunas::ultimaVisivel() const
{
    const QHeaderView *h = m_grade->view()->horizontalHeader();
    for (int v = h->count() - 1; v >= 0; --v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c))
            return c;
    }
    return -1;
}

void LarguraColunas::ajusta()
{
    if (!m_grade)
        return;
    QTableView *view = m_grade->view();
    QHeaderView *h = view->horizontalHeader();
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    // Room around the text: twice the focus-frame margin plus 8 pixels.
    const int margem = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
    const int linhas = std::min(model->rowCount(), kLinhasMedidas);
    const int ultima = ultimaVisivel();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        // A fixed column keeps its width unless it is the last one shown, which is measured and
        // stretched like any other.
        if (m_fixas.contains(c) && c != ultima) {
            h->resizeSection(c, m_fixas.value(c));
            continue;
        }
        // Starts from the header's hint so the title always fits.
        int largura = h->sectionSizeHint(c);
        for (int r = 0; r < linhas; ++r)
            largura = std::max(
                largura,
                view->fontMetrics().horizontalAdvance(model->index(r, c).data(Qt::DisplayRole).toString()) + margem);
        // The last column's measure is only stored; estica applies it together with the stretch.
        if (c == ultima) {
            m_larguraUltima = largura;
        } else {
            // The width is also written into the grid's own column description, for the columns it
            // describes.
            if (c < m_grade->columnCount())
                m_grade->column(c).width = largura;
            h->resizeSection(c, largura);
        }
    }
    estica();
}

void LarguraColunas::estica()
{
    const int ultima = ultimaVisivel();
    if (!m_grade || ultima < 0)
        return;
    QTableView *view = m_grade->view();
    QHeaderView *h = view->horizontalHeader();
    int outras = 0;
    for (int c = 0; c < h->count(); ++c)
        if (c != ultima && !h->isSectionHidden(c))
            outras += h->sectionSize(c);
    // With a 600-pixel viewport and 450 pixels taken by the others, the last column gets 150, or
    // its measure when that is larger, in which case the view scrolls sideways.
    const int largura = std::max(m_larguraUltima, view->viewport()->width() - outras);
    if (h->sectionSize(ultima) != largura)
        h->resizeSection(ultima, largura);
}

int LarguraColunas::larguraNecessaria() const
{
    if (!m_grade)
        return 0;
    const QTableView *view = m_grade->view();
    const QHeaderView *h = view->horizontalHeader();
    int soma = 0;
    const int ultima = ultimaVisivel();
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c))
            soma += c == ultima ? m_larguraUltima : h->sectionSize(c);
    const int rolagem = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int cabecalho = view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0;
    // The last term adds whatever the grid widget itself spends around its view.
    return soma + cabecalho + rolagem + 2 * view->frameWidth() + (m_grade->width() - view->width());
}

bool LarguraColunas::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Resize && m_grade && watched == m_grade->view()->viewport())
        estica();
    return QObject::eventFilter(watched, e);
}

} // namespace pesquisa
