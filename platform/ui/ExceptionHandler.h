#pragma once
// The application-wide handler for errors that reach the event loop.
//
// Event guards hand every exception they catch to handleException(). Abort
// (the silent stop) is dropped; a Refusal shows its message in a message box
// of its kind; anything else goes to the installed handler, or, while none is
// installed, to a plain error box.

#include <exception>
#include <functional>

namespace ui {

using ExceptionHandler = std::function<void(const std::exception &)>;

// An empty handler restores the plain error box.
void setExceptionHandler(ExceptionHandler handler);
bool hasExceptionHandler();

// Never throws: an error inside the handler itself is written to stderr.
void handleException(const std::exception &e) noexcept;

} // namespace ui
