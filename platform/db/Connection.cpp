#include "Connection.h"

#include "Values.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimeZone>

#include <optional>

#include <libpq-fe.h>

namespace db {

namespace {

// Built-in type OIDs (pg_type.h).
enum : Oid {
    BOOLOID = 16, BYTEAOID = 17, CHAROID = 18, NAMEOID = 19, INT8OID = 20, INT2OID = 21,
    INT4OID = 23, TEXTOID = 25, OIDOID = 26, FLOAT4OID = 700, FLOAT8OID = 701,
    UNKNOWNOID = 705, BPCHAROID = 1042, VARCHAROID = 1043, DATEOID = 1082,
    TIMESTAMPOID = 1114, TIMESTAMPTZOID = 1184, NUMERICOID = 1700,
};

struct TypeInfo {
    FieldType type = FieldType::Unknown;
    bool sizedText = false; // varchar(n)-like: size from the type modifier
};

std::optional<TypeInfo> builtinType(Oid oid)
{
    switch (oid) {
    case BOOLOID: case INT2OID: case INT4OID: case INT8OID: case OIDOID:
        return TypeInfo{FieldType::Integer};
    case NUMERICOID: case FLOAT4OID: case FLOAT8OID:
        return TypeInfo{FieldType::Float};
    case VARCHAROID: case BPCHAROID:
        return TypeInfo{FieldType::String, true};
    case CHAROID: case NAMEOID:
        return TypeInfo{FieldType::String};
    case TEXTOID: case UNKNOWNOID:
        return TypeInfo{FieldType::Memo};
    case DATEOID:
        return TypeInfo{FieldType::Date};
    case TIMESTAMPOID: case TIMESTAMPTZOID:
        return TypeInfo{FieldType::DateTime};
    case BYTEAOID:
        return TypeInfo{FieldType::Blob};
    default:
        return std::nullopt;
    }
}

// Two digits at s[i], s[i+1].
inline int num(const char *s, int from, int len)
{
    int v = 0;
    for (int i = from; i < from + len; ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

// "2024-03-05 10:11:12.345678+03" (ISO output); the zone only for timestamptz.
QVariant parseTimestamp(const char *s, int len, bool withZone)
{
    if (len < 10 || s[4] != '-' || s[7] != '-')
        return QVariant(QDateTime()); // infinity, BC dates: not representable
    const QDate date(num(s, 0, 4), num(s, 5, 2), num(s, 8, 2));
    QTime time(0, 0);
    int i = 10;
    if (len >= 19 && s[10] == ' ') {
        int ms = 0;
        i = 19;
        if (i < len && s[i] == '.') {
            int digits = 0;
            ++i;
            while (i < len && s[i] >= '0' && s[i] <= '9') {
                if (digits < 3) {
                    ms = ms * 10 + (s[i] - '0');
                    ++digits;
                }
                ++i;
            }
            while (digits++ < 3)
                ms *= 10;
        }
        time = QTime(num(s, 11, 2), num(s, 14, 2), num(s, 17, 2), ms);
    }
    if (withZone && i < len && (s[i] == '+' || s[i] == '-')) {
        const int sign = s[i] == '+' ? 1 : -1;
        int offset = num(s, i + 1, 2) * 3600;
        if (i + 5 < len && s[i + 3] == ':')
            offset += num(s, i + 4, 2) * 60;
        return QDateTime(date, time, QTimeZone(sign * offset)).toLocalTime();
    }
    return QDateTime(date, time);
}

// bytea in the escape output format (the one the QPSQL driver selects for
// its sessions): "\\" is a backslash, "\ooo" an octal byte, all else as is.
QByteArray unescapeBytea(const char *s, int len)
{
    QByteArray out(len, Qt::Uninitialized);
    char *o = out.data();
    for (int i = 0; i < len;) {
        if (s[i] != '\\') {
            *o++ = s[i++];
        } else if (i + 1 < len && s[i + 1] == '\\') {
            *o++ = '\\';
            i += 2;
        } else if (i + 3 < len) {
            *o++ = char(((s[i + 1] - '0') << 6) | ((s[i + 2] - '0') << 3) | (s[i + 3] - '0'));
            i += 4;
        } else {
            ++i; // malformed tail
        }
    }
    out.truncate(o - out.data());
    return out;
}

QVariant convertValue(FieldType type, Oid oid, const char *s, int len)
{
    switch (type) {
    case FieldType::Integer:
        if (oid == BOOLOID)
            return qint64(s[0] == 't' ? 1 : 0);
        return QByteArray::fromRawData(s, len).toLongLong();
    case FieldType::Float:
        return QByteArray::fromRawData(s, len).toDouble();
    case FieldType::Date:
        if (len == 10 && s[4] == '-')
            return QDate(num(s, 0, 4), num(s, 5, 2), num(s, 8, 2));
        return QVariant(QDate());
    case FieldType::DateTime:
        return parseTimestamp(s, len, oid == TIMESTAMPTZOID);
    case FieldType::Blob:
        if (len >= 2 && s[0] == '\\' && s[1] == 'x')
            return QByteArray::fromHex(QByteArray::fromRawData(s + 2, len - 2));
        return unescapeBytea(s, len);
    default:
        return QString::fromUtf8(s, len);
    }
}

QString trimmedMessage(const char *msg)
{
    return QString::fromUtf8(msg).trimmed();
}

} // namespace

struct Connection::TypeEntry {
    TypeInfo info;
    Oid convertAs = 0; // the built-in type whose text form it has
};

struct Connection::TypeCache {
    QHash<Oid, TypeEntry> resolved;
};

pg_conn *Connection::nativeHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen())
        return nullptr;
    const QVariant v = db.driver()->handle();
    // The driver registers the pointer type under the struct's name.
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        throw Error(QStringLiteral("A conexão informada não é uma conexão PostgreSQL."));
    return *static_cast<PGconn *const *>(v.constData());
}

std::unique_ptr<Connection> Connection::adopt(const QSqlDatabase &db)
{
    PGconn *conn = nativeHandle(db);
    if (!conn)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."), QStringLiteral("08003"));
    return std::make_unique<Connection>(conn);
}

Connection::Connection(pg_conn *conn)
    : m_conn(conn), m_types(std::make_unique<TypeCache>())
{
}

Connection::~Connection() = default;

bool Connection::isOpen() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

bool Connection::inTransaction() const
{
    if (!m_conn)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(m_conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

bool Connection::transactionFailed() const
{
    return m_conn && PQtransactionStatus(m_conn) == PQTRANS_INERROR;
}

namespace {

struct ResultHolder {
    PGresult *r;
    ~ResultHolder() { PQclear(r); }
};

} // namespace

// Throws for a failed result (or none at all).
static void check(PGconn *conn, PGresult *r)
{
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
        return;
    QString message = r ? trimmedMessage(PQresultErrorMessage(r)) : QString();
    if (message.isEmpty())
        message = trimmedMessage(PQerrorMessage(conn));
    QString state = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
    if (state.isEmpty() && PQstatus(conn) != CONNECTION_OK)
        state = QStringLiteral("08006");
    throw DatabaseError(message, state);
}

ResultSet Connection::exec(const QString &sql, const QVector<const Param *> &params)
{
    if (!m_conn)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."), QStringLiteral("08003"));
    const int n = int(params.size());
    // Text values are kept alive here; BLOBs point into the parameter's own
    // buffer (no copy).
    std::vector<QByteArray> storage(n);
    std::vector<const char *> values(n, nullptr);
    std::vector<Oid> types(n, 0);
    std::vector<int> lengths(n, 0);
    std::vector<int> formats(n, 0);
    for (int i = 0; i < n; ++i) {
        const Param *p = params[i];
        const QVariant &v = p->value();
        if (!v.isValid() || v.isNull())
            continue;
        QByteArray &text = storage[i];
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            text = v.toByteArray();
            types[i] = BYTEAOID;
            formats[i] = 1;
            lengths[i] = int(text.size());
            values[i] = text.isEmpty() ? "" : text.constData();
            continue;
        case QMetaType::QDateTime: {
            QDateTime dt = v.toDateTime();
            if (dt.timeSpec() != Qt::LocalTime)
                dt = dt.toLocalTime();
            text = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
            types[i] = TIMESTAMPOID;
            break;
        }
        case QMetaType::QDate:
            // typed, so that overloaded functions (trunc, add_months) can
            // choose; a date still compares with timestamp columns by index
            text = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
            types[i] = DATEOID;
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            text = values::numberText(d);
            // A whole number stays untyped and takes the column's type (an
            // integer key keeps its index); a fraction is numeric, or the
            // server would read it as an integer next to an integer column.
            if (text.contains('.') || text.contains('e') || text.contains('n') || text.contains('N'))
                types[i] = NUMERICOID;
            break;
        }
        case QMetaType::Bool:
            text = v.toBool() ? "1" : "0";
            break;
        default:
            text = v.toString().toUtf8();
            if (text.isEmpty())
                continue; // empty text is NULL
            break;
        }
        values[i] = text.constData();
    }

    ++m_statements;
    const QByteArray statement = sql.toUtf8();
    ResultHolder res{PQexecParams(m_conn, statement.constData(), n, types.data(), values.data(),
                                  lengths.data(), formats.data(), 0)};
    check(m_conn, res.r);

    ResultSet out;
    const char *affected = PQcmdTuples(res.r);
    out.affected = affected && *affected ? QByteArray(affected).toInt() : 0;
    const int cols = PQnfields(res.r);
    if (cols == 0)
        return out;
    out.columns.resize(cols);
    std::vector<Oid> oids(cols);
    for (int c = 0; c < cols; ++c) {
        ColumnInfo &col = out.columns[c];
        col.name = QString::fromUtf8(PQfname(res.r, c));
        Oid oid = PQftype(res.r, c);
        TypeInfo t;
        if (const auto b = builtinType(oid)) {
            t = *b;
        } else {
            const TypeEntry &e = resolveType(oid);
            t = e.info;
            oid = e.convertAs;
        }
        oids[c] = oid;
        col.type = t.type;
        const int mod = PQfmod(res.r, c);
        if (t.sizedText) {
            if (mod >= 4)
                col.size = mod - 4;
            else
                col.type = FieldType::Memo; // no length: long text
        }
    }
    QHash<QByteArray, QVariant> dateTimes;
    const int rows = PQntuples(res.r);
    out.rows.resize(rows);
    for (int r = 0; r < rows; ++r) {
        QVector<QVariant> &row = out.rows[r];
        row.resize(cols);
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(res.r, r, c))
                continue;
            const char *text = PQgetvalue(res.r, r, c);
            const int len = PQgetlength(res.r, r, c);
            if (out.columns[c].type == FieldType::DateTime) {
                // Local date-times cost a time-zone look-up each; the same
                // moment (dates at midnight, above all) repeats a lot.
                const QByteArray key = QByteArray::fromRawData(text, len);
                auto it = dateTimes.constFind(key);
                if (it == dateTimes.cend()) {
                    if (dateTimes.size() > 8192)
                        dateTimes.clear();
                    it = dateTimes.insert(QByteArray(text, len), convertValue(FieldType::DateTime, oids[c], text, len));
                }
                row[c] = *it;
                continue;
            }
            row[c] = convertValue(out.columns[c].type, oids[c], text, len);
        }
    }
    return out;
}

