#pragma once
// The four steps of one installation, as path text: which copies, in which
// order, from where to where.

#include <string>
#include <vector>

#include "engine/simulator/Variables.h"

namespace wingdock {

enum class CopyKind {
    FilesInFolder,  // the ordinary, hidden and system files directly in the source folder, no
                    // subfolders; the step runs only when the folder holds an ordinary file
    WholeFolder,    // the source folder at every depth, as a subfolder of its own name; always runs
};

struct InstallStep {
    CopyKind kind;
    std::wstring source;       // a folder
    std::wstring destination;  // the folder the copies go into

    bool operator==(const InstallStep&) const = default;
};

// The four steps in their fixed order: effect textures, effect files, gauge
// files, then the add-on folder into the aircraft folder. Paths are plain
// concatenations of the add-on folder or simulator root and the segments held
// in `variables`.
std::vector<InstallStep> InstallSteps(const Variables& variables, const std::wstring& addonFolder,
                                      const std::wstring& simulatorRoot);

}  // namespace wingdock
