/*
 * Turns criteria typed as text (connector, field, operator name, one or two values) into SQL
 * lines. It also splits a statement's lines into the part before a WHERE marker and the tail from
 * an ORDER BY marker. The operator name picks its SQL operator and value form, and the field's
 * type class picks how each value becomes a literal: text through pesquisa::literal, dates through
 * TO_DATE, and numbers checked against a plain decimal pattern. Invalid input throws
 * CriterioInvalido, or DataInvalida for an unreadable date, instead of producing a line.
 */
#include "FiltroSql.h"

#include "PesquisaSql.h"
#include "data/FormatSettings.h"
#include "platform/db/Dialect.h"

#include <QRegularExpression>

namespace filtro {

namespace {

QString comCuringas(FormaValor forma, const QString &texto)
{
    const QString pct = QStringLiteral("%");
    switch (forma) {
    // With "ABC": Contendo gives "%ABC%", Iniciado "ABC%", Finalizado "%ABC"; any other form
    // leaves the text unchanged.
    case FormaValor::Contendo: return pct + texto + pct;
    case FormaValor::Iniciado: return texto + pct;
    case FormaValor::Finalizado: return pct + texto;
    default: return texto;
    }
}

QString literal(ClasseCampo classe, const QString &texto)
{
    switch (classe) {
    case ClasseCampo::Texto: return literalTexto(texto);
    case ClasseCampo::Data: return literalData(texto);
    case ClasseCampo::Numero: return literalNumero(texto);
    }
    // Reached only for a value outside the three classes, which is then treated as a number.
    return literalNumero(texto);
}

const QRegularExpression &numero()
{
    // Optional minus, digits, and an optional dot with digits: "-12.5" passes; "+3", "1,5" and
    // "1e3" do not.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return re;
}

// The index of the last line (not the first) holding the marker; -1 when none.
qsizetype ultimaLinha(const QStringList &sql, const QString &marcador)
{
    // The loop stops at index 1, so a marker on the first line is never found.
    for (qsizetype i = sql.size() - 1; i > 0; --i)
        if (sql.at(i).contains(marcador))
            return i;
    return -1;
}

} // namespace

ClasseCampo classeDe(db::FieldType type)
{
    switch (type) {
    case db::FieldType::String:
    case db::FieldType::Memo: return ClasseCampo::Texto;
    case db::FieldType::Date:
    case db::FieldType::DateTime: return ClasseCampo::Data;
    // Every other type, booleans included, is treated as a number.
    default: return ClasseCampo::Numero;
    }
}

const QList<Operador> &operadores()
{
    static const QList<Operador> lista{
        {QStringLiteral("CONTENDO"), QStringLiteral("LIKE"), FormaValor::Contendo},
        {QStringLiteral("DENTRO"), QStringLiteral("IN"), FormaValor::Dentro},
        {QStringLiteral("DIFERENTE"), QStringLiteral("<>"), FormaValor::Simples},
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN"), FormaValor::Entre},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE"), FormaValor::Finalizado},
        {QStringLiteral("IGUAL"), QStringLiteral("="), FormaValor::Simples},
        {QStringLiteral("INICIADO"), QStringLiteral("LIKE"), FormaValor::Iniciado},
        {QStringLiteral("MAIOR"), QStringLiteral(">"), FormaValor::Simples},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">="), FormaValor::Simples},
        {QStringLiteral("MENOR"), QStringLiteral("<"), FormaValor::Simples},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<="), FormaValor::Simples},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL"), FormaValor::Nenhum},
    };
    return lista;
}

QStringList nomesOperadores()
{
    QStringList nomes;
    for (const Operador &op : operadores())
        nomes << op.nome;
    return nomes;
}

const Operador *operador(const QString &nome)
{
    // Trimmed, then matched exactly and case-sensitively: "IGUAL " matches, "igual" does not.
    const QString n = nome.trimmed();
    for (const Operador &op : operadores())
        if (op.nome == n)
            return &op;
    return nullptr;
}

QString literalTexto(const QString &texto)
{
    // The lookups' literal: the same text whatever standard_conforming_strings
    // says, and never a "/*" that looks like a section marker.
    return pesquisa::literal(texto);
}

QString literalData(const QString &texto)
{
    const QDate data = fmt::strToDate(texto);
    // An unreadable date throws rather than producing an empty literal.
    if (!data.isValid())
        throw DataInvalida();
    return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')").arg(data.toString(QStringLiteral("dd/MM/yyyy")));
}

QString literalNumero(const QString &texto)
{
    const QString t = texto.trimmed();
    if (!numero().match(t).hasMatch())
        throw CriterioInvalido();
    return t;
}

