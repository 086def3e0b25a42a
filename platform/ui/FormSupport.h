#pragma once
// Keyboard and toolbar behaviour shared by the module's windows.
//
// - Enter moves to the next control like Tab, except in grids (next column,
//   wrapping) and memos (new line).
// - Escape closes the window through its exit button (so the button's own
//   handler runs).
// - F3 in a code entry clicks its lookup button while that is enabled.
// - Pop-up menu items carry shortcuts and only click their buttons.

#include <QAbstractButton>
#include <QKeySequence>
#include <QToolButton>

class QMenu;
class QAction;
class QLabel;

namespace ui {

// Installs the key handling on a window. enterAsTab: the window sees Enter
// before its controls (the classic key preview); exitButton: what Escape
// clicks (none: Escape is left alone).
void installFormKeys(QWidget *window, QAbstractButton *exitButton, bool enterAsTab = true);

// A flat toolbar button: bold navy caption under its picture, fixed size,
// a hint (tool tip). objectName = name.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(const QString &name, QWidget *parent = nullptr);
    void setHint(const QString &hint) { setToolTip(hint); }
};

// The small "..." button beside a code entry that opens its lookup; its
// tool tip and accessible name say "Pesquisar" until nomeiaPeloRotulo names
// it after the entry's label ("Pesquisar Material").
SpeedButton *lookupButton(const QString &name, QWidget *parent);

// An entry read by the name written beside it: the label's mnemonic focuses
// it, and a screen reader reads the label's text as its name (wherever the
// layout puts the two). A DBEdit's lookup button gets the name too:
// "Pesquisar <label>". Call again when the label's text changes.
void nomeiaPeloRotulo(QLabel *rotulo, QWidget *entrada);

// Adds a menu item that clicks button; its shortcut works anywhere in the
// window while the button is enabled. objectName = name.
QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut,
                     QAbstractButton *button);

} // namespace ui
