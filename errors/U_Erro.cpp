#include "U_Erro.h"

#include "platform/db/Errors.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/MessageBox.h"

TF_Erro *F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
}

QString TF_Erro::mensagemErro(const QString &raw)
{
    try {
        db::TempQuery q;
        q->addSql(QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q->paramByName(QStringLiteral("1")).setAsString(raw);
        q->open();
        const QString msg = q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("mensagem")).asString();
        return msg.isEmpty() ? raw : msg;
    } catch (const std::exception &) {
        return raw;
    }
}

void TF_Erro::Translate(const std::exception &e)
{
    if (dynamic_cast<const Abort *>(&e))
        return;
    QString raw;
    if (const auto *dbe = dynamic_cast<const db::Error *>(&e))
        raw = dbe->message();
    else
        raw = QString::fromUtf8(e.what());
    ui::messageDlg(mensagemErro(raw), ui::MsgType::Error, ui::MsgButtons::Ok);
}
