#pragma once
// The stages of running a checked plan, in their order (RunPlan calls them): what they
// share while the install runs, and each stage's work. Each records what it changes in
// the journal, so a failure or a stop in any stage can be undone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/journal/WorkJournal.h"
#include "engine/journal/WorkProgress.h"
#include "engine/plan/InstallationPlan.h"

namespace wingdock {

struct RunState {
    RunState(const InstallationPlan& runPlan, WorkProgress* runProgress)
        : plan(runPlan),
          progress(runProgress),
          writtenAt(runPlan.folders.size()),
          temporaries(runPlan.files.size()),
          crcs(runPlan.files.size()),
          originals(runPlan.files.size()) {}

    // Throws StopRequested when the user has asked to stop.
    void ThrowIfStopped() const;

    const InstallationPlan& plan;
    WorkProgress* progress;  // may be null
    WorkJournal journal;
    std::vector<std::wstring> writtenAt;      // by folder: where its files are written while the install runs
    std::vector<std::size_t> movedIntoPlace;  // folders made under a temporary name, in plan order
    std::vector<std::wstring> temporaries;    // by file: the new copy beside the file it replaces
    std::vector<std::uint32_t> crcs;          // by file: the CRC-32 of what was written
    std::vector<std::wstring> originals;      // by file: where the original of a replaced file is kept
};

// Removes what installs that ended before they could clean up left behind, as the plan found it.
void RemoveStaleTemporariesFound(const InstallationPlan& plan);

// Creates each new folder whose parent exists under a temporary name beside its final
// place, and the folders inside it under their own names.
void CreateFolders(RunState& run);

// Copies the files on a few threads: into new folders directly, new files in existing
// folders under their final names marked for deletion until complete, replacements under
// a temporary name beside the file they replace.
void CopyFiles(RunState& run);

// In step order: each replaced file keeps a second name as its original, then its new
// copy is renamed over it; then each new folder is renamed into place.
void PutInPlace(RunState& run);

// The install's record in the root's Wingdock folder, and the originals of the files it
// replaced beside it: made under temporary names, and the record renamed into place last,
// so an install that ends before leaves none. `addonName` names the add-on in it.
void RecordInstall(RunState& run, const std::wstring& addonName);

}  // namespace wingdock
