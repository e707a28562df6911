#include "engine/install/RunPlan.h"

#include <windows.h>

#include "engine/files/FileCopy.h"
#include "engine/files/FileOps.h"
#include "engine/install/InstallError.h"
#include "engine/install/InstallJournal.h"
#include "engine/files/ParallelCopy.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/files/TemporaryName.h"
#include "engine/base/UniqueHandle.h"
#include "engine/base/Utf8.h"

namespace wingdock {
namespace {

// Thrown inside a run when the user has asked it to stop.
struct StopRequested {};

bool NameTaken(DWORD code) { return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS; }

// The last name of an extended-length path.
std::wstring NameIn(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

class PlanRun {
public:
    PlanRun(const InstallationPlan& plan, InstallProgress* progress)
        : plan_(plan), progress_(progress), writtenAt_(plan.folders.size()), temporaries_(plan.files.size()) {}

    void Run() {
        RemoveStaleTemporaries();
        CreateFolders();
        CopyFiles();
        ThrowIfStopped();
        PutInPlace();
    }

    InstallJournal& Journal() noexcept { return journal_; }

private:
    void ThrowIfStopped() const {
        if (progress_ != nullptr && progress_->StopRequested()) {
            throw StopRequested{};
        }
    }

    void SetStage(InstallStage stage) const {
        if (progress_ != nullptr) {
            progress_->SetStage(stage);
        }
    }

    // Left by installs that ended before they could clean up; nothing depends on them.
    void RemoveStaleTemporaries() const {
        for (const StaleTemporary& stale : plan_.staleTemporaries) {
            try {
                RemoveTree(stale.path);
            } catch (const SystemError&) {
                // Tried again by the next install that writes here.
            }
        }
    }

    void CreateFolders() {
        for (std::size_t i = 0; i < plan_.folders.size(); ++i) {
            const PlannedFolder& folder = plan_.folders[i];
            if (folder.Exists()) {
                writtenAt_[i] = folder.path;
                continue;
            }
            ThrowIfStopped();
            if (folder.parent == kNoFolder) {
                // CheckPlan refuses this; a plan run unchecked stops here.
                throw ErrorFor(ERROR_PATH_NOT_FOUND, L"find the simulator's folder", {path::Display(folder.path)});
            }
            if (plan_.folders[folder.parent].Exists()) {
                writtenAt_[i] = CreateTemporaryFolder(folder);
                movedIntoPlace_.push_back(i);
            } else {
                writtenAt_[i] = path::Join(writtenAt_[folder.parent], NameIn(folder.path));
                if (!CreateDirectoryW(writtenAt_[i].c_str(), nullptr)) {
                    ThrowLastError(L"create the folder", {path::Display(folder.path)});
                }
            }
            const DWORD shown = folder.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
            if (shown != 0) {
                SetFileAttributesW(writtenAt_[i].c_str(), shown);
            }
        }
    }

    // A new folder is filled under a temporary name beside its final place and
    // renamed into place once complete, in one step whatever it holds.
    std::wstring CreateTemporaryFolder(const PlannedFolder& folder) {
        const std::wstring beside = writtenAt_[folder.parent];
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring temporary = path::Join(beside, TemporaryName(TemporaryKind::Work));
            if (CreateDirectoryW(temporary.c_str(), nullptr)) {
                journal_.FolderCreated(temporary);
                return temporary;
            }
            if (!NameTaken(GetLastError())) {
                ThrowLastError(L"create the folder", {path::Display(folder.path)});
            }
        }
        throw ErrorFor(ERROR_FILE_EXISTS, L"create the folder", {path::Display(folder.path)});
    }

    void CopyFiles() {
        const ChunkWritten chunkWritten = [this](std::size_t bytes) {
            if (progress_ != nullptr) {
                progress_->AddBytes(bytes);
            }
            ThrowIfStopped();
        };
        CopyAll(plan_.files.size(), [&](std::size_t index, std::span<char> buffer) {
            ThrowIfStopped();
            CopyOne(index, buffer, chunkWritten);
        });
    }

    void CopyOne(std::size_t index, std::span<char> buffer, const ChunkWritten& chunkWritten) {
        const PlannedFile& file = plan_.files[index];
        FileCopyJob job;
        job.source = file.source.get();
        job.shownAs = path::Display(file.destination);
        job.lastWrite = file.lastWrite;
        job.attributes = file.attributes;
        job.target = file.destination;
        if (!plan_.folders[file.folder].Exists()) {
            job.mode = WriteMode::InNewFolder;
            job.target = path::Join(writtenAt_[file.folder], NameIn(file.destination));
        } else if (file.Replaces()) {
            job.mode = WriteMode::Beside;
        } else {
            job.mode = WriteMode::NewFile;
        }
        if (progress_ != nullptr) {
            progress_->FileStarted(job.shownAs);
        }
        const std::wstring written = CopyOneFile(job, buffer, chunkWritten);
        if (job.mode == WriteMode::NewFile) {
            journal_.FileCreated(written);
        } else if (job.mode == WriteMode::Beside) {
            journal_.TemporaryWritten(written);
            temporaries_[index] = written;
        }
        if (progress_ != nullptr) {
            progress_->FileFinished();
        }
    }

    void PutInPlace() {
        SetStage(InstallStage::Committing);
        for (std::size_t i = 0; i < plan_.files.size(); ++i) {
            if (plan_.files[i].Replaces()) {
                ThrowIfStopped();
                Replace(plan_.files[i].destination, temporaries_[i]);
            }
        }
        for (const std::size_t i : movedIntoPlace_) {
            ThrowIfStopped();
            const PlannedFolder& folder = plan_.folders[i];
            MovePath(writtenAt_[i], folder.path, false, L"move into place the folder", path::Display(folder.path));
            journal_.FolderMoved(writtenAt_[i], folder.path);
        }
    }

    // A program holding the file open without letting it be deleted would stop its
    // replacement; found out before the original gets a second name, which that
    // program would keep from being removed again as well.
    static void RequireReplaceable(const std::wstring& destination, const std::wstring& shown) {
        const FileHandle probe(CreateFileW(destination.c_str(), DELETE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
        if (!probe) {
            ThrowLastError(L"replace the file", {shown});
        }
    }

    // The original keeps a second name before the new copy takes its first, so it
    // is never lost: with a hard link the file's name is never missing either.
    void Replace(const std::wstring& destination, const std::wstring& temporary) {
        const std::wstring shown = path::Display(destination);
        RequireReplaceable(destination, shown);
        const std::wstring folder = destination.substr(0, destination.find_last_of(L'\\'));
        std::wstring original;
        for (int attempt = 0; attempt < 100; ++attempt) {
            original = path::Join(folder, TemporaryName(TemporaryKind::Original));
            if (CreateHardLinkW(original.c_str(), destination.c_str(), nullptr)) {
                journal_.OriginalLinked(original);
                MovePath(temporary, destination, true, L"replace the file", shown);
                journal_.Replaced(destination, original);
                return;
            }
            if (!NameTaken(GetLastError())) {
                break;
            }
        }
        // No hard links on this volume: the original moves aside, then the new copy takes its name.
        MovePath(destination, original, false, L"replace the file", shown);
        journal_.OriginalMovedAside(destination, original);
        MovePath(temporary, destination, false, L"replace the file", shown);
    }

    const InstallationPlan& plan_;
    InstallProgress* progress_;
    InstallJournal journal_;
    std::vector<std::wstring> writtenAt_;      // by folder: where its files are written while the install runs
    std::vector<std::size_t> movedIntoPlace_;  // folders made under a temporary name, in plan order
    std::vector<std::wstring> temporaries_;    // by file: the new copy beside the file it replaces
};

}  // namespace

InstallResult RunPlan(const InstallationPlan& plan, InstallProgress* progress) {
    if (progress != nullptr) {
        progress->SetTotals(plan.files.size(), plan.totalBytes);
        progress->SetStage(InstallStage::Copying);
    }
    PlanRun run(plan, progress);
    const auto undone = [&](const SystemError& cause, bool stopped) {
        if (progress != nullptr) {
            progress->SetStage(InstallStage::Undoing);
        }
        std::vector<UndoFailure> failures = run.Journal().Undo();
        if (progress != nullptr) {
            progress->SetStage(InstallStage::Finished);
        }
        return InstallError(cause, stopped, std::move(failures));
    };
    try {
        run.Run();
    } catch (const StopRequested&) {
        throw undone(StopCause(plan.addonFolder), true);
    } catch (const SystemError& error) {
        throw undone(error, false);
    } catch (const std::exception& error) {
        throw undone(SystemError(L"install the add-on", {plan.addonFolder}, FromUtf8(error.what())), false);
    }
    run.Journal().DeleteOriginals();
    if (progress != nullptr) {
        progress->SetStage(InstallStage::Finished);
    }
    return {plan.addonName, plan.files.size(), plan.totalBytes};
}

}  // namespace wingdock
