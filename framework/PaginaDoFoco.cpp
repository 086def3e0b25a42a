#include "PaginaDoFoco.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace framework {

namespace {

// The tab widget whose page `w` is, or null.
QTabWidget *abasDe(const QWidget *w)
{
    auto *pilha = w ? qobject_cast<QStackedWidget *>(w->parentWidget()) : nullptr;
    return pilha ? qobject_cast<QTabWidget *>(pilha->parentWidget()) : nullptr;
}

// Shows every page on the way from `controle` up to its window.
void mostraPaginas(QWidget *controle)
{
    for (QWidget *w = controle; w && !w->isWindow(); w = w->parentWidget())
        if (QTabWidget *abas = abasDe(w); abas && abas->currentWidget() != w)
            abas->setCurrentWidget(w);
}

// Before a tab bar of the window turns its page, the focus leaves the page
// being turned away from: its entry's exit check runs where the person
// sees it, and a refusal (the focus back on the page) keeps the page.
class SaiAntesDeVirar : public QObject {
public:
    explicit SaiAntesDeVirar(QWidget *janela) : QObject(janela), m_janela(janela) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::Wheel)
            return false;
        auto *barra = qobject_cast<QTabBar *>(watched);
        auto *abas = barra ? qobject_cast<QTabWidget *>(barra->parentWidget()) : nullptr;
        QWidget *pagina = abas ? abas->currentWidget() : nullptr;
        QWidget *foco = m_janela ? m_janela->focusWidget() : nullptr;
        if (!pagina || !foco || !pagina->isAncestorOf(foco))
            return false;
        barra->setFocus(Qt::MouseFocusReason);
        const QWidget *depois = m_janela ? m_janela->focusWidget() : nullptr;
        return depois && pagina->isAncestorOf(depois);
    }

private:
    QPointer<QWidget> m_janela;
};

} // namespace

bool podeFocar(const QWidget *controle)
{
    if (!controle || !controle->isEnabled())
        return false;
    for (const QWidget *w = controle; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden() && !abasDe(w))
            return false;
    return true;
}

void foca(QWidget *controle)
{
    if (!podeFocar(controle))
        return;
    mostraPaginas(controle);
    controle->setFocus(Qt::OtherFocusReason);
}

void mostraPaginaDoFoco(QWidget *janela)
{
    auto *filtro = new SaiAntesDeVirar(janela);
    QObject::connect(qApp, &QApplication::focusChanged, janela, [janela, filtro](QWidget *, QWidget *agora) {
        if (!agora || agora->window() != janela)
            return;
        mostraPaginas(agora);
        // Tab widgets are made after the window: their bars are watched
        // once the focus has been inside the window.
        for (QTabBar *barra : janela->findChildren<QTabBar *>())
            if (!barra->property("saiAntesDeVirar").toBool()) {
                barra->setProperty("saiAntesDeVirar", true);
                barra->installEventFilter(filtro);
            }
    });
}

} // namespace framework
