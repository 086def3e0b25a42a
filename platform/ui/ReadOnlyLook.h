#pragma once
// Entries that take no typing look it: a read-only or disabled single-line
// entry or text area shows the window's background behind its text (the
// text keeps its colour) where it would be painted as an editable entry,
// and the white of an editable entry again when it takes typing. The look
// follows the entry's state whenever a form changes it; a colour a form
// gives a locked entry of its own stays, and a palette a form gives the
// entry is kept for when it is editable.

class QWidget;

namespace ui {

// Makes the entry (a QLineEdit or QPlainTextEdit) follow its state.
void followReadOnlyLook(QWidget *entry);

} // namespace ui