const Connection::TypeEntry &Connection::resolveType(unsigned oid)
{
    const auto it = m_types->resolved.constFind(oid);
    if (it != m_types->resolved.cend())
        return *it;

    // Domains (orafce's oracle.date) resolve to their base type; other types
    // (orafce's varchar2, nvarchar2) by their category.
    TypeEntry entry{TypeInfo{FieldType::Memo}, TEXTOID};
    Oid current = oid;
    for (int depth = 0; depth < 16; ++depth) {
        const QByteArray oidText = QByteArray::number(current);
        const char *values[1] = {oidText.constData()};
        ++m_statements;
        ResultHolder res{PQexecParams(m_conn,
                                      "SELECT typtype, typbasetype, typcategory FROM pg_catalog.pg_type WHERE oid = $1::oid",
                                      1, nullptr, values, nullptr, nullptr, 0)};
        check(m_conn, res.r);
        if (PQntuples(res.r) == 0)
            break;
        const char typtype = PQgetvalue(res.r, 0, 0)[0];
        const Oid base = Oid(QByteArray(PQgetvalue(res.r, 0, 1)).toUInt());
        const char category = PQgetvalue(res.r, 0, 2)[0];
        if (typtype == 'd' && base != 0) {
            if (const auto b = builtinType(base)) {
                entry = {*b, base};
                break;
            }
            current = base;
            continue;
        }
        switch (category) {
        case 'S': entry = {TypeInfo{FieldType::String, true}, VARCHAROID}; break;
        case 'N': entry = {TypeInfo{FieldType::Float}, NUMERICOID}; break;
        case 'B': entry = {TypeInfo{FieldType::Integer}, BOOLOID}; break;
        case 'D': entry = {TypeInfo{FieldType::DateTime}, TIMESTAMPOID}; break;
        default: entry = {TypeInfo{FieldType::Memo}, TEXTOID}; break;
        }
        break;
    }
    return *m_types->resolved.insert(oid, entry);
}

QString Connection::execPlain(const QString &sql)
{
    if (!m_conn)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."), QStringLiteral("08003"));
    ++m_statements;
    ResultHolder res{PQexec(m_conn, sql.toUtf8().constData())};
    check(m_conn, res.r);
    return QString::fromLatin1(PQcmdStatus(res.r));
}

} // namespace db
