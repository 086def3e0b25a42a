/*
 * Shows modal message boxes built from a type and a button set or, while a MessageBoxScript
 * exists, records the call and returns a scripted answer without showing anything. Scripts form a
 * stack through g_script: each constructor pushes itself and each destructor restores the previous
 * one, so they must end in reverse order of creation. Titles and the Yes, No and Cancel captions
 * are translated on every call, so they follow the current language, while "OK" stays as written.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

MessageBoxScript *g_script = nullptr;

// Source texts in Portuguese, marked for the catalogs in the context
// "MessageBox"; the language files carry the Spanish and English ones.
QString traduz(const char *text) { return QCoreApplication::translate("MessageBox", text); }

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

struct Choice {
    MsgAnswer answer;
    QString caption;
    QMessageBox::ButtonRole role;
};

QList<Choice> choicesOf(MsgButtons buttons)
{
    const Choice yes{MsgAnswer::Yes, traduz(QT_TRANSLATE_NOOP("MessageBox", "&Sim")), QMessageBox::YesRole};
    const Choice no{MsgAnswer::No, traduz(QT_TRANSLATE_NOOP("MessageBox", "&Não")), QMessageBox::NoRole};
    switch (buttons) {
    // The only choice for Ok, so it is both the default and the Escape button.
    case MsgButtons::Ok: return {{MsgAnswer::Ok, QStringLiteral("OK"), QMessageBox::AcceptRole}};
    case MsgButtons::YesNo: return {yes, no};
    case MsgButtons::YesNoCancel:
        return {
            yes, no, {MsgAnswer::Cancel, traduz(QT_TRANSLATE_NOOP("MessageBox", "Cancela")), QMessageBox::RejectRole}};
    }
    return {};
}

} // namespace

QString messageTitle(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return traduz(QT_TRANSLATE_NOOP("MessageBox", "Advertência"));
    case MsgType::Error: return traduz(QT_TRANSLATE_NOOP("MessageBox", "Erro"));
    case MsgType::Information: return traduz(QT_TRANSLATE_NOOP("MessageBox", "Informação"));
    case MsgType::Confirmation: return traduz(QT_TRANSLATE_NOOP("MessageBox", "Confirmação"));
    }
    return {};
}

int modalResult(MsgAnswer a)
{
    switch (a) {
    case MsgAnswer::Ok: return 1;
    case MsgAnswer::Cancel: return 2;
    case MsgAnswer::Yes: return 6;
    case MsgAnswer::No: return 7;
    }
    return 0;
}

MsgAnswer answerOfModalResult(int result)
{
    switch (result) {
    case 1: return MsgAnswer::Ok;
    case 6: return MsgAnswer::Yes;
    case 7: return MsgAnswer::No;
    // Any number without an answer, such as 0 or 2, gives Cancel.
    default: return MsgAnswer::Cancel;
    }
}

MessageBoxScript::MessageBoxScript() : m_previous(g_script) { g_script = this; }
MessageBoxScript::~MessageBoxScript() { g_script = m_previous; }

MsgAnswer messageDlg(const QString &text, MsgType type, MsgButtons buttons, std::optional<MsgAnswer> defaultAnswer)
{
    const QString title = messageTitle(type);
    const QList<Choice> choices = choicesOf(buttons);
    qsizetype defaultIndex = 0;
    // A default that is not among the choices, such as Cancel with YesNo, leaves index 0, the
    // first button.
    for (qsizetype i = 0; defaultAnswer && i < choices.size(); ++i)
        if (choices[i].answer == *defaultAnswer)
            defaultIndex = i;
    if (g_script) {
        g_script->m_shown.append({text, type, buttons, title});
        // Scripted answers are taken in order, whether or not they match the buttons offered.
        return g_script->m_answers.isEmpty() ? choices[defaultIndex].answer : g_script->m_answers.takeFirst();
    }

    QMessageBox box(iconOf(type), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    // Messages carry database text (names, descriptions, the server's own
    // errors): shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    QList<QPushButton *> pushButtons;
    for (const Choice &c : choices)
        pushButtons << box.addButton(c.caption, c.role);
    box.setDefaultButton(pushButtons[defaultIndex]);
    // Escape gives the last choice: OK, No, or Cancel for YesNoCancel.
    box.setEscapeButton(pushButtons.last());
    box.exec();
    const int clicked = int(pushButtons.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
    // A close that clicked none of these buttons (index -1) counts as the last choice, the same as
    // Escape.
    return clicked >= 0 ? choices[clicked].answer : choices.last().answer;
}

} // namespace ui
