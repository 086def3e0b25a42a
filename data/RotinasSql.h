#pragma once
// The statements of the shared routines. Table, column and sequence names
// are fixed identifiers of the callers (checked by the routines); values
// are bound as parameters.

#include <QString>
#include <QStringList>

namespace rotinas_sql {

QStringList nomeEmpresa();     // :empresa
QStringList logotipoEmpresa(); // of the session's company
QStringList usuario();
// The value of `campo` in `tabela` where `campoChave` = :1, and the extra
// condition when given.
QStringList buscaValor(const QString &tabela, const QString &campo, const QString &campoChave,
                       const QString &condicaoExtra);
QStringList configuracao(const QString &coluna);
QStringList empresaAtual();
QStringList proximoSequencial(const QString &sequencia);
QStringList dataHoraServidor();
// The session settings the host left for the module, and their removal.
QStringList parametrosSessao();
QStringList apagaParametrosSessao();
QStringList gravaParametroSessao(); // :nome, :valor, :posicao
QStringList materialBloqueado();    // :CODIGO_MATERIAL
// The session's company (:empresa), the role that opens the ERP's tables
// (the server's challenge: SAL, ITERACOES and NONCE in hexadecimal; then
// the answer to it, :prova) and the session's number and date formats.
QStringList defineEmpresa();
QStringList desafioPapel();
QStringList habilitaPapel();
QStringList parametrosNls();

} // namespace rotinas_sql
