#pragma once
// Runs a step inside the next modal window as soon as it shows, so that a
// test can click and type into a window whose exec() has not returned yet.

#include "Pessoa.h"

#include <QWidget>
#include <functional>

class QuandoModal {
public:
    // step gets the modal window; it should close it. A step that leaves the
    // test failed with the window open gets every modal window closed
    // (`timedOut()` then says so), so the test ends instead of waiting.
    explicit QuandoModal(std::function<void(QWidget *)> step)
    {
        m_janelas.quando(QString(), [this, step = std::move(step)](QWidget *w) {
            m_name = w->objectName();
            step(w);
        });
    }
    bool ran() const { return m_janelas.executados() == 1; }
    bool timedOut() const { return m_janelas.fechouPorFalha(); }
    QString windowName() const { return m_name; }

private:
    pessoa::Janelas m_janelas;
    QString m_name;
};
