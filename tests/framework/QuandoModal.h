#pragma once
// Runs a step inside the next modal window as soon as it shows, so that a
// test can click and type into a window whose exec() has not returned yet.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QuandoModal {
public:
    // step gets the modal window; it should close it (or the test hangs
    // until the five-second limit closes it and `timedOut()` says so).
    explicit QuandoModal(std::function<void(QWidget *)> step) : m_step(std::move(step))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(10);
    }
    bool ran() const { return m_ran; }
    bool timedOut() const { return m_timedOut; }
    QString windowName() const { return m_name; }

private:
    void tick()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (w && !m_ran && w->isVisible()) {
            m_ran = true;
            m_name = w->objectName();
            QPointer<QWidget> keep(w);
            m_step(w);
            m_window = keep;
            m_ticks = 0; // the step must have closed it within five seconds
            return;
        }
        if (m_ran && (!m_window || !m_window->isVisible())) {
            m_timer.stop();
            return;
        }
        if (++m_ticks > m_deadline) {
            m_timedOut = true;
            if (QWidget *open = QApplication::activeModalWidget())
                open->close();
            if (QWidget *open = QApplication::activeModalWidget())
                open->hide();
            m_timer.stop();
        }
    }

    std::function<void(QWidget *)> m_step;
    QTimer m_timer;
    QPointer<QWidget> m_window;
    QString m_name;
    int m_ticks = 0;
    int m_deadline = 500;
    bool m_ran = false;
    bool m_timedOut = false;
};
