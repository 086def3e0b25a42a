/*
 * Drives Qt widgets the way a person would, for tests. It finds visible top-level windows and
 * their controls by object name, then clicks and types through QTest, so focus, shortcuts and
 * handlers see real events. It also lists texts wider than their room. Each Janelas adds itself to
 * a process-wide list and filters every Show event. When a modal window or pop-up shows, a step
 * for it is queued: an ordered step first, then a standing step, and otherwise a closer. The
 * queued step runs from the dispatcher's aboutToBlock, once the window's own loop is waiting.
 * espera uses the same signal to re-check its condition, bounded by a single-shot timer.
 */
#include "Pessoa.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <exception>
#include <utility>

namespace pessoa {

namespace {

// Every live Janelas, oldest first: a window goes to the newest one whose
// next step is for it.
QList<Janelas *> &vivas()
{
    // Created on first use. The constructor appends to it and the destructor removes from it, so
    // the last entry is always the newest live Janelas.
    static QList<Janelas *> lista;
    return lista;
}

// Returns false so callers can write `return falha(...)`. The file and line reported are always
// this function's own, not the caller's.
bool falha(const QString &porque)
{
    QTest::qFail(qPrintable(porque), __FILE__, __LINE__);
    return false;
}

QString nomeDe(const QWidget *w)
{
    // An unnamed widget is reported by its class; for example, an unnamed dialog shows as
    // "QDialog".
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Either flag counts, so a window given Qt::WindowModal by setWindowModality is modal too; only
// top-level windows qualify.
bool modal(const QWidget *w) { return w->isWindow() && (w->isModal() || w->windowModality() != Qt::NonModal); }

// A pop-up (a menu) waits for the person too, in a loop of its own.
bool popup(const QWidget *w) { return w->isWindow() && w->windowType() == Qt::Popup; }

// Message boxes are usually unnamed, so their text tells them apart in m_vistas and m_inesperadas.
QString descreve(QWidget *w)
{
    if (auto *caixa = qobject_cast<QMessageBox *>(w))
        return QStringLiteral("QMessageBox: ") + caixa->text();
    return nomeDe(w);
}

// `oque` names the action in the failure message. A widget that is both hidden and disabled is
// reported as invisible.
bool podeClicar(QWidget *w, const char *oque)
{
    if (!w)
        return falha(QStringLiteral("%1: o controle não existe").arg(QLatin1String(oque)));
    if (!w->isVisible() || !w->isEnabled())
        return falha(QStringLiteral("%1 %2 não pode ser usado: %3")
                         .arg(QLatin1String(oque), nomeDe(w),
                              w->isVisible() ? QStringLiteral("desabilitado") : QStringLiteral("invisível")));
    return true;
}

// Makes the window the active one, as a person's click on it would.
void ativa(QWidget *w)
{
    // Activates the widget's top-level window, and only when another window is active.
    if (w && QApplication::activeWindow() != w->window())
        QApplication::setActiveWindow(w->window());
}

} // namespace

// --- Finding ---------------------------------------------------------------------

QWidget *janela(const QString &nome)
{
    // Returns the first visible match in topLevelWidgets order, so a hidden window with the same
    // name is skipped.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == nome)
            return w;
    return nullptr;
}

QWidget *controle(QWidget *janela, const QString &nome)
{
    // A null window gives null, so `controle(janela("x"), "y")` does not crash when the window is
    // absent.
    return janela ? janela->findChild<QWidget *>(nome) : nullptr;
}

QMessageBox *mensagem()
{
    // With several message boxes open, the first visible one in topLevelWidgets order is returned.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *caixa = qobject_cast<QMessageBox *>(w); caixa && caixa->isVisible())
            return caixa;
    return nullptr;
}

QString textoDe(QMessageBox *caixa) { return caixa ? caixa->text() : QString(); }

// Checks width only, with one rule per widget kind. Only single-line plain labels are measured.
QStringList textosCortados(QWidget *janela)
{
    QStringList cortados;
    auto nome = [](const QWidget *w, const QString &texto) { return QStringLiteral("%1: %2").arg(nomeDe(w), texto); };
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        // isVisibleTo checks visibility relative to the window, so a window not yet shown is still
        // checked.
        if (!w->isVisibleTo(janela))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            const QString texto = l->text();
            // Wrapped, rich-text and pixmap labels do not draw one line of plain text, so
            // measuring it would say nothing.
            if (texto.isEmpty() || l->wordWrap() || Qt::mightBeRichText(texto) || !l->pixmap().isNull())
                continue;
            // The '&' mnemonic marker is drawn as an underline, so "&Salvar" is measured as
            // "Salvar".
            const int largura = l->fontMetrics().horizontalAdvance(QString(texto).remove(QLatin1Char('&')));
            // The label's margin takes room on both sides.
            if (largura > l->contentsRect().width() - 2 * l->margin())
                cortados << nome(l, texto);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            const QString texto = QString(b->text()).remove(QLatin1Char('&'));
            if (texto.isEmpty())
                continue;
            // A check box or radio button adds its indicator width and label spacing. A tool
            // button with text beside an icon adds the icon width plus a 4 px gap.
            int precisa = b->fontMetrics().horizontalAdvance(texto);
            if (qobject_cast<QCheckBox *>(b))
                precisa += b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b)
                    + b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
            else if (qobject_cast<QRadioButton *>(b))
                precisa += b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b)
                    + b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
            else if (auto *t = qobject_cast<QToolButton *>(b);
                     t && t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !t->icon().isNull())
                precisa += t->iconSize().width() + 4;
            // The need is compared with the whole button width.
            if (precisa > b->width())
                cortados << nome(b, b->text());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            // The title gets a 12 px allowance for its inset within the box.
            if (!g->title().isEmpty() && g->fontMetrics().horizontalAdvance(g->title()) + 12 > g->width())
                cortados << nome(g, g->title());
        } else if (auto *h = qobject_cast<QHeaderView *>(w)) {
            // Only horizontal headers with a model are checked.
            if (h->orientation() != Qt::Horizontal || !h->model())
                continue;
            for (int s = 0; s < h->count(); ++s) {
                // Hidden and zero-size sections are skipped.
                if (h->isSectionHidden(s) || h->sectionSize(s) <= 0)
                    continue;
                const QString titulo = h->model()->headerData(s, Qt::Horizontal).toString();
                // The header margin counts on both sides. For example, a 60 px title with a 4 px
                // margin needs 68 px, so a 65 px section is reported.
                const int precisa = h->fontMetrics().horizontalAdvance(titulo)
                    + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
                if (!titulo.isEmpty() && precisa > h->sectionSize(s))
                    cortados << nome(h, titulo);
            }
        }
    }
    return cortados;
}

