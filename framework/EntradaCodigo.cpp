/*
 * Builds the code entries of detail forms and runs their exit checks. A ChecagemCodigo looks up
 * the code's name with BuscaValor. A ChecagemConsulta runs its own statement with the typed code
 * and record fields, and can add a second name lookup. Each leAntes queues the same reads on a
 * ReadAhead, so it must keep the conditions of its matching confereCodigo. A refused entry ends in
 * recusaEntrada, which shows the message, focuses the entry and throws Abort; aplicaPesquisa feeds
 * a lookup's choice through the same exit check.
 */
#include "EntradaCodigo.h"

#include "PaginaDoFoco.h"
#include "TamanhoJanela.h"

#include "data/U_Rotinas.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QLabel>

#include <cmath>

namespace framework {

EntradaCodigo criaEntradaCodigo(QWidget *pai, ui::DataSource *fonte, const QString &nome, const QString &campo,
                                const QString &nomeBotao, int digitos)
{
    EntradaCodigo e;
    e.edit = new ui::DBEdit(pai);
    e.edit->setObjectName(nome);
    e.edit->setDataBinding(fonte, campo);
    // The width is that of a run of zeros in the edit's font; for example, 6 digits measure
    // "000000".
    e.edit->setFixedWidth(larguraPara(e.edit, amostraDeDigitos(digitos)));
    e.botao = ui::lookupButton(nomeBotao, pai);
    e.edit->setLookupButton(e.botao);
    return e;
}

QLabel *rotulo(QWidget *pai) { return new QLabel(pai); }

void recusaEntrada(QWidget *entrada, const QString &aviso, ui::MsgType tipo)
{
    ui::messageDlg(aviso, tipo, ui::MsgButtons::Ok);
    foca(entrada); // on the page it is on
    // Nothing after the call in the exit handler runs, so a refused code never reaches the steps
    // that follow it.
    throw Abort();
}

void confereCodigo(db::Query &registro, QWidget *entrada, const ChecagemCodigo &c)
{
    const db::Field &codigo = registro.fieldByName(c.campo);
    // The name is written only while editing, so a record that is only being browsed is never
    // changed by the check.
    auto atribui = [&registro, &c](const QVariant &nome) {
        if (registro.isEditing())
            registro.fieldByName(c.campoNome).setValue(nome);
    };
    // A null code is neither looked up nor refused; the name is cleared only when limpaVazio.
    if (codigo.isNull()) {
        if (c.limpaVazio)
            atribui(QVariant());
        return;
    }
    // A code of 0, as "0" or "0.0" read through asFloat, skips the lookup and leaves the name as
    // it is.
    if (codigo.asFloat() == 0)
        return;
    // The name is written before the test, so a null name empties the record's name field before
    // the entry is refused.
    const QVariant nome = BuscaValor(c.tabela, c.colunaNome, c.colunaChave, c.condicao, codigo.value());
    atribui(nome);
    if (nome.isNull())
        recusaEntrada(entrada, c.mensagem, ui::MsgType::Warning);
}

namespace {

// leAntes and confereCodigo both use this, so the query read ahead is the same one the check
// opens.
void preparaChecagem(db::Query &q, const db::Query &registro, qint64 codigo, const ChecagemConsulta &c)
{
    q.setSql(c.consulta);
    q.paramByName(c.parametroCodigo).setAsInteger(codigo);
    for (const auto &[parametro, campo] : c.parametros)
        q.paramByName(parametro).setValue(registro.fieldByName(campo).value());
}

} // namespace

void leAntes(db::ReadAhead &adiante, const db::Query &registro, const ChecagemCodigo &c)
{
    const db::Field &codigo = registro.fieldByName(c.campo);
    // These are the same conditions as confereCodigo: a null code or a code of 0 queues nothing.
    if (!codigo.isNull() && codigo.asFloat() != 0)
        preparaBuscaValor(adiante.add(), c.tabela, c.colunaNome, c.colunaChave, c.condicao, codigo.value());
}

void leAntes(db::ReadAhead &adiante, db::Query &registro, qint64 codigo, const ChecagemConsulta &c)
{
    // This queues the check statement and, only when tabela is given, the name lookup, with no
    // condition, matching confereCodigo.
    preparaChecagem(adiante.add(), registro, codigo, c);
    if (!c.tabela.isEmpty())
        preparaBuscaValor(adiante.add(), c.tabela, c.colunaNome, c.colunaChave, QString(), codigo);
}

void confereCodigo(db::Query &registro, ui::DBEdit *entrada, const ChecagemConsulta &c)
{
    auto atribui = [&registro, &c](const QVariant &nome) {
        if (registro.isEditing())
            registro.fieldByName(c.campoNome).setValue(nome);
    };
    // The check reads the edit's text, not the field, and whitespace alone counts as empty.
    if (entrada->text().trimmed().isEmpty()) {
        if (c.limpaVazio)
            atribui(QVariant());
        return;
    }
    // Text that is not a whole number throws db::Error here, before any query runs.
    const qint64 codigo = codigoDigitado(entrada->text());
    db::TempQuery q;
    preparaChecagem(*q, registro, codigo, c);
    q->open();
    if (q->isEmpty()) {
        if (c.limpaRecusado)
            atribui(QVariant());
        // recusaEntrada throws, so an empty result never reaches the active test below.
        recusaEntrada(entrada, c.mensagem, c.tipo);
    }
    // The active column is read only when it is named; a value of 0 refuses the code.
    if (!c.colunaAtivo.isEmpty() && q->fieldByName(c.colunaAtivo).asInteger() == 0)
        recusaEntrada(entrada, c.mensagemInativo, ui::MsgType::Warning);
    atribui(c.tabela.isEmpty() ? q->fieldByName(c.colunaNome).value()
                               : BuscaValor(c.tabela, c.colunaNome, c.colunaChave, QString(), codigo));
}

qint64 codigoDigitado(const QString &texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return n;
    // Whole-valued decimal text is also accepted: "12.0" gives 12 and "1e3" gives 1000, while
    // "12.5" is refused. The 1e15 bound keeps the value below 2^53, where double holds integers
    // exactly.
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return qint64(d);
    throw db::Error(
        QCoreApplication::translate("EntradaCodigo", "'%1' não é um código válido: informe um número inteiro.").arg(t));
}

void aplicaPesquisa(db::Query *registro, const ui::DBEdit *entrada, const QVariant &codigo,
                    const std::function<void()> &saida)
{
    // A null code means nothing was chosen; in that case, with no record, or with a record not
    // being edited, nothing is set and saida does not run.
    if (codigo.isNull() || !registro || !registro->isEditing())
        return;
    registro->fieldByName(entrada->dataField()).setValue(codigo);
    // saida runs after the field is set, so it checks the chosen code.
    saida();
}

} // namespace framework
