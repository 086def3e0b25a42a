#include "ConcluiEdicao.h"

#include "platform/ui/DataControls.h"

#include <QPointer>
#include <QWidget>

namespace framework {

namespace {

// Puts the exit handler back and the focus into the control, however the
// completion ends.
class Restaura {
public:
    Restaura(QWidget *control, ui::EntryControl *entry)
        : m_control(control),
          m_entry(entry),
          m_handler(entry ? std::exchange(entry->onExit, ui::ExitHandler()) : ui::ExitHandler())
    {
    }
    ~Restaura()
    {
        if (!m_control)
            return;
        if (m_entry)
            m_entry->onExit = m_handler;
        if (m_control->isEnabled() && m_control->isVisible() && m_control->focusPolicy() != Qt::NoFocus)
            m_control->setFocus(Qt::OtherFocusReason);
    }
    Restaura(const Restaura &) = delete;
    Restaura &operator=(const Restaura &) = delete;

    const ui::ExitHandler &handler() const { return m_handler; }

private:
    QPointer<QWidget> m_control;
    ui::EntryControl *m_entry; // valid while m_control is
    ui::ExitHandler m_handler;
};

} // namespace

void concluiEdicao(QWidget *window, ControlesConcluidos quais)
{
    QWidget *control = window->focusWidget();
    if (!control)
        return;
    ui::EntryControl *entry = ui::entryControl(control);
    if (quais == ControlesConcluidos::SoDBEdit && !qobject_cast<ui::DBEdit *>(control))
        return;
    // A read-only entry holds nothing typed, and its check is not run.
    if (entry && control->property("readOnly").toBool())
        return;

    // The text first, while the focus is still there: a refused text stops
    // here and the person corrects it where it was typed.
    if (entry)
        entry->commitText();
    const Restaura restaura(control, entry);
    // Leaving the control runs the exit handlers of other kinds of control;
    // an entry's own handler was detached and runs here, where its stop
    // reaches the save.
    control->clearFocus();
    if (entry && restaura.handler())
        restaura.handler()(control);
}

} // namespace framework
