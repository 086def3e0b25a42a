#pragma once
// A user at the module's screens, played from a script: steps that each wait
// for a condition (a window shown, a dialog become modal) and then act on the
// widgets as a person would (typing, leaving a field, clicking). The script
// knows the screens only by their object names, the names the module gives
// its forms and controls.
//
// A step's condition is checked each time the event loop has handled what
// was pending and is about to wait (a window shown or closed, a save
// finished), never on a fixed period, and each action runs as an event of
// its own: an action that opens a modal window blocks only itself, and the
// following steps go on inside that window's modal loop. A step whose
// condition has not come after its time limit fails (the limit catches a
// hung screen; nothing waits for it). When a step fails, the script closes
// every modal window it finds (a question is answered "No") until none is
// left and then reports `finished`.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <stdexcept>

class QAbstractButton;
class QMessageBox;

namespace host {

// An action that cannot be done: the control is missing, disabled, ...
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit ScriptError(const QString &what) : std::runtime_error(what.toStdString()) { }
};

class UserScript : public QObject {
    Q_OBJECT
public:
    explicit UserScript(QObject *parent = nullptr);

    // Adds a step: once `ready` holds, `act` runs. `what` names the step in
    // the failure message. A step that waits longer than the timeout fails.
    UserScript &step(const QString &what, std::function<bool()> ready, std::function<void()> act,
                     int timeoutMs = 30000);
    // A step whose condition is "the window named `window` is the active
    // modal window".
    UserScript &inModal(const QString &window, const QString &what, std::function<void()> act, int timeoutMs = 30000);

    void start();
    bool running() const { return m_running; }
    bool failed() const { return !m_failure.isEmpty(); }
    QString failure() const { return m_failure; }
    // The step being waited for or run ("" when none).
    QString currentStep() const;

Q_SIGNALS:
    // A step's condition held and its action starts.
    void stepStarted(const QString &what);
    // The script stopped; the modal windows are being closed.
    void stepFailed(const QString &reason);
    void finished();

private:
    struct Step {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
        int timeoutMs;
    };
    void tick();
    void fail(const QString &reason);
    void unwind();
    void finish();
    // The limit of the step now waited for.
    void armLimit();
    void limitReached();

    QList<Step> m_steps;
    int m_next = 0;
    bool m_running = false;
    bool m_acting = false;
    QString m_failure;
    QMetaObject::Connection m_idle;
    QTimer m_limit;
};

// --- Helpers of the steps: finding windows and controls, acting on them ---

// The visible top-level window with that object name, or null.
QWidget *visibleWindow(const QString &name);
// True when the active modal window has that object name.
bool isActiveModal(const QString &name);
// The active modal window when it is a message box, else null.
QMessageBox *activeMessageBox();

// The child control with that object name; ScriptError when there is none.
QWidget *control(QWidget *window, const QString &name);
template <class T>
T *control(QWidget *window, const QString &name)
{
    QWidget *w = control(window, name);
    if (auto *t = qobject_cast<T *>(w))
        return t;
    throw ScriptError(QStringLiteral("o controle %1 de %2 não é do tipo esperado").arg(name, window->objectName()));
}

// Clicks a button that must be visible and enabled.
void click(QWidget *window, const QString &button);
// Puts the focus into the edit, replaces its text by typing and, with
// `leave`, moves the focus on (its exit handler runs then).
void type(QWidget *window, const QString &edit, const QString &text, bool leave = true);
// Answers a message box with the button of that role (QMessageBox::ButtonRole).
void answer(QMessageBox *box, int role);
// The window's picture into `path` (PNG); ScriptError when it cannot be written.
void picture(QWidget *window, const QString &path);

} // namespace host
