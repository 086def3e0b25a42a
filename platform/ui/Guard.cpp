#include "Guard.h"

#include "ExceptionHandler.h"
#include "platform/db/Errors.h"

#include <QApplication>
#include <QCursor>
#include <stdexcept>

namespace ui {

bool guarded(const std::function<void()> &f) noexcept
{
    try {
        f();
        return true;
    } catch (const Abort &) {
        return false;
    } catch (const std::exception &e) {
        handleException(e);
    } catch (...) {
        handleException(std::runtime_error("Erro desconhecido"));
    }
    return false;
}

// Each WaitCursor pushes one override cursor and pops exactly that one, so
// nested guards (a search inside a re-sort) unwind in order.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace ui
