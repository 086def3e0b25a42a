#pragma once
// Reads a step is about to make, sent to the server together before the step
// runs them one by one: the step's own statements then find their answers
// waiting instead of each waiting for the server (Connection::readAhead).
// The step itself does not change: a read declared here that it does not
// make costs only the server's work, and one it makes with other values
// goes to the server as before.
//
//   db::ReadAhead ahead;
//   ahead.add(Sql::material()).paramByName("CODIGO").setAsFloat(code);
//   ahead.send();
//   ... the step ...
//
// The answers the step has not taken are dropped when the outermost scope
// ends, so none outlives the step (keep the scope off a window that waits
// for a person). Scopes nest: a check that reads ahead inside an opening
// that did sends only what is not already waiting.

#include "Query.h"

#include <memory>
#include <vector>

namespace db {

class ReadAhead {
public:
    explicit ReadAhead(const QString &databaseName = QStringLiteral("Data_Base"));
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // A read: its text and parameters are set on the query returned, the
    // way the step sets them on its own.
    Query &add();
    Query &add(const QStringList &sql);
    // What `like` would read if it were opened now: its text and values.
    Query &add(const Query &like);
    // Sends the reads added since the last send, in one round trip. The
    // database's connection is opened if it is not yet. Never throws: what
    // fails here fails again in the step's own reads.
    void send();

private:
    QString m_databaseName;
    std::vector<std::unique_ptr<Query>> m_reads;
    std::size_t m_sentCount = 0;
    Database *m_sentTo = nullptr;
};

} // namespace db
