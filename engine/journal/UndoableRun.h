#pragma once
// The one way an install and a removal run all or nothing over their journal.

#include <functional>
#include <string>

#include "engine/journal/Work.h"
#include "engine/journal/WorkJournal.h"
#include "engine/journal/WorkProgress.h"

namespace wingdock {

// Runs `run`, which records every change it makes in `journal`. When it fails, or stops
// because `progress` asked it to (StopRequested), everything recorded is undone, latest
// first, `progress` is marked finished, and a WorkError is thrown, worded for `work`
// and naming `addon` (as the user would name it) for a stop or an unforeseen failure.
// When `run` returns, the journal forgets what it recorded, so nothing is undone.
void RunUndoable(Work work, const std::wstring& addon, WorkJournal& journal, WorkProgress* progress,
                 const std::function<void()>& run);

}  // namespace wingdock
