#pragma once
// The password of the role VELTA_USER as the module keeps it to answer the
// server's challenge. The password itself is never sent: the server hands
// out its salt, its iteration count and a fresh single-use value (nonce),
// and the module answers with
//   proof = ClientKey XOR HMAC-SHA-256(StoredKey, nonce)
// where SaltedPassword = PBKDF2-HMAC-SHA-256(password, salt, iterations),
// ClientKey = HMAC-SHA-256(SaltedPassword, "Client Key") and
// StoredKey = SHA-256(ClientKey), the only value the server keeps. A proof
// answers one nonce of one session, so a copy of it (a server log that
// records every statement) opens nothing.

#include <QByteArray>

namespace segredo {

// The value of the environment variable, taken out of the environment: the
// environment's own copy is overwritten before the variable is removed, so
// neither a program started later nor the process's initial environment
// block shows it. Empty when the variable is not set.
QByteArray retiraDoAmbiente(const char *nome);

// Overwrites the bytes and empties the array.
void apaga(QByteArray &dados);

// No core file and no debugger of another user while the process holds a
// password (what the system says of the process: /proc/<pid>/status
// "Dumpable: 0").
void protegeProcesso();

// PBKDF2 with HMAC-SHA-256, one 32-byte block.
QByteArray pbkdf2Sha256(const QByteArray &senha, const QByteArray &sal, int iteracoes);

} // namespace segredo

class ChavePapel {
public:
    ChavePapel() = default;
    ~ChavePapel();
    ChavePapel(const ChavePapel &) = delete;
    ChavePapel &operator=(const ChavePapel &) = delete;

    // A password in place of whatever was kept.
    void defineSenha(QByteArray senha);
    bool vazia() const { return m_senha.isEmpty() && m_chaveCliente.isEmpty(); }

    // The proof for the server's challenge. The first one derives the client
    // key from the password and forgets the password; later ones use that
    // key (a password the administrator set anew, even to the same text,
    // then needs the password again: the server refuses the old key).
    QByteArray prova(const QByteArray &sal, int iteracoes, const QByteArray &nonce);

private:
    QByteArray m_senha;
    QByteArray m_chaveCliente;
};
