/*
 * Runs a SQL statement through a named or given Database and keeps its result as an in-memory list
 * of rows with a cursor, an edit buffer and optional cached updates. Each statement change closes
 * the query and reparses the text into parameter names that rebuild the parameter list; open sends
 * it through the connection, builds fields and rows, and enters Browse. Editing copies the current
 * row into a buffer, and post writes it either into the cached-update log and journal or at once
 * through the update object; applyUpdates later sends the log inside one transaction. Navigation
 * first posts or cancels a pending edit through checkBrowseMode, and most steps fire before and
 * after hooks and emit signals unless quiet.
 */
#include "Query.h"

#include "Connection.h"
#include "Database.h"
#include "SqlText.h"
#include "UpdateSql.h"
#include "Values.h"

#include <QHash>
#include <QPointer>
#include <algorithm>

namespace db {

// The id serves as the row's bookmark; it comes from nextId, which starts at 1 and only grows, so
// 0 never names a row and a removed row's id never matches a later one.
struct Query::Row {
    quint64 id = 0;
    QVector<QVariant> values;   // as posted
    QVector<QVariant> original; // as read, while Modified or Deleted
    UpdateKind status = UpdateKind::Unmodified;
};

struct Query::Impl {
    // Looked up through Database::find when no database was given directly.
    QString databaseName = QStringLiteral("Data_Base");
    QPointer<Database> database;
    bool databaseFixed = false; // set by setDatabase, not found by name
    // The database this query registered with on its last run; the destructor and later runs
    // unregister from it.
    QPointer<Database> registeredWith;

    ParsedSql parsed{QString(), QStringList(), true}; // no statement yet

    std::vector<RowPtr> rows; // the visible rows, in order
    quint64 nextId = 1;

    // Edit buffer of the current record while editing or inserting.
    QVector<QVariant> buffer;
    // One flag per column, set by setFieldValue; modified() reads them to choose between post and
    // cancel.
    std::vector<bool> changed;

    // Cached updates: records in the order they were first changed, and the
    // structural changes (rows added and removed) in the order they happened,
    // so that cancelling puts every row back where it was.
    std::vector<RowPtr> log;
    struct Move {
        bool inserted; // else removed
        RowPtr row;
        // The visible position when the change happened, used by cancelUpdates to put a removed
        // row back.
        int index;
    };
    std::vector<Move> journal;

    QHash<QString, int> fieldIndex; // lower-case name -> column
    // Row id to visible index, rebuilt by rowIndex only after an insert or erase marks it invalid;
    // mutable so const lookups can refresh it.
    mutable QHash<quint64, int> position;
    mutable bool positionValid = false;

