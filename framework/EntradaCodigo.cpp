#include "EntradaCodigo.h"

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

void aplicaPesquisa(db::Query *registro, const ui::DBEdit *entrada, const QVariant &codigo,
                    const std::function<void()> &saida)
{
    if (codigo.isNull() || !registro || !registro->isEditing())
        return;
    registro->fieldByName(entrada->dataField()).setValue(codigo);
    saida();
}

} // namespace framework
