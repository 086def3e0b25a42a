/*
 * Drives scripted steps from the event loop. start connects tick to the dispatcher's aboutToBlock,
 * so the pending step's ready() is checked each time a loop, including a modal window's, is about
 * to wait. When the condition holds, the step's act() is posted as its own queued call, and
 * m_acting keeps ticks idle until that call begins. A single-shot timer per waited step triggers
 * limitReached. fail keeps the first reason; later ticks unwind the modal windows and finish emits
 * finished. The free helpers find windows and controls by object name and throw ScriptError when
 * an action cannot be done, which the step turns into a failure.
 */
#include "UserScript.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>

namespace host {

namespace {

// Modal windows closed at most, one pass, after a failure.
constexpr int kUnwindWindows = 50;

// ScriptError stores its text through QString::toStdString, which is UTF-8, so decoding as UTF-8
// restores it.
QString stepError(const std::exception &e) { return QString::fromUtf8(e.what()); }

} // namespace

UserScript::UserScript(QObject *parent) : QObject(parent)
{
    // Single-shot; armLimit restarts it for each step that is waited for.
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, &UserScript::limitReached);
}

UserScript &UserScript::step(const QString &what, std::function<bool()> ready, std::function<void()> act, int timeoutMs)
{
    // Steps run in the order they are appended; returning *this lets calls be chained.
    m_steps.append({what, std::move(ready), std::move(act), timeoutMs});
    return *this;
}

UserScript &UserScript::inModal(const QString &window, const QString &what, std::function<void()> act, int timeoutMs)
{
    // The window name is captured by value, so the condition outlives the caller's string.
    return step(
        what, [window] { return isActiveModal(window); }, std::move(act), timeoutMs);
}

void UserScript::start()
{
    m_next = 0;
    m_failure.clear();
    m_running = true;
    m_acting = false;
    // Whenever the loop (the application's or a modal window's) is about
    // to wait, what it handled may have brought the next step's condition.
    m_idle = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                     &UserScript::tick);
    // The first step's limit starts now; the queued tick checks its condition even before the loop
    // first blocks.
    armLimit();
    QMetaObject::invokeMethod(this, &UserScript::tick, Qt::QueuedConnection);
}

QString UserScript::currentStep() const { return m_next < m_steps.size() ? m_steps[m_next].what : QString(); }

void UserScript::armLimit()
{
    if (m_next < m_steps.size())
        m_limit.start(m_steps[m_next].timeoutMs);
}

void UserScript::limitReached()
{
    // Stale timeouts are ignored: after a failure, while an action is pending, or once all steps
    // are past.
    if (!m_running || failed() || m_acting || m_next >= m_steps.size())
        return;
    const Step &s = m_steps[m_next];
    QString where;
    if (QMessageBox *box = activeMessageBox())
        where = QStringLiteral(" (mensagem na tela: \"%1\")").arg(box->text().simplified());
    else if (QWidget *modal = QApplication::activeModalWidget())
        where = QStringLiteral(" (janela modal: %1)").arg(modal->objectName());
    // The seconds use integer division, so 30000 ms reads "30 s" and 1500 ms reads "1 s".
    fail(s.what + QStringLiteral(": não aconteceu em %1 s").arg(s.timeoutMs / 1000) + where);
}

void UserScript::tick()
{
    if (!m_running)
        return;
    if (failed()) {
        unwind();
        return;
    }
    // m_acting stays true from posting an action until that action starts.
    if (m_acting)
        return; // an action that does not open a window is still running
    if (m_next >= m_steps.size()) {
        finish();
        return;
    }
    const Step &s = m_steps[m_next];
    bool ready = false;
    // An exception thrown by a condition fails the step just as one thrown by its action does.
    try {
        ready = s.ready();
    } catch (const std::exception &e) {
        fail(s.what + QStringLiteral(": ") + stepError(e));
        return;
    }
    if (!ready)
        return;
    // The action runs as an event of its own: when it opens a modal window,
    // the steps after it go on inside that window's loop.
    const int index = m_next++;
    m_acting = true;
    // No limit runs between posting and running; the action arms the next step's limit itself.
    m_limit.stop();
    QMetaObject::invokeMethod(
        this,
        [this, index] {
            // The captured index is used because m_next may already have moved on.
            const Step &step = m_steps[index];
            m_acting = false; // a modal window opened by the action lets the next steps run
            // Armed before act(), so the time spent in a modal window that act() opens counts
            // against the next step's limit.
            armLimit();
            emit stepStarted(step.what);
            try {
                step.act();
            } catch (const std::exception &e) {
                fail(step.what + QStringLiteral(": ") + stepError(e));
            }
        },
        Qt::QueuedConnection);
}

void UserScript::fail(const QString &reason)
{
    // Only the first reason is kept; failures raised while windows close are ignored.
    if (failed())
        return;
    m_failure = reason;
    m_limit.stop();
    emit stepFailed(reason);
    // Queued tick so unwinding starts from the loop even if no other event arrives.
    QMetaObject::invokeMethod(this, &UserScript::tick, Qt::QueuedConnection);
}

