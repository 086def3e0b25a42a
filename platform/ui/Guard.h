#pragma once
// The handler guard: every event handler of a screen runs inside it, so no
// exception crosses Qt's event loop. Abort (the silent stop) ends the handler
// without a word; any other exception goes to handleException() (the error
// dialog once the module is synchronised, a plain error box before).
//
//   connect(B_Novo, &QAbstractButton::clicked, this, ui::handler(this, &F::B_NovoClick));

#include <QObject>
#include <functional>

namespace ui {

// Runs f inside the guard; true when it completed without an exception.
bool guarded(const std::function<void()> &f) noexcept;

template <class T>
std::function<void()> handler(T *object, void (T::*method)())
{
    return [object, method] { guarded([&] { (object->*method)(); }); };
}

template <class T>
std::function<void()> handler(T *object, void (T::*method)(QObject *), QObject *sender)
{
    return [object, method, sender] { guarded([&] { (object->*method)(sender); }); };
}

// The hourglass cursor for a search or a re-sort, restored on every path.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace ui
