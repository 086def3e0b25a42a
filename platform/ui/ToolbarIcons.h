#pragma once
// The pictures of the toolbar buttons, drawn in one flat style so that every
// window's toolbar looks the same at any screen scaling.

#include <QIcon>
#include <QString>

namespace ui {

// The picture for a toolbar button by its component name ("B_Novo",
// "B_Grava", "b_imprime", ...); a null icon for names without one.
QIcon toolbarIcon(const QString &buttonName);

} // namespace ui
