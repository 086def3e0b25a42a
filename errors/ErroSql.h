#pragma once
// The statements of the error dialog and of the list of accounting
// inconsistencies.

#include <QStringList>

namespace erro_sql {

// The text the ERP shows for a raw error text (:1).
QStringList mensagemErro();
// Moves the reasons of the failed posting into the list's table, and
// removes them afterwards.
QStringList gravaInconsistencia();
QStringList zeraInconsistencias();
QStringList inconsistencias();

} // namespace erro_sql
