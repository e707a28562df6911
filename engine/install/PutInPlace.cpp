#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"
#include "engine/files/FileOps.h"
#include "engine/files/TemporaryName.h"
#include "engine/install/RunStages.h"

namespace wingdock {
namespace {

// A program holding the file open without letting it be deleted would stop its
// replacement; found out before the original gets a second name, which that program
// would keep from being removed again as well.
void RequireReplaceable(const std::wstring& destination, const std::wstring& shown) {
    const FileHandle probe(CreateFileW(destination.c_str(), DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       0, nullptr));
    if (!probe) {
        ThrowLastError(L"replace the file", {shown});
    }
}

// The original keeps a second name before the new copy takes its first, so it is never
// lost: with a hard link the file's name is never missing either.
// Returns where the original is kept.
std::wstring Replace(InstallJournal& journal, const std::wstring& destination, const std::wstring& temporary) {
    const std::wstring shown = path::Display(destination);
    RequireReplaceable(destination, shown);
    const std::wstring folder = path::Parent(destination);
    if (const auto linked = MakeUnderTemporaryName(folder, TemporaryKind::Original, [&](const std::wstring& original) {
            return CreateHardLinkW(original.c_str(), destination.c_str(), nullptr) != FALSE;
        })) {
        journal.OriginalLinked(*linked);
        MovePath(temporary, destination, true, L"replace the file", shown);
        journal.Replaced(destination, *linked);
        return *linked;
    }
    // No hard links on this volume: the original moves aside, then the new copy takes its name.
    const auto aside = MakeUnderTemporaryName(folder, TemporaryKind::Original, [&](const std::wstring& original) {
        return MoveFileExW(destination.c_str(), original.c_str(), 0) != FALSE;
    });
    if (!aside) {
        ThrowLastError(L"replace the file", {shown});
    }
    journal.OriginalMovedAside(destination, *aside);
    MovePath(temporary, destination, false, L"replace the file", shown);
    return *aside;
}

}  // namespace

void PutInPlace(RunState& run) {
    const InstallationPlan& plan = run.plan;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        if (plan.files[i].Replaces()) {
            run.ThrowIfStopped();
            run.originals[i] = Replace(run.journal, plan.files[i].destination, run.temporaries[i]);
        }
    }
    for (const std::size_t i : run.movedIntoPlace) {
        run.ThrowIfStopped();
        const PlannedFolder& folder = plan.folders[i];
        MovePath(run.writtenAt[i], folder.path, false, L"move into place the folder", path::Display(folder.path));
        run.journal.Moved(run.writtenAt[i], folder.path);
    }
}

}  // namespace wingdock
