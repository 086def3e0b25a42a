/*
 * Stands between a db::Query and the bound controls. It relays the query's signals and adds
 * recordChanged wherever the shown record may differ. It keeps the registered FieldLinks so a save
 * can flush their pending text (updateRecord) or ask whether any holds some (holdsChange).
 */
#include "DataSource.h"

#include "DataControls.h"

#include <algorithm>

namespace ui {

DataSource::DataSource(QObject *parent) : QObject(parent) { }

DataSource::~DataSource()
{
    if (m_query)
        m_query->detachEditor(this);
    // Clears each link's pointer, so later link destructors or rebinds never call back into this
    // object.
    for (FieldLink *link : std::as_const(m_controls))
        link->sourceGone();
}

void DataSource::setDataSet(db::Query *query)
{
    // Setting the same query again reconnects nothing and emits nothing.
    if (m_query == query)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_links))
        disconnect(c);
    m_links.clear();
    if (m_query)
        m_query->detachEditor(this);
    m_query = query;
    if (query) {
        query->attachEditor(this);
        m_links << connect(query, &db::Query::rowsReset, this, [this] {
            Q_EMIT rowsReset();
            Q_EMIT dataSetChanged();
            Q_EMIT recordChanged();
        });
        m_links << connect(query, &db::Query::currentChanged, this, [this](int row) {
            Q_EMIT currentChanged(row);
            Q_EMIT recordChanged();
        });
        m_links << connect(query, &db::Query::rowInserted, this, &DataSource::rowInserted);
        m_links << connect(query, &db::Query::rowRemoved, this, &DataSource::rowRemoved);
        m_links << connect(query, &db::Query::rowChanged, this, [this](int row) {
            Q_EMIT rowChanged(row);
            // While a record is edited its fields report themselves one by
            // one (fieldChanged); a whole-record refresh would overwrite what
            // the user is typing in another control.
            if (m_query && row == m_query->recNo() && !editing())
                Q_EMIT recordChanged();
        });
        m_links << connect(query, &db::Query::stateChanged, this, [this](db::State s) {
            Q_EMIT stateChanged(s);
            Q_EMIT recordChanged();
        });
        m_links << connect(query, &db::Query::fieldChanged, this, &DataSource::fieldChanged);
        m_links << connect(query, &QObject::destroyed, this, [this] {
            // Dropping the handles keeps a later setDataSet from disconnecting connections that
            // died with the query.
            m_links.clear();
            Q_EMIT dataSetChanged();
            Q_EMIT rowsReset();
            Q_EMIT recordChanged();
        });
    }
    Q_EMIT dataSetChanged();
    Q_EMIT rowsReset();
    Q_EMIT recordChanged();
}

db::Field *DataSource::field(const QString &name) const
{
    if (!m_query || !m_query->isActive() || name.isEmpty())
        return nullptr;
    return m_query->findField(name);
}

db::State DataSource::state() const { return m_query ? m_query->state() : db::State::Inactive; }

bool DataSource::editing() const { return m_query && m_query->isEditing(); }

void DataSource::edit()
{
    // Enters edit mode only from Browse, and only with autoEdit on.
    if (m_query && m_query->state() == db::State::Browse && autoEdit)
        m_query->edit();
}

void DataSource::addLink(FieldLink *link)
{
    if (!m_controls.contains(link))
        m_controls.append(link);
}

void DataSource::removeLink(FieldLink *link) { m_controls.removeAll(link); }

void DataSource::updateRecord()
{
    // Iterates a copy and skips links removed meanwhile. A link that throws stops the rest.
    const QList<FieldLink *> controls = m_controls;
    for (FieldLink *link : controls)
        if (m_controls.contains(link))
            link->updateRecord();
}

bool DataSource::holdsChange() const
{
    return std::any_of(m_controls.begin(), m_controls.end(), [](const FieldLink *l) { return l->holdsChange(); });
}

} // namespace ui
