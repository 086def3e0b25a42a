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

QString PostgresDialect::likeEscapeClause() const { return QStringLiteral(" ESCAPE ''"); }

QString PostgresDialect::likeParameterValue(const QString &pattern) const
{
    QString value = pattern;
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return value;
}

} // namespace db
