#include "ArquivoEscolhido.h"

#include "platform/db/Errors.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ArquivoEscolhido::Descritor::~Descritor()
{
    if (fd >= 0)
        ::close(fd);
}

// What the entry is, in the person's words, when it is not a regular file.
QString ArquivoEscolhido::tipoDe(mode_t modo)
{
    if (S_ISDIR(modo))
        return tr("uma pasta");
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return tr("um dispositivo");
    if (S_ISFIFO(modo))
        return tr("um canal de comunicação entre programas (FIFO)");
    if (S_ISSOCK(modo))
        return tr("um soquete de comunicação");
    return tr("um arquivo especial");
}

void ArquivoEscolhido::naoEhArquivo(mode_t modo) const
{
    throw Refusal(tr("\"%1\" não pode ser anexado: é %2, não um arquivo comum. Somente arquivos comuns podem ser "
                     "anexados.")
                      .arg(m_caminho, tipoDe(modo)));
}

ArquivoEscolhido::ArquivoEscolhido(const QString &caminho) : m_caminho(caminho)
{
    const QByteArray nativo = QFile::encodeName(caminho);
    // Looked at before it is opened: opening a FIFO waits for a writer, and
    // a device never ends.
    struct stat antes { };
    if (::stat(nativo.constData(), &antes) != 0)
        falhaLeitura(errno);
    if (!S_ISREG(antes.st_mode))
        naoEhArquivo(antes.st_mode);
    // What is opened may no longer be what was looked at: it is opened
    // without waiting and without becoming the process's terminal, and
    // looked at again.
    do
        m_arquivo.fd = ::open(nativo.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (m_arquivo.fd < 0 && errno == EINTR);
    if (m_arquivo.fd < 0)
        falhaLeitura(errno);
    struct stat aberto { };
    if (::fstat(m_arquivo.fd, &aberto) != 0)
        falhaLeitura(errno);
    if (!S_ISREG(aberto.st_mode))
        naoEhArquivo(aberto.st_mode);
    m_tamanho = qint64(aberto.st_size);
}

QByteArray ArquivoEscolhido::proxima(qint64 maximo)
{
    const qint64 falta = std::min(maximo, m_tamanho - m_lidos);
    QByteArray fatia(qsizetype(std::max<qint64>(falta, 0)), Qt::Uninitialized);
    qint64 cheia = 0;
    while (cheia < falta) {
        const ssize_t n = ::read(m_arquivo.fd, fatia.data() + cheia, size_t(falta - cheia));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            falhaLeitura(errno);
        if (n == 0)
            mudou(); // it ended before its size
        cheia += n;
    }
    m_lidos += cheia;
    return fatia;
}

void ArquivoEscolhido::confereFim()
{
    char mais = 0;
    ssize_t n;
    do
        n = ::read(m_arquivo.fd, &mais, 1);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        falhaLeitura(errno);
    struct stat depois { };
    if (::fstat(m_arquivo.fd, &depois) != 0)
        falhaLeitura(errno);
    if (n > 0 || qint64(depois.st_size) != m_tamanho || m_lidos != m_tamanho)
        mudou();
}

void ArquivoEscolhido::falhaLeitura(int erro) const
{
    throw Refusal(
        tr("Não foi possível ler o arquivo \"%1\": %2").arg(m_caminho, QString::fromLocal8Bit(std::strerror(erro))),
        Refusal::Kind::Error);
}

void ArquivoEscolhido::mudou() const
{
    throw Refusal(tr("O arquivo \"%1\" mudou enquanto era lido e não foi anexado. Anexe-o de novo quando ele não "
                     "estiver sendo alterado.")
                      .arg(m_caminho),
                  Refusal::Kind::Error);
}
