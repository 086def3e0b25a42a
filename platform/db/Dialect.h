#pragma once
// The few places where statement text differs by database back end. Screens
// ask the dialect instead of writing these forms themselves.

#include <QString>
#include <QStringList>

namespace db {

class Dialect {
public:
    virtual ~Dialect() = default;

    // Expression giving the next value of a sequence ("schema.name").
    virtual QString nextSequenceValue(const QString &sequence) const = 0;
    // Expression giving the database user of the session.
    virtual QString currentUser() const = 0;
    // Expression giving the server's date and time.
    virtual QString serverDateTime() const = 0;
    // Statement calling a stored procedure; args are expressions or
    // parameters (":empresa").
    virtual QString callProcedure(const QString &name, const QStringList &args = {}) const = 0;
    // One statement that runs `statements` (without their terminators) in
    // order, as one block on the server; the lines of its text.
    virtual QStringList anonymousBlock(const QStringList &statements) const = 0;
    // Expression of `expression` one second earlier (a date and time).
    virtual QString oneSecondBefore(const QString &expression) const = 0;
    // ... one month earlier.
    virtual QString oneMonthBefore(const QString &expression) const = 0;
    // ... at the first moment of its month.
    virtual QString startOfMonth(const QString &expression) const = 0;
    // Expression of `expression` as an exact number.
    virtual QString asNumeric(const QString &expression) const = 0;
    // The size in bytes of a binary column, and `length` bytes of it from
    // byte `start` (1 is the first); the arguments are expressions.
    virtual QString binaryLength(const QString &column) const = 0;
    virtual QString binarySlice(const QString &column, const QString &start, const QString &length) const = 0;
    // Binary content sent in slices, so that neither side of the client
    // holds it whole: a server-side object made from the first slice (the
    // statement returns its handle as a whole number), a slice written into
    // it at byte `offset` (0 is the first), the whole content as a value,
    // and the statement that drops the object. The arguments are expressions.
    virtual QString blobCreate(const QString &slice) const = 0;
    virtual QString blobWrite(const QString &handle, const QString &offset, const QString &slice) const = 0;
    virtual QString blobContent(const QString &handle) const = 0;
    virtual QString blobDrop(const QString &handle) const = 0;

    // A LIKE pattern the person typed: % and _ are its wildcards and every
    // other character stands for itself, as in the ERP's first database.
    // The clause to write after the pattern literal (with a leading blank;
    // empty when the back end needs none) ...
    virtual QString likeEscapeClause() const = 0;
    // ... and the value to bind to a parameter of a LIKE that has no such
    // clause.
    virtual QString likeParameterValue(const QString &pattern) const = 0;

    // The dialect of the back end in use.
    static const Dialect &current();
};

// PostgreSQL with the Oracle compatibility functions.
class PostgresDialect : public Dialect {
public:
    QString nextSequenceValue(const QString &sequence) const override;
    QString currentUser() const override;
    QString serverDateTime() const override;
    QString callProcedure(const QString &name, const QStringList &args = {}) const override;
    QStringList anonymousBlock(const QStringList &statements) const override;
    QString oneSecondBefore(const QString &expression) const override;
    QString oneMonthBefore(const QString &expression) const override;
    QString startOfMonth(const QString &expression) const override;
    QString asNumeric(const QString &expression) const override;
    QString binaryLength(const QString &column) const override;
    QString binarySlice(const QString &column, const QString &start, const QString &length) const override;
    // Large objects: written page by page, read whole by lo_get.
    QString blobCreate(const QString &slice) const override;
    QString blobWrite(const QString &handle, const QString &offset, const QString &slice) const override;
    QString blobContent(const QString &handle) const override;
    QString blobDrop(const QString &handle) const override;
    // PostgreSQL's LIKE takes a backslash as its escape character unless
    // told otherwise (ESCAPE '' turns escaping off).
    QString likeEscapeClause() const override;
    QString likeParameterValue(const QString &pattern) const override;
};

} // namespace db
