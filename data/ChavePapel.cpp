/*
 * Derives a SCRAM-SHA-256 client key from a password and wipes buffers that held secrets. prova
 * runs PBKDF2 over the password once, keeps the client key and erases the password; later calls
 * reuse that key and ignore the salt and iteration count they get.
 */
#include "ChavePapel.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>

namespace segredo {

QByteArray retiraDoAmbiente(const char *nome)
{
    char *valor = std::getenv(nome);
    if (!valor)
        return {};
    const std::size_t tamanho = std::strlen(valor);
    QByteArray copia(valor, qsizetype(tamanho));
    // The environment's string is the process's own memory (the initial
    // block or a copy the C library made): overwrite it in place.
    volatile char *p = valor;
    for (std::size_t i = 0; i < tamanho; ++i)
        p[i] = '\0';
    ::unsetenv(nome);
    return copia;
}

void apaga(QByteArray &dados)
{
    if (!dados.isEmpty()) {
        // volatile keeps the compiler from dropping the writes to memory about to be released.
        volatile char *p = dados.data();
        for (qsizetype i = 0; i < dados.size(); ++i)
            p[i] = '\0';
    }
    dados.clear();
}

// Marks the process non-dumpable, so a crash writes no core file holding these secrets.
void protegeProcesso() { ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

QByteArray pbkdf2Sha256(const QByteArray &senha, const QByteArray &sal, int iteracoes)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, senha);
    mac.addData(sal);
    // Block index 1 only, so the result is one SHA-256 output of 32 bytes; fewer than two
    // iterations return the first block alone.
    mac.addData("\0\0\0\1", 4);
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iteracoes; ++i) {
        mac.reset();
        mac.addData(u);
        QByteArray proximo = mac.result();
        // Each intermediate block is wiped as soon as the next one replaces it.
        apaga(u);
        u = std::move(proximo);
        for (qsizetype k = 0; k < t.size(); ++k)
            t[k] = char(t[k] ^ u[k]);
    }
    apaga(u);
    return t;
}

} // namespace segredo

ChavePapel::~ChavePapel()
{
    segredo::apaga(m_senha);
    segredo::apaga(m_chaveCliente);
}

void ChavePapel::defineSenha(QByteArray senha)
{
    segredo::apaga(m_senha);
    // A new password also drops any key derived from the old one.
    segredo::apaga(m_chaveCliente);
    m_senha = std::move(senha);
}

QByteArray ChavePapel::prova(const QByteArray &sal, int iteracoes, const QByteArray &nonce)
{
    if (!m_senha.isEmpty()) {
        QByteArray salgada = segredo::pbkdf2Sha256(m_senha, sal, iteracoes);
        segredo::apaga(m_chaveCliente);
        m_chaveCliente = QMessageAuthenticationCode::hash("Client Key", salgada, QCryptographicHash::Sha256);
        segredo::apaga(salgada);
        segredo::apaga(m_senha);
    }
    const QByteArray armazenada = QCryptographicHash::hash(m_chaveCliente, QCryptographicHash::Sha256);
    QByteArray resultado = QMessageAuthenticationCode::hash(nonce, armazenada, QCryptographicHash::Sha256);
    // The proof is the client key XOR the signature, byte by byte up to the shorter length.
    for (qsizetype k = 0; k < resultado.size() && k < m_chaveCliente.size(); ++k)
        resultado[k] = char(resultado[k] ^ m_chaveCliente[k]);
    return resultado;
}
