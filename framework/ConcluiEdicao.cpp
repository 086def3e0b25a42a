#include "ConcluiEdicao.h"

#include "platform/ui/DataControls.h"

#include <QPointer>
#include <QWidget>

namespace framework {

void concluiEdicao(QWidget *window, ControlesConcluidos quais)
{
    QPointer<QWidget> control = window->focusWidget();
    if (!control)
        return;
    QPointer<ui::DBEdit> edit = qobject_cast<ui::DBEdit *>(control.data());
    if (!edit && quais == ControlesConcluidos::SoDBEdit)
        return;

    ui::ExitHandler handler;
    if (edit)
        handler = std::exchange(edit->onExit, ui::ExitHandler());
    struct Restaura {
        QPointer<QWidget> control;
        QPointer<ui::DBEdit> edit;
        ui::ExitHandler &handler;
        ~Restaura()
        {
            if (edit)
                edit->onExit = handler;
            if (control && control->isEnabled() && control->isVisible()
                && control->focusPolicy() != Qt::NoFocus)
                control->setFocus(Qt::OtherFocusReason);
        }
    } restaura{control, edit, handler};

    // Leaving the edit writes its text into the field without its handler;
    // written here as well, for a window that is not the active one.
    if (edit)
        edit->commitText();
    control->clearFocus();
    if (edit && handler)
        handler(edit);
}

} // namespace framework
