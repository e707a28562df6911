/*
 * Builds the error an install reports after its work was undone. The cause's operation, paths,
 * reason and code are kept, and its message gains one sentence per undo failure. StopCause
 * supplies the cause when the user stopped the install, and UndoFailureText words each failure as
 * a step to do by hand.
 */
#include "engine/journal/InstallError.h"

#include <windows.h>

namespace wingdock {
namespace {

// With no failures the message is the cause's sentence alone.
std::wstring WithUndoFailures(const std::wstring& causeMessage, const std::vector<UndoFailure>& failures) {
    std::wstring message = causeMessage;
    for (const UndoFailure& failure : failures) {
        message += L" " + UndoFailureText(failure);
    }
    return message;
}

}  // namespace

// The base is built before any member, so `undoFailures` is still whole when it is read here and
// only then moved into undoFailures_.
InstallError::InstallError(const SystemError& cause, bool stopped, std::vector<UndoFailure> undoFailures)
    : SystemError(cause.Operation(), cause.Paths(), cause.Reason(), cause.Code(),
                  WithUndoFailures(cause.Message(), undoFailures)),
      stopped_(stopped),
      undoFailures_(std::move(undoFailures)),
      causeMessage_(cause.Message()),
      cause_(stopped ? InstallCause::Stopped : CauseOf(cause)) {
    // Only the cause's base fields are copied, so an archive error's fault would be lost unless it
    // is taken here; other causes leave fault_ empty.
    if (const auto* archive = dynamic_cast<const ArchiveError*>(&cause)) {
        fault_ = archive->Fault();
    }
}

SystemError StopCause(const std::wstring& addon) {
    return SystemError(L"finish installing the add-on", {addon}, L"the install was stopped before it was complete",
                       ERROR_CANCELLED);
}

std::wstring UndoFailureText(const UndoFailure& failure) {
    std::wstring reason = failure.reason;
    // Trailing full stops go so the reason fits inside parentheses mid-sentence: "Access is
    // denied." becomes " (Access is denied)".
    while (!reason.empty() && reason.back() == L'.') {
        reason.pop_back();
    }
    const std::wstring because = reason.empty() ? L"" : L" (" + reason + L")";
    if (failure.original.empty()) {
        return L"\"" + failure.path + L"\", which the install had made, could not be removed" + because +
               L": delete it by hand.";
    }
    return L"The original of \"" + failure.path + L"\" could not be put back" + because + L"; it is kept as \"" +
           failure.original + L"\": rename it back by hand.";
}

}  // namespace wingdock
