#pragma once
// The statements of the form bases: the session's permissions and the
// empty in-memory table of a list's filter criteria.

#include <QStringList>

namespace framework::sql {

QStringList permissoes();
QStringList criteriosFiltro();

} // namespace framework::sql