    void invalidatePositions() { positionValid = false; }
    void removeFromLog(const RowPtr &row) { log.erase(std::remove(log.begin(), log.end(), row), log.end()); }
};

namespace {

// n invalid variants, used as an all-NULL row.
QVector<QVariant> nulls(int n) { return QVector<QVariant>(n); }

} // namespace

Query::Query(QObject *parent) : QObject(parent), d(std::make_unique<Impl>()) { }

Query::~Query()
{
    if (d->registeredWith)
        d->registeredWith->unregisterDataSet(this);
}

// --- Connection ---------------------------------------------------------------

void Query::setDatabaseName(const QString &name)
{
    // The same name with a database found by name is a no-op; after setDatabase even the same name
    // closes the query and goes back to lookup by name.
    if (name.compare(d->databaseName, Qt::CaseInsensitive) == 0 && !d->databaseFixed)
        return;
    close();
    d->databaseName = name;
    d->database.clear();
    d->databaseFixed = false;
}

QString Query::databaseName() const
{
    return d->databaseFixed && d->database ? d->database->databaseName() : d->databaseName;
}

void Query::setDatabase(Database *db)
{
    if (db == d->database && d->databaseFixed)
        return;
    close();
    d->database = db;
    // Passing null closes the query and clears the database, so the next database() looks it up by
    // name again.
    d->databaseFixed = db != nullptr;
}

Database &Query::database() const
{
    // The lookup is cached in a QPointer, so a destroyed Database is looked up again; a database
    // given by setDatabase that has gone away is not replaced, and the call throws with the stored
    // name.
    if (!d->database && !d->databaseFixed)
        d->database = Database::find(d->databaseName);
    if (!d->database)
        throw Error(QStringLiteral("Banco de dados '%1' não encontrado.").arg(d->databaseName));
    return *d->database;
}

// --- Statement -------------------------------------------------------------------

void Query::setSql(const QStringList &lines)
{
    // Closing first means rows never outlive the text that produced them; rebuilding keeps the
    // values of parameter names that stay.
    close();
    m_sql = lines;
    d->parsed = parseSql(sqlText());
    m_params.rebuild(d->parsed.names);
}

void Query::setSqlText(const QString &text) { setSql(text.split(QLatin1Char('\n'))); }

void Query::addSql(const QString &line)
{
    // Each line edit reparses the whole text and closes the query, through setSql.
    QStringList lines = m_sql;
    lines.append(line);
    setSql(lines);
}

void Query::setSqlLine(int index, const QString &line)
{
    QStringList lines = m_sql;
    // QStringList::operator[] requires index to be in range; nothing is checked here.
    lines[index] = line;
    setSql(lines);
}

void Query::insertSqlLine(int index, const QString &line)
{
    QStringList lines = m_sql;
    lines.insert(index, line);
    setSql(lines);
}

void Query::removeSqlLine(int index)
{
    QStringList lines = m_sql;
    lines.removeAt(index);
    setSql(lines);
}

// --- Open / close ------------------------------------------------------------------

void Query::requireActive() const
{
    if (m_state == State::Inactive)
        throw Error(QStringLiteral("Operação não permitida: a consulta está fechada."));
}

void Query::setState(State s)
{
    // Emits only on a real change; open and close set m_state directly so they can order their own
    // signals.
    if (m_state == s)
        return;
    m_state = s;
    if (!quiet())
        Q_EMIT stateChanged(s);
}

Statement Query::statement()
{
    Statement s{d->parsed.text, {}};
    s.params.reserve(d->parsed.names.size());
    // Parameters are bound in the order the parser listed their names; byName throws for a name
    // missing from the list.
    for (const QString &name : d->parsed.names)
        s.params.append(&m_params.byName(name));
    return s;
}

void Query::runStatement(bool keepCursor)
{
    Database &db = database();
    const Statement s = statement();
    // The statement runs before any state changes, so an exception from the connection leaves rows
    // and fields as they were.
    ResultSet rs = db.connection().exec(s.sql, s.params);

    QVector<QVariant> previous;
    // The old current row's values are kept to find the same record again after the rows are
    // replaced.
    if (keepCursor && m_current >= 0)
        previous = d->rows[m_current]->values;
    const int previousIndex = m_current;

    buildFields(rs);
    d->rows.clear();
    d->rows.reserve(rs.rows.size());
    for (auto &values : rs.rows) {
        auto row = std::make_shared<Row>();
        row->id = d->nextId++;
        row->values = std::move(values);
        d->rows.push_back(std::move(row));
    }
    d->invalidatePositions();
    d->log.clear();
    d->journal.clear();
    d->buffer.clear();
    d->changed.clear();
    // Registers once per database; moving to another database unregisters from the old one first.
    if (d->registeredWith != &db) {
        if (d->registeredWith)
            d->registeredWith->unregisterDataSet(this);
        db.registerDataSet(this);
        d->registeredWith = &db;
    }

    const int n = int(d->rows.size());
    m_current = n > 0 ? 0 : -1;
    // With keepCursor the cursor goes to the first row whose values all match the old current row,
    // else to the old index clamped: old row 7, now 5 rows, no match, so row 4.
    if (keepCursor && n > 0 && previousIndex >= 0) {
        m_current = qMin(previousIndex, n - 1);
        for (int i = 0; i < n; ++i) {
            const auto &v = d->rows[i]->values;
            bool same = v.size() == previous.size();
            for (int c = 0; same && c < v.size(); ++c)
                same = values::sameValue(v[c], previous[c]);
            if (same) {
                m_current = i;
                break;
            }
        }
    }
    // bof holds at the first row or with no rows; eof only when empty.
    m_bof = m_current <= 0;
    m_eof = n == 0;
}

void Query::buildFields(const ResultSet &rs)
{
    // Field objects survive a reopen when their column is still there, so a
    // screen may keep a reference across close and open.
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    m_fields.clear();
    d->fieldIndex.clear();
    for (int c = 0; c < rs.columns.size(); ++c) {
        const ColumnInfo &col = rs.columns[c];
        QString name = col.name;
        // Duplicate column names get a numbered suffix checked without regard to case: a second ID
        // becomes ID_1, a third ID_2.
        for (int k = 1; d->fieldIndex.contains(name.toLower()); ++k)
            name = col.name + QLatin1Char('_') + QString::number(k);
        // An old Field of the same name is reused with its new index, type and size; unmatched old
        // fields are destroyed when old leaves scope.
        auto it = std::find_if(old.begin(), old.end(), [&](const auto &f) {
            return f && f->fieldName().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it != old.end()) {
            (*it)->redefine(c, col.type, col.size);
            m_fields.push_back(std::move(*it));
        } else {
            m_fields.push_back(std::make_unique<Field>(*this, c, name, col.type, col.size));
        }
        m_fields.back()->m_precision = col.precision;
        m_fields.back()->m_scale = col.scale;
        d->fieldIndex.insert(name.toLower(), c);
    }
}

void Query::open()
{
    // Opening an open query does nothing; new parameters take effect only after close.
    if (m_state != State::Inactive)
        return;
    if (d->parsed.empty)
        throw Error(QStringLiteral("A consulta não tem comando SQL."));
    // beforeOpen runs before the statement, so a hook may still set parameters or throw to stop
    // the open.
    fire(beforeOpen);
    runStatement(false);
    // Set directly so stateChanged follows rowsReset.
    m_state = State::Browse;
    if (!quiet()) {
        Q_EMIT rowsReset();
        Q_EMIT stateChanged(m_state);
        Q_EMIT currentChanged(m_current);
    }
    fire(afterOpen);
    if (!isEmpty())
        fire(afterScroll);
}

void Query::close()
{
    if (m_state == State::Inactive)
        return;
    fire(beforeClose);
    // Fields are not rebuilt, so Field objects stay valid while the query is closed.
    d->rows.clear();
    d->invalidatePositions();
    d->log.clear();
    d->journal.clear();
    d->buffer.clear();
    d->changed.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_state = State::Inactive;
    if (!quiet()) {
        Q_EMIT rowsReset();
        Q_EMIT stateChanged(m_state);
        Q_EMIT currentChanged(m_current);
    }
    fire(afterClose);
}

int Query::execSql()
{
    // Needs no open query and leaves rows and state untouched; the result is the connection's
    // affected-row count.
    if (d->parsed.empty)
        return 0; // comments only: nothing to send
    Database &db = database();
    const Statement s = statement();
    return db.connection().exec(s.sql, s.params).affected;
}

void Query::refresh()
{
    requireActive();
    // Posting an edit under cached updates adds to the log, so a modified edit is posted here and
    // then the pending check throws.
    checkBrowseMode();
    if (updatesPending())
        throw Error(QStringLiteral("Não é possível reler a consulta com alterações pendentes."));
    runStatement(true);
    if (!quiet()) {
        Q_EMIT rowsReset();
        Q_EMIT currentChanged(m_current);
    }
}

// --- Fields -------------------------------------------------------------------------

Field *Query::findField(const QString &name) const
{
    const auto it = d->fieldIndex.constFind(name.toLower());
    return it == d->fieldIndex.cend() ? nullptr : m_fields[*it].get();
}

Field &Query::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(name));
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names.append(f->fieldName());
    return names;
}

