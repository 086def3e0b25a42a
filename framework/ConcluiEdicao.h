#pragma once
// Completing the edit of the focused control before a save: its text
// reaches its field and its exit handler runs exactly once. A text the field
// refuses, or an exit handler that stops, stops the save: the error reaches
// the caller and the focus stays in (or goes back to) the control.

class QWidget;

namespace framework {

enum class ControlesConcluidos {
    SoDBEdit, // only a data-aware single-line edit is completed
    Qualquer  // any control: the focus leaves it, an entry's handler runs by hand
};

// Runs on the window's focused control; gives the focus back afterwards
// when the control can take it (also when the step fails).
void concluiEdicao(QWidget *window, ControlesConcluidos quais);

} // namespace framework
