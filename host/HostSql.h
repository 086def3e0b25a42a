#pragma once
// The statements the host sends on its own connection: the session
// settings it leaves for the module, the session's company, and the tour's
// reads and removal of its batch. Values are bound (`?`) except the company,
// a number the options have checked.

#include <QString>

namespace host::sql {

QString gravaParametroSessao();
QString parametrosNls();
QString defineEmpresa(int empresa);
QString loteDoPasseio();
QString relatorioGuardado();
QString relatorioDoLote();
QString excluiLote();

} // namespace host::sql