QVariant Query::currentValue(int column) const
{
    // No current row gives an invalid variant; while editing, values come from the buffer.
    if (m_current < 0)
        return {};
    if (isEditing())
        return d->buffer.value(column);
    return d->rows[m_current]->values.value(column);
}

QVariant Query::originalValue(int column) const
{
    // Rows being inserted or cached as Inserted have no original, so an invalid variant is
    // returned.
    if (m_current < 0 || m_state == State::Insert)
        return {};
    const Row &row = *d->rows[m_current];
    switch (row.status) {
    case UpdateKind::Inserted: return {};
    case UpdateKind::Modified:
    case UpdateKind::Deleted: return row.original.value(column);
    case UpdateKind::Unmodified: break;
    }
    return row.values.value(column);
}

void Query::rowValues(int row, QVector<QVariant> &current, QVector<QVariant> &original) const
{
    const Row &r = *d->rows[row];
    current.resize(fieldCount());
    for (int c = 0; c < fieldCount(); ++c)
        current[c] = rowValue(row, c);
    // Inserted rows report all-NULL originals, matching what is sent to the update object for an
    // insert.
    if (r.status == UpdateKind::Inserted || (row == m_current && m_state == State::Insert))
        original = nulls(fieldCount());
    else if (r.status == UpdateKind::Modified || r.status == UpdateKind::Deleted)
        original = r.original;
    else
        original = r.values;
}