// --- Acting ----------------------------------------------------------------------

bool clica(QWidget *w)
{
    if (!podeClicar(w, "clique em"))
        return false;
    ativa(w);
    // The window is activated first, then a real click lands at the centre.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    return true;
}

bool clicaCelula(QAbstractItemView *view, int linha, int coluna, bool duasVezes)
{
    if (!podeClicar(view, "clique na grade"))
        return false;
    // An index outside the model's rows or columns is invalid and fails the test.
    const QModelIndex celula = view->model()->index(linha, coluna);
    if (!celula.isValid())
        return falha(QStringLiteral("a grade %1 não tem a célula %2, %3").arg(nomeDe(view)).arg(linha).arg(coluna));
    ativa(view);
    // Scrolling first brings the cell's visualRect into the viewport, where the click can reach
    // it.
    view->scrollTo(celula);
    const QPoint ponto = view->visualRect(celula).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    // A double click follows a single click on the same point, as a person's two presses do.
    if (duasVezes)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    return true;
}

void teclas(QWidget *alvo, const QString &texto)
{
    for (const QChar c : texto) {
        // Printable ASCII goes through keyClick(char), which maps the character to a key code. Any
        // other character, such as "ç", is sent as a press and a release with Key_unknown and
        // carries only its text.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            QTest::keyClick(alvo, char(c.unicode()));
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &release);
        }
    }
}

bool digita(QWidget *entrada, const QString &texto)
{
    if (!podeClicar(entrada, "digitação em"))
        return false;
    ativa(entrada);
    // A real click gives focus the way a person's click does. An entry whose focus policy refuses
    // clicks fails the check that follows.
    QTest::mouseClick(entrada, Qt::LeftButton, Qt::NoModifier, entrada->rect().center());
    if (!entrada->hasFocus())
        return falha(QStringLiteral("%1 não recebe o foco com o clique").arg(nomeDe(entrada)));
    // Ctrl+A selects everything, so the typed text replaces it.
    QTest::keyClick(entrada, Qt::Key_A, Qt::ControlModifier);
    // A masked entry (a date) is emptied and typed from its start, as its
    // blanks fill in order.
    const auto *linha = qobject_cast<QLineEdit *>(entrada);
    // Delete clears the selection when no text will be typed over it, and also empties a masked
    // entry.
    if (texto.isEmpty() || (linha && !linha->inputMask().isEmpty()))
        QTest::keyClick(entrada, Qt::Key_Delete);
    // Home puts the cursor on the mask's first blank.
    if (linha && !linha->inputMask().isEmpty())
        QTest::keyClick(entrada, Qt::Key_Home);
    teclas(entrada, texto);
    return true;
}

