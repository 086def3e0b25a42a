#pragma once
// Adding and opening a 200 MB attachment, measured in a child process of
// its own so that its peak resident memory (VmHWM) is the attachment's and
// not the bench's.

#include "Ambiente.h"
#include "Figura.h"

#include <QStringList>

namespace bench {

// Where the child connects.
struct Conexao {
    QString host, usuario, banco;
    int porta = 5432;
};

// Runs the child a few times on a request of the 500-request batch: the
// peak memory while adding and while opening (MB, baseline: the child's
// resident size before adding), the time to add and the time to open.
Figuras medeAnexo(const Ambiente &a, const Conexao &c);

// The child's side, started by medeAnexo: prints "adicao_ms abertura_ms
// repouso_bytes pico_adicao_bytes pico_abertura_bytes" and returns 0.
int executaFilhoAnexo(const QStringList &argumentos);

inline QString opcaoFilhoAnexo() { return QStringLiteral("--filho-anexo"); }

} // namespace bench
