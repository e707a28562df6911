/*
 * Runs an install or a removal and turns how it ended into the outcome. A normal return makes the
 * journal forget; a stop or a failure undoes the journal and throws a WorkError.
 */
#include "engine/journal/UndoableRun.h"

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/journal/WorkError.h"

namespace wingdock {

void RunUndoable(Work work, const std::wstring& addon, WorkJournal& journal, WorkProgress* progress,
                 const std::function<void()>& run) {
    // The undo runs before progress is marked finished, so the window sees the work end only after
    // the folders are put back.
    const auto undone = [&](const SystemError& cause, WorkEnding ending) {
        std::vector<UndoFailure> failures = journal.Undo();
        if (progress != nullptr) {
            progress->MarkFinished();
        }
        return WorkError(cause, ending, std::move(failures), work);
    };
    try {
        run();
    } catch (const StopRequested&) {
        throw undone(StopCause(work, addon), WorkEnding::Stopped);
    } catch (const SystemError& error) {
        throw undone(error, WorkEnding::Failed);
    } catch (const std::exception& error) {
        const wchar_t* operation = work == Work::Install ? L"install the add-on" : L"remove the add-on";
        throw undone(SystemError(operation, {addon}, FromUtf8(error.what())), WorkEnding::Failed);
    }
    // Reached only when `run` returned normally.
    journal.Forget();
}

}  // namespace wingdock
