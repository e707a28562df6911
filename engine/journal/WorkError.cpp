/*
 * Builds the error of an install or a removal that was undone. It keeps the cause's operation,
 * paths, reason and code and appends one sentence per undo failure to its message. StopCause and
 * UndoFailureText word the stop and each failure for the kind of work.
 */
#include "engine/journal/WorkError.h"

#include <windows.h>

namespace wingdock {
namespace {

std::wstring WithUndoFailures(const std::wstring& causeMessage, const std::vector<UndoFailure>& failures, Work work) {
    std::wstring message = causeMessage;
    for (const UndoFailure& failure : failures) {
        message += L" " + UndoFailureText(failure, work);
    }
    return message;
}

}  // namespace

// The base is built before any member, so `undoFailures` is read whole before it is moved.
// stopped_ is declared before cause_, so cause_ can rely on it; a stop reports Stopped whatever
// the cause's own kind.
WorkError::WorkError(const SystemError& cause, WorkEnding ending, std::vector<UndoFailure> undoFailures, Work work)
    : SystemError(cause.Operation(), cause.Paths(), cause.Reason(), cause.Code(),
                  WithUndoFailures(cause.Message(), undoFailures, work)),
      work_(work),
      stopped_(ending == WorkEnding::Stopped),
      undoFailures_(std::move(undoFailures)),
      causeMessage_(cause.Message()),
      cause_(stopped_ ? InstallCause::Stopped : CauseOf(cause)) {
    // An archive fault would be lost with the cause's dynamic type, so it is kept here; other
    // causes leave fault_ empty.
    if (const auto* archive = dynamic_cast<const ArchiveError*>(&cause)) {
        fault_ = archive->Fault();
    }
}

SystemError StopCause(Work work, const std::wstring& addon) {
    // Remove gets the removal's words; Install falls through to the install's.
    if (work == Work::Remove) {
        return SystemError(L"finish removing the add-on", {addon}, L"the removal was stopped before it was complete",
                           ERROR_CANCELLED);
    }
    return SystemError(L"finish installing the add-on", {addon}, L"the install was stopped before it was complete",
                       ERROR_CANCELLED);
}

std::wstring UndoFailureText(const UndoFailure& failure, Work work) {
    std::wstring reason = failure.reason;
    // "The file is in use." becomes " (The file is in use)", fitting mid-sentence.
    while (!reason.empty() && reason.back() == L'.') {
        reason.pop_back();
    }
    const std::wstring because = reason.empty() ? L"" : L" (" + reason + L")";
    // An empty original marks something the work created, so the advice is to delete it rather
    // than rename it.
    if (failure.original.empty()) {
        const std::wstring made = work == Work::Install ? L"which the install had made" : L"which the removal had made";
        return L"\"" + failure.path + L"\", " + made + L", could not be removed" + because + L": delete it by hand.";
    }
    return L"The original of \"" + failure.path + L"\" could not be put back" + because + L"; it is kept as \"" +
           failure.original + L"\": rename it back by hand.";
}

}  // namespace wingdock
