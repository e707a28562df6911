#pragma once
// The four steps of one installation: which copies, in which order, from which folder of
// the add-on into which folder of the simulator.

#include <string>
#include <vector>

#include "engine/simulator/SimulatorProfile.h"

namespace wingdock {

enum class CopyKind {
    FilesInFolder,  // the ordinary, hidden and system files directly in the source folder, no
                    // subfolders; the step runs only when the folder holds an ordinary file
    WholeFolder,    // the source folder at every depth, as a subfolder of its own name; always runs
    Contents,       // everything in the source folder at every depth, laid over the destination folder
};

struct InstallStep {
    CopyKind kind;
    std::wstring from;  // the add-on's folder, relative to the add-on folder ('\'-separated; empty: itself)
    std::wstring into;  // the simulator's folder the copies go into, relative to its root

    bool operator==(const InstallStep&) const = default;
};

// The four steps in their fixed order: effect textures, effect files, gauge files, then
// the add-on folder into the aircraft folder, each folder named by the profile's segments.
std::vector<InstallStep> InstallSteps(const SimulatorProfile& profile);

}  // namespace wingdock