void Query::setFieldValue(int column, const QVariant &v)
{
    Field &f = *m_fields[column];
    if (!isEditing())
        throw Error(
            QStringLiteral("Não é possível alterar o campo '%1': a consulta não está em edição.").arg(f.fieldName()));
    if (f.readOnly())
        throw Error(QStringLiteral("O campo '%1' não pode ser alterado.").arg(f.fieldName()));
    // The value is converted to the field's kind before it enters the buffer.
    d->buffer[column] = values::convert(v, f.dataType());
    d->changed[column] = true;
    if (!quiet()) {
        Q_EMIT fieldChanged(&f);
        Q_EMIT rowChanged(m_current);
    }
}

bool Query::fieldModified(int column) const
{
    // The size check covers the cleared flags left after post, cancel or delete.
    return isEditing() && column < int(d->changed.size()) && d->changed[column];
}

// --- Navigation ------------------------------------------------------------------

int Query::recordCount() const { return int(d->rows.size()); }

void Query::checkBrowseMode()
{
    if (isEditing()) {
        if (modified())
            post();
        else
            cancel();
    }
}

void Query::scrollTo(int row, bool bof, bool eof)
{
    requireActive();
    checkBrowseMode();
    fire(beforeScroll);
    // currentChanged is emitted only on a real move, but both scroll hooks always fire.
    const bool moved = row != m_current;
    m_current = row;
    m_bof = bof;
    m_eof = eof;
    if (moved && !quiet())
        Q_EMIT currentChanged(m_current);
    fire(afterScroll);
}

void Query::first()
{
    requireActive();
    checkBrowseMode(); // may remove a cancelled new row
    const int n = recordCount();
    scrollTo(n > 0 ? 0 : -1, true, n == 0);
}

void Query::last()
{
    requireActive();
    checkBrowseMode();
    const int n = recordCount();
    scrollTo(n - 1, n == 0, true);
}

void Query::next() { moveBy(1); }

void Query::prior() { moveBy(-1); }

void Query::moveBy(int distance)
{
    requireActive();
    checkBrowseMode(); // may remove a cancelled new row
    const int n = recordCount();
    if (n == 0) {
        m_bof = m_eof = true;
        return;
    }
    // Moving forward at eof or back at bof, or by zero, returns before beforeScroll fires.
    if ((distance > 0 && m_eof) || (distance < 0 && m_bof) || distance == 0)
        return;
    // Computed in 64 bits so a large distance cannot overflow int, then clamped: from row 3 of 10,
    // moveBy(20) lands on row 9 with eof set.
    const qint64 target = qint64(m_current) + distance;
    if (target >= n)
        scrollTo(n - 1, false, true);
    else if (target < 0)
        scrollTo(0, true, false);
    else
        scrollTo(int(target), false, false);
}

void Query::setRecNo(int row)
{
    requireActive();
    checkBrowseMode();
    const int n = recordCount();
    if (n == 0)
        return;
    // Clamped without setting eof: setRecNo(50) on 10 rows goes to row 9.
    row = qBound(0, row, n - 1);
    if (row != m_current)
        scrollTo(row, false, false);
}

bool Query::locate(const QString &names, const QVariantList &wanted, bool caseInsensitive)
{
    requireActive();
    checkBrowseMode();
    QList<int> columns;
    // Names are split on ';' and trimmed, and each must exist or fieldByName throws.
    for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        columns.append(fieldByName(name.trimmed()).index());
    if (columns.size() != wanted.size())
        throw Error(QStringLiteral("A pesquisa tem %1 campos e %2 valores.").arg(columns.size()).arg(wanted.size()));
    const int n = recordCount();
    // Stops at the first matching row; when nothing matches the cursor stays where it was.
    for (int r = 0; r < n; ++r) {
        const auto &v = d->rows[r]->values;
        bool match = true;
        for (int k = 0; match && k < columns.size(); ++k)
            match = values::sameValue(v[columns[k]], wanted[k], caseInsensitive);
        if (match) {
            scrollTo(r, false, false);
            return true;
        }
    }
    return false;
}