void UserScript::unwind()
{
    // Each time the loop settles, the modal windows still open are closed;
    // once it settles with none, the script is finished.
    if (!QApplication::activeModalWidget()) {
        finish();
        return;
    }
    // At most 50 closes per pass; each close ends a modal loop, and the remaining windows are
    // handled on later ticks.
    for (int i = 0; i < kUnwindWindows; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // "No" discards what is on the screen ("Cancel" would keep it open).
            QAbstractButton *chosen = box->escapeButton();
            for (QAbstractButton *b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::NoRole)
                    chosen = b;
            if (chosen)
                chosen->click();
            else
                box->done(QDialog::Rejected);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->done(QDialog::Rejected);
        } else {
            // A modal widget that is not a dialog is only hidden.
            modal->hide();
        }
    }
}

void UserScript::finish()
{
    // Guards against finishing twice, since both the normal end and unwind lead here.
    if (!m_running)
        return;
    m_running = false;
    m_limit.stop();
    disconnect(m_idle);
    emit finished();
}

// --- Helpers ------------------------------------------------------------------

QWidget *visibleWindow(const QString &name)
{
    // The first visible top-level widget with the name wins; hidden windows with the same name are
    // skipped.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name)
            return w;
    return nullptr;
}

bool isActiveModal(const QString &name)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && modal->objectName() == name;
}

// Null when no window is modal or the modal one is not a message box.
QMessageBox *activeMessageBox() { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }

QWidget *control(QWidget *window, const QString &name)
{
    // A null window is accepted so that callers can pass visibleWindow's result directly and still
    // get a ScriptError that names the control.
    if (!window)
        throw ScriptError(QStringLiteral("a janela do controle %1 não está aberta").arg(name));
    auto *w = window->findChild<QWidget *>(name);
    if (!w)
        throw ScriptError(QStringLiteral("%1 não tem o controle %2").arg(window->objectName(), name));
    return w;
}

void click(QWidget *window, const QString &button)
{
    auto *b = control<QAbstractButton>(window, button);
    // QAbstractButton::click does nothing on a disabled button, so the check turns that silent
    // case into a step failure.
    if (!b->isVisible() || !b->isEnabled())
        throw ScriptError(QStringLiteral("o botão %1 de %2 não pode ser clicado").arg(button, window->objectName()));
    b->click();
}

namespace {

void key(QWidget *target, int code, const QString &text = QString())
{
    // sendEvent delivers synchronously, so the press and release are handled before key returns.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

void type(QWidget *window, const QString &edit, const QString &text, bool leave)
{
    auto *e = control<QLineEdit>(window, edit);
    if (!e->isVisible() || !e->isEnabled() || e->isReadOnly())
        throw ScriptError(QStringLiteral("não é possível digitar em %1 de %2").arg(edit, window->objectName()));
    // The edit needs the active window and focus so it handles the synthetic keys the way it
    // handles typing.
    QApplication::setActiveWindow(window);
    e->setFocus(Qt::MouseFocusReason);
    if (!e->hasFocus())
        throw ScriptError(QStringLiteral("%1 de %2 não recebe o foco").arg(edit, window->objectName()));
    // Select all plus one Backspace clears any existing text; it is skipped when the edit is
    // already empty.
    e->selectAll();
    if (!e->text().isEmpty())
        key(e, Qt::Key_Backspace);
    for (const QChar c : text) {
        // Printable ASCII uses the key code of the upper-case character, which is what Qt's letter
        // keys use: 'a' is sent as Qt::Key_A (0x41) with text "a". Other characters go as
        // Key_unknown carrying only their text.
        const bool ascii = c.unicode() >= 0x20 && c.unicode() < 0x7f;
        key(e, ascii ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
    }
    // An edit may show what is typed in upper case.
    if (e->text().compare(text, Qt::CaseInsensitive) != 0)
        throw ScriptError(QStringLiteral("%1 de %2 mostra \"%3\" depois de digitar \"%4\"")
                              .arg(edit, window->objectName(), e->text(), text));
    if (leave)
        key(e, Qt::Key_Tab);
}

void answer(QMessageBox *box, int role)
{
    if (!box)
        throw ScriptError(QStringLiteral("nenhuma mensagem está na tela"));
    for (QAbstractButton *b : box->buttons())
        if (box->buttonRole(b) == QMessageBox::ButtonRole(role)) {
            b->click();
            return;
        }
    throw ScriptError(QStringLiteral("a mensagem \"%1\" não tem o botão esperado").arg(box->text().simplified()));
}

void picture(QWidget *window, const QString &path)
{
    if (!window)
        throw ScriptError(QStringLiteral("nenhuma janela para a imagem %1").arg(path));
    // Pending events are handled first so that layout and repaints reach the window before it is
    // grabbed.
    QApplication::processEvents();
    if (!window->grab().save(path, "PNG"))
        throw ScriptError(QStringLiteral("não foi possível gravar %1").arg(path));
}

} // namespace host
