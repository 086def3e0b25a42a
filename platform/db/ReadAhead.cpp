#include "ReadAhead.h"

#include "Connection.h"
#include "Database.h"

namespace db {

namespace {

// Steps inside a step (a check that reads ahead within an opening that did)
// leave what the outer step read ahead to the outer step's end.
int g_depth = 0;

} // namespace

ReadAhead::ReadAhead(const QString &databaseName) : m_databaseName(databaseName) { ++g_depth; }

ReadAhead::~ReadAhead()
{
    if (--g_depth == 0 && m_sentTo && m_sentTo->connected())
        m_sentTo->connection().dropReadAhead();
}

Query &ReadAhead::add()
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(m_databaseName);
    m_reads.push_back(std::move(q));
    return *m_reads.back();
}

Query &ReadAhead::add(const QStringList &sql)
{
    Query &q = add();
    q.setSql(sql);
    return q;
}

Query &ReadAhead::add(const Query &like)
{
    Query &q = add(like.sql());
    for (int i = 0; i < like.params().count(); ++i) {
        const Param &p = like.params().at(i);
        q.paramByName(p.name()).setValue(p.value());
    }
    return q;
}

void ReadAhead::send()
{
    if (m_sentCount == m_reads.size())
        return;
    QVector<Statement> reads;
    for (std::size_t i = m_sentCount; i < m_reads.size(); ++i)
        reads.append(m_reads[i]->statement());
    m_sentCount = m_reads.size();
    try {
        Database &base = m_reads.front()->database();
        Connection &connection = base.connection();
        m_sentTo = &base;
        connection.readAhead(reads);
    } catch (const Error &) {
        // Only a shortcut: the step's own reads meet the same failure in
        // their places.
    }
}

} // namespace db
