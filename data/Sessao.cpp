#include "Sessao.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QHash>

namespace data {

namespace {

struct Lembrados {
    quint64 sessao = 0; // the connection's serial the values belong to
    QHash<QString, QVariant> valores;
};

Lembrados &lembrados()
{
    static Lembrados l;
    return l;
}

// The serial of the module database's connection (opening it if needed).
quint64 sessaoAtual()
{
    db::Database *base = db::Database::find(QStringLiteral("Data_Base"));
    return base ? base->connection().serial() : 0;
}

} // namespace

QVariant Sessao::lembra(const QString &chave, const std::function<QVariant()> &le)
{
    Lembrados &l = lembrados();
    const quint64 sessao = sessaoAtual();
    if (sessao != l.sessao) {
        l.valores.clear();
        l.sessao = sessao;
    }
    const auto it = l.valores.constFind(chave);
    if (it != l.valores.constEnd())
        return *it;
    const QVariant valor = le();
    l.valores.insert(chave, valor);
    return valor;
}

void Sessao::esquece() { lembrados().valores.clear(); }

} // namespace data
