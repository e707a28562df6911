#pragma once
// The net under a dialog box's procedure: what its work throws is told to the user and
// ends the dialog as cancelled, so nothing thrown crosses the procedure.

#include <windows.h>

#include <exception>
#include <string>

#include "engine/base/Utf8.h"
#include "ui/toolkit/WarningBox.h"

namespace wingdock {

// Runs `body`, a dialog procedure's work, and returns what it returns. An exception it
// throws is shown as "<failure>: <what went wrong>" (an unknown one silently) and ends the
// dialog with IDCANCEL.
template <typename Body>
INT_PTR GuardedDialog(HWND dialog, const wchar_t* failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& error) {
        ShowWarning(dialog, failure + (L": " + FromUtf8(error.what())));
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    } catch (...) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
}

}  // namespace wingdock
