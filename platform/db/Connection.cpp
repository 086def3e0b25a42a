#include "Connection.h"

#include "Values.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimeZone>
#include <QtEndian>

#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <dlfcn.h>
#include <libpq-fe.h>
#include <poll.h>

namespace db {

namespace {

// Built-in type OIDs (pg_type.h).
enum : Oid {
    BOOLOID = 16,
    BYTEAOID = 17,
    CHAROID = 18,
    NAMEOID = 19,
    INT8OID = 20,
    INT2OID = 21,
    INT4OID = 23,
    TEXTOID = 25,
    OIDOID = 26,
    FLOAT4OID = 700,
    FLOAT8OID = 701,
    UNKNOWNOID = 705,
    BPCHAROID = 1042,
    VARCHAROID = 1043,
    DATEOID = 1082,
    TIMESTAMPOID = 1114,
    TIMESTAMPTZOID = 1184,
    NUMERICOID = 1700,
};

struct TypeInfo {
    FieldType type = FieldType::Unknown;
    bool sizedText = false; // varchar(n)-like: size from the type modifier
};

std::optional<TypeInfo> builtinType(Oid oid)
{
    switch (oid) {
    case BOOLOID:
    case INT2OID:
    case INT4OID:
    case INT8OID:
    case OIDOID: return TypeInfo{FieldType::Integer};
    case NUMERICOID:
    case FLOAT4OID:
    case FLOAT8OID: return TypeInfo{FieldType::Float};
    case VARCHAROID:
    case BPCHAROID: return TypeInfo{FieldType::String, true};
    case CHAROID:
    case NAMEOID: return TypeInfo{FieldType::String};
    case TEXTOID:
    case UNKNOWNOID: return TypeInfo{FieldType::Memo};
    case DATEOID: return TypeInfo{FieldType::Date};
    case TIMESTAMPOID:
    case TIMESTAMPTZOID: return TypeInfo{FieldType::DateTime};
    case BYTEAOID: return TypeInfo{FieldType::Blob};
    default: return std::nullopt;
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
    case FieldType::Float: return QByteArray::fromRawData(s, len).toDouble();
    case FieldType::Date:
        if (len == 10 && s[4] == '-')
            return QDate(num(s, 0, 4), num(s, 5, 2), num(s, 8, 2));
        return QVariant(QDate());
    case FieldType::DateTime: return parseTimestamp(s, len, oid == TIMESTAMPTZOID);
    case FieldType::Blob:
        if (len >= 2 && s[0] == '\\' && s[1] == 'x')
            return QByteArray::fromHex(QByteArray::fromRawData(s + 2, len - 2));
        return unescapeBytea(s, len);
    default: return QString::fromUtf8(s, len);
    }
}

// A value in the server's binary form (network byte order; dates and
// times counted from 2000-01-01). Null for a type that has no such reading.
std::optional<QVariant> convertBinary(Oid oid, const char *s, int len)
{
    const auto *u = reinterpret_cast<const uchar *>(s);
    switch (oid) {
    case BYTEAOID: return QVariant(QByteArray(s, len));
    case BOOLOID: return QVariant(qint64(len > 0 && s[0] ? 1 : 0));
    case INT2OID: return QVariant(qint64(qFromBigEndian<qint16>(u)));
    case INT4OID: return QVariant(qint64(qFromBigEndian<qint32>(u)));
    case OIDOID: return QVariant(qint64(qFromBigEndian<quint32>(u)));
    case INT8OID: return QVariant(qint64(qFromBigEndian<qint64>(u)));
    case FLOAT4OID: {
        const quint32 bits = qFromBigEndian<quint32>(u);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return QVariant(double(f));
    }
    case FLOAT8OID: {
        const quint64 bits = qFromBigEndian<quint64>(u);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    case NUMERICOID: {
        // ndigits, weight, sign, dscale, then base-10000 digits; read back
        // through the decimal text so that it rounds as the text form does
        if (len < 8)
            return QVariant(0.0);
        const int ndigits = qFromBigEndian<qint16>(u);
        const int weight = qFromBigEndian<qint16>(u + 2);
        const quint16 sign = qFromBigEndian<quint16>(u + 4);
        if (sign == 0xC000)
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        auto digit = [&](int i) {
            return i < ndigits && 8 + 2 * i + 1 < len ? int(qFromBigEndian<qint16>(u + 8 + 2 * i)) : 0;
        };
        QByteArray t;
        if (sign == 0x4000)
            t += '-';
        if (weight < 0)
            t += '0';
        for (int i = 0; i <= weight; ++i)
            t += i == 0 ? QByteArray::number(digit(i)) : QByteArray::number(digit(i)).rightJustified(4, '0');
        if (ndigits > weight + 1) {
            t += '.';
            for (int i = weight + 1; i < 0; ++i)
                t += "0000";
            for (int i = std::max(weight + 1, 0); i < ndigits; ++i)
                t += QByteArray::number(digit(i)).rightJustified(4, '0');
        }
        return QVariant(t.toDouble());
    }
    case TEXTOID:
    case VARCHAROID:
    case BPCHAROID:
    case NAMEOID:
    case CHAROID:
    case UNKNOWNOID: return QVariant(QString::fromUtf8(s, len));
    case DATEOID: {
        const qint32 days = qFromBigEndian<qint32>(u);
        if (days == std::numeric_limits<qint32>::max() || days == std::numeric_limits<qint32>::min())
            return QVariant(QDate()); // infinity
        return QVariant(QDate(2000, 1, 1).addDays(days));
    }
    case TIMESTAMPOID:
    case TIMESTAMPTZOID: {
        const qint64 us = qFromBigEndian<qint64>(u);
        if (us == std::numeric_limits<qint64>::max() || us == std::numeric_limits<qint64>::min())
            return QVariant(QDateTime());
        constexpr qint64 usPerDay = 86400LL * 1000000;
        qint64 days = us / usPerDay, rest = us % usPerDay;
        if (rest < 0) {
            rest += usPerDay;
            --days;
        }
        const QDate date = QDate(2000, 1, 1).addDays(days);
        const QTime time = QTime::fromMSecsSinceStartOfDay(int(rest / 1000));
        if (oid == TIMESTAMPTZOID)
            return QVariant(QDateTime(date, time, Qt::UTC).toLocalTime());
        return QVariant(QDateTime(date, time));
    }
    default: return std::nullopt;
    }
}

QString trimmedMessage(const char *msg) { return QString::fromUtf8(msg).trimmed(); }

StatementObserver &statementObserver()
{
    static StatementObserver observer;
    return observer;
}

// PostgreSQL stores no NUL character in text, and the client library would
// silently cut a statement or a value at the first one.
void refuseNul(const QByteArray &text)
{
    if (text.contains('\0'))
        throw DatabaseError(QStringLiteral("O texto contém um caractere nulo, que o banco de dados não aceita."),
                            QStringLiteral("22021"));
}

// A connection that went away mid-statement (ended by an administrator, a
// server restart, a broken network) is told in the user's words; the
// server's or the client library's text goes along as the technical detail.
[[noreturn]] void throwError(const QString &message, const QString &state)
{
    if (DatabaseError::connectionLost(state))
        throw DatabaseError(connectionLostMessage(), state, message);
    throw DatabaseError(message, state);
}

// Keeps this code mapped for as long as the process lives: a cancel thread
// left waiting for a server returns into it whenever the server answers,
// also after the host unloaded the module.
void keepLoaded()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&keepLoaded), &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// Asks the server to cancel the connection's statement. The request opens a
// connection of its own and waits for the server to take it, which a
// stopped or unreachable server never does: it runs on a thread that owns
// it, and the caller waits `ms` at most. True when it was delivered in time.
bool sendCancel(PGconn *conn, int ms)
{
    PGcancel *request = PQgetCancel(conn);
    if (!request)
        return false;
    struct Outcome {
        std::mutex mutex;
        std::condition_variable changed;
        bool finished = false;
        bool delivered = false;
    };
    auto outcome = std::make_shared<Outcome>();
    std::thread sender([request, outcome] {
        char err[256];
        const bool delivered = PQcancel(request, err, int(sizeof err)) == 1;
        PQfreeCancel(request);
        const std::lock_guard lock(outcome->mutex);
        outcome->finished = true;
        outcome->delivered = delivered;
        outcome->changed.notify_all();
    });
    std::unique_lock lock(outcome->mutex);
    if (outcome->changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return outcome->finished; })) {
        const bool delivered = outcome->delivered;
        lock.unlock();
        sender.join();
        return delivered;
    }
    lock.unlock();
    keepLoaded();
    sender.detach(); // ends by itself, with the request it owns
    return false;
}

