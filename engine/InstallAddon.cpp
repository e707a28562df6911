#include "engine/InstallAddon.h"

#include <windows.h>

#include "engine/FileError.h"
#include "engine/FileOps.h"
#include "engine/InstallPlan.h"
#include "engine/PathText.h"
#include "engine/Variables.h"

namespace wingdock {
namespace {

// Copying a drive root would pour a whole drive into the aircraft folder.
void RefuseDriveRoot(const std::wstring& addonFolder) {
    const std::wstring addon = path::Full(addonFolder);
    if (path::IsRoot(addon)) {
        throw FileError(L"install the add-on from", {addon},
                        L"that is the root of a whole drive; choose the add-on's own folder");
    }
}

std::vector<InstallStep> StepsThatRun(std::vector<InstallStep> steps) {
    std::erase_if(steps, [](const InstallStep& step) {
        return !step.runsIfFileIn.empty() && FirstFileIn(step.runsIfFileIn).empty();
    });
    return steps;
}

void RefuseCopyIntoItself(const InstallStep& step) {
    if (step.kind == CopyKind::FilesInFolder) {
        RefuseFilesCopyIntoItself(step.source, step.destination);
    } else {
        RefuseFolderCopyIntoItself(step.source, step.destination);
    }
}

// A missing destination means the root is not a simulator's root: better to
// copy nothing than to stop half-way.
void RequireDestination(const InstallStep& step, const std::wstring& simulatorRoot) {
    if (FolderExists(step.destination)) {
        return;
    }
    const std::wstring root = simulatorRoot.empty()
                                  ? L"the root of the current drive (no simulator folder was chosen)"
                                  : L"\"" + path::Full(simulatorRoot) + L"\"";
    throw FileError(L"find the simulator's folder", {path::Full(step.destination)},
                    L"it does not exist, so " + root + L" does not look like the simulator's root folder",
                    ERROR_PATH_NOT_FOUND);
}

// Every step was checked above, so the copies skip their own checks.
std::size_t Run(const InstallStep& step) {
    return step.kind == CopyKind::FilesInFolder ? CopyFilesUnchecked(step.source, step.destination)
                                                : CopyFolderUnchecked(step.source, step.destination);
}

}  // namespace

void InstallAddon(const std::wstring& addonFolder, const std::wstring& simulatorRoot) {
    RefuseDriveRoot(addonFolder);
    const std::vector<InstallStep> steps = StepsThatRun(PlanInstall(TheVariables(), addonFolder, simulatorRoot));
    // Every check comes before the first copy, so a refused install leaves nothing behind.
    for (const InstallStep& step : steps) {
        RefuseCopyIntoItself(step);
    }
    for (const InstallStep& step : steps) {
        RequireDestination(step, simulatorRoot);
    }
    bool copiesMade = false;
    for (const InstallStep& step : steps) {
        try {
            copiesMade = Run(step) > 0 || copiesMade;
        } catch (FileError& error) {
            if (copiesMade) {
                error.SetCopiesMadeBefore(true);
            }
            throw;
        }
    }
}

}  // namespace wingdock
