/*
 * Builds the SQL text of the lookups as lists of lines, with comment lines serving as section
 * markers that later edits find and replace. A caller's statement is wrapped by envolve or
 * consultaBase. aplicaWhere then swaps the WHERE section for a line built by linhaWhere, and
 * aplicaOrderBy swaps the ORDER BY section. linhaWhere combines expressaoColuna, which turns a
 * non-text column into text when the case mode or a LIKE needs it, with Predicado, which quotes
 * the typed value through literal. ordenaPorColunaSql instead re-sorts a plain statement held as
 * one text.
 */
#include "PesquisaSql.h"

#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

namespace pesquisa {

namespace {

constexpr QLatin1StringView kContendo{"Contendo"};
constexpr QLatin1StringView kIniciado{"Iniciado"};
constexpr QLatin1StringView kFinalizado{"Finalizado"};

// Unknown counts as text, so a column whose type could not be found is compared as it is, without
// a cast.
bool textual(db::FieldType t)
{
    return t == db::FieldType::String || t == db::FieldType::Memo || t == db::FieldType::Unknown;
}

// Returns the last line that holds the marker anywhere in its text, or -1 when no line does.
qsizetype ultimaLinhaCom(const QStringList &lines, const QString &marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

} // namespace

const QStringList &operadoresGeracao2()
{
    // Position matters: the default operator is chosen by its 1-based position, so 1 means
    // Contendo in this list and Iniciado in the generation-5 list.
    static const QStringList list{kContendo,           kIniciado,
                                  kFinalizado,         QStringLiteral("="),
                                  QStringLiteral("<"), QStringLiteral("<="),
                                  QStringLiteral(">"), QStringLiteral(">="),
                                  QStringLiteral("<>")};
    return list;
}

const QStringList &operadoresGeracao5()
{
    static const QStringList list{kIniciado,           kFinalizado,          kContendo,
                                  QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                  QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    return list;
}

QString literal(const QString &text)
{
    // A backslash or "/*" makes it an escape-string constant (E'...'): it
    // means the same whatever standard_conforming_strings says, keeps the
    // constant's type open (so it still compares with a date or a number
    // column), and "/*" written as "/\x2a" never looks like a section marker
    // to whoever searches the statement's lines for one.
    const bool escape = text.contains(QLatin1Char('\\')) || text.contains(QStringLiteral("/*"));
    // Room for the two quotes and an E prefix; doubled quotes or backslashes can grow it further.
    QString out;
    out.reserve(text.size() + 3);
    if (escape)
        out += QLatin1Char('E');
    out += QLatin1Char('\'');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar(0))
            continue;
        if (c == QLatin1Char('\''))
            out += QStringLiteral("''");
        else if (escape && c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (escape && c == QLatin1Char('*') && i > 0 && text[i - 1] == QLatin1Char('/'))
            out += QStringLiteral("\\x2a");
        else
            out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString like(const QString &padrao)
{
    return QStringLiteral("LIKE ") + literal(padrao) + db::Dialect::current().likeEscapeClause();
}

QString identificador(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool operadorLike(const QString &operador)
{
    return operador == kContendo || operador == kIniciado || operador == kFinalizado;
}

QString Predicado(const QString &operador, const QString &valor)
{
    // The value is trimmed for every operator, so "  ana " searches for "ana".
    const QString v = valor.trimmed();
    if (!operadorLike(operador))
        return operador + QLatin1Char(' ') + literal(v) + QLatin1Char(' ');
    const QString &padrao = v;
    QString conteudo;
    if (operador == kContendo)
        conteudo = QLatin1Char('%') + padrao + QLatin1Char('%');
    else if (operador == kIniciado)
        conteudo = padrao + QLatin1Char('%');
    else
        conteudo = QLatin1Char('%') + padrao;
    // Contendo with "ana" gives LIKE '%ana%', then the current dialect's escape clause and a
    // space.
    return like(conteudo) + QLatin1Char(' ');
}

QString expressaoColuna(const QString &campo, db::FieldType tipo, ModoCaixa modo, bool comparaComoTexto)
{
    QString coluna = identificador(campo);
    // Upper and Lower need text, and so does LIKE. Only Identico with a plain comparison keeps a
    // non-text column in its own type: an Integer "n" under "=" stays "n".
    if ((modo != ModoCaixa::Identico || comparaComoTexto) && !textual(tipo)) {
        if (tipo == db::FieldType::Date)
            coluna = QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY')").arg(coluna);
        else if (tipo == db::FieldType::DateTime)
            coluna = QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(coluna);
        else
            coluna = QStringLiteral("CAST(%1 AS text)").arg(coluna);
    }
    switch (modo) {
    case ModoCaixa::Maiusculas: return QStringLiteral("Upper(%1)").arg(coluna);
    case ModoCaixa::Minusculas: return QStringLiteral("Lower(%1)").arg(coluna);
    case ModoCaixa::Identico: break;
    }
    return coluna;
}

QString linhaWhere(const QString &campo, db::FieldType tipo, ModoCaixa modo, const QString &operador,
                   const QString &palavra)
{
    QString valor = palavra;
    // The word is cased like the column so that these modes ignore case: Maiusculas, Contendo and
    // "silva" on Nome give WHERE Upper("Nome") LIKE '%SILVA%'.
    if (modo == ModoCaixa::Maiusculas)
        valor = palavra.toUpper();
    else if (modo == ModoCaixa::Minusculas)
        valor = palavra.toLower();
    return QStringLiteral("WHERE ") + expressaoColuna(campo, tipo, modo, operadorLike(operador)) + QLatin1Char(' ')
        + Predicado(operador, valor);
}

QStringList envolve(const QString &sql, const QString &orderField)
{
    // The markers come after the caller's text, so a search for the last line holding a marker
    // finds them and not anything inside that text.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") T"), marcadorWhere(),
                      marcadorOrderBy()};
    if (!orderField.isEmpty())
        lines << QStringLiteral("ORDER BY ") + identificador(orderField.trimmed());
    return lines;
}

void aplicaWhere(QStringList &lines, const QString &whereLine)
{
    qsizetype w = ultimaLinhaCom(lines, marcadorWhere());
    const qsizetype o = ultimaLinhaCom(lines, marcadorOrderBy());
    if (w < 0) {
        // No WHERE section yet: it goes just before the sort section.
        w = o >= 0 ? o : lines.size();
    } else if (o > w) {
        // On the lines from envolve, the first call removes the lone WHERE marker and puts the
        // marker and the WHERE line in its place. A later call removes that pair, so only the
        // newest WHERE line stays.
        lines.remove(w, o - w);
    }
    lines.insert(w, marcadorWhere());
    lines.insert(w + 1, whereLine);
}

void aplicaOrderBy(QStringList &lines, const QString &campo)
{
    const qsizetype o = ultimaLinhaCom(lines, marcadorOrderBy());
    // Everything from the last marker to the end goes, including the ORDER BY that envolve added,
    // so only one sort clause remains.
    if (o >= 0)
        lines.erase(lines.begin() + o, lines.end());
    lines << marcadorOrderBy() << QStringLiteral("ORDER BY ") + identificador(campo);
}

Reordenacao ordenaPorColunaSql(const QString &sql, const QString &campo)
{
    const QString lower = sql.toLower();
    // The first "where" and the first "order by" anywhere in the lower-cased text split it; the +6
    // and +9 below skip "where " and "order by ".
    const qsizetype pw = lower.indexOf(QStringLiteral("where"));
    const qsizetype po = lower.indexOf(QStringLiteral("order by"));
    const qsizetype fim = std::max<qsizetype>(0, sql.size() - 2); // less the final line break
    auto trecho = [&](qsizetype from, qsizetype to) { return from < to ? sql.mid(from, to - from) : QString(); };
    QString head = sql;
    QString filtro;
    QString ordemAnterior;
    if (pw >= 0 && po < 0) {
        filtro = trecho(pw + 6, fim);
        head = sql.left(pw);
    } else if (po >= 0 && pw < 0) {
        ordemAnterior = trecho(po + 9, fim);
        head = sql.left(po);
    } else if (pw >= 0 && po >= 0) {
        filtro = trecho(pw + 6, po);
        ordemAnterior = trecho(po + 9, fim);
        head = sql.left(pw);
    }
    Reordenacao r;
    r.sql = head;
    if (!filtro.isEmpty())
        r.sql += QStringLiteral(" where ") + filtro.trimmed();
    const QString citado = identificador(campo);
    // A statement already sorted ascending by this column turns descending; anything else sorts
    // ascending. So "a" ASC becomes "a" DESC, and a further click on "a" goes back to ASC.
    r.descendente = sql.contains(QStringLiteral(" order by ") + citado + QStringLiteral(" ASC /* ORDER ASC */"));
    // The clause is left off only when the previous order was exactly the quoted field with
    // nothing after it.
    if (ordemAnterior != citado)
        r.sql += QStringLiteral(" order by ") + citado
            + (r.descendente ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));
    return r;
}

db::FieldType tipoCampo(const db::Query &query, const QString &campo)
{
    // A closed query gives Unknown, which expressaoColuna treats as text.
    const db::Field *f = query.isActive() ? query.findField(campo) : nullptr;
    return f ? f->dataType() : db::FieldType::Unknown;
}

QStringList consultaBase(const QString &sql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), marcadorWhere(), marcadorOrderBy()};
}

// 1 = 0 holds for no row, so the base statement opens with its fields but returns no rows.
QString semLinhas() { return QStringLiteral("WHERE 1 = 0"); }

} // namespace pesquisa
