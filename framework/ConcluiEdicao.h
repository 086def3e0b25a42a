#pragma once
// Completing the edit of the focused control before a save: its text reaches
// its field and its exit handler runs exactly once.

class QWidget;

namespace framework {

enum class ControlesConcluidos {
    SoDBEdit,  // only a data-aware single-line edit is completed
    Qualquer   // any control: the focus leaves it, a DBEdit's handler runs by hand
};

// Runs on the window's focused control; gives the focus back afterwards
// when the control can take it (also when the exit handler fails).
void concluiEdicao(QWidget *window, ControlesConcluidos quais);

} // namespace framework
