#pragma once
// Tools to lose the module's connection at a chosen moment: a lock another
// session holds makes the module's statement wait, a second thread finds the
// waiting session and ends it on the server; and a watcher that reads and
// closes the error dialog whenever it shows.

#include "Pessoa.h"
#include "TestDb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// Holds a lock from the test's own superuser session (statements of `trava`,
// run inside a transaction) until it goes away.
class Trava {
public:
    Trava(TestDb &t, const QString &trava) : m_t(t)
    {
        m_t.exec(QStringLiteral("BEGIN"));
        m_t.exec(trava);
    }
    ~Trava()
    {
        try {
            m_t.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
    Trava(const Trava &) = delete;
    Trava &operator=(const Trava &) = delete;

private:
    TestDb &m_t;
};

// On a thread of its own, with a connection of its own: waits for a session
// of the database to wait on a lock (or as `espera`, a condition on
// pg_stat_activity, says) and ends it (pg_terminate_backend), then runs
// `depois` on its connection. The thread that runs the module is stuck in
// that statement meanwhile.
class Terminador {
public:
    explicit Terminador(const QString &banco, int limiteMs = 30000,
                        const QString &espera = QStringLiteral("wait_event_type = 'Lock'"),
                        std::function<void(QSqlQuery &)> depois = {})
        : m_banco(banco), m_limiteMs(limiteMs), m_espera(espera), m_depois(std::move(depois)), m_thread([this] {
              executa();
          })
    {
    }
    ~Terminador()
    {
        pare();
        espera();
    }
    Terminador(const Terminador &) = delete;
    Terminador &operator=(const Terminador &) = delete;

    // Stops looking for a waiting session.
    void pare() { m_parar = true; }
    // Waits for the thread; afterwards the results below are final.
    void espera()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    int pid() const { return m_pid; }             // the session ended, 0: none
    QString comando() const { return m_comando; } // the statement it was waiting in
    QString falha() const { return m_falha; }
    // The tables its transaction had written to (or was writing to).
    QStringList escritas() const { return m_escritas; }

private:
    void executa()
    {
        const QString nome = QStringLiteral("terminador_%1").arg(quintptr(this));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
            db.setHostName(TestDb::socketDir());
            db.setPort(TestDb::port());
            db.setDatabaseName(m_banco);
            db.setUserName(QStringLiteral("postgres"));
            if (!db.open()) {
                m_falha = db.lastError().text();
            } else {
                QSqlQuery q(db);
                const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_limiteMs);
                while (!m_parar && std::chrono::steady_clock::now() < fim) {
                    if (!q.exec(
                            QStringLiteral("SELECT pid, query FROM pg_stat_activity WHERE datname = current_database()"
                                           " AND %1 AND pid <> pg_backend_pid()")
                                .arg(m_espera))) {
                        m_falha = q.lastError().text();
                        break;
                    }
                    if (q.next()) {
                        const int pid = q.value(0).toInt();
                        m_comando = q.value(1).toString();
                        // The tables its transaction has written to.
                        if (q.exec(QStringLiteral("SELECT string_agg(c.relname, ',' ORDER BY c.relname) FROM pg_locks l"
                                                  " JOIN pg_class c ON c.oid = l.relation WHERE l.pid = %1"
                                                  " AND l.granted AND l.mode = 'RowExclusiveLock' AND c.relkind = 'r'")
                                       .arg(pid))
                            && q.next())
                            m_escritas = q.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
                        if (!q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)) || !q.next()
                            || !q.value(0).toBool())
                            m_falha = QStringLiteral("pg_terminate_backend(%1) falhou").arg(pid);
                        else
                            m_pid = pid;
                        if (m_depois)
                            m_depois(q);
                        break;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                if (!m_pid && m_falha.isEmpty())
                    m_falha = QStringLiteral("nenhuma sessão esperou por um bloqueio");
            }
        }
        QSqlDatabase::removeDatabase(nome);
    }

    QString m_banco;
    int m_limiteMs;
    QString m_espera;
    std::function<void(QSqlQuery &)> m_depois;
    std::atomic<int> m_pid{0};
    std::atomic<bool> m_parar{false};
    QString m_comando, m_falha; // read after espera()
    QStringList m_escritas;
    std::thread m_thread; // last: starts once the rest is built
};

// Whatever error dialog ("F_Erro") shows, from the module in this process
// or a library loaded into it: reads its message and technical text as soon
// as it shows, then presses OK.
class FechaErros {
public:
    struct Erro {
        QString mensagem, tecnica;
    };
    // tecnica: reads the technical text of the dialog (may be null).
    explicit FechaErros(std::function<QString(QWidget *)> tecnica = {}) : m_tecnica(std::move(tecnica))
    {
        m_janelas.sempreQue(
            [](QWidget *w) { return w->objectName() == QLatin1String("F_Erro"); },
            [this](QWidget *w) {
                auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
                auto *ok = w->findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"));
                m_erros.append({memo ? memo->toPlainText() : QString(), m_tecnica ? m_tecnica(w) : QString()});
                if (ok)
                    ok->click();
                else
                    w->close();
            });
    }
    const QList<Erro> &erros() const { return m_erros; }

private:
    std::function<QString(QWidget *)> m_tecnica;
    pessoa::Janelas m_janelas;
    QList<Erro> m_erros;
};

// What the user reads when the connection is gone.
inline QString mensagemConexaoPerdida()
{
    return QString::fromUtf8("A conexão com o banco de dados foi perdida.\nO que estava em andamento não foi gravado; "
                             "tente novamente e o sistema se conectará de novo.");
}

// Every batch row and request of the batch, in their text form, and the
// number of requests: equal texts, nothing written.
inline QString estadoDoLote(TestDb &t, int lote)
{
    return t
        .scalar(QStringLiteral(
                    "SELECT coalesce((SELECT string_agg(l::text, '|') FROM velta_mat.solicitacao_lote l"
                    "                  WHERE l.id_solicitacao_lote = %1), '-')"
                    " || '#' || coalesce((SELECT string_agg(s::text, '|' ORDER BY s.numero_solicitacao)"
                    "                      FROM velta_mat.solicitacao_compra s WHERE s.id_solicitacao_lote = %1), '-')"
                    " || '#' || (SELECT count(*) FROM velta_mat.solicitacao_compra)")
                    .arg(lote))
        .toString();
}

// A write (`evento`: UPDATE or DELETE) to a row of `tabela` that meets
// `quando` (a trigger condition over OLD and NEW) waits for the advisory lock
// `chave`, which the test holds with pg_advisory_xact_lock: whatever the
// transaction wrote before stays pending meanwhile.
inline void escritaEsperaPor(TestDb &t, const QString &evento, const QString &tabela, const QString &quando, int chave)
{
    t.exec(QStringLiteral("CREATE FUNCTION velta_mat.espera_%1() RETURNS trigger LANGUAGE plpgsql AS $$"
                          " BEGIN PERFORM pg_advisory_xact_lock(%1); RETURN coalesce(NEW, OLD); END $$;"
                          "CREATE TRIGGER espera_%1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4)"
                          " EXECUTE FUNCTION velta_mat.espera_%1();")
               .arg(chave)
               .arg(evento, tabela, quando));
}
