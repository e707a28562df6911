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
    std::vector<std::wstring> configOriginals;  // each edited aircraft.cfg's original, deleted once it succeeded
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

// Adds each planned variation to its aircraft.cfg: the file read as it is now, the lines
// appended, the new text written beside it and put in its place keeping the original
// until the install has succeeded. Refuses a file it can't read cleanly, whose variations
// are numbered twice, that has one of the titles already, or that can't hold a character
// of them; it is then never rewritten.
void EditConfigs(RunState& run);

// The install's record in the root's Wingdock folder, and the originals of the files it
// replaced beside it: made under temporary names, and the record renamed into place last,
// so an install that ends before leaves none. `addonName` names the add-on in it.
void RecordInstall(RunState& run, const std::wstring& addonName);

}  // namespace wingdock