QString listaDentro(const QString &texto)
{
    // Items: numeric literals, or quoted strings with doubled quotes inside.
    static const QRegularExpression item(
        QStringLiteral("\\G\\s*(?:(-?[0-9]+(?:\\.[0-9]+)?)|'((?:[^']|'')*)')\\s*(,|$)"));
    const QString t = texto.trimmed();
    QStringList itens;
    bool numeros = false, textos = false;
    qsizetype pos = 0;
    while (pos < t.size()) {
        const QRegularExpressionMatch m = item.match(t, pos);
        if (!m.hasMatch())
            throw CriterioInvalido();
        // An empty number capture means a quoted item; '' is a text item holding empty text.
        if (m.capturedLength(1) > 0) {
            numeros = true;
            itens << m.captured(1);
        } else {
            textos = true;
            itens << literalTexto(m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'")));
        }
        pos = m.capturedEnd(0);
        // An empty separator means the end of the text was matched, so the list is complete.
        if (m.captured(3).isEmpty())
            break;
        if (pos >= t.size()) // a trailing comma
            throw CriterioInvalido();
    }
    // Empty input never enters the loop and throws here. A list mixing numbers and texts also
    // throws.
    if (itens.isEmpty() || pos < t.size() || (numeros && textos))
        throw CriterioInvalido();
    // "1, 2,3" gives "(1, 2, 3)"; "'A''B'" gives the text literal of A'B in parentheses.
    return QLatin1Char('(') + itens.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString textoValor(const Operador &op, ClasseCampo classe, const QString &valor1, const QString &valor2)
{
    switch (op.forma) {
    // The NULO operator takes no value: the line ends with IS NULL.
    case FormaValor::Nenhum: return QString();
    case FormaValor::Dentro: return listaDentro(valor1);
    case FormaValor::Entre:
        // Both values go through the field's class, so BETWEEN on a date field needs two valid
        // dates.
        return literal(classe, valor1.trimmed()) + QStringLiteral(" AND ") + literal(classe, valor2.trimmed());
    case FormaValor::Simples: return literal(classe, valor1.trimmed());
    default: break;
    }
    // CONTENDO, INICIADO, FINALIZADO: on text a % or _ typed is a wildcard
    // too; on numbers and dates the wildcard makes the value invalid.
    const QString padrao = comCuringas(op.forma, valor1.trimmed());
    if (classe != ClasseCampo::Texto)
        return literal(classe, padrao);
    // Text patterns get the dialect's escape clause after the literal.
    return literalTexto(padrao) + db::Dialect::current().likeEscapeClause();
}

QString linhaCriterio(const Criterio &c, ClasseCampo classe, bool primeiro)
{
    const Operador *op = operador(c.operador);
    if (!op)
        throw CriterioInvalido();
    QString conector;
    if (!primeiro) {
        const QString con = c.conector.trimmed();
        // Only the exact trimmed words E and OU are accepted; the first criterion ignores its
        // connector.
        if (con == QLatin1String("E"))
            conector = QStringLiteral("AND");
        else if (con == QLatin1String("OU"))
            conector = QStringLiteral("OR");
        else
            throw CriterioInvalido();
    }
    QString campo = c.campo.trimmed();
    // Inner double quotes are doubled before the name is quoted, so the name stays one identifier.
    campo.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // Connector OU, field NOME, operator INICIADO and value AB give: OR, two spaces, "NOME" LIKE,
    // the literal of AB%, then the escape clause. A first criterion starts with the two spaces.
    return conector + QStringLiteral("  \"") + campo + QStringLiteral("\" ") + op->sql + QLatin1Char(' ')
        + textoValor(*op, classe, c.valor1, c.valor2);
}

Secoes separaSecoes(const QStringList &sql)
{
    Secoes s{sql, {}};
    const qsizetype b = ultimaLinha(s.corpo, kMarcadorWhere);
    const qsizetype n = ultimaLinha(s.corpo, kMarcadorOrderBy);
    if (n >= 0) {
        // Everything from the last ORDER BY marker on becomes the tail.
        s.cauda = s.corpo.mid(n);
        s.corpo.resize(n);
    }
    if (b >= 0 && b < s.corpo.size())
        s.corpo.resize(b);
    return s;
}

QStringList criterios()
{
    // Five blank text columns of widths 2, 30, 15, 40 and 40, which fix their types and lengths,
    // while where 1 = 0 returns no row.
    return {QStringLiteral("select cast(rpad(' ',2) as varchar(2)) conector,"),
            QStringLiteral("       cast(rpad(' ',30) as varchar(30)) campo,"),
            QStringLiteral("       cast(rpad(' ',15) as varchar(15)) operador,"),
            QStringLiteral("       cast(rpad(' ',40) as varchar(40)) valor1,"),
            QStringLiteral("       cast(rpad(' ',40) as varchar(40)) valor2"),
            QStringLiteral("from dual"),
            QStringLiteral("where 1 = 0")};
}

QString inicioWhere() { return QStringLiteral("WHERE "); }

QString semLinhas(bool comCriterio)
{
    // When criteria are already present, the empty condition joins them with AND; otherwise it
    // opens the WHERE itself.
    return comCriterio ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0");
}

} // namespace filtro
