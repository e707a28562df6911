#pragma once
// The net under every event handler: an exception that escapes a handler is reported
// to the user with an error number and description, and the process ends.

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

namespace wingdock {

// Number given to errors that carry no system error number of their own: an
// application-defined code (bit 29 set), so it never collides with a Win32 one.
inline constexpr unsigned long kGenericErrorNumber = 0x20000001;

struct ErrorReport {
    unsigned long number = 0;
    std::wstring description;
};

// Number and description of an exception: a SystemError gives its system error number and
// message, another std::exception its text under kGenericErrorNumber.
ErrorReport DescribeException(const std::exception_ptr& error);

// The text of the message box for a report.
std::wstring ErrorBoxText(const ErrorReport& report);

// Called with the report of an escaped exception. The default shows a message box
// captioned "Wingdock" and ends the process with the error number as its exit code.
using FatalErrorHandler = std::function<void(const ErrorReport&)>;

// Replaces the handler (an empty one restores the default) and returns the previous one.
FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler);

// Reports the exception being handled; call only inside a catch block.
void ReportEscapedException() noexcept;

// Runs `body` and reports any exception that escapes it; returns `onError` then.
// Every window procedure runs its work through this, so no exception crosses it.
template <typename Body>
LRESULT Guarded(Body&& body, LRESULT onError = 0) noexcept {
    try {
        return body();
    } catch (...) {
        ReportEscapedException();
        return onError;
    }
}

}  // namespace wingdock
