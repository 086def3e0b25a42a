#pragma once
// Small database questions and form chores every screen shares. Each routine
// that reads the database runs one statement on a temporary query of its own
// over "Data_Base" and keeps no state between calls. Database errors reach
// the caller unchanged unless a routine says otherwise.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

class QWidget;
namespace db {
class Query;
}

// The company's name in upper case (only the letters a to z change; accented
// letters keep their case); "<Todas>" for a code <= 0 without asking the
// database; empty text for a code that does not exist.
QString RetornaNomeEmpresa(double codigo_empresa);

// The logo of the session's current company; a null image when there is
// none or it cannot be read. Never fails.
QImage RetornaLogotipoEmpresa();

// The database user of the connection (read once a session).
QString RetornaUsuario();

// The column of the first row of table whose key column equals the key
// (compared as text), optionally restricted by an extra condition; Null when
// no row matches. Table and column names must be plain (schema-qualified)
// identifiers; the extra condition is SQL text fixed by the caller.
QVariant BuscaValor(const QString &tabela, const QString &campo, const QString &campoChave,
                    const QString &condicaoExtra, const QVariant &valorChave);
// The statement BuscaValor runs, set on `q` with its value (to read it ahead).
void preparaBuscaValor(db::Query &q, const QString &tabela, const QString &campo, const QString &campoChave,
                       const QString &condicaoExtra, const QVariant &valorChave);

// A column of the configuration row; Null when the table has no row. Each
// column is read once a session: the row does not change while it lasts.
QVariant LeConfiguracao(const QString &coluna);

// The session's current company (0 when none was set).
QVariant RetornaEmpresaAtual();

// The next value of the sequence (name trimmed). Every failure becomes the
// error "Sequence <name> não existe!".
double ProximoSequencial(const QString &sequencia);

// Makes the editable controls inside container (recursively) editable or
// not: plain and data-aware line edits become read-only, buttons, check
// boxes, radio groups, memos, masked edits, date entries, lookup combo boxes
// and grids are enabled or disabled; panels, labels and other containers
// stay as they are. A widget may state the control it stands for with the
// dynamic property "habilitaControles": "readOnly", "enabled" or "unchanged".
void HabilitaControles(QWidget *container, bool habilita);

// The database server's date and time.
QDateTime DataHoraServidor();

// True when the query's current record holds a change not yet posted.
bool RegistroAlterado(const db::Query *query);

// The host's session settings ("NAME=value" lines separated by CR LF), read
// from and then deleted from the session-settings table.
QString CarregaParametrosSessao();

// a when condicao converts to true, b when to false. Null or text that is
// neither a number nor true/false cannot be converted (std::invalid_argument).
QVariant Escolhe(const QVariant &condicao, const QVariant &a, const QVariant &b);

// True when the material's current block status is "B": the latest row of
// its block history, or its own situation when it has no history.
bool MaterialBloqueado(double codigo_material);
// The statement MaterialBloqueado runs, set on `q`.
void preparaMaterialBloqueado(db::Query &q, double codigo_material);