int Query::rowIndex(Bookmark b) const
{
    if (!d->positionValid) {
        d->position.clear();
        d->position.reserve(d->rows.size());
        for (int i = 0; i < int(d->rows.size()); ++i)
            d->position.insert(d->rows[i]->id, i);
        d->positionValid = true;
    }
    return d->position.value(b, -1);
}

// 0 means no current row, since ids start at 1.
Query::Bookmark Query::bookmark() const { return m_current >= 0 ? d->rows[m_current]->id : 0; }

bool Query::bookmarkValid(Bookmark b) const { return b != 0 && m_state != State::Inactive && rowIndex(b) >= 0; }

void Query::gotoBookmark(Bookmark b)
{
    requireActive();
    checkBrowseMode();
    const int row = rowIndex(b);
    if (row < 0)
        throw Error(QStringLiteral("Registro não encontrado."));
    scrollTo(row, false, false);
}

// --- Editing ------------------------------------------------------------------------

bool Query::modified() const
{
    if (!isEditing())
        return false;
    return std::find(d->changed.begin(), d->changed.end(), true) != d->changed.end();
}

void Query::beginInsert(bool append)
{
    requireActive();
    checkBrowseMode();
    fire(beforeInsert);
    fire(beforeScroll);
    const int n = recordCount();
    // The new row goes before the current one, or at the end when appending or when there is no
    // current row.
    const int index = append || m_current < 0 ? n : m_current;
    auto row = std::make_shared<Row>();
    row->id = d->nextId++;
    row->values = nulls(fieldCount());
    d->rows.insert(d->rows.begin() + index, row);
    d->invalidatePositions();
    d->buffer = nulls(fieldCount());
    d->changed.assign(fieldCount(), false);
    m_current = index;
    m_bof = false;
    // An appended row is last, so eof follows append; an inserted row may have rows after it.
    m_eof = append;
    if (!quiet())
        Q_EMIT rowInserted(index);
    // State changes after rowInserted so views already have the row when they see Insert.
    setState(State::Insert);
    if (!quiet())
        Q_EMIT currentChanged(m_current);
    fire(afterInsert);
    fire(afterScroll);
}

void Query::append() { beginInsert(true); }

void Query::insert() { beginInsert(false); }

void Query::edit()
{
    requireActive();
    if (isEditing())
        return;
    // Editing an empty query starts an insert instead.
    if (isEmpty()) {
        insert();
        return;
    }
    fire(beforeEdit);
    d->buffer = d->rows[m_current]->values;
    d->changed.assign(fieldCount(), false);
    setState(State::Edit);
    fire(afterEdit);
}

void Query::writeRecord()
{
    Row &row = *d->rows[m_current];
    const bool inserting = m_state == State::Insert;
    // Under cached updates a new row enters the log and the journal; an edited row enters the log
    // on its first change, saving its values as read in original, so later edits keep that first
    // original.
    if (m_cachedUpdates) {
        if (inserting) {
            row.status = UpdateKind::Inserted;
            d->log.push_back(d->rows[m_current]);
            d->journal.push_back({true, d->rows[m_current], m_current});
        } else if (row.status == UpdateKind::Unmodified && modified()) {
            row.original = row.values;
            row.status = UpdateKind::Modified;
            d->log.push_back(d->rows[m_current]);
        }
    } else if (m_updateObject) {
        // Without cached updates the update object writes now, with all-NULL originals for an
        // insert; an edit with no changed field writes nothing. If applyValues throws, the row and
        // the edit state stay as they were.
        if (inserting)
            m_updateObject->applyValues(*this, UpdateKind::Inserted, d->buffer, nulls(fieldCount()));
        else if (modified())
            m_updateObject->applyValues(*this, UpdateKind::Modified, d->buffer, row.values);
    } else {
        throw Error(QStringLiteral("A consulta é somente leitura: não há como gravar o registro."));
    }
    // The buffer becomes the row's values only after the write above succeeded.
    row.values = d->buffer;
}

