#pragma once
// A file the person picked to attach, read as it is on disk. Only a regular
// file is taken: a folder, a device, a FIFO or a socket (also behind a link)
// is refused before it is opened; the file is opened without waiting for a
// writer or becoming a terminal, checked again once open, and read to its
// end. A file that is not read whole, or that changes while it is read, is
// refused: no content is kept from it.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <sys/types.h>

class ArquivoEscolhido {
    Q_DECLARE_TR_FUNCTIONS(ArquivoEscolhido)

public:
    // Refuses (Refusal) anything that is not a regular file that can be
    // opened for reading.
    explicit ArquivoEscolhido(const QString &caminho);
    ArquivoEscolhido(const ArquivoEscolhido &) = delete;
    ArquivoEscolhido &operator=(const ArquivoEscolhido &) = delete;

    qint64 lidos() const { return m_lidos; }
    bool terminou() const { return m_lidos >= m_tamanho; }
    // The next at most `maximo` bytes. Refuses a file that ends before its
    // size or cannot be read.
    QByteArray proxima(qint64 maximo);
    // After the last slice: refuses a file that has more than its size, or
    // whose size changed while it was read.
    void confereFim();

private:
    static QString tipoDe(mode_t modo);
    [[noreturn]] void naoEhArquivo(mode_t modo) const;
    [[noreturn]] void falhaLeitura(int erro) const;
    [[noreturn]] void mudou() const;

    // Closed however the object ends, also when the constructor refuses.
    struct Descritor {
        int fd = -1;
        ~Descritor();
    };

    QString m_caminho;
    Descritor m_arquivo;
    qint64 m_tamanho = 0;
    qint64 m_lidos = 0;
};
