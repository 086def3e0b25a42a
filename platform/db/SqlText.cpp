/*
 * Turns statement text with :name parameters into PostgreSQL $n text, and reads which row a modify
 * statement writes. parseSql makes one left-to-right scan. It copies comments, quoted strings,
 * dollar-quoted bodies and casts untouched, and numbers each distinct name once. writtenRow first
 * strips comments and matches the update/set/where shape. It then splits the set list on commas
 * and the where clause on 'and', outside parentheses and quotes, and keeps only the columns
 * assigned from their own parameter.
 */
#include "SqlText.h"

#include <QRegularExpression>

namespace db {

namespace {

// Letters and digits of any script count, so a parameter name runs until the first other
// character, such as a blank, comma or parenthesis.
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Length of a dollar-quote tag ("$$", "$body$") starting at i, or 0.
qsizetype dollarTag(const QString &s, qsizetype i)
{
    // A '$' right after an identifier character or another '$' belongs to a name or tag already
    // scanned, so it opens no quote.
    if (i > 0 && (isIdentChar(s[i - 1]) || s[i - 1] == QLatin1Char('$')))
        return 0;
    qsizetype j = i + 1;
    if (j < s.size() && s[j].isDigit())
        return 0; // $1: a placeholder, not a quote
    while (j < s.size() && isIdentChar(s[j]))
        ++j;
    // Example: at "$body$ x $body$" the scan stops at the second '$' with j - i = 5, giving length
    // 6; "$ab" with no closing '$' gives 0.
    return (j < s.size() && s[j] == QLatin1Char('$')) ? j - i + 1 : 0;
}

// Index of the quote that closes the quoted text opening at i ('...' or
// "..."; a doubled quote stands for itself), or the end of the text.
qsizetype closingQuote(const QString &s, qsizetype i, bool backslashEscapes)
{
    const QChar quote = s[i];
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (backslashEscapes && s[j] == QLatin1Char('\\')) {
            // The backslash and the character after it are skipped together, so \' inside an E'..'
            // string does not close it.
            j += 2;
        } else if (s[j] == quote) {
            // Example: in 'it''s' the pair '' is stepped over, and the index of the quote after s
            // is returned.
            if (j + 1 < s.size() && s[j + 1] == quote)
                j += 2;
            else
                return j;
        } else {
            ++j;
        }
    }
    // An unclosed quote runs to the end, and the caller copies the rest of the text as quoted.
    return s.size();
}

// The text without comments, quoted text kept as it is.
QString withoutComments(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Only the next same quote is sought. A doubled quote ends this span and its second
            // half opens the next span, so the copy still comes out unchanged.
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? sql.size() : end + 1;
            out += sql.mid(i, stop - i);
            i = stop - 1;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? sql.size() : end;
            // Each comment becomes one blank, so tokens on either side stay apart for the regular
            // expressions; the newline ending a line comment is dropped with it.
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

// Splits on `separator` outside parentheses and quotes.
QStringList splitTopLevel(const QString &text, const QRegularExpression &separator)
{
    QStringList parts;
    // depth counts open parentheses; a separator counts only at depth 0 and outside quotes.
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0) {
            // The match is anchored at i, so the separator must start exactly here; the \b in
            // 'and' stops a word such as 'brand' from splitting.
            const QRegularExpressionMatch m = separator.match(text, i, QRegularExpression::NormalMatch,
                                                              QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                parts << text.mid(start, i - start).trimmed();
                start = m.capturedEnd();
                // The scan resumes right after the separator.
                i = start - 1;
            }
        }
    }
    // The last part is always added, so text without a separator yields one part.
    parts << text.mid(start).trimmed();
    return parts;
}

} // namespace

