#pragma once
// Parsing of statement text with named parameters.
//
// A parameter is ':' followed by a letter, digit or '_' run (":empresa", ":1",
// ":OLD_CODIGO"). Not parameters: '::' casts, anything inside '...' strings
// (with '' escapes), "..." quoted identifiers, -- line comments and /* */
// block comments. A name used several times is one parameter (names compare
// without regard to case) and takes one value at every occurrence.

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

struct ParsedSql {
    // The statement with every parameter replaced by $n (PostgreSQL
    // placeholders), n being the 1-based index into names.
    QString text;
    // Distinct parameter names in order of first occurrence, as written.
    QStringList names;
    // True when the text holds nothing but blanks and comments (an update
    // object statement that only exists to make a dataset editable).
    bool empty = false;
};

ParsedSql parseSql(const QString &sql);

// Just the distinct parameter names, in order of first occurrence.
QStringList parameterNames(const QString &sql);

// The row a modify statement writes, read from its text:
//   update <table> set <column> = :<COLUMN>, <day column> = TRUNC(:<DAY COLUMN>), ...
//    where <key> = :OLD_<KEY> [and ...]
// Only the columns written from the field of their own name are listed: a
// column computed from another field has no value as read to compare.
struct WrittenRow {
    QString table;
    QStringList key;
    QStringList columns;    // includes dayColumns
    QStringList dayColumns; // written through TRUNC: stored as a day
    bool isValid() const { return !table.isEmpty() && !key.isEmpty(); }
};

// An invalid WrittenRow when the statement is not of that form.
WrittenRow writtenRow(const QString &modifySql);

} // namespace db
