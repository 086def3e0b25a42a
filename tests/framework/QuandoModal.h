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

// Runs step in the next modal window once it shows, without a time limit;
// *ran tells whether it did.
inline void naProximaJanelaModal(std::function<void(QWidget *)> step, bool *ran)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step, ran] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *ran = true;
            step(w);
        }
    });
    timer->start();
}
