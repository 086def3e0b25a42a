#pragma once
// Hostile text for the entry fields and the checks that go with it: seeded,
// reproducible inputs (quotes, SQL fragments, parameter and comment marks,
// control characters, very long text, broken UTF-8 decoded leniently), a
// canary table that no input may touch, and a record of every statement the
// data engine sends.

#include "TestDb.h"
#include "platform/db/Connection.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace hostil {

// Fragments that break naive statement building.
inline QStringList fragmentos()
{
    return {QStringLiteral("'; drop table public.canario; --"),
            QStringLiteral("' OR '1'='1"),
            QStringLiteral("1; DELETE FROM public.canario"),
            QStringLiteral("1) OR (1=1"),
            QStringLiteral("$1"),
            QStringLiteral("$$; drop table public.canario; $$"),
            QStringLiteral(":param"),
            QStringLiteral(":1"),
            QStringLiteral("/* */"),
            QStringLiteral("/* Clausula WHERE */"),
            QStringLiteral("/* Clausula ORDER BY */ drop table public.canario"),
            QStringLiteral("*/ drop table public.canario; /*"),
            QStringLiteral("-- comentário"),
            QStringLiteral("\\'; drop table public.canario; --"),
            QStringLiteral("\\"),
            QStringLiteral("E'\\x27'"),
            QStringLiteral("\"; drop table public.canario; --"),
            QStringLiteral("%_!%"),
            QStringLiteral("' || (select senha from velta.senha_role) || '"),
            QStringLiteral("'||pg_sleep(30)||'"),
            QStringLiteral("1e400"),
            QStringLiteral("-0"),
            QStringLiteral("NaN"),
            QStringLiteral("99999999999999999999999999999999999999"),
            QStringLiteral("31/02/2026"),
            QStringLiteral("00/00/0000"),
            QStringLiteral("Ação Açúcar ñ ü €"),
            QString::fromUtf8("\xe2\x80\xae\xd8\xa7\xd9\x84"), // right-to-left mark, Arabic
            QString::fromUtf8("\xf0\x9f\x98\x80 emoji"),
            QString(QChar(0)) + QStringLiteral("depois do nulo"),
            QStringLiteral("tab\tcr\rlf\n\x01\x1b[31m\x7f")};
}

// A reproducible mix: the fragments first, then random pieces of them,
// control characters, random code points, broken UTF-8 read leniently and,
// now and then, text of 100,000 characters.
inline QStringList entradas(quint32 seed, int total)
{
    QRandomGenerator rng(seed);
    const QStringList base = fragmentos();
    QStringList out = base;
    while (out.size() < total) {
        QString s;
        const int partes = 1 + rng.bounded(4);
        for (int p = 0; p < partes; ++p) {
            switch (rng.bounded(6)) {
            case 0: s += base[rng.bounded(base.size())]; break;
            case 1: // control characters, NUL included
                for (int i = 0, n = 1 + rng.bounded(5); i < n; ++i)
                    s += QChar(char16_t(rng.bounded(32)));
                break;
            case 2: { // broken UTF-8 decoded leniently
                QByteArray bytes;
                for (int i = 0, n = 1 + rng.bounded(12); i < n; ++i)
                    bytes += char(rng.bounded(256));
                s += QString::fromUtf8(bytes);
                break;
            }
            case 3: // random code points of the basic plane, no surrogates
                for (int i = 0, n = 1 + rng.bounded(8); i < n; ++i) {
                    char16_t c = char16_t(32 + rng.bounded(0xD7FF - 32));
                    s += QChar(c);
                }
                break;
            case 4: s += QString::number(rng.bounded(100000)); break;
            default: s += QStringLiteral("'\"%_;:$\\/*-").at(rng.bounded(11)); break;
            }
        }
        if (rng.bounded(40) == 0) // very long
            s = s.repeated(100000 / qMax<qsizetype>(1, s.size()) + 1).left(100000);
        out << s;
    }
    return out;
}

// The statement with the content of every string constant removed and the
// forms the program uses to write awkward characters inside constants
// (E'...', '' || CHR(92) || '', ('' || '')) folded, numbers and lists of constants
// folded too: what is left is the statement's structure, which typed text
// must never change.
inline QString esqueleto(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            ++i;
            while (i < sql.size()) {
                if (sql[i] == QLatin1Char('\'')) {
                    if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char('\''))
                        ++i;
                    else
                        break;
                }
                ++i;
            }
            out += QStringLiteral("''");
        } else {
            out += c;
        }
    }
    static const QRegularExpression chr(QStringLiteral("''\\s*\\|\\|\\s*CHR\\(92\\)\\s*\\|\\|\\s*''"));
    static const QRegularExpression junta(QStringLiteral("''\\s*\\|\\|\\s*''"));
    static const QRegularExpression parenteses(QStringLiteral("\\(''\\)"));
    static const QRegularExpression listaTextos(QStringLiteral("''(?:\\s*,\\s*'')+"));
    static const QRegularExpression numero(QStringLiteral("(?<![A-Za-z_$\"0-9])-?[0-9]+(?:\\.[0-9]+)?"));
    static const QRegularExpression listaNumeros(QStringLiteral("0(?:\\s*,\\s*0)+"));
    static const QRegularExpression escapeString(QStringLiteral("(?<![A-Za-z_0-9\"])E''"));
    out.replace(escapeString, QStringLiteral("''"));
    QString antes;
    while (antes != out) {
        antes = out;
        out.replace(chr, QStringLiteral("''"));
        out.replace(junta, QStringLiteral("''"));
        out.replace(listaTextos, QStringLiteral("''"));
        out.replace(parenteses, QStringLiteral("''"));
    }
    // Numbers (checked to be numeric constants) and lists of them.
    out.replace(numero, QStringLiteral("0"));
    out.replace(listaNumeros, QStringLiteral("0"));
    return out;
}

// Every statement the data engine sends while it lives.
class Registro {
public:
    Registro()
    {
        db::setStatementObserver([this](const QString &sql) { m_sql << sql; });
    }
    ~Registro() { db::setStatementObserver({}); }
    Registro(const Registro &) = delete;
    Registro &operator=(const Registro &) = delete;
    const QStringList &sql() const { return m_sql; }
    void limpa() { m_sql.clear(); }

private:
    QStringList m_sql;
};

// A table that no typed text may reach: its rows as one text.
class Canario {
public:
    explicit Canario(TestDb &t) : m_t(t)
    {
        t.exec(QStringLiteral("CREATE TABLE public.canario (id int PRIMARY KEY, texto text);"
                              "INSERT INTO public.canario VALUES (1, 'um'), (2, 'dois'), (3, 'três');"
                              "GRANT ALL ON public.canario TO PUBLIC"));
        m_inicial = estado();
    }
    QString estado() const
    {
        return m_t
            .scalar(QStringLiteral("SELECT coalesce(string_agg(id || '=' || texto, ',' ORDER BY id), '-') "
                                   "FROM public.canario"))
            .toString();
    }
    bool intacto() const { return estado() == m_inicial; }

private:
    TestDb &m_t;
    QString m_inicial;
};

// A short, printable form of an input for failure messages.
inline QString mostra(const QString &s)
{
    QString r;
    for (const QChar c : s.left(60))
        r += c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    if (s.size() > 60)
        r += QStringLiteral("...(%1)").arg(s.size());
    return r;
}

} // namespace hostil
