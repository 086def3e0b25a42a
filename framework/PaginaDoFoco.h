#pragma once
// The page a control is on is the page shown: the focus never rests on a
// control of a page the person cannot see.

class QWidget;

namespace framework {

// In `janela`, whenever a control takes the focus, each tab page that holds
// it becomes the current page of its tab widget; and before a click on a
// tab bar turns the page, the entry being left runs its exit check while
// its page is still shown: a refusal keeps that page.
void mostraPaginaDoFoco(QWidget *janela);

// The control can be given the focus once its page is shown: enabled, and
// hidden by nothing but a tab page that is not the current one.
bool podeFocar(const QWidget *controle);
// Gives the focus to the control when it can take it, showing its page.
void foca(QWidget *controle);

} // namespace framework