QString unresponsiveText() { return QStringLiteral("O banco de dados deixou de responder; a conexão foi perdida."); }

QString timeoutMessage(int ms)
{
    return QStringLiteral("O banco de dados não respondeu em %1 segundos e o comando foi cancelado. "
                          "Outro usuário pode estar bloqueando os mesmos registros; tente novamente.")
        .arg(QString::number(ms / 1000.0, 'g', 3));
}

} // namespace

BinaryResults::BinaryResults(Connection &connection) : m_connection(connection), m_previous(connection.m_binaryResults)
{
    m_connection.m_binaryResults = true;
}

BinaryResults::~BinaryResults() { m_connection.m_binaryResults = m_previous; }

void setStatementObserver(StatementObserver observer) { statementObserver() = std::move(observer); }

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
    return driverHandle(db);
}

pg_conn *Connection::driverHandle(const QSqlDatabase &db)
{
    if (!db.isValid())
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

namespace {

std::atomic<quint64> g_serials{0};

} // namespace

Connection::Connection(pg_conn *conn) : m_conn(conn), m_serial(++g_serials), m_types(std::make_unique<TypeCache>()) { }

Connection::~Connection() { dropReadAhead(); }

bool Connection::isOpen() const { return m_conn && PQstatus(m_conn) == CONNECTION_OK; }

bool Connection::lost() const
{
    if (!m_conn || m_unresponsive || PQstatus(m_conn) != CONNECTION_OK)
        return true;
    // Between statements the server sends nothing unless it is ending the
    // session (its last word, then the end of the stream): read it now, so
    // that the next action does not send into a closed link.
    if (PQisBusy(m_conn) || PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
        return false;
    // The farewell and the end of the stream may take a read each.
    for (int leituras = 0; leituras < 4 && PQstatus(m_conn) == CONNECTION_OK; ++leituras) {
        pollfd p{PQsocket(m_conn), POLLIN, 0};
        if (p.fd < 0 || ::poll(&p, 1, 0) <= 0 || !PQconsumeInput(m_conn))
            break;
    }
    return PQstatus(m_conn) != CONNECTION_OK;
}

bool Connection::inTransaction() const
{
    if (!m_conn)
        return false;
    if (m_beginPending)
        return true;
    const PGTransactionStatusType s = PQtransactionStatus(m_conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

bool Connection::transactionFailed() const { return m_conn && PQtransactionStatus(m_conn) == PQTRANS_INERROR; }

// Throws for a failed result (or none at all). timeoutMs: the statement was
// cancelled because it outlived that timeout (0: it was not).
static void check(PGconn *conn, PGresult *r, int timeoutMs = 0)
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
    if (timeoutMs > 0 && state == QLatin1String("57014"))
        message = timeoutMessage(timeoutMs);
    throwError(message, state);
}

namespace {

struct ResultHolder {
    PGresult *r;
    ~ResultHolder() { PQclear(r); }
};

} // namespace

bool Connection::awaitResult(Deadline &deadline)
{
    // Past the deadline the server is asked to cancel the statement and
    // given a short grace to answer.
    while (PQisBusy(m_conn)) {
        int waitMs = -1;
        if (deadline.limitMs >= 0)
            waitMs = int(qMax<qint64>(0, deadline.limitMs - deadline.clock.elapsed()));
        pollfd p{PQsocket(m_conn), POLLIN, 0};
        const int rc = p.fd < 0 ? -1 : ::poll(&p, 1, waitMs);
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc == 0) {
            if (deadline.cancelled) {
                m_unresponsive = true;
                throwError(QStringLiteral("O banco de dados não respondeu em %1 segundos nem ao pedido de "
                                          "cancelamento.")
                               .arg((m_timeoutMs + cancelGraceMs) / 1000),
                           QStringLiteral("08006"));
            }
            if (!sendCancel(m_conn, cancelSendMs)) {
                m_unresponsive = true;
                throwError(QStringLiteral("O banco de dados não respondeu em %1 segundos e o pedido de "
                                          "cancelamento não foi aceito em %2 segundos.")
                               .arg(QString::number(m_timeoutMs / 1000.0, 'g', 3))
                               .arg(cancelSendMs / 1000),
                           QStringLiteral("08006"));
            }
            deadline.cancelled = true;
            deadline.limitMs = deadline.clock.elapsed() + cancelGraceMs;
            continue;
        }
        if (rc < 0 || !PQconsumeInput(m_conn))
            return false;
    }
    return true;
}

PGresult *Connection::run(const QByteArray &statement, int nParams, const unsigned *types, const char *const *values,
                          const int *lengths, const int *formats, bool plain, int resultFormat)
{
    if (m_unresponsive)
        throwError(unresponsiveText(), QStringLiteral("08006"));
    refuseNul(statement);
    const StatementObserver &observe = statementObserver();
    // A deferred BEGIN travels with the first statement of its transaction:
    // both in one pipeline, answered in one round trip. Plain text (which
    // may hold several commands) cannot join a pipeline; its BEGIN goes
    // first, on its own.
    if (m_beginPending && plain) {
        m_beginPending = false;
        ResultHolder begun{run(QByteArrayLiteral("BEGIN"), 0, nullptr, nullptr, nullptr, nullptr, true)};
    }
    const bool pipeline = m_beginPending;
    m_beginPending = false;
    ++m_roundTrips;
    auto refused = [this] {
        const bool lost = PQstatus(m_conn) != CONNECTION_OK;
        const QString message = trimmedMessage(PQerrorMessage(m_conn));
        if (PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF) {
            PQexitPipelineMode(m_conn);
        }
        throwError(message, lost ? QStringLiteral("08006") : QString());
    };
    if (pipeline) {
        ++m_statements;
        if (observe)
            observe(QStringLiteral("BEGIN"));
        if (!PQenterPipelineMode(m_conn)
            || !PQsendQueryParams(m_conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0))
            refused();
    }
    ++m_statements;
    if (observe)
        observe(QString::fromUtf8(statement));
    const int sent = plain
        ? PQsendQuery(m_conn, statement.constData())
        : PQsendQueryParams(m_conn, statement.constData(), nParams, types, values, lengths, formats, resultFormat);
    if (!sent || (pipeline && (!PQpipelineSync(m_conn) || PQflush(m_conn) != 0)))
        refused();

    Deadline deadline(m_timeoutMs);
    PGresult *kept = nullptr;
    bool keptFailed = false;
    for (;;) {
        try {
            if (!awaitResult(deadline))
                break; // the result below carries the failure
        } catch (...) {
            PQclear(kept);
            throw;
        }
        PGresult *r = PQgetResult(m_conn);
        if (!r) {
            // In a pipeline each statement's results end with a null; the
            // whole answer ends with the sync.
            if (pipeline && PQstatus(m_conn) == CONNECTION_OK)
                continue;
            break;
        }
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (keptFailed) { // after a failure the rest is not of interest
            PQclear(r);
            continue;
        }
        PQclear(kept);
        kept = r;
        const ExecStatusType st = PQresultStatus(r);
        keptFailed = st == PGRES_FATAL_ERROR || st == PGRES_BAD_RESPONSE || st == PGRES_NONFATAL_ERROR;
        if (PQstatus(m_conn) != CONNECTION_OK)
            break;
    }
    if (pipeline)
        PQexitPipelineMode(m_conn);
    try {
        check(m_conn, kept, deadline.cancelled ? m_timeoutMs : 0);
    } catch (...) {
        PQclear(kept);
        throw;
    }
    return kept;
}

namespace {

// A statement's values as the client library takes them. Text values are
// kept alive here; BLOBs point into the parameter's own buffer (no copy).
struct Encoded {
    std::vector<QByteArray> storage;
    std::vector<const char *> values;
    std::vector<Oid> types;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit Encoded(const QVector<const Param *> &params);
    int count() const { return int(values.size()); }
    // The statement with these values, as a key: the same text with the
    // same values gives the same key.
    QByteArray key(const QByteArray &statement) const;
};

Encoded::Encoded(const QVector<const Param *> &params)
    : storage(params.size()),
      values(params.size(), nullptr),
      types(params.size(), 0),
      lengths(params.size(), 0),
      formats(params.size(), 0)
{
    for (int i = 0; i < count(); ++i) {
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
        case QMetaType::Bool: text = v.toBool() ? "1" : "0"; break;
        default:
            text = v.toString().toUtf8();
            if (text.isEmpty())
                continue; // empty text is NULL
            refuseNul(text);
            break;
        }
        values[i] = text.constData();
    }
}

QByteArray Encoded::key(const QByteArray &statement) const
{
    QByteArray k = statement;
    for (int i = 0; i < count(); ++i) {
        k += '\0';
        k += QByteArray::number(types[i]);
        if (!values[i]) {
            k += 'N';
            continue;
        }
        const int length = formats[i] ? lengths[i] : int(qstrlen(values[i]));
        k += ':' + QByteArray::number(length) + ':';
        k += QByteArray::fromRawData(values[i], length);
    }
    return k;
}

// Whether the statement only reads: a SELECT, after any blanks, comments and
// opening parentheses.
bool onlyReads(const QByteArray &statement)
{
    qsizetype i = 0;
    const qsizetype n = statement.size();
    for (;;) {
        while (i < n && (std::isspace(uchar(statement[i])) || statement[i] == '('))
            ++i;
        if (statement.mid(i, 2) == "/*") {
            const qsizetype end = statement.indexOf("*/", i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else if (statement.mid(i, 2) == "--") {
            const qsizetype end = statement.indexOf('\n', i);
            if (end < 0)
                return false;
            i = end + 1;
        } else {
            break;
        }
    }
    return statement.mid(i, 6).compare("select", Qt::CaseInsensitive) == 0
        && (i + 6 >= n || !(std::isalnum(uchar(statement[i + 6])) || statement[i + 6] == '_'));
}

} // namespace

ResultSet Connection::exec(const QString &sql, const QVector<const Param *> &params)
{
    if (!m_conn)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."), QStringLiteral("08003"));
    const Encoded e(params);
    const QByteArray statement = sql.toUtf8();
    const bool binary = m_binaryResults;
    if (!m_readAhead.empty()) {
        if (!binary) {
            const auto waiting = m_readAhead.find(e.key(statement));
            if (waiting != m_readAhead.end()) {
                ResultHolder res{waiting->takeFirst()};
                if (waiting->isEmpty())
                    m_readAhead.erase(waiting);
                if (const StatementObserver &observe = statementObserver())
                    observe(sql);
                return convert(res.r, false);
            }
        }
        if (!onlyReads(statement))
            dropReadAhead();
    }
    ResultHolder res{run(statement, e.count(), e.types.data(), e.values.data(), e.lengths.data(), e.formats.data(),
                         false, binary ? 1 : 0)};
    return convert(res.r, binary);
}

ResultSet Connection::convert(pg_result *result, bool binary)
{
    ResultSet out;
    const char *affected = PQcmdTuples(result);
    out.affected = affected && *affected ? QByteArray(affected).toInt() : 0;
    const int cols = PQnfields(result);
    if (cols == 0)
        return out;
    out.columns.resize(cols);
    std::vector<Oid> oids(cols);
    for (int c = 0; c < cols; ++c) {
        ColumnInfo &col = out.columns[c];
        col.name = QString::fromUtf8(PQfname(result, c));
        Oid oid = PQftype(result, c);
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
        const int mod = PQfmod(result, c);
        if (oid == NUMERICOID && mod >= 4) {
            // The modifier packs the precision above the scale; a negative
            // scale (digits rounded off before the point) is left alone.
            const int precision = ((mod - 4) >> 16) & 0xffff;
            const int scale = (mod - 4) & 0xffff;
            if (precision > 0 && scale <= precision) {
                col.precision = precision;
                col.scale = scale;
            }
        }
        if (t.sizedText) {
            if (mod >= 4)
                col.size = mod - 4;
            else
                col.type = FieldType::Memo; // no length: long text
        }
    }
    QHash<QByteArray, QVariant> dateTimes;
    const int rows = PQntuples(result);
    out.rows.resize(rows);
    for (int r = 0; r < rows; ++r) {
        QVector<QVariant> &row = out.rows[r];
        row.resize(cols);
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(result, r, c))
                continue;
            const char *text = PQgetvalue(result, r, c);
            const int len = PQgetlength(result, r, c);
            if (binary) {
                std::optional<QVariant> v = convertBinary(PQftype(result, c), text, len);
                if (!v)
                    throw Error(QStringLiteral("A coluna \"%1\" não pode ser lida em formato binário.")
                                    .arg(out.columns[c].name));
                row[c] = std::move(*v);
                continue;
            }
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
        ResultHolder res{run(QByteArrayLiteral("SELECT typtype, typbasetype, typcategory FROM pg_catalog.pg_type "
                                               "WHERE oid = $1::oid"),
                             1, nullptr, values, nullptr, nullptr, false)};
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

void Connection::begin()
{
    if (!m_conn)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."), QStringLiteral("08003"));
    dropReadAhead();
    m_beginPending = true;
}

QString Connection::end(bool commit)
{
    dropReadAhead();
    if (m_beginPending) { // nothing was sent: nothing to end on the server
        m_beginPending = false;
        return commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK");
    }
    if (commit)
        return commitReportingTransaction();
    return execPlain(QStringLiteral("ROLLBACK"));
}

QString Connection::commitReportingTransaction()
{
    m_commitXid.clear();
    if (m_unresponsive)
        throwError(unresponsiveText(), QStringLiteral("08006"));
    // The transaction's number comes back before the COMMIT runs (the flush
    // request makes the server send it at once), in the COMMIT's round trip:
    // known even when the COMMIT's own answer is lost.
    static const char *const numberSql = "SELECT pg_current_xact_id_if_assigned()::text";
    if (const StatementObserver &observe = statementObserver()) {
        observe(QString::fromLatin1(numberSql));
        observe(QStringLiteral("COMMIT"));
    }
    m_statements += 2;
    ++m_roundTrips;
    if (!PQenterPipelineMode(m_conn) || !PQsendQueryParams(m_conn, numberSql, 0, nullptr, nullptr, nullptr, nullptr, 0)
        || !PQsendFlushRequest(m_conn) || !PQsendQueryParams(m_conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0)
        || !PQpipelineSync(m_conn) || PQflush(m_conn) != 0) {
        const bool gone = PQstatus(m_conn) != CONNECTION_OK;
        const QString message = trimmedMessage(PQerrorMessage(m_conn));
        if (PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
            PQexitPipelineMode(m_conn);
        throwError(message, gone ? QStringLiteral("08006") : QString());
    }
    Deadline deadline(m_timeoutMs);
    int statement = 0; // 0: the number, 1: the COMMIT
    PGresult *failed = nullptr;
    PGresult *committed = nullptr;
    for (;;) {
        try {
            if (!awaitResult(deadline))
                break;
        } catch (...) {
            PQclear(failed);
            PQclear(committed);
            throw;
        }
        PGresult *r = PQgetResult(m_conn);
        if (!r) {
            if (PQstatus(m_conn) != CONNECTION_OK)
                break;
            ++statement;
            continue;
        }
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (st == PGRES_TUPLES_OK && statement == 0) {
            if (PQntuples(r) == 1 && !PQgetisnull(r, 0, 0))
                m_commitXid = QString::fromLatin1(PQgetvalue(r, 0, 0));
            PQclear(r);
        } else if (st == PGRES_COMMAND_OK && statement == 1 && !committed) {
            committed = r;
        } else if (!failed && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            failed = r;
        } else {
            PQclear(r);
        }
        if (PQstatus(m_conn) != CONNECTION_OK)
            break;
    }
    if (PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
        PQexitPipelineMode(m_conn);
    const ResultHolder keep{failed ? failed : committed};
    if (failed)
        PQclear(committed);
    check(m_conn, keep.r, deadline.cancelled ? m_timeoutMs : 0);
    return QString::fromLatin1(PQcmdStatus(keep.r));
}

QString Connection::transactionStatus(const QString &transactionId)
{
    if (transactionId.isEmpty())
        return {};
    const QByteArray number = transactionId.toLatin1();
    const char *values[1] = {number.constData()};
    ResultHolder res{
        run(QByteArrayLiteral("SELECT pg_xact_status($1::xid8)"), 1, nullptr, values, nullptr, nullptr, false)};
    if (PQntuples(res.r) != 1 || PQgetisnull(res.r, 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(res.r, 0, 0));
}

namespace {

constexpr const char *kReportedSettings[] = {"client_encoding", "DateStyle", "TimeZone", "IntervalStyle"};

} // namespace

Connection::Settings Connection::reportedSettings() const
{
    Settings settings;
    for (const char *name : kReportedSettings)
        if (const char *value = m_conn ? PQparameterStatus(m_conn, name) : nullptr)
            settings.append({QByteArray(name), QByteArray(value)});
    return settings;
}

void Connection::restoreSettings(const Settings &settings)
{
    for (const auto &[name, value] : settings) {
        const char *now = PQparameterStatus(m_conn, name.constData());
        if (now && value == now)
            continue;
        const char *values[2] = {name.constData(), value.constData()};
        ResultHolder res{
            run(QByteArrayLiteral("SELECT set_config($1, $2, false)"), 2, nullptr, values, nullptr, nullptr, false)};
    }
}

bool Connection::reconnect(pg_conn *conn, int ms, QString *why)
{
    if (!conn || !PQresetStart(conn)) {
        *why = conn ? trimmedMessage(PQerrorMessage(conn)) : QString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    PostgresPollingStatusType st = PGRES_POLLING_WRITING;
    for (;;) {
        if (st == PGRES_POLLING_OK)
            return true;
        if (st == PGRES_POLLING_FAILED) {
            *why = trimmedMessage(PQerrorMessage(conn));
            return false;
        }
        const qint64 left = ms - clock.elapsed();
        if (left <= 0) {
            *why = QStringLiteral("O servidor não aceitou a nova conexão em %1 segundos.").arg(ms / 1000);
            return false;
        }
        pollfd p{PQsocket(conn), short(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int rc = p.fd < 0 ? -1 : ::poll(&p, 1, int(left));
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc < 0) {
            *why = trimmedMessage(PQerrorMessage(conn));
            return false;
        }
        if (rc > 0)
            st = PQresetPoll(conn);
    }
}

QString Connection::execPlain(const QString &sql)
{
    if (!m_conn)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."), QStringLiteral("08003"));
    dropReadAhead();
    ResultHolder res{run(sql.toUtf8(), 0, nullptr, nullptr, nullptr, nullptr, true)};
    return QString::fromLatin1(PQcmdStatus(res.r));
}

void Connection::dropReadAhead()
{
    for (const QList<pg_result *> &answers : std::as_const(m_readAhead))
        for (pg_result *answer : answers)
            PQclear(answer);
    m_readAhead.clear();
}

void Connection::readAhead(const QVector<Statement> &reads)
{
    if (!m_conn || m_unresponsive || reads.isEmpty() || inTransaction() || PQstatus(m_conn) != CONNECTION_OK)
        return;
    // What cannot be sent or read here is simply not kept: run for real,
    // it fails in its own place with its own message. Each read ends with a
    // sync of its own, so that one refused does not void those after it.
    std::vector<QByteArray> keys;
    keys.reserve(reads.size());
    for (const Statement &read : reads) {
        const QByteArray statement = read.sql.toUtf8();
        if (!onlyReads(statement) || statement.contains('\0'))
            continue;
        try {
            const Encoded e(read.params);
            QByteArray key = e.key(statement);
            if (m_readAhead.contains(key))
                continue; // its answer is already waiting
            if (PQpipelineStatus(m_conn) == PQ_PIPELINE_OFF && !PQenterPipelineMode(m_conn))
                return;
            if (!PQsendQueryParams(m_conn, statement.constData(), e.count(), e.types.data(), e.values.data(),
                                   e.lengths.data(), e.formats.data(), 0)
                || !PQpipelineSync(m_conn))
                break;
            keys.push_back(std::move(key));
            ++m_statements;
        } catch (const Error &) {
            continue; // a value the server would refuse
        }
    }
    if (keys.empty()) { // nothing to send
        if (PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
            PQexitPipelineMode(m_conn);
        return;
    }
    ++m_roundTrips;
    QHash<QByteArray, QList<pg_result *>> answered;
    Deadline deadline(m_timeoutMs);
    try {
        if (PQflush(m_conn) != 0)
            keys.clear();
        for (const QByteArray &key : keys) {
            PGresult *answer = nullptr;
            bool synced = false;
            while (!synced && awaitResult(deadline)) {
                PGresult *r = PQgetResult(m_conn);
                if (!r) {
                    if (PQstatus(m_conn) != CONNECTION_OK)
                        break;
                    continue; // the statement's end; its sync follows
                }
                const ExecStatusType st = PQresultStatus(r);
                synced = st == PGRES_PIPELINE_SYNC;
                if (st == PGRES_TUPLES_OK && !answer)
                    answer = r;
                else
                    PQclear(r); // the sync, or refused: not kept
            }
            if (!synced) { // the link failed
                PQclear(answer);
                break;
            }
            if (answer)
                answered[key].append(answer);
        }
    } catch (const DatabaseError &) {
        // the connection is lost; its next statement says so
    }
    if (PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
        PQexitPipelineMode(m_conn);
    // A cancel may have reached any of them: none is kept then.
    for (auto it = answered.begin(); it != answered.end(); ++it) {
        if (deadline.cancelled) {
            for (pg_result *answer : std::as_const(it.value()))
                PQclear(answer);
        } else {
            m_readAhead[it.key()] += it.value();
        }
    }
}

} // namespace db
