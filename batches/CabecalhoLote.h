#pragma once
// The batch row, read and locked inside a request's saving transaction.
//
// Saving a batch record and saving a request of the batch both lock the
// batch row first (the batch record's own update object locks it as the
// row it writes). So a request saved while another user changes the header
// waits for that change and gets the new header, and a request never
// enters a batch that another user has just closed.

#include <QStringList>
#include <QVariant>

#include "platform/db/LockedRow.h"

namespace db {
class Database;
class Query;
}

namespace batches {

class CabecalhoLote {
public:
    // Columns a request takes from its batch.
    static const QStringList &colunasCopiadas();

    CabecalhoLote(db::Database &database, const QVariant &id);

    bool existe() const { return m_linha.exists(); }
    // Closed: a closing user or date is stored.
    bool fechado() const;
    // Refuses (db::RecordChangedError) when the header a screen shows, the
    // batch record `registro` as it is now, is not the stored one.
    void confirmaCabecalho(const db::Query &registro) const;

private:
    db::LockedRow m_linha;
};

} // namespace batches
