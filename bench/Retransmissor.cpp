/*
 * Delays TCP traffic between local clients and a server with one poll loop on its own thread. Each
 * accepted client gets a Par of two Sentidos; laco reads what arrives and stamps it with arrival
 * time plus the delay, and passa later moves due chunks on with non-blocking sends. Estado is used
 * by the loop thread until the destructor wakes it through the pipe, joins it and closes every
 * socket.
 */
#include "Retransmissor.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <list>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

using Relogio = std::chrono::steady_clock;

struct Pedaco {
    Relogio::time_point entrega;
    QByteArray bytes;
};

// One direction of one client: what was read from `de` waits in `fila`
// until its time, then in `prontos` until `para` takes it. Neither side
// waits for the other: a peer that reads slowly holds back nothing else.
struct Sentido {
    int de = -1;
    int para = -1;
    std::deque<Pedaco> fila;
    std::deque<QByteArray> prontos;
    qsizetype enviados = 0; // bytes of prontos.front() already written
    bool fim = false;       // `de` closed: nothing more will come
    bool fechado = false;   // and `para` was told so
    bool vazio() const { return fila.empty() && prontos.empty(); }
};

struct Par {
    Sentido ida, volta;
    // A pair ends once either direction has reached end of input and drained; laco then closes
    // both sockets, so a half-closed connection does not linger.
    bool encerrado() const { return (ida.fim && ida.vazio()) || (volta.fim && volta.vazio()); }
};

[[noreturn]] void falha(const std::string &onde)
{
    throw std::runtime_error("relay: " + onde + ": " + std::strerror(errno));
}

int conectaDestino(const QString &destino)
{
    if (destino.startsWith(QLatin1Char('/'))) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray caminho = destino.toLocal8Bit();
        if (fd < 0 || size_t(caminho.size()) >= sizeof a.sun_path)
            falha("socket");
        std::memcpy(a.sun_path, caminho.constData(), size_t(caminho.size()));
        // A refused connect returns -1 so aceita drops only that client; a bad address throws
        // instead.
        if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) < 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    const qsizetype doisPontos = destino.lastIndexOf(QLatin1Char(':'));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(destino.mid(doisPontos + 1).toInt()));
    if (fd < 0 || ::inet_pton(AF_INET, destino.left(doisPontos).toLatin1().constData(), &a.sin_addr) != 1)
        falha("destination");
    if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void semAtraso(int fd)
{
    // Disables Nagle's coalescing so small messages leave at once and the only added wait is the
    // set delay.
    const int um = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
}

} // namespace

struct Retransmissor::Estado {
    QString destino;
    std::chrono::milliseconds atraso;
    int escuta = -1;
    int porta = 0;
    // laco polls the read end; one byte written by the destructor makes it return.
    int acorda[2] = {-1, -1}; // written to on destruction
    // A list keeps each Par at a fixed address, so the Sentido pointers laco collects stay valid
    // when aceita appends a pair in the middle of a round.
    std::list<Par> pares;
    std::thread fio;

    void laco();
    void aceita();
    bool passa(Sentido &s, Relogio::time_point agora);
};

Retransmissor::Retransmissor(const QString &destino, int atrasoMs) : m(std::make_unique<Estado>())
{
    m->destino = destino;
    m->atraso = std::chrono::milliseconds(atrasoMs);
    m->escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m->escuta < 0)
        falha("socket");
    const int um = 1;
    ::setsockopt(m->escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof a;
    // The port was left at zero, so the kernel picks a free one, read back with getsockname.
    if (::bind(m->escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) < 0 || ::listen(m->escuta, 16) < 0
        || ::getsockname(m->escuta, reinterpret_cast<sockaddr *>(&a), &tamanho) < 0 || ::pipe(m->acorda) < 0)
        falha("listen");
    m->porta = ntohs(a.sin_port);
    m->fio = std::thread([e = m.get()] { e->laco(); });
}

Retransmissor::~Retransmissor()
{
    // Wakes poll so laco returns; only after the join may the sockets be closed without racing the
    // loop.
    const char x = 0;
    [[maybe_unused]] const ssize_t n = ::write(m->acorda[1], &x, 1);
    m->fio.join();
    // ida holds both sockets of a pair, client and server, so closing its two ends closes all of
    // them.
    for (Par &p : m->pares) {
        ::close(p.ida.de);
        ::close(p.ida.para);
    }
    for (int fd : {m->escuta, m->acorda[0], m->acorda[1]})
        ::close(fd);
}

int Retransmissor::porta() const { return m->porta; }