void Query::attachEditor(RecordEditor *editor)
{
    if (editor && !m_editors.contains(editor))
        m_editors.append(editor);
}

void Query::detachEditor(RecordEditor *editor) { m_editors.removeAll(editor); }

void Query::updateRecord()
{
    if (!isEditing())
        return;
    // A copy: writing a field may make a control bind again.
    const QList<RecordEditor *> editors = m_editors;
    // Editors detached while the loop runs are skipped.
    for (RecordEditor *e : editors)
        if (m_editors.contains(e))
            e->updateRecord();
}

bool Query::editorsHoldChanges() const
{
    return std::any_of(m_editors.begin(), m_editors.end(), [](const RecordEditor *e) { return e->holdsChange(); });
}

void Query::post()
{
    requireActive();
    if (!isEditing())
        return;
    // Editors push pending control text into the buffer before beforePost, so the hook sees it.
    updateRecord();
    fire(beforePost);
    writeRecord();
    d->buffer.clear();
    d->changed.clear();
    if (!quiet())
        Q_EMIT rowChanged(m_current);
    setState(State::Browse);
    fire(afterPost);
}

void Query::discardEdit()
{
    d->buffer.clear();
    d->changed.clear();
}

void Query::removeVisibleRow(int index)
{
    d->rows.erase(d->rows.begin() + index);
    d->invalidatePositions();
    const int n = recordCount();
    // The cursor is valid again before anyone hears of the removal.
    m_current = n == 0 ? -1 : qMin(index, n - 1);
    // Removing the last row puts the cursor on the new last row with eof set: index 4 of 5 leaves
    // 4 rows, cursor 3.
    m_eof = n == 0 || index >= n;
    m_bof = n == 0;
    if (!quiet())
        Q_EMIT rowRemoved(index);
}

void Query::cancel()
{
    if (!isEditing())
        return;
    fire(beforeCancel);
    const bool inserting = m_state == State::Insert;
    discardEdit();
    if (inserting) {
        // Nothing is being inserted any more once the row is gone: listeners
        // of the removal see a query in browse state on a valid row.
        m_state = State::Browse;
        removeVisibleRow(m_current);
        if (!quiet())
            Q_EMIT stateChanged(m_state);
    } else {
        if (!quiet())
            Q_EMIT rowChanged(m_current);
        setState(State::Browse);
    }
    if (inserting && !quiet())
        Q_EMIT currentChanged(m_current);
    fire(afterCancel);
    if (inserting)
        fire(afterScroll);
}

void Query::deleteRecord()
{
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw Error(QStringLiteral("Operação não permitida: a consulta está vazia."));
    fire(beforeDelete);
    fire(beforeScroll);
    const RowPtr row = d->rows[m_current];
    if (m_cachedUpdates) {
        if (row->status == UpdateKind::Inserted) {
            // A row inserted since the last apply simply leaves the log, so nothing is written for
            // it; the delete is still journaled so cancelUpdates can replay both steps.
            d->removeFromLog(row);
        } else {
            if (row->status == UpdateKind::Unmodified) {
                row->original = row->values;
                d->log.push_back(row);
            }
            row->status = UpdateKind::Deleted;
        }
        d->journal.push_back({false, row, m_current});
    } else if (m_updateObject) {
        // Without cached updates the delete is written at once, with the current values as both
        // new and original.
        m_updateObject->applyValues(*this, UpdateKind::Deleted, row->values, row->values);
    } else {
        throw Error(QStringLiteral("A consulta é somente leitura: não há como excluir o registro."));
    }
    discardEdit();
    removeVisibleRow(m_current);
    setState(State::Browse);
    if (!quiet())
        Q_EMIT currentChanged(m_current);
    fire(afterDelete);
    fire(afterScroll);
}

// --- Cached updates -------------------------------------------------------------

void Query::setCachedUpdates(bool on)
{
    if (on == m_cachedUpdates)
        return;
    // Turning cached updates off on an open query discards pending changes instead of applying
    // them.
    if (!on && m_state != State::Inactive)
        cancelUpdates();
    m_cachedUpdates = on;
}

bool Query::updatesPending() const { return !d->log.empty(); }

