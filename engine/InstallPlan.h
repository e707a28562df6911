#pragma once
// The copy plan of one installation, as path text: which copies, in which
// order, from where to where, and the folder whose files decide whether a
// step runs.

#include <string>
#include <vector>

#include "engine/Variables.h"

namespace wingdock {

enum class CopyKind {
    FilesInFolder,  // CopyFiles(source, destination)
    WholeFolder,    // CopyFolder(source, destination)
};

struct InstallStep {
    CopyKind kind;
    // The step runs only when FirstFileIn(this folder) is not empty; empty text: it always runs.
    std::wstring runsIfFileIn;
    std::wstring source;
    std::wstring destination;

    bool operator==(const InstallStep&) const = default;
};

// The four steps in their fixed order: effect textures, effect files, gauge
// files, then the add-on folder into the aircraft folder. Paths are plain
// concatenations of the add-on folder or simulator root and the segments held
// in `variables`.
std::vector<InstallStep> PlanInstall(const Variables& variables, const std::wstring& addonFolder,
                                     const std::wstring& simulatorRoot);

}  // namespace wingdock
