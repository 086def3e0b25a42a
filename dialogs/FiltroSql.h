#pragma once
// Turning the criteria of the filter dialog into the WHERE section of a
// query's statement. Every value the user typed reaches the text only as a
// literal: strings quoted (quotes doubled), numbers checked to be numeric
// literals, dates through TO_DATE with an explicit format. The section markers
// can never appear inside a generated literal, so a later filter or re-sort
// finds only the real ones.

#include "platform/db/Types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace filtro {

inline constexpr QLatin1StringView kMarcadorWhere{"/* Clausula WHERE */"};
inline constexpr QLatin1StringView kMarcadorOrderBy{"/* Clausula ORDER BY */"};

// A criterion that cannot become a valid condition (a value that is not a
// number, a malformed list, an unknown field or operator).
class CriterioInvalido : public std::runtime_error {
public:
    CriterioInvalido() : std::runtime_error("criterio invalido") { }
};

// A value of a date field that is not a date in the short format.
class DataInvalida : public std::runtime_error {
public:
    DataInvalida() : std::runtime_error("data invalida") { }
};

// How a field's values are written.
enum class ClasseCampo { Texto, Data, Numero };
ClasseCampo classeDe(db::FieldType type);

// What an operator writes after its SQL.
enum class FormaValor { Simples, Contendo, Iniciado, Finalizado, Entre, Dentro, Nenhum };

struct Operador {
    QString nome; // the entry of the list ("MAIOR IGUAL")
    QString sql;  // ">="
    FormaValor forma;
};

// The operators in the list's alphabetical order.
const QList<Operador> &operadores();
QStringList nomesOperadores();
// The operator named (trimmed, exact); null when there is none.
const Operador *operador(const QString &nome);

// 'text' with its quotes doubled; E'...' with backslashes doubled when it
// holds a backslash or "/*" (then written "/\x2a"), so it means the same
// whatever standard_conforming_strings says.
QString literalTexto(const QString &texto);
// TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY'); throws DataInvalida.
QString literalData(const QString &texto);
// The text when it is a numeric literal (-12, 3.50); throws CriterioInvalido.
QString literalNumero(const QString &texto);
// "(1, 2)" or "('a', 'b')" from a comma-separated list of numeric or of
// quoted string literals; throws CriterioInvalido.
QString listaDentro(const QString &texto);

// One criterion as the dialog holds it.
struct Criterio {
    QString conector; // "E" or "OU"; ignored on the first row
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

// The value text written after the operator's SQL.
QString textoValor(const Operador &op, ClasseCampo classe, const QString &valor1, const QString &valor2);
// The condition line of a criterion: connector, two blanks, the quoted field,
// the operator's SQL and the value text.
QString linhaCriterio(const Criterio &c, ClasseCampo classe, bool primeiro);

// A statement split at its markers: the body without the old filter section
// and the tail from the ORDER BY marker on. A marker on the first line counts
// as absent.
struct Secoes {
    QStringList corpo;
    QStringList cauda;
};
Secoes separaSecoes(const QStringList &sql);

// The empty in-memory table of the criteria (fixed widths through the
// casts, since the padded blanks alone would come back as text without a
// length).
QStringList criterios();
// The first line of a filter section, before its first criterion.
QString inicioWhere();
// What makes a statement return no rows: the line after a filter section
// (comCriterio), or a filter section of its own.
QString semLinhas(bool comCriterio);

} // namespace filtro
