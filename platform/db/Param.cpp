/*
 * Holds one named statement parameter's kind and value, and the parameters of one statement in a
 * list looked up by name without regard to case. setValue sends a variant to the typed setter for
 * its kind, and each setter records the kind and turns empty text, an invalid date or time, or a
 * null byte array into NULL. ParamList::rebuild reorders the list to a new set of names, moving
 * existing Param objects so their values survive.
 */
#include "Param.h"

#include "Errors.h"
#include "Values.h"

#include <QFile>

namespace db {

void Param::setValue(const QVariant &v)
{
    // An invalid variant clears the value but keeps the kind, as clear does.
    if (!v.isValid()) {
        m_value = QVariant();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar: setAsString(v.toString()); return;
    case QMetaType::Double:
    case QMetaType::Float: setAsFloat(v.toDouble()); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: setAsInteger(v.toLongLong()); return;
    case QMetaType::Bool: setAsBoolean(v.toBool()); return;
    case QMetaType::QDateTime: setAsDateTime(v.toDateTime()); return;
    case QMetaType::QDate: setAsDate(v.toDate()); return;
    case QMetaType::QByteArray: setAsBlob(v.toByteArray()); return;
    // Any other kind is stored as given and the previous kind is left as it was.
    default: m_value = v; return;
    }
}

void Param::clear() { m_value = QVariant(); }

void Param::setAsString(const QString &s)
{
    m_type = FieldType::String;
    m_value = s.isEmpty() ? QVariant() : QVariant(s);
}

void Param::setAsFloat(double d)
{
    m_type = FieldType::Float;
    m_value = d;
}

void Param::setAsInteger(qint64 i)
{
    m_type = FieldType::Integer;
    m_value = i;
}

void Param::setAsBoolean(bool b)
{
    m_type = FieldType::Boolean;
    m_value = b;
}

void Param::setAsDateTime(const QDateTime &dt)
{
    m_type = FieldType::DateTime;
    m_value = dt.isValid() ? QVariant(dt) : QVariant();
}

void Param::setAsDate(const QDate &d)
{
    m_type = FieldType::Date;
    m_value = d.isValid() ? QVariant(d) : QVariant();
}

void Param::setAsBlob(const QByteArray &bytes)
{
    m_type = FieldType::Blob;
    m_value = bytes.isNull() ? QVariant() : QVariant(bytes);
}

void Param::loadFromFile(const QString &path) { setAsBlob(values::readFile(path)); }

QString Param::asString() const { return values::toText(m_value); }

double Param::asFloat() const { return values::toDouble(m_value); }

// ---------------------------------------------------------------------------

Param *ParamList::find(const QString &name)
{
    for (auto &p : m_params)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

// Shares the lookup with the non-const find; the cast only lets it call that overload, and the
// result is handed back as const.
const Param *ParamList::find(const QString &name) const { return const_cast<ParamList *>(this)->find(name); }

Param &ParamList::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw Error(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

void ParamList::rebuild(const QStringList &names)
{
    std::vector<std::unique_ptr<Param>> next;
    next.reserve(names.size());
    for (const QString &name : names) {
        // A slot moved from by an earlier duplicate name is null, so the p check skips it and the
        // duplicate gets a fresh Param.
        auto it = std::find_if(m_params.begin(), m_params.end(),
                               [&](const auto &p) { return p && p->name().compare(name, Qt::CaseInsensitive) == 0; });
        if (it != m_params.end())
            next.push_back(std::move(*it));
        else
            next.push_back(std::make_unique<Param>(name));
    }
    // Params whose names left the statement are destroyed with the old vector here.
    m_params = std::move(next);
}

} // namespace db
