#pragma once
// Helpers of the lookup tests: the database named "Data_Base" on a fresh ERP
// database, and steps run inside a dialog's modal loop.

#include "Pessoa.h"
#include "TestDb.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <functional>

struct BaseTeste {
    TestDb t;
    db::Database database; // "Data_Base"
    BaseTeste() { database.setHandle(&t.db()); }
};

// Types the text into the widget key by key; letters outside ASCII arrive
// as key events carrying their text, as a keyboard layout sends them.
inline void teclas(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
}

// Runs `step` once `dialog` shows modally and is active; the step should end
// the dialog. A step that leaves the test failed with the dialog open gets
// every modal window closed (`timedOut` then says so).
class NoModal {
public:
    NoModal(QDialog *dialog, std::function<void()> step)
    {
        m_janelas.quando([dialog](QWidget *w) { return w == dialog; }, [step = std::move(step)](QWidget *) { step(); });
    }
    bool ran() const { return m_janelas.executados() == 1; }
    bool timedOut() const { return m_janelas.fechouPorFalha(); }

private:
    pessoa::Janelas m_janelas;
};
