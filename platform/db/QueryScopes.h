#pragma once
// Scope guards over a query: its controls frozen while code walks or re-reads
// it, its cursor back where it was.

#include "platform/db/Query.h"

namespace db {

// The controls bound to the query stop following it until the scope ends,
// then show the row it stands on.
class ControlsFrozen {
public:
    explicit ControlsFrozen(Query &query) : m_query(query) { m_query.disableControls(); }
    ~ControlsFrozen() { m_query.enableControls(); }
    ControlsFrozen(const ControlsFrozen &) = delete;
    ControlsFrozen &operator=(const ControlsFrozen &) = delete;

private:
    Query &m_query;
};

// The cursor goes back to the row it was on when the scope ends, if that row
// is still there; otherwise it stays where the scope left it. Declared after
// a ControlsFrozen of the same query, the controls see only the return.
class BookmarkKept {
public:
    explicit BookmarkKept(Query &query) : m_query(query), m_bookmark(query.bookmark()) { }
    ~BookmarkKept()
    {
        try {
            if (m_bookmark && m_query.bookmarkValid(m_bookmark))
                m_query.gotoBookmark(m_bookmark);
        } catch (...) {
            // The cursor stays where the scope left it.
        }
    }
    BookmarkKept(const BookmarkKept &) = delete;
    BookmarkKept &operator=(const BookmarkKept &) = delete;

private:
    Query &m_query;
    const Query::Bookmark m_bookmark;
};

} // namespace db