void pressiona(QWidget *janela, QKeyCombination tecla)
{
    ativa(janela);
    // Keys go to the focused control of this window, so window-level shortcuts fire. The fallback
    // is the window's own focus widget, then the window itself.
    QWidget *foco = QApplication::focusWidget();
    if (!foco || foco->window() != janela->window())
        foco = janela->focusWidget() ? janela->focusWidget() : janela;
    QTest::keyClick(foco, tecla.key(), tecla.keyboardModifiers());
}

bool responde(QMessageBox *caixa, const QString &botao)
{
    // A null message box fails the test, so `responde(mensagem(), ...)` reports that no message is
    // on screen.
    if (!caixa)
        return falha(QStringLiteral("nenhuma mensagem na tela para responder \"%1\"").arg(botao));
    for (QAbstractButton *b : caixa->buttons())
        if (b->text().remove(QLatin1Char('&')) == botao)
            return clica(b);
    return falha(QStringLiteral("a mensagem \"%1\" não tem o botão \"%2\"").arg(caixa->text(), botao));
}

// --- Modal windows ---------------------------------------------------------------------

Janelas::Janelas()
{
    // Registers as the newest Janelas. It sees every Show in the application and runs queued steps
    // whenever the dispatcher is about to block.
    vivas().append(this);
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &Janelas::ocioso);
}

// Only removes this entry from the list; the filter and the connection end with the QObject
// itself.
Janelas::~Janelas() { vivas().removeAll(this); }

Janelas &Janelas::quando(Qual qual, Passo passo)
{
    // Ordered steps are consumed in order through m_proximo.
    m_passos.append({std::move(qual), std::move(passo)});
    return *this;
}

Janelas &Janelas::quando(const QString &nome, Passo passo)
{
    // An empty name accepts any window that reaches it; only modal windows and pop-ups are
    // offered.
    return quando([nome](QWidget *w) { return nome.isEmpty() || w->objectName() == nome; }, std::move(passo));
}

Janelas &Janelas::naMensagem(Passo passo)
{
    return quando([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; }, std::move(passo));
}

Janelas &Janelas::sempreQue(Qual qual, Passo passo)
{
    // Standing steps are never consumed and can fire any number of times.
    m_sempre.append({std::move(qual), std::move(passo)});
    return *this;
}

bool Janelas::assume(QWidget *w)
{
    // Only the next step is tried. If steps A then B are given and B's window shows first, this
    // Janelas does not take it.
    if (m_proximo >= m_passos.size() || !m_passos[m_proximo].qual(w))
        return false;
    // m_proximo advances when the step is scheduled, not when it runs, so a second window showing
    // in the meantime is matched against the following step.
    agenda(w, m_passos[m_proximo++].passo, true);
    return true;
}

bool Janelas::assumeSempre(QWidget *w)
{
    // The first standing step that accepts the window wins.
    for (const Etapa &e : std::as_const(m_sempre))
        if (e.qual(w)) {
            agenda(w, e.passo, false);
            return true;
        }
    return false;
}

void Janelas::agenda(QWidget *w, const Passo &passo, bool contado)
{
    // Records every window when it is scheduled, including the ones closed as unexpected.
    m_vistas << descreve(w);
    // Not yet: the window is still being shown (its show handlers may
    // process events before its own loop starts).
    m_pendentes.append({QPointer<QWidget>(w), passo, contado});
}

void Janelas::ocioso()
{
    // i advances only past kept entries, because removeAt shifts the next entry into position i.
    for (qsizetype i = 0; i < m_pendentes.size();) {
        const Pendente p = m_pendentes[i];
        // The step runs in the window's own loop, once it is the window that
        // waits for the person; a window already gone is reported.
        if (p.janela && p.janela->isVisible() && QApplication::activeModalWidget() != p.janela
            && QApplication::activePopupWidget() != p.janela) {
            ++i;
            continue;
        }
        m_pendentes.removeAt(i);
        // Queued, so the step runs after this handler returns, from the loop that was about to
        // block, which is the window's own loop.
        QMetaObject::invokeMethod(
            this, [this, janela = p.janela, passo = p.passo, contado = p.contado] { executa(janela, passo, contado); },
            Qt::QueuedConnection);
    }
}

