#pragma once
// What a person sees of a window, read from its widgets: the texts that do
// not fit the room their widget gives them, a window larger than the desk,
// and entries that take no typing but look as if they did. Each finding
// names the widget and its sizes.

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace vistoria {

// The desk every window must open within: a 1366 x 768 screen.
inline constexpr QSize kMesa{1366, 768};

// Each visible label, button, check box, radio button, group title and tab
// whose text is wider (or, wrapped, taller) than the room its widget gives
// it: "objectName: "text" needs W x H px, has W x H px".
QStringList textosCortados(QWidget *janela);

// The window's size on the screen (its frame included, times the scale)
// when it does not fit the desk; empty when it does.
QString tamanhoDemais(QWidget *janela);

// Each visible entry (line entry, text area, editable combo box) that is
// read-only or disabled and whose background is painted as an editable
// entry's in the same place: "objectName: background #rrggbb, as an editable
// entry's".
QStringList parecemEditaveis(QWidget *janela);

// Each visible entry whose frame is not painted on its left or top edge (a
// style's thin lines can vanish at a fractional scale): "objectName: ...".
QStringList semMoldura(QWidget *janela);

} // namespace vistoria
