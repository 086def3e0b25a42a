/*
 * Writes one buffered row to the server through the update object's insert, modify or delete
 * statement. parsed caches each statement's placeholder text and parameter names per kind, parsing
 * again when its lines change. applyValues binds each name to the new or old value of the matching
 * field and runs the statement on the database's connection, between beforeApply and afterApply.
 * Call checkRowUnchanged before applying, so the modify statement re-reads the row first and
 * refuses to write if it changed.
 */
#include "UpdateSql.h"

#include "Connection.h"
#include "Database.h"
#include "Errors.h"
#include "Field.h"
#include "LockedRow.h"
#include "Param.h"
#include "Query.h"
#include "SqlText.h"

namespace db {

namespace {

int slot(UpdateKind kind)
{
    // Maps a change kind to its cache slot; Unmodified has no statement.
    switch (kind) {
    case UpdateKind::Inserted: return 0;
    case UpdateKind::Modified: return 1;
    case UpdateKind::Deleted: return 2;
    case UpdateKind::Unmodified: break;
    }
    return -1;
}

} // namespace

int RowChange::index(const QString &field) const
{
    const Field *f = m_query.findField(field);
    if (!f)
        throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(field));
    return f->index();
}

QVariant RowChange::value(const QString &field) const { return m_new.value(index(field)); }

QVariant RowChange::oldValue(const QString &field) const { return m_old.value(index(field)); }

const UpdateSql::Cached &UpdateSql::parsed(UpdateKind kind) const
{
    static const Cached nothing;
    const int i = slot(kind);
    // Unmodified gets a shared entry that is never parsed.
    if (i < 0)
        return nothing;
    const QStringList &lines = i == 0 ? insertSql : i == 1 ? modifySql : deleteSql;
    const QString source = lines.join(QLatin1Char('\n'));
    Cached &c = m_cache[i];
    // The cache is compared by joined text, so editing a line of one kind's statement invalidates
    // only that kind's entry.
    if (c.source != source || (c.text.isEmpty() && !source.isEmpty())) {
        const ParsedSql p = parseSql(source);
        c.source = source;
        c.text = p.text;
        c.names = p.names;
        c.empty = p.empty;
        if (kind == UpdateKind::Modified)
            c.row = writtenRow(source);
    }
    return c;
}

bool UpdateSql::isEmpty(UpdateKind kind) const { return parsed(kind).empty; }

void UpdateSql::checkRowUnchanged(const QStringList &except)
{
    // Refused unless the modify statement has the update ... where key = :OLD_key form, since the
    // check needs the table and key.
    if (!parsed(UpdateKind::Modified).row.isValid())
        throw Error(QStringLiteral("O comando de alteração não identifica a linha que grava."));
    m_checkRow = true;
    m_checkExcept = except;
}

void UpdateSql::confirmRowUnchanged(Query &query, const Cached &stmt, const QVector<QVariant> &oldValues) const
{
    auto read = [&query, &oldValues](const QString &column) {
        const Field *f = query.findField(column);
        if (!f)
            throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(column));
        return oldValues.value(f->index());
    };
    QVariantList key;
    // The key is taken from the values as read, so a changed key column still finds the stored
    // row.
    for (const QString &k : stmt.row.key)
        key << read(k);
    // When LockedRow reports that the row does not hold, RecordChangedError is raised before
    // anything is written.
    if (!LockedRow(query.database(), stmt.row, key).holds(read, m_checkExcept))
        throw RecordChangedError(recordChangedMessage());
}

int UpdateSql::apply(Query &query, int row, UpdateKind kind)
{
    // row is a 0-based index into the buffered rows.
    if (row < 0 || row >= query.recordCount())
        throw Error(QStringLiteral("Registro %1 inexistente.").arg(row));
    QVector<QVariant> current, old;
    query.rowValues(row, current, old);
    return applyValues(query, kind, current, old);
}

int UpdateSql::applyValues(Query &query, UpdateKind kind, const QVector<QVariant> &newValues,
                           const QVector<QVariant> &oldValues)
{
    const Cached &stmt = parsed(kind);
    // This returns before beforeApply, so the handlers do not run for a kind without a statement.
    if (stmt.empty)
        return 0; // nothing to write: the query is editable in memory only
    const RowChange change(query, kind, newValues, oldValues);
    if (beforeApply)
        beforeApply(change);
    if (m_checkRow && kind == UpdateKind::Modified)
        confirmRowUnchanged(query, stmt, oldValues);

    // :FIELD is the record's value, :OLD_FIELD the value read; a field
    // whose own name starts with OLD_ wins over the prefix.
    std::vector<std::unique_ptr<Param>> params;
    QVector<const Param *> bound;
    params.reserve(stmt.names.size());
    for (const QString &name : stmt.names) {
        const Field *field = query.findField(name);
        const QVector<QVariant> *source = &newValues;
        // Example: with fields CODIGO and OLD_X, :OLD_CODIGO takes CODIGO's value as read, while
        // :OLD_X takes field OLD_X's new value.
        if (!field && name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            field = query.findField(name.mid(4));
            source = &oldValues;
        }
        if (!field)
            throw Error(
                QStringLiteral("O parâmetro '%1' do comando de gravação não corresponde a nenhum campo.").arg(name));
        auto p = std::make_unique<Param>(name);
        p->setValue(source->value(field->index()));
        p->setDataType(field->dataType());
        bound.append(p.get());
        // params owns the parameters, and bound lists them in placeholder order, $1 first, for
        // exec.
        params.push_back(std::move(p));
    }

    const ResultSet rs = query.database().connection().exec(stmt.text, bound);
    // An update or delete that touches no row means the row changed or vanished since it was read;
    // an insert that affects 0 rows is not treated as a failure.
    if (rs.affected == 0 && (kind == UpdateKind::Modified || kind == UpdateKind::Deleted))
        throw RecordChangedError(recordChangedMessage());
    // afterApply runs only after a write that did not raise.
    if (afterApply)
        afterApply(change);
    return rs.affected;
}

} // namespace db
