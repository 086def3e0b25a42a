#pragma once
// Modal message boxes with Portuguese titles and button texts.
//
// Tests script the answers: while a MessageBoxScript exists no box is shown;
// each call is recorded and takes the next scripted answer (OK, or the first
// button, when the script has run out).

#include <QList>
#include <QString>

namespace ui {

enum class MsgType { Warning, Error, Information, Confirmation };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

MsgAnswer messageDlg(const QString &text, MsgType type, MsgButtons buttons);

class MessageBoxScript {
public:
    struct Shown {
        QString text;
        MsgType type;
        MsgButtons buttons;
    };

    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript &) = delete;
    MessageBoxScript &operator=(const MessageBoxScript &) = delete;

    void answer(MsgAnswer a) { m_answers.append(a); }
    const QList<Shown> &shown() const { return m_shown; }

private:
    friend MsgAnswer messageDlg(const QString &, MsgType, MsgButtons);
    QList<MsgAnswer> m_answers;
    QList<Shown> m_shown;
    MessageBoxScript *m_previous;
};

} // namespace ui