bool Janelas::eventFilter(QObject *watched, QEvent *event)
{
    // Only non-spontaneous Shows are handled, and only by the newest Janelas. Every other Janelas
    // returns at once, so each Show is handled once even with several Janelas alive.
    if (event->type() != QEvent::Show || event->spontaneous() || vivas().isEmpty() || vivas().last() != this)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !(modal(w) || popup(w)))
        return false;
    // Ordered steps of all Janelas, newest first, are tried before any standing step, so an older
    // ordered step beats a newer standing one.
    for (auto it = vivas().crbegin(); it != vivas().crend(); ++it)
        if ((*it)->assume(w))
            return false;
    for (auto it = vivas().crbegin(); it != vivas().crend(); ++it)
        if ((*it)->assumeSempre(w))
            return false;
    // A pop-up that no step is for is left alone.
    if (!modal(w))
        return false; // a pop-up no step is for is the person's business
    // No step is for it: the newest Janelas that drives windows with steps
    // notes it and closes it, so the test goes on. Where none does, other
    // means drive the windows.
    Janelas *dono = nullptr;
    // The owner is the newest Janelas with any ordered step, even if all of them have already run.
    for (auto it = vivas().crbegin(); it != vivas().crend() && !dono; ++it)
        if (!(*it)->m_passos.isEmpty())
            dono = *it;
    if (!dono)
        return false;
    dono->m_inesperadas << descreve(w);
    // done(Rejected) ends a dialog's exec loop; any other window is closed.
    dono->agenda(
        w,
        [](QWidget *janela) {
            if (auto *d = qobject_cast<QDialog *>(janela))
                d->done(QDialog::Rejected);
            else
                janela->close();
        },
        false);
    // Always false, so the Show still reaches the window.
    return false;
}

void Janelas::executa(QPointer<QWidget> janela, const Passo &passo, bool contado)
{
    // A vanished window fails the test only for ordered steps; standing and closing steps are
    // dropped silently.
    if (!janela || !janela->isVisible()) {
        if (contado)
            falha(QStringLiteral("a janela do passo %1 fechou antes que o passo rodasse").arg(m_executados + 1));
        return;
    }
    // The window is activated so keys and clicks from the step reach it.
    ativa(janela);
    // The count goes up before the step runs, so failure messages name this step by its 1-based
    // number.
    if (contado)
        ++m_executados;
    // An exception from a step becomes a test failure instead of unwinding through Qt's event
    // loop.
    try {
        passo(janela);
    } catch (const std::exception &e) {
        falha(QStringLiteral("o passo %1 lançou: %2").arg(m_executados).arg(QString::fromUtf8(e.what())));
    }
    // A step ends its window: one left open would keep the test waiting.
    if (janela && janela->isVisible() && !QTest::currentTestFailed())
        falha(QStringLiteral("a janela %1 continua aberta depois do seu passo").arg(descreve(janela)));
    // Flags the failure and closes every modal window, so the window's exec returns and the test
    // can end.
    if (QTest::currentTestFailed() && janela && janela->isVisible()) {
        m_fechouPorFalha = true;
        fechaJanelasModais();
    }
}

void fechaJanelasModais()
{
    // At most 50 rounds, each closing the current active modal widget. It returns as soon as none
    // is left.
    for (int limite = 0; limite < 50; ++limite) {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (auto *caixa = qobject_cast<QMessageBox *>(w)) {
            // "No" leaves what is on the screen unsaved; "Cancel" would keep it open.
            QAbstractButton *escolhido = caixa->escapeButton();
            for (QAbstractButton *b : caixa->buttons())
                if (caixa->buttonRole(b) == QMessageBox::NoRole)
                    escolhido = b;
            if (escolhido)
                escolhido->click();
            else
                caixa->done(QDialog::Rejected);
        } else if (auto *d = qobject_cast<QDialog *>(w)) {
            d->done(QDialog::Rejected); // no closing question
        } else {
            // A modal window that is not a dialog is hidden.
            w->hide();
        }
    }
}

void assenta()
{
    // The condition is false on the check made before the loop and true at the first aboutToBlock,
    // because std::exchange returns the old value. So espera returns once the loop has drained
    // what was pending.
    bool primeira = true;
    espera([&primeira] { return !std::exchange(primeira, false); });
}

// --- Waiting ----------------------------------------------------------------------------

bool espera(const std::function<bool()> &condicao, int limiteMs)
{
    // Already true: returns without running a loop.
    if (condicao())
        return true;
    QEventLoop laco;
    bool cumprida = false;
    QTimer limite;
    limite.setSingleShot(true);
    // On timeout the loop quits with cumprida still false.
    QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
    const QMetaObject::Connection ociosa
        = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &laco, [&] {
              if (!cumprida && condicao()) {
                  cumprida = true;
                  laco.quit();
              }
          });
    limite.start(limiteMs);
    laco.exec();
    // Disconnected before returning, because the lambda captures locals by reference.
    QObject::disconnect(ociosa);
    // A last check counts a condition that became true just as the timer fired.
    return cumprida || condicao();
}

} // namespace pessoa
