#pragma once
// The error of an install or a removal that had begun to write and was then undone:
// because something failed, or because the user asked it to stop.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/SystemError.h"
#include "engine/journal/InstallCause.h"
#include "engine/journal/Work.h"
#include "engine/zip/ArchiveError.h"

namespace wingdock {

// Something the undo could not put back as it was.
struct UndoFailure {
    std::wstring path;      // the simulator's file or folder, as a user would type it
    std::wstring original;  // where the original of that file is kept; empty when the path is
                            // something the install made and could not remove again
    std::wstring reason;    // the system's reason

    bool operator==(const UndoFailure&) const = default;
};

// Operation, paths, reason and code are those of the cause: the failure, or the stop.
// Message() is the cause's sentence, followed by one sentence per undo failure, worded for
// the work that was undone.
class WorkError : public SystemError {
public:
    WorkError(const SystemError& cause, WorkEnding ending, std::vector<UndoFailure> undoFailures, Work work);

    // The work that was undone.
    Work UndoneWork() const noexcept { return work_; }
    // True when the user asked the work to stop; false when something failed.
    bool Stopped() const noexcept { return stopped_; }
    // What the undo could not put back; empty when everything the install did was
    // undone, so the simulator's folders are as they were before it.
    const std::vector<UndoFailure>& UndoFailures() const noexcept { return undoFailures_; }
    // The sentence of the failure or the stop alone, without the undo's.
    const std::wstring& CauseMessage() const noexcept { return causeMessage_; }
    // Why it did not finish: Stopped, or the failure's cause (see CauseOf).
    InstallCause Cause() const noexcept { return cause_; }
    // For a failure of the zip archive read from, its fault.
    const std::optional<ArchiveFault>& Fault() const noexcept { return fault_; }

private:
    Work work_;
    bool stopped_;
    std::vector<UndoFailure> undoFailures_;
    std::wstring causeMessage_;
    InstallCause cause_;
    std::optional<ArchiveFault> fault_;
};

// The cause an install or a removal reports when the user stopped it; `addon` as the user
// would name it.
SystemError StopCause(Work work, const std::wstring& addon);

// The sentence for one undo failure of `work`.
std::wstring UndoFailureText(const UndoFailure& failure, Work work);

}  // namespace wingdock
