/*
 * Gives the request's rules access to its columns by name, writes that only happen while the
 * request is being edited, and the two tests of TIPO.
 */
#include "TelaSolicitacao.h"

#include "platform/db/Query.h"

namespace requests {

db::Field &TelaSolicitacao::campo(const char *nome) const
{
    return solicitacao().fieldByName(QString::fromLatin1(nome));
}

void TelaSolicitacao::atribui(const char *nome, const QVariant &valor) const
{
    if (solicitacao().isEditing())
        campo(nome).setValue(valor);
}

bool TelaSolicitacao::tipoEstoque() const
{
    const db::Field &t = campo("TIPO");
    // A null TIPO counts as neither type, so both tests can be false.
    return !t.isNull() && t.asInteger() == 1;
}

bool TelaSolicitacao::tipoAplicacaoDireta() const
{
    const db::Field &t = campo("TIPO");
    return !t.isNull() && t.asInteger() == 2;
}

} // namespace requests
