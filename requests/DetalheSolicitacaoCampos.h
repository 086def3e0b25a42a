#pragma once
// Small chores of the request detail screen's entries: the background
// colours its locks use and the conversion of a typed code.

#include <QColor>
#include <QString>

class QWidget;

namespace requests::campos {

// Window (editable), menu (locked), button face (not applicable), silver
// (read-only date).
enum class Cor { Janela, Menu, Botao, Prata };

void pinta(QWidget *w, Cor cor);

// A typed code as an integer; db::Error with a clear message when the text
// is not a whole number.
qint64 inteiroDe(const QString &texto);

} // namespace requests::campos
