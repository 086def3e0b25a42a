/*
 * Turns requests for back-end-specific forms into PostgreSQL text. Each method only composes a
 * string from its arguments, pasted in as given except the sequence name, which becomes a quoted
 * literal; nothing is sent to the server here. blobCreate returns the handle that blobWrite,
 * blobContent and blobDrop then take.
 */
#include "Dialect.h"

namespace db {

const Dialect &Dialect::current()
{
    // A function-local static is built once on first call, with thread-safe initialisation, so
    // every caller gets the same instance.
    static const PostgresDialect dialect;
    return dialect;
}

QString PostgresDialect::nextSequenceValue(const QString &sequence) const
{
    // The name goes in as a string literal: a quote in it cannot end the
    // literal.
    QString name = sequence.trimmed();
    // Doubling each quote keeps it inside the literal: " a'b " becomes nextval('a''b') after
    // trimming.
    name.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("nextval('%1')").arg(name);
}

QString PostgresDialect::currentUser() const { return QStringLiteral("user"); }

QString PostgresDialect::serverDateTime() const { return QStringLiteral("sysdate()"); }

QString PostgresDialect::callProcedure(const QString &name, const QStringList &args) const
{
    return QStringLiteral("CALL %1(%2)").arg(name, args.join(QStringLiteral(", ")));
}

QStringList PostgresDialect::anonymousBlock(const QStringList &statements) const
{
    // For the statements "a" and "b" the lines are "DO $$ BEGIN", "  a;", "  b;" and "END $$".
    QStringList lines{QStringLiteral("DO $$ BEGIN")};
    for (const QString &s : statements)
        lines << QStringLiteral("  ") + s + QLatin1Char(';');
    lines << QStringLiteral("END $$");
    return lines;
}

QString PostgresDialect::oneSecondBefore(const QString &expression) const
{
    return expression + QStringLiteral(" - interval '1 second'");
}

QString PostgresDialect::oneMonthBefore(const QString &expression) const
{
    return expression + QStringLiteral(" - interval '1 month'");
}

QString PostgresDialect::startOfMonth(const QString &expression) const
{
    return QStringLiteral("date_trunc('month', %1)").arg(expression);
}

QString PostgresDialect::binaryLength(const QString &column) const
{
    return QStringLiteral("octet_length(%1)").arg(column);
}

QString PostgresDialect::binarySlice(const QString &column, const QString &start, const QString &length) const
{
    return QStringLiteral("substring(%1 from %2 for %3)").arg(column, start, length);
}

QString PostgresDialect::blobCreate(const QString &slice) const
{
    // An oid of 0 lets the server choose the new object's oid, and the cast to bigint returns that
    // oid as a whole number.
    return QStringLiteral("select cast(lo_from_bytea(0, %1) as bigint)").arg(slice);
}

QString PostgresDialect::blobWrite(const QString &handle, const QString &offset, const QString &slice) const
{
    return QStringLiteral("select lo_put(cast(%1 as oid), cast(%2 as bigint), %3)").arg(handle, offset, slice);
}

QString PostgresDialect::blobContent(const QString &handle) const
{
    return QStringLiteral("lo_get(cast(%1 as oid))").arg(handle);
}

QString PostgresDialect::blobDrop(const QString &handle) const
{
    return QStringLiteral("select lo_unlink(cast(%1 as oid))").arg(handle);
}

QString PostgresDialect::asNumeric(const QString &expression) const { return expression + QStringLiteral("::numeric"); }

QString PostgresDialect::likeEscapeClause() const { return QStringLiteral(" ESCAPE ''"); }

QString PostgresDialect::likeParameterValue(const QString &pattern) const
{
    QString value = pattern;
    // Only the backslash is doubled, so under the default escape a typed backslash matches itself
    // while % and _ stay wildcards.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return value;
}

} // namespace db
