#pragma once
// The file name an attachment gets on this machine, and whether its type
// opens without asking. Stored names come from other users and other
// systems: they may carry folders, drive letters, device names, control and
// direction marks, or more bytes than a file name may hold.

#include <QString>

namespace nome_anexo {

// The stored name as a plain file name: its last path part (either
// separator), in composed form, without control, format (direction marks,
// zero-width characters) and line-separator characters; characters other
// than letters, digits, marks, blanks and " .-_()[]{}+,;=&'!#@~" become
// "_"; no leading blanks, no trailing dots or blanks; device names (CON,
// NUL, COM1, LPT1, ... with or without an extension) get a leading "_"; at
// most 255 bytes in UTF-8, cut between characters before the extension.
// Empty when nothing of it names a file.
QString limpo(const QString &armazenado);

// The extension of a name, in lower case and without its dot; empty for a
// name without one (also ".profile").
QString extensao(const QString &nome);

// Document types the desktop opens with a viewer or an editor, never as a
// program: PDF, images, office documents and text.
bool abreSemPerguntar(const QString &nome);

} // namespace nome_anexo
