#pragma once
// Carrying out a checked installation plan, all or nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/journal/WorkProgress.h"
#include "engine/plan/InstallationPlan.h"
#include "engine/records/InstallRecord.h"

namespace wingdock {

struct InstallResult {
    std::wstring addonName;  // the name of the add-on's folder, as its aircraft folder is now called
    std::size_t filesCopied = 0;
    std::uint64_t bytesCopied = 0;
    std::vector<ReplacedFrom> replacedFrom{};  // the files it replaced that a recorded install had written
};

// Runs a plan CheckPlan accepted:
// 1. removes the stale temporaries the plan found;
// 2. creates each new folder whose parent exists under a temporary name beside
//    its final place, and the folders inside it under their own names;
// 3. copies the files on a few threads: into new folders directly, new files in
//    existing folders under their final names marked for deletion until complete,
//    replacements under a temporary name beside the file they replace;
// 4. puts everything in place, in step order: each replaced file keeps a second
//    name (a hard link, or a rename where links cannot be made) as its original,
//    then its new copy is renamed over it; then each new folder is renamed into place;
// 5. records the install in the root's Wingdock folder, naming it `addonName` (empty: the
//    add-on folder's name), and keeps the originals of the replaced files beside the
//    record (see InstallRecord.h).
// When anything fails, or `progress` asks to stop, before the record has its name,
// everything done is undone and a WorkError is thrown: created files and folders are
// removed, and every original takes its name back. Progress and stop requests go through
// `progress` when one is given.
InstallResult RunPlan(const InstallationPlan& plan, WorkProgress* progress = nullptr,
                      const std::wstring& addonName = {});

}  // namespace wingdock
