#pragma once
// A distant server on the loopback address: a TCP relay that accepts
// clients on 127.0.0.1 and passes their bytes to a PostgreSQL socket (a
// Unix socket path, or host:port), holding every chunk it receives for a
// fixed delay in each direction before it passes it on. A delay of 15 ms
// each way makes every round trip cost 30 ms, as a wide-area link does;
// chunks in flight do not wait for one another, so the link's width is not
// limited. Runs on a thread of its own until destroyed.

#include <QString>

#include <memory>

namespace bench {

class Retransmissor {
public:
    // destino: "/path/.s.PGSQL.5432" or "host:port"; atrasoMs: each way.
    Retransmissor(const QString &destino, int atrasoMs);
    ~Retransmissor();
    Retransmissor(const Retransmissor &) = delete;
    Retransmissor &operator=(const Retransmissor &) = delete;

    // The loopback port the relay listens on.
    int porta() const;

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};

} // namespace bench
