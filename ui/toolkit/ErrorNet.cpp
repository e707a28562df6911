#include "ui/toolkit/ErrorNet.h"

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"

#include <utility>

namespace wingdock {
namespace {

void ShowBoxAndEnd(const ErrorReport& report) {
    MessageBoxW(nullptr, ErrorBoxText(report).c_str(), L"Wingdock", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(static_cast<UINT>(report.number));
}

FatalErrorHandler& CurrentHandler() {
    static FatalErrorHandler handler;
    return handler;
}

}  // namespace

ErrorReport DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const SystemError& systemError) {
        return {systemError.Code() != 0 ? systemError.Code() : kGenericErrorNumber, systemError.Message()};
    } catch (const std::exception& other) {
        return {kGenericErrorNumber, FromUtf8(other.what())};
    } catch (...) {
        return {kGenericErrorNumber, L"An unknown error occurred."};
    }
}

std::wstring ErrorBoxText(const ErrorReport& report) {
    return L"Wingdock met an error it cannot recover from and will close.\n\nError " + std::to_wstring(report.number) +
           L": " + report.description;
}

FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

void ReportEscapedException() noexcept {
    // A second error while the first is being reported (its message box runs a
    // message loop) ends the process at once.
    static bool reporting = false;
    if (reporting) {
        ExitProcess(static_cast<UINT>(kGenericErrorNumber));
    }
    reporting = true;
    try {
        const ErrorReport report = DescribeException(std::current_exception());
        if (CurrentHandler()) {
            CurrentHandler()(report);
        } else {
            ShowBoxAndEnd(report);
        }
    } catch (...) {
        ExitProcess(static_cast<UINT>(kGenericErrorNumber));
    }
    reporting = false;
}

}  // namespace wingdock
