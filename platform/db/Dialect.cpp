#include "Dialect.h"

namespace db {

const Dialect &Dialect::current()
{
    static const PostgresDialect dialect;
    return dialect;
}

QString PostgresDialect::nextSequenceValue(const QString &sequence) const
{
    // The name goes in as a string literal: a quote in it cannot end the
    // literal.
    QString name = sequence.trimmed();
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

QString PostgresDialect::asNumeric(const QString &expression) const { return expression + QStringLiteral("::numeric"); }

QString PostgresDialect::likeEscapeClause() const { return QStringLiteral(" ESCAPE ''"); }

QString PostgresDialect::likeParameterValue(const QString &pattern) const
{
    QString value = pattern;
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return value;
}

} // namespace db
