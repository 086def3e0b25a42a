#pragma once
// The module's one message function: modal message boxes with a type
// (warning, error, confirmation, information), fixed buttons (OK, Yes/No,
// Yes/No/Cancel) and the translated titles and button texts.
//
// The first button is the default one unless the caller names another (a
// question whose safe answer is No). Tests script the answers: while a
// MessageBoxScript exists no box is shown; each call is recorded and takes
// the next scripted answer (the default button when the script has run out).

#include <QList>
#include <QString>
#include <optional>

namespace ui {

enum class MsgType { Warning, Error, Information, Confirmation };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

MsgAnswer messageDlg(const QString &text, MsgType type, MsgButtons buttons,
                     std::optional<MsgAnswer> defaultAnswer = std::nullopt);

// The platform's numeric modal results of the answers (OK 1, Cancel 2,
// Yes 6, No 7), for callers that pass "6 means Yes", and back.
int modalResult(MsgAnswer a);
MsgAnswer answerOfModalResult(int result); // Cancel for numbers without an answer

// Title of a box of the type, in the current language.
QString messageTitle(MsgType type);

class MessageBoxScript {
public:
    struct Shown {
        QString text;
        MsgType type;
        MsgButtons buttons;
        QString title;
    };

    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript &) = delete;
    MessageBoxScript &operator=(const MessageBoxScript &) = delete;

    void answer(MsgAnswer a) { m_answers.append(a); }
    const QList<Shown> &shown() const { return m_shown; }

private:
    friend MsgAnswer messageDlg(const QString &, MsgType, MsgButtons, std::optional<MsgAnswer>);
    QList<MsgAnswer> m_answers;
    QList<Shown> m_shown;
    MessageBoxScript *m_previous;
};

} // namespace ui
