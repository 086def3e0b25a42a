#pragma once
// Helpers of the lookup tests: the database named "Data_Base" on a fresh ERP
// database, and steps run inside a dialog's modal loop.

#include "TestDb.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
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
// the dialog (or the watchdog rejects it after five seconds and `timedOut`
// tells).
class NoModal {
public:
    NoModal(QDialog *dialog, std::function<void()> step) : m_dialog(dialog), m_step(std::move(step))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(5);
    }
    bool ran() const { return m_ran; }
    bool timedOut() const { return m_timedOut; }

private:
    void tick()
    {
        if (!m_ran && m_dialog->isVisible() && QApplication::activeModalWidget() == m_dialog) {
            m_ran = true;
            QApplication::setActiveWindow(m_dialog);
            QTest::qWait(1);
            m_step();
            m_ticks = 0;
            return;
        }
        if (m_ran && !m_dialog->isVisible()) {
            m_timer.stop();
            return;
        }
        if (++m_ticks > 1000) {
            m_timedOut = true;
            m_dialog->reject();
            m_timer.stop();
        }
    }
    QDialog *m_dialog;
    std::function<void()> m_step;
    QTimer m_timer;
    int m_ticks = 0;
    bool m_ran = false;
    bool m_timedOut = false;
};
