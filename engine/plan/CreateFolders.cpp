#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/files/TemporaryName.h"
#include "engine/plan/RunStages.h"

namespace wingdock {
namespace {

// A new folder is filled under a temporary name beside its final place and renamed into
// place once complete, in one step whatever it holds.
std::wstring CreateTemporaryFolder(RunState& run, const PlannedFolder& folder) {
    const auto made = MakeUnderTemporaryName(
        run.writtenAt[folder.parent], TemporaryKind::Work,
        [](const std::wstring& path) { return CreateDirectoryW(path.c_str(), nullptr) != FALSE; });
    if (!made) {
        ThrowLastError(L"create the folder", {path::Display(folder.path)});
    }
    run.journal.FolderCreated(*made);
    return *made;
}

}  // namespace

void CreateFolders(RunState& run) {
    const InstallationPlan& plan = run.plan;
    for (std::size_t i = 0; i < plan.folders.size(); ++i) {
        const PlannedFolder& folder = plan.folders[i];
        if (folder.Exists()) {
            run.writtenAt[i] = folder.path;
            continue;
        }
        run.ThrowIfStopped();
        if (folder.parent == kNoFolder) {
            // CheckPlan refuses this; a plan run unchecked stops here.
            throw ErrorFor(ERROR_PATH_NOT_FOUND, L"find the simulator's folder", {path::Display(folder.path)});
        }
        if (plan.folders[folder.parent].Exists()) {
            run.writtenAt[i] = CreateTemporaryFolder(run, folder);
            run.movedIntoPlace.push_back(i);
        } else {
            run.writtenAt[i] = path::Join(run.writtenAt[folder.parent], path::LastName(folder.path));
            if (!CreateDirectoryW(run.writtenAt[i].c_str(), nullptr)) {
                ThrowLastError(L"create the folder", {path::Display(folder.path)});
            }
        }
        const DWORD shown = folder.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        if (shown != 0) {
            SetFileAttributesW(run.writtenAt[i].c_str(), shown);
        }
    }
}

}  // namespace wingdock
