#include "EntradaCodigo.h"

#include "data/U_Rotinas.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>

namespace framework {

EntradaCodigo criaEntradaCodigo(QWidget *pai, ui::DataSource *fonte, const QString &nome, const QString &campo,
                                const QString &nomeBotao, int largura)
{
    EntradaCodigo e;
    e.edit = new ui::DBEdit(pai);
    e.edit->setObjectName(nome);
    e.edit->setDataBinding(fonte, campo);
    e.edit->setFixedWidth(largura);
    e.botao = ui::lookupButton(nomeBotao, pai);
    e.edit->setLookupButton(e.botao);
    return e;
}

QLabel *rotulo(QWidget *pai) { return new QLabel(pai); }

void recusaEntrada(QWidget *entrada, const QString &aviso, ui::MsgType tipo)
{
    ui::messageDlg(aviso, tipo, ui::MsgButtons::Ok);
    if (entrada)
        entrada->setFocus(Qt::OtherFocusReason);
    throw Abort();
}

void confereCodigo(db::Query &registro, QWidget *entrada, const ChecagemCodigo &c)
{
    const db::Field &codigo = registro.fieldByName(c.campo);
    auto atribui = [&registro, &c](const QVariant &nome) {
        if (registro.isEditing())
            registro.fieldByName(c.campoNome).setValue(nome);
    };
    if (codigo.isNull()) {
        if (c.limpaVazio)
            atribui(QVariant());
        return;
    }
    if (codigo.asFloat() == 0)
        return;
    const QVariant nome = BuscaValor(c.tabela, c.colunaNome, c.colunaChave, c.condicao, codigo.value());
    atribui(nome);
    if (nome.isNull())
        recusaEntrada(entrada, c.mensagem, ui::MsgType::Warning);
}

void aplicaPesquisa(db::Query *registro, const ui::DBEdit *entrada, const QVariant &codigo,
                    const std::function<void()> &saida)
{
    if (codigo.isNull() || !registro || !registro->isEditing())
        return;
    registro->fieldByName(entrada->dataField()).setValue(codigo);
    saida();
}

} // namespace framework
