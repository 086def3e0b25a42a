#pragma once
// Statement text of the lookup dialogs: the wrapped statement with its
// section markers, the WHERE line of a search, the re-sort of a title click,
// and the predicate of a typed word.
//
// What the user types reaches the statement only as a string constant:
// single quotes doubled, NUL characters dropped, and, inside a LIKE pattern,
// the pattern characters % and _ and the escape character itself escaped, so
// a search finds exactly what was typed. A text holding a backslash or "/*"
// becomes an escape-string constant (E'...', backslash doubled, "/*" as
// "/\x2a"): it means the same whether or not the session treats backslashes
// in literals as escapes (standard_conforming_strings), and a section marker
// never appears inside it.

#include "platform/db/Types.h"

#include <QString>
#include <QStringList>

namespace db {
class Database;
class Query;
}

namespace pesquisa {

// The comparison lists of the two lookup generations, in their order (the
// default comparison is picked by its position).
const QStringList &operadoresGeracao2();
const QStringList &operadoresGeracao5();

inline QString marcadorWhere() { return QStringLiteral("/* Clausula WHERE */"); }
inline QString marcadorOrderBy() { return QStringLiteral("/* Clausula ORDER BY */"); }

// How the searched column and the word are compared.
enum class ModoCaixa { Maiusculas, Minusculas, Identico };

// The text as a string constant: 'text' with single quotes doubled and NUL
// characters dropped; E'text' (backslash doubled, "/*" as "/\x2a") when it
// holds a backslash or "/*".
QString literal(const QString &text);
// "LIKE" with the pattern a person typed, in which % and _ are wildcards
// and every other character stands for itself.
QString like(const QString &padrao);

// A field name as a quoted identifier (double quotes inside doubled).
QString identificador(const QString &name);

// The predicate of an operator entry and a search value: "LIKE '...' ESCAPE
// '!' " for "Contendo" (%value%), "Iniciado" (value%) and "Finalizado"
// (%value); "<op> 'value' " for any other entry. The value is trimmed.
QString Predicado(const QString &operador, const QString &valor);

// The searched column: under Upper and Lower, and under LIKE, a column that
// is not text is compared through its text form (dates as dd/mm/yyyy, as the
// grid shows them).
QString expressaoColuna(const QString &campo, db::FieldType tipo, ModoCaixa modo, bool comparaComoTexto);

// The WHERE line of a search ("WHERE <expression> <predicate>").
QString linhaWhere(const QString &campo, db::FieldType tipo, ModoCaixa modo, const QString &operador,
                   const QString &palavra);

// True for the operator entries compared with LIKE.
bool operadorLike(const QString &operador);

// The caller's statement as an inline view: "SELECT * FROM (", the
// statement, ") T", the WHERE and ORDER BY markers and, when orderField is
// not empty, ORDER BY "<orderField trimmed>".
QStringList envolve(const QString &sql, const QString &orderField = {});

// Puts the WHERE marker and line in place of the previous ones (the last
// WHERE marker line and anything between it and the last ORDER BY marker).
void aplicaWhere(QStringList &lines, const QString &whereLine);
// Replaces everything from the last ORDER BY marker on by the marker and
// ORDER BY "<field>".
void aplicaOrderBy(QStringList &lines, const QString &campo);

// The re-sort of a plain statement by a column title, alternating ascending
// and descending on repeated clicks (the generation-1 lookup). `sql` is the
// statement as one text ending with a line break.
struct Reordenacao {
    QString sql;
    bool descendente = false;
};
Reordenacao ordenaPorColunaSql(const QString &sql, const QString &campo);

// The query's field of that name (without regard to case), its type when
// found, Unknown otherwise.
db::FieldType tipoCampo(const db::Query &query, const QString &campo);

// The search's base statement around the caller's `sql`, with the WHERE and
// ORDER BY markers; and the WHERE line that makes it return no rows.
QStringList consultaBase(const QString &sql);
QString semLinhas();

} // namespace pesquisa