ParsedSql parseSql(const QString &sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    // Cleared by any non-blank outside comments; quoted text and parameters count as content.
    bool onlyComments = true;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Copies the source from i up to end and moves i there.
    auto copyUntil = [&](qsizetype end) {
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    };

    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();

        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            // Line comments stay in the output; the newline itself is copied on the next pass.
            copyUntil(end < 0 ? n : end);
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 0;
            qsizetype j = i;
            while (j < n) {
                if (sql[j] == QLatin1Char('/') && j + 1 < n && sql[j + 1] == QLatin1Char('*')) {
                    ++depth;
                    j += 2;
                } else if (sql[j] == QLatin1Char('*') && j + 1 < n && sql[j + 1] == QLatin1Char('/')) {
                    j += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++j;
                }
            }
            copyUntil(j);
            continue;
        }
        if (!c.isSpace())
            onlyComments = false;

        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'..' strings take backslash escapes; quotes are doubled in both kinds.
            const bool escapes = c == QLatin1Char('\'') && i > 0
                && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e'))
                && !(i > 1 && isIdentChar(sql[i - 2]));
            // qMin keeps the copy inside the text when the quote is unclosed and closingQuote
            // returned n.
            copyUntil(qMin(closingQuote(sql, i, escapes) + 1, n));
            continue;
        }
        if (c == QLatin1Char('$')) {
            if (const qsizetype tagLen = dollarTag(sql, i)) {
                const QString tag = sql.mid(i, tagLen);
                const qsizetype close = sql.indexOf(tag, i + tagLen);
                // An unclosed dollar quote runs to the end of the text.
                copyUntil(close < 0 ? n : close + tagLen);
                continue;
            }
        }
        if (c == QLatin1Char(':')) {
            if (next == QLatin1Char(':')) { // a cast
                // Both colons and any further ones are copied, so the type name after a cast is
                // never read as a parameter.
                copyUntil(i + 2);
                while (i < n && sql[i] == QLatin1Char(':'))
                    copyUntil(i + 1);
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            // A lone ':' followed by a non-name character is copied as it is by the fall-through
            // below.
            if (j > i + 1) {
                const QString name = sql.mid(i + 1, j - i - 1);
                qsizetype index = -1;
                for (qsizetype k = 0; k < out.names.size(); ++k) {
                    // Example: "A = :cod or B = :COD and C = :x" gives names [cod, x] and text "A
                    // = $1 or B = $1 and C = $2".
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                        index = k;
                        break;
                    }
                }
                if (index < 0) {
                    out.names.append(name);
                    index = out.names.size() - 1;
                }
                // Placeholders are 1-based, so the first name becomes $1.
                out.text += QLatin1Char('$') + QString::number(index + 1);
                i = j;
                continue;
            }
        }
        copyUntil(i + 1);
    }
    out.empty = onlyComments;
    return out;
}

QStringList parameterNames(const QString &sql) { return parseSql(sql).names; }

WrittenRow writtenRow(const QString &modifySql)
{
    static const QRegularExpression statement(
        QStringLiteral(R"(^\s*update\s+([\w.]+)\s+set\s+(.+?)\s+where\s+(.+?)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression comma(QStringLiteral(","));
    static const QRegularExpression andWord(QStringLiteral(R"(\band\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(QStringLiteral(R"(^(\w+)\s*=\s*:(\w+)$)"));
    static const QRegularExpression truncated(QStringLiteral(R"(^(\w+)\s*=\s*trunc\s*\(\s*:(\w+)\s*\)$)"),
                                              QRegularExpression::CaseInsensitiveOption);

    // Comments go first, so a 'where' inside one cannot end the set list; the lazy set group stops
    // at the first remaining where.
    const QRegularExpressionMatch m = statement.match(withoutComments(modifySql));
    if (!m.hasMatch())
        return {};
    WrittenRow row;
    for (const QString &condition : splitTopLevel(m.captured(3), andWord)) {
        const QRegularExpressionMatch k = plain.match(condition);
        // Every key condition must compare a column with OLD_ plus that same column; otherwise the
        // row is not identified and the whole result is invalid.
        if (!k.hasMatch() || k.captured(2).compare(QStringLiteral("OLD_") + k.captured(1), Qt::CaseInsensitive) != 0)
            return {};
        row.key << k.captured(1);
    }
    for (const QString &assignment : splitTopLevel(m.captured(2), comma)) {
        QRegularExpressionMatch a = plain.match(assignment);
        const bool day = !a.hasMatch() && (a = truncated.match(assignment)).hasMatch();
        // Assignments from another parameter or from an expression are skipped rather than
        // rejected. Example: set A = :A, B = TRUNC(:B), C = :X, D = :D + 1 gives columns [A, B]
        // and dayColumns [B].
        if (!a.hasMatch() || a.captured(1).compare(a.captured(2), Qt::CaseInsensitive) != 0)
            continue;
        row.columns << a.captured(1);
        if (day)
            row.dayColumns << a.captured(1);
    }
    row.table = m.captured(1);
    return row;
}

} // namespace db