void Retransmissor::Estado::aceita()
{
    const int cliente = ::accept(escuta, nullptr, nullptr);
    if (cliente < 0)
        return;
    const int servidor = conectaDestino(destino);
    if (servidor < 0) {
        ::close(cliente);
        return;
    }
    semAtraso(cliente);
    // TCP_NODELAY applies to TCP only, so a Unix-socket server is left as is.
    if (!destino.startsWith(QLatin1Char('/')))
        semAtraso(servidor);
    Par &p = pares.emplace_back();
    p.ida.de = cliente;
    p.ida.para = servidor;
    p.volta.de = servidor;
    p.volta.para = cliente;
}

// Passes on what is due, as much as the peer takes now; false when the peer
// is gone.
bool Retransmissor::Estado::passa(Sentido &s, Relogio::time_point agora)
{
    // Due chunks move to prontos in arrival order, so a later chunk is never sent before an
    // earlier one.
    while (!s.fila.empty() && s.fila.front().entrega <= agora) {
        s.prontos.push_back(std::move(s.fila.front().bytes));
        s.fila.pop_front();
    }
    while (!s.prontos.empty()) {
        const QByteArray &b = s.prontos.front();
        const ssize_t n
            = ::send(s.para, b.constData() + s.enviados, size_t(b.size() - s.enviados), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        // The peer is full: stop, keep the offset, and let POLLOUT wake the loop.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0)
            return false;
        // Partial writes advance enviados: 100 of 300 bytes leaves 200 for the next try.
        s.enviados += n;
        if (s.enviados == b.size()) {
            s.prontos.pop_front();
            s.enviados = 0;
        }
    }
    // Once the source has ended and all is delivered, the write half is shut so the peer sees end
    // of input, exactly once.
    if (s.fim && s.vazio() && !s.fechado) {
        ::shutdown(s.para, SHUT_WR);
        s.fechado = true;
    }
    return true;
}

void Retransmissor::Estado::laco()
{
    std::vector<pollfd> fds;
    std::vector<Sentido *> donos;
    for (;;) {
        const Relogio::time_point agora = Relogio::now();
        for (auto it = pares.begin(); it != pares.end();) {
            // Each round first delivers what is due, then drops pairs whose peer is gone or whose
            // exchange has ended.
            const bool vivo = passa(it->ida, agora) && passa(it->volta, agora) && !it->encerrado();
            if (vivo) {
                ++it;
                continue;
            }
            ::close(it->ida.de);
            ::close(it->ida.para);
            it = pares.erase(it);
        }
        // The wait ends at the next chunk due.
        int esperaMs = -1;
        // Slots 0 and 1 are the wake pipe and the listener; donos runs parallel to fds, null where
        // there is nothing to read.
        fds.assign({{acorda[0], POLLIN, 0}, {escuta, POLLIN, 0}});
        donos.assign({nullptr, nullptr});
        for (Par &p : pares)
            for (Sentido *s : {&p.ida, &p.volta}) {
                if (!s->fila.empty()) {
                    // Rounded up so poll does not wake just before the chunk is due and spin: 14.2
                    // ms left waits 15; a chunk already due waits 0.
                    const auto falta
                        = std::chrono::ceil<std::chrono::milliseconds>(s->fila.front().entrega - Relogio::now());
                    const int ms = int(std::max<qint64>(0, falta.count()));
                    esperaMs = esperaMs < 0 ? ms : std::min(esperaMs, ms);
                }
                if (!s->fim) {
                    fds.push_back({s->de, POLLIN, 0});
                    donos.push_back(s);
                }
                if (!s->prontos.empty()) { // wakes when the peer takes more
                    fds.push_back({s->para, POLLOUT, 0});
                    // POLLOUT entries only wake the loop; passa does the writing at the top of the
                    // next round.
                    donos.push_back(nullptr);
                }
            }
        const int rc = ::poll(fds.data(), nfds_t(fds.size()), esperaMs);
        if (rc < 0 && errno != EINTR)
            return;
        if (rc <= 0)
            continue;
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN)
            aceita();
        const Relogio::time_point chegada = Relogio::now();
        for (size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents || !donos[i])
                continue;
            Sentido &s = *donos[i];
            // Reads at most 256 KiB per socket per round; the rest stays for the next poll.
            QByteArray bytes(256 * 1024, Qt::Uninitialized);
            const ssize_t n = ::recv(s.de, bytes.data(), size_t(bytes.size()), 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            // Zero is end of input and an error counts as one too; the direction stops reading but
            // still drains its queue.
            if (n <= 0) {
                s.fim = true;
                continue;
            }
            bytes.truncate(n);
            // Every chunk read in this round is due at the same instant, one delay after poll
            // returned.
            s.fila.push_back({chegada + atraso, std::move(bytes)});
        }
    }
}

} // namespace bench
