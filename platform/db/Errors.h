#pragma once
// Exceptions shared by the data engine and every screen.
//
// Abort is the silent stop: a handler that has already told the user why it
// stops throws Abort; the event guard drops it without a second dialog, and a
// before-post handler that throws it cancels the post.
// DatabaseError carries the server's raw text, which the error dialog hands to
// the server-side translation of messages.

#include <QString>
#include <stdexcept>

class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

// What the user asked is refused, and the user is told why only once the
// operation it stopped has been undone: the handler guard shows the message
// after the exception has left every scope (a transaction rolled back, its
// locks released), so no window waits for the person while a row is held.
// A before-event that throws it cancels the operation as Abort does.
class Refusal : public std::exception {
public:
    enum class Kind { Warning, Error };
    explicit Refusal(const QString &message, Kind kind = Kind::Warning);
    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    Kind m_kind;
    std::string m_what;
};

namespace db {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// An error reported by the database server or the client library.
class DatabaseError : public Error {
public:
    DatabaseError(const QString &message, const QString &sqlState = {}, const QString &serverText = {});
    // Five-character SQLSTATE when the server sent one ("23505"), else empty.
    QString sqlState() const { return m_sqlState; }
    // True when the connection itself is gone (SQLSTATE class 08, 57P01..57P03
    // or a broken socket).
    bool connectionLost() const;
    static bool connectionLost(const QString &sqlState);
    // The server's or the client library's own text when message() is ours
    // instead (a lost connection is told in the user's words); else empty.
    QString serverText() const { return m_serverText; }

private:
    QString m_sqlState;
    QString m_serverText;
};

// What the user reads when the connection to the database is gone.
QString connectionLostMessage();
// What a save is told when its row was changed or removed since it was read.
QString recordChangedMessage();

// A cached modify or delete that reached no row: another user changed or
// removed the record since it was read.
class RecordChangedError : public DatabaseError {
public:
    explicit RecordChangedError(const QString &message);
};

} // namespace db
