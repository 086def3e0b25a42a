#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

MessageBoxScript *g_script = nullptr;

QString titleOf(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QStringLiteral("Aviso");
    case MsgType::Error: return QStringLiteral("Erro");
    case MsgType::Information: return QStringLiteral("Informação");
    case MsgType::Confirmation: return QStringLiteral("Confirmação");
    }
    return {};
}

QMessageBox::Icon iconOf(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QMessageBox::Warning;
    case MsgType::Error: return QMessageBox::Critical;
    case MsgType::Information: return QMessageBox::Information;
    case MsgType::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MsgAnswer firstButton(MsgButtons buttons)
{
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
}

} // namespace

MessageBoxScript::MessageBoxScript() : m_previous(g_script) { g_script = this; }
MessageBoxScript::~MessageBoxScript() { g_script = m_previous; }

MsgAnswer messageDlg(const QString &text, MsgType type, MsgButtons buttons)
{
    if (g_script) {
        g_script->m_shown.append({text, type, buttons});
        return g_script->m_answers.isEmpty() ? firstButton(buttons) : g_script->m_answers.takeFirst();
    }

    QMessageBox box(iconOf(type), titleOf(type), text, QMessageBox::NoButton, QApplication::activeWindow());
    struct Choice { MsgAnswer answer; const char *caption; QMessageBox::ButtonRole role; };
    QList<Choice> choices;
    switch (buttons) {
    case MsgButtons::Ok:
        choices = {{MsgAnswer::Ok, "OK", QMessageBox::AcceptRole}};
        break;
    case MsgButtons::YesNo:
        choices = {{MsgAnswer::Yes, "Sim", QMessageBox::YesRole}, {MsgAnswer::No, "Não", QMessageBox::NoRole}};
        break;
    case MsgButtons::YesNoCancel:
        choices = {{MsgAnswer::Yes, "Sim", QMessageBox::YesRole},
                   {MsgAnswer::No, "Não", QMessageBox::NoRole},
                   {MsgAnswer::Cancel, "Cancelar", QMessageBox::RejectRole}};
        break;
    }
    QList<QPushButton *> pushButtons;
    for (const Choice &c : choices)
        pushButtons << box.addButton(QString::fromUtf8(c.caption), c.role);
    box.setDefaultButton(pushButtons.first());
    box.setEscapeButton(pushButtons.last());
    box.exec();
    const int clicked = int(pushButtons.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
    return clicked >= 0 ? choices[clicked].answer : choices.last().answer;
}

} // namespace ui
