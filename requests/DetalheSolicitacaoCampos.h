#pragma once
// Small chores of the request detail screen's entries: the background
// colours its locks use.

#include <QColor>
#include <QString>

class QWidget;

namespace requests::campos {

// Window (editable), menu (locked), button face (not applicable), silver
// (read-only date).
enum class Cor { Janela, Menu, Botao, Prata };

void pinta(QWidget *w, Cor cor);

} // namespace requests::campos
