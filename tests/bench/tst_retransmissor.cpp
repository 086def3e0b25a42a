// The benchmark's distant server: the relay holds each chunk for its delay
// in each direction, passes bytes intact and in order, lets chunks in
// flight overlap, ends a client's link when the server ends it, and carries
// a real PostgreSQL session.

#include "TestDb.h"
#include "bench/Retransmissor.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr int kAtrasoMs = 40; // each way

// An echo server on the loopback address, on a thread of its own: every
// byte a client sends comes back; a client that sends "fim" is closed.
class Eco {
public:
    Eco()
    {
        m_fio = std::thread([this] {
            QTcpServer servidor;
            servidor.listen(QHostAddress::LocalHost);
            m_porta = servidor.serverPort();
            m_pronto.release();
            while (!m_parar) {
                if (!servidor.waitForNewConnection(50))
                    continue;
                std::unique_ptr<QTcpSocket> s(servidor.nextPendingConnection());
                while (!m_parar && s->state() == QAbstractSocket::ConnectedState) {
                    // What came while writing is read too, not only what comes next.
                    if (s->bytesAvailable() == 0 && !s->waitForReadyRead(50))
                        continue;
                    const QByteArray b = s->readAll();
                    if (b == "fim")
                        break;
                    s->write(b);
                    // Each wait writes some: all of it goes before the next read.
                    while (s->bytesToWrite() > 0 && s->waitForBytesWritten(5000)) {
                    }
                }
                s->disconnectFromHost();
            }
        });
        m_pronto.acquire();
    }
    ~Eco()
    {
        m_parar = true;
        m_fio.join();
    }
    int porta() const { return m_porta; }

private:
    std::thread m_fio;
    QSemaphore m_pronto;
    std::atomic<bool> m_parar{false};
    int m_porta = 0;
};

// A client linked to an echo server through a relay that holds each chunk
// `atrasoMs` in each direction.
struct Ligacao {
    explicit Ligacao(int atrasoMs) : relay(QStringLiteral("127.0.0.1:%1").arg(eco.porta()), atrasoMs)
    {
        c.connectToHost(QHostAddress::LocalHost, quint16(relay.porta()));
    }
    bool ligada() { return c.waitForConnected(5000); }

    Eco eco;
    bench::Retransmissor relay;
    QTcpSocket c;
};

QByteArray le(QTcpSocket &s, qsizetype n)
{
    QByteArray out;
    while (out.size() < n && (s.bytesAvailable() > 0 || s.waitForReadyRead(10000)))
        out += s.readAll();
    return out;
}

} // namespace

class TstRetransmissor : public QObject {
    Q_OBJECT
private slots:
    void idaEVoltaCustamODobroDoAtraso();
    void bytesIntactosEEmOrdem();
    void pedacosEmVooNaoSeSomam();
    void fimDoServidorFechaOCliente();
    void sessaoPostgres();
};

void TstRetransmissor::idaEVoltaCustamODobroDoAtraso()
{
    Ligacao l(kAtrasoMs);
    QVERIFY(l.ligada());
    QTcpSocket &c = l.c;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        c.write("ping");
        QCOMPARE(le(c, 4), QByteArray("ping"));
        QVERIFY2(t.elapsed() >= 2 * kAtrasoMs - 1, qPrintable(QString::number(t.elapsed())));
    }
}

void TstRetransmissor::bytesIntactosEEmOrdem()
{
    Ligacao l(1);
    QVERIFY(l.ligada());
    QTcpSocket &c = l.c;
    QByteArray enviado(5 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < enviado.size(); ++i)
        enviado[i] = char((i * 7919) % 251);
    QByteArray recebido;
    for (qsizetype feito = 0; feito < enviado.size();) {
        const qsizetype n = std::min<qsizetype>(300 * 1024, enviado.size() - feito);
        c.write(enviado.mid(feito, n));
        feito += n;
        c.waitForBytesWritten(1000);
        recebido += c.readAll();
    }
    while (c.bytesToWrite() > 0 && c.waitForBytesWritten(5000)) {
    }
    recebido += le(c, enviado.size() - recebido.size());
    QCOMPARE(recebido.size(), enviado.size());
    QVERIFY(recebido == enviado);
}

// Ten messages written at once come back after one round trip's delay, not
// after ten.
void TstRetransmissor::pedacosEmVooNaoSeSomam()
{
    Ligacao l(kAtrasoMs);
    QVERIFY(l.ligada());
    QTcpSocket &c = l.c;
    c.write("x"); // the link is set up
    QCOMPARE(le(c, 1), QByteArray("x"));
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 10; ++i) {
        c.write(QByteArray::number(i));
        c.flush();
        QThread::msleep(2);
    }
    QCOMPARE(le(c, 10), QByteArray("0123456789"));
    QVERIFY2(t.elapsed() < 10 * 2 * kAtrasoMs / 2, qPrintable(QString::number(t.elapsed())));
}

void TstRetransmissor::fimDoServidorFechaOCliente()
{
    Ligacao l(1);
    QVERIFY(l.ligada());
    QTcpSocket &c = l.c;
    c.write("fim");
    QVERIFY(c.waitForDisconnected(10000) || c.state() == QAbstractSocket::UnconnectedState);
}

// The way the benchmark uses it: libpq over TCP to the relay, the relay on
// the cluster's Unix socket.
void TstRetransmissor::sessaoPostgres()
{
    const QString soquete = TestDb::socketDir() + QStringLiteral("/.s.PGSQL.%1").arg(TestDb::port());
    bench::Retransmissor r(soquete, kAtrasoMs);
    TestDb banco;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("distante"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(r.porta());
        db.setDatabaseName(banco.name());
        db.setUserName(QStringLiteral("postgres"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QElapsedTimer t;
        t.start();
        QVERIFY(q.exec(QStringLiteral("SELECT 40 + 2")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 42);
        QVERIFY2(t.elapsed() >= 2 * kAtrasoMs - 1, qPrintable(QString::number(t.elapsed())));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("distante"));
}

QTEST_GUILESS_MAIN(TstRetransmissor)
#include "tst_retransmissor.moc"
