#pragma once
// What a session reads once: values that cannot change while it lasts (the
// configuration row, the connected user). They are kept for the module
// database's connection of the moment; a new connection reads them again.

#include <QString>
#include <QVariant>

#include <functional>

namespace data {

class Sessao {
public:
    // The value under `chave`, read by `le` the first time this session
    // asks for it. A read that throws keeps nothing.
    static QVariant lembra(const QString &chave, const std::function<QVariant()> &le);
    // Forgets what was read: the next question goes to the server, as in a
    // new session.
    static void esquece();
};

} // namespace data