UpdateKind Query::updateStatus() const
{
    if (m_state == State::Insert)
        return UpdateKind::Inserted;
    return m_current >= 0 ? d->rows[m_current]->status : UpdateKind::Unmodified;
}

void Query::applyUpdates()
{
    requireActive();
    if (!m_cachedUpdates)
        throw Error(QStringLiteral("A consulta não usa atualizações em cache."));
    checkBrowseMode();
    if (d->log.empty())
        return;
    if (!m_updateObject)
        throw Error(QStringLiteral("A consulta não tem objeto de atualização: as alterações não podem ser gravadas."));
    // An update object of comments only keeps the changes in memory.
    const bool writes = std::any_of(d->log.begin(), d->log.end(),
                                    [&](const RowPtr &row) { return !m_updateObject->isEmpty(row->status); });
    if (!writes)
        return;
    // Either every change is written or none: without a transaction of the
    // caller's, one of our own holds them together.
    Transaction transaction(database(), Transaction::Policy::JoinOrStart);
    const QVector<QVariant> none = nulls(fieldCount());
    // Rows are written in the order they were first changed.
    for (const RowPtr &row : d->log) {
        switch (row->status) {
        case UpdateKind::Inserted: m_updateObject->applyValues(*this, UpdateKind::Inserted, row->values, none); break;
        case UpdateKind::Modified:
            m_updateObject->applyValues(*this, UpdateKind::Modified, row->values, row->original);
            break;
        case UpdateKind::Deleted:
            m_updateObject->applyValues(*this, UpdateKind::Deleted, row->values, row->original);
            break;
        case UpdateKind::Unmodified: break;
        }
    }
    transaction.commit();
}

void Query::commitUpdates()
{
    for (const RowPtr &row : d->log) {
        row->status = UpdateKind::Unmodified;
        row->original.clear();
    }
    d->log.clear();
    d->journal.clear();
}

void Query::cancelUpdates()
{
    if (m_state == State::Inactive)
        return;
    if (isEditing())
        cancel();
    // Kept to put the cursor back on the same row once rows have moved.
    const Bookmark current = bookmark();
    // Rows back where they were: structural changes undone newest first.
    for (auto it = d->journal.rbegin(); it != d->journal.rend(); ++it) {
        if (it->inserted) {
            const int index = rowIndex(it->row->id);
            if (index >= 0) {
                d->rows.erase(d->rows.begin() + index);
                d->invalidatePositions();
            }
        } else {
            // Clamped because rows reinserted or removed earlier in this pass may have changed the
            // count.
            const int index = qBound(0, it->index, recordCount());
            d->rows.insert(d->rows.begin() + index, it->row);
            d->invalidatePositions();
        }
    }
    for (const RowPtr &row : d->log) {
        // Inserted rows are only reset here; the journal pass has already taken them out of view.
        if (row->status == UpdateKind::Modified || row->status == UpdateKind::Deleted)
            row->values = row->original;
        row->original.clear();
        row->status = UpdateKind::Unmodified;
    }
    d->log.clear();
    d->journal.clear();

    const int n = recordCount();
    const int index = rowIndex(current);
    // The cursor returns to its row when it is still visible, else to the old index clamped to the
    // new count.
    m_current = index >= 0 ? index : (n == 0 ? -1 : qBound(0, m_current, n - 1));
    m_bof = n == 0 || m_current == 0;
    m_eof = n == 0;
    if (!quiet()) {
        Q_EMIT rowsReset();
        Q_EMIT currentChanged(m_current);
    }
}

// --- Grids ---------------------------------------------------------------------------

void Query::disableControls() { ++m_disableCount; }

void Query::enableControls()
{
    // An unbalanced enable is ignored; the last one emits a full reset and the current state
    // regardless of quiet, so views catch up.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        Q_EMIT rowsReset();
        Q_EMIT stateChanged(m_state);
        Q_EMIT currentChanged(m_current);
    }
}

QVariant Query::rowValue(int row, int column) const
{
    if (row < 0 || row >= recordCount())
        return {};
    // The row under edit is read from the buffer, so grids show unposted changes.
    if (row == m_current && isEditing())
        return d->buffer.value(column);
    return d->rows[row]->values.value(column);
}

} // namespace db
