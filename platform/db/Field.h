#pragma once
// A column of a query, read and written through the query's current record.

#include "Types.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

class Query;

class Field {
public:
    Field(Query &query, int index, QString name, FieldType type, int size);

    Query &query() const { return *m_query; }
    int index() const { return m_index; }
    const QString &fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; } // characters for text, 0 when unbounded
    // Digits of a number column in all and after the point (numeric(15,4):
    // 15 and 4); 0 when the column sets no precision.
    int precision() const { return m_precision; }
    int scale() const { return m_scale; }
    // The column can store `valor` (rounded to its scale).
    bool holds(double valor) const;
    bool isBlob() const { return isBlobType(m_type); }

    // Value of the current record (of the edit buffer while editing or
    // inserting). A query without a current record reads NULL.
    QVariant value() const;
    // Writes the edit buffer; the query must be editing or inserting
    // (db::Error otherwise). Empty text is stored as NULL; the value is
    // converted to the field's kind (db::Error when it cannot be).
    void setValue(const QVariant &v);
    void clear() { setValue(QVariant()); }

    // The value read from the database before any cached change (NULL for a
    // record inserted since); the value being written.
    QVariant oldValue() const;
    QVariant newValue() const { return value(); }

    bool isNull() const { return value().isNull(); }
    QString asString() const; // NULL reads "", dates "dd/MM/yyyy[ hh:mm:ss]"
    double asFloat() const;   // NULL reads 0
    qint64 asInteger() const; // NULL reads 0, floats are rounded
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    void setAsString(const QString &s) { setValue(s); }
    void setAsFloat(double d) { setValue(d); }
    void setAsInteger(qint64 i) { setValue(i); }
    void setAsBoolean(bool b) { setValue(b); }
    void setAsDateTime(const QDateTime &dt) { setValue(dt); }
    void setAsBytes(const QByteArray &b) { setValue(b); }

    // BLOB content from and to a file. loadFromFile needs edit or insert
    // state; both throw db::Error when the file cannot be read or written.
    void loadFromFile(const QString &path);
    void saveToFile(const QString &path) const;

    // True when the current edit changed this field (blob "modified").
    bool modified() const;

    // Presentation, used by grids and reports.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &s) { m_displayLabel = s; }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &f) { m_displayFormat = f; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool r) { m_readOnly = r; }

private:
    friend class Query;
    void redefine(int index, FieldType type, int size)
    {
        m_index = index;
        m_type = type;
        m_size = size;
    }

    Query *m_query;
    int m_index;
    QString m_name;
    FieldType m_type;
    int m_size;
    int m_precision = 0;
    int m_scale = 0;
    QString m_displayLabel;
    QString m_displayFormat;
    bool m_visible = true;
    bool m_readOnly = false;
};

} // namespace db
