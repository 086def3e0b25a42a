/*
 * Sends each exception caught by the event guards to one place: Abort is dropped, a Refusal
 * becomes a message box of its own kind, and anything else goes to the installed handler or a
 * plain error box. Any exception raised while showing the message is caught and printed to stderr
 * instead, which keeps handleException noexcept.
 */
#include "ExceptionHandler.h"

#include "MessageBox.h"
#include "platform/db/Errors.h"

#include <QString>
#include <cstdio>

namespace ui {

namespace {

ExceptionHandler &installed()
{
    // Built on first use; an empty std::function tests false, so assigning one brings back
    // plainErrorBox.
    static ExceptionHandler handler;
    return handler;
}

void plainErrorBox(const std::exception &e) { messageDlg(QString::fromUtf8(e.what()), MsgType::Error, MsgButtons::Ok); }

} // namespace

void setExceptionHandler(ExceptionHandler handler) { installed() = std::move(handler); }
bool hasExceptionHandler() { return bool(installed()); }

void handleException(const std::exception &e) noexcept
{
    if (dynamic_cast<const Abort *>(&e))
        return;
    try {
        if (const auto *refusal = dynamic_cast<const Refusal *>(&e))
            messageDlg(refusal->message(), refusal->kind() == Refusal::Kind::Error ? MsgType::Error : MsgType::Warning,
                       MsgButtons::Ok);
        else if (installed())
            installed()(e);
        else
            plainErrorBox(e);
    } catch (const std::exception &inner) {
        std::fprintf(stderr, "Erro: %s (ao exibir: %s)\n", e.what(), inner.what());
    } catch (...) {
        std::fprintf(stderr, "Erro: %s\n", e.what());
    }
}

} // namespace ui
