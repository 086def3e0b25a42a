#pragma once
// Named statement parameters.

#include "Types.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {

class Param {
public:
    explicit Param(QString name) : m_name(std::move(name)) { }

    const QString &name() const { return m_name; }
    FieldType dataType() const { return m_type; }
    void setDataType(FieldType t) { m_type = t; }

    const QVariant &value() const { return m_value; }
    // Sets the value and takes its kind from the variant. Empty text is NULL.
    void setValue(const QVariant &v);
    bool isNull() const { return m_value.isNull(); }
    void clear(); // NULL, kind kept

    void setAsString(const QString &s); // empty text is NULL
    void setAsFloat(double d);
    void setAsInteger(qint64 i);
    void setAsBoolean(bool b);
    void setAsDateTime(const QDateTime &dt);
    void setAsDate(const QDate &d);
    void setAsBlob(const QByteArray &bytes);
    // Reads the whole file as the BLOB value; throws db::Error when it cannot.
    void loadFromFile(const QString &path);

    QString asString() const;
    double asFloat() const;

private:
    QString m_name;
    FieldType m_type = FieldType::Unknown;
    QVariant m_value;
};

// The parameters of one statement, found by name without regard to case.
class ParamList {
public:
    int count() const { return int(m_params.size()); }
    Param &at(int i) { return *m_params[i]; }
    const Param &at(int i) const { return *m_params[i]; }
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    // Throws db::Error("Parâmetro 'X' não encontrado") when missing.
    Param &byName(const QString &name);

    // Rebuilds the list for new statement text; values of names that stay
    // are kept.
    void rebuild(const QStringList &names);

private:
    std::vector<std::unique_ptr<Param>> m_params;
};

} // namespace db
