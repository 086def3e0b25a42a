#pragma once
// Value kinds of fields and parameters.

#include <QMetaType>
#include <QString>

namespace db {

enum class FieldType {
    Unknown,
    String,  // varchar, char, text with a length
    Memo,    // text without a length (multi-line notes)
    Integer, // smallint, integer, bigint
    Float,   // numeric, real, double precision: codes, quantities, money
    Boolean,
    Date,     // date only
    DateTime, // timestamp (Oracle DATE): date and time
    Blob      // bytea
};

QString fieldTypeName(FieldType t);
// Blob and Memo: large content, loaded from and saved to files, whose change
// is told by the field's modified flag rather than by comparing values.
bool isBlobType(FieldType t);

} // namespace db
