#include "engine/removal/RemoveAddon.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/aircraft/AircraftVariations.h"
#include "engine/aircraft/CfgDocument.h"
#include "engine/base/FolderBoundary.h"
#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/files/FileCrc.h"
#include "engine/files/FileOps.h"
#include "engine/files/ParallelCopy.h"
#include "engine/files/TemporaryName.h"
#include "engine/journal/InstallCause.h"
#include "engine/journal/ReplaceFile.h"
#include "engine/journal/UndoableRun.h"
#include "engine/journal/WorkError.h"
#include "engine/journal/WorkJournal.h"
#include "engine/records/InstallRecord.h"

namespace wingdock {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

enum class Act {
    Nothing,         // gone already, or put back by a removal that was ended part-way
    MovedAside,      // added by the install, and gone with the folder it created for it
    Remove,          // added by the install, and unchanged
    Restore,         // replaced by the install, unchanged: its original comes back
    RestoreMissing,  // replaced by the install, gone since: its original comes back
    Splice,          // replaced since by a later recorded install, which takes over what this one kept
    KeepAside,       // changed since by someone else: left, its original kept aside
    Leave,           // changed since, with no original to keep
};

struct FileAction {
    const RecordedFile* file = nullptr;
    Act act = Act::Nothing;
    std::wstring path;          // in the simulator, extended-length
    std::wstring kept;          // the original this install kept, extended-length
    std::size_t later = kNone;  // Splice: the later record
    std::size_t entry = kNone;  // Splice: its entry for the file
};

// What stands at a file's path now, read on a few threads before anything changes.
struct Found {
    PathKind kind = PathKind::Nothing;
    std::optional<FileStamp> stamp;  // a file's; read only when its size is one the record knows
};

Found Look(const std::wstring& path, const RecordedFile& file, std::span<char> buffer) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return {};
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {PathKind::Folder, std::nullopt};
    }
    const std::uint64_t size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size != file.size && !(file.replaced && size == file.originalSize)) {
        return {PathKind::File, FileStamp{size, 0}};  // differs from both by its size alone
    }
    return {PathKind::File, StampOfFile(path, buffer)};
}

class Removal {
public:
    Removal(const std::wstring& simulatorRoot, const std::wstring& recordName, WorkProgress* progress)
        : root_(path::Full(path::Join(simulatorRoot, L""))), progress_(progress) {
        records_ = ReadRecords(root_);
        for (std::size_t i = 0; i < records_.size(); ++i) {
            if (path::SameIgnoringCase(records_[i].name, recordName)) {
                index_ = i;
            }
        }
        if (index_ == kNone) {
            throw ErrorFor(ERROR_FILE_NOT_FOUND, L"find the install record",
                           {path::Display(RecordFileOf(root_, recordName))});
        }
        result_.addonName = Record().addon;
    }

    RemovalResult Run() {
        Decide();
        RequireInsideRoot();
        RequireFree();
        if (progress_ != nullptr) {
            // The files, and their bytes as recorded: the share of the work each file is.
            std::uint64_t bytes = 0;
            for (const FileAction& action : actions_) {
                bytes += action.file->size;
            }
            progress_->SetTotals(actions_.size(), bytes);
        }
        RunUndoable(Work::Remove, Record().addon, journal_, progress_, [this] { Change(); });
        CleanUp();
        if (progress_ != nullptr) {
            progress_->MarkFinished();
        }
        return std::move(result_);
    }

private:
    const InstallRecord& Record() const { return records_[index_]; }

    std::wstring InRoot(const std::wstring& relative) const { return path::ExtendedFrom(path::Join(root_, relative)); }

    void ThrowIfStopped() const { ThrowIfStopRequested(progress_); }

    // What becomes of each file the install wrote, decided before anything changes. Reading
    // every file is most of a removal's work: a few threads share it.
    void Decide() {
        const std::vector<RecordedFile>& files = Record().files;
        std::vector<Found> found(files.size());
        CopyAll(files.size(), [&](std::size_t index, std::span<char> buffer) {
            found[index] = Look(InRoot(files[index].path), files[index], buffer);
        });
        for (std::size_t index = 0; index < files.size(); ++index) {
            const RecordedFile& file = files[index];
            FileAction action{&file, Act::Nothing, InRoot(file.path),
                              path::Join(OriginalsFolderOf(root_, Record().name), file.path)};
            const bool kept = file.replaced && IsFileAt(action.kept);
            const std::optional<FileStamp>& stamp = found[index].stamp;
            switch (found[index].kind) {
            case PathKind::Nothing:
                action.act = kept ? Act::RestoreMissing : Act::Nothing;
                break;
            case PathKind::Folder:
                action.act = kept ? Act::KeepAside : Act::Leave;
                break;
            case PathKind::File:
                if (stamp == FileStamp{file.size, file.crc32}) {
                    action.act = !file.replaced ? Act::Remove : kept ? Act::Restore : Act::Leave;
                } else if (file.replaced && !kept && stamp == FileStamp{file.originalSize, file.originalCrc32}) {
                    action.act = Act::Nothing;  // its original is back already
                } else if (FindLater(file, action)) {
                    action.act = Act::Splice;
                } else {
                    action.act = kept ? Act::KeepAside : Act::Leave;
                }
                break;
            }
            actions_.push_back(std::move(action));
        }
    }

    // The later recorded install that replaced what this one wrote: the oldest of those newer.
    bool FindLater(const RecordedFile& file, FileAction& action) const {
        for (std::size_t later = index_; later-- > 0;) {
            const std::vector<RecordedFile>& files = records_[later].files;
            for (std::size_t entry = 0; entry < files.size(); ++entry) {
                const RecordedFile& theirs = files[entry];
                if (theirs.replaced && theirs.originalSize == file.size && theirs.originalCrc32 == file.crc32 &&
                    path::SameIgnoringCase(theirs.path, file.path)) {
                    action.later = later;
                    action.entry = entry;
                    return true;
                }
            }
        }
        return false;
    }

    // A record is a stranger's input, and so is every link in the simulator's folders: each
    // place the removal may change, delete or create must lie inside the root, also once the
    // links on its way are followed. Checked before anything changes.
    void RequireInsideRoot() const {
        const FolderBoundary boundary(root_);
        const auto require = [&](const std::wstring& path) {
            if (const std::optional<std::wstring> why = boundary.WhyOutside(path)) {
                throw InstallRefusal(InstallCause::OutsideRoot, L"remove the add-on from", {path::Display(path)},
                                     *why + L", and the install record names it");
            }
        };
        for (const FileAction& action : actions_) {
            require(action.path);
            if (action.file->replaced) {
                require(action.kept);
            }
            if (action.act == Act::KeepAside) {
                require(KeptAsideAt(*action.file));
            }
            if (action.act == Act::Splice) {
                require(TheirKeptOriginal(action));
            }
        }
        for (const std::wstring& folder : Record().createdFolders) {
            require(InRoot(folder));
        }
        for (const RecordedSection& section : Record().sections) {
            require(InRoot(section.config));
        }
        require(RecordFileOf(root_, Record().name));
        require(OriginalsFolderOf(root_, Record().name));
    }

    // Where a file's original goes when someone else has changed the file since.
    std::wstring KeptAsideAt(const RecordedFile& file) const {
        return path::Join(path::Join(RecordsFolderOf(root_), L"Kept from " + Record().name), file.path);
    }

    // Where the later install that replaced this one's file keeps its original.
    std::wstring TheirKeptOriginal(const FileAction& action) const {
        const InstallRecord& later = records_[action.later];
        return path::Join(OriginalsFolderOf(root_, later.name), later.files[action.entry].path);
    }

    // A file held open (by the running simulator) would stop the removal half-way.
    void RequireFree() const {
        for (const FileAction& action : actions_) {
            if (action.act == Act::Remove || action.act == Act::Restore) {
                RequireReplaceable(action.path, path::Display(action.path));
            }
        }
    }

    void Change() {
        MoveAsideWholeFolders();
        for (const FileAction& action : actions_) {
            if (action.act == Act::MovedAside) {
                continue;  // counted with its folder
            }
            ThrowIfStopped();
            if (progress_ != nullptr) {
                progress_->FileStarted(path::Display(action.path));
            }
            Carry(action);
            if (progress_ != nullptr) {
                progress_->AddBytes(action.file->size);
                progress_->FileFinished();
            }
        }
        RemoveSections();
        ThrowIfStopped();
        RewriteLaterRecords();
        // The record and its originals go last: until then the removal can be run again.
        const std::wstring originals = OriginalsFolderOf(root_, Record().name);
        if (IsFolderAt(originals)) {
            aside_.push_back(MoveAside(journal_, originals));
        }
        aside_.push_back(MoveAside(journal_, RecordFileOf(root_, Record().name)));
    }

    // Each variation the install added leaves its aircraft.cfg by its title (its number may
    // have changed since); those after it move up one. A file that can't be read cleanly,
    // or whose variations are numbered twice, is never rewritten: it is left, and said.
    void RemoveSections() {
        for (const RecordedSection& section : Record().sections) {
            ThrowIfStopped();
            const std::wstring config = InRoot(section.config);
            if (!IsFileAt(config)) {
                continue;  // the aircraft is gone, and its variations with it
            }
            CfgRead read = ReadCfgFile(config);
            if (std::optional<std::wstring> problem = ConfigEditProblem(read)) {
                result_.sectionsLeft.push_back({section.config, section.title, std::move(*problem)});
                continue;
            }
            if (!RemoveVariationTitled(*read.document, section.title)) {
                continue;  // taken out by hand already
            }
            const std::wstring written =
                WriteTemporaryText(journal_, path::Parent(config), read.document->Text(), L"take the livery out of");
            aside_.push_back(ReplaceKeepingOriginal(journal_, config, written));
            ++result_.sectionsRemoved;
        }
    }

    // A folder the install created that holds nothing but its files, all unchanged, goes
    // aside in one step rather than file by file.
    void MoveAsideWholeFolders() {
        std::vector<std::wstring> moved;
        for (const std::wstring& folder : Record().createdFolders) {
            const std::wstring prefix = folder + L"\\";
            if (std::any_of(moved.begin(), moved.end(),
                            [&](const std::wstring& above) { return path::StartsWithIgnoringCase(folder, above); })) {
                continue;  // inside one moved already
            }
            std::vector<FileAction*> inside;
            for (FileAction& action : actions_) {
                if (path::StartsWithIgnoringCase(action.file->path, prefix)) {
                    inside.push_back(&action);
                }
            }
            const bool allRemoved = std::all_of(inside.begin(), inside.end(),
                                                [](const FileAction* action) { return action->act == Act::Remove; });
            const std::wstring path = InRoot(folder);
            if (inside.empty() || !allRemoved || FilesUnder(path) != inside.size()) {
                continue;
            }
            ThrowIfStopped();
            if (progress_ != nullptr) {
                progress_->FileStarted(path::Display(path));
            }
            aside_.push_back(MoveAside(journal_, path));
            moved.push_back(prefix);
            for (FileAction* action : inside) {
                action->act = Act::MovedAside;
                ++result_.filesRemoved;
                if (progress_ != nullptr) {
                    progress_->AddBytes(action->file->size);
                    progress_->FileFinished();
                }
            }
        }
    }

    // How many files the folder holds at every depth (a link counts as one, never followed).
    static std::size_t FilesUnder(const std::wstring& top) {
        std::size_t files = 0;
        ForEachEntryBelow(top, [&files](const std::wstring&, const FolderEntry& entry) {
            files += entry.IsFolder() && !entry.IsLink() ? 0 : 1;
        });
        return files;
    }

    void Carry(const FileAction& action) {
        const RecordedFile& file = *action.file;
        switch (action.act) {
        case Act::Nothing:
        case Act::MovedAside:
            return;
        case Act::Remove:
            aside_.push_back(MoveAside(journal_, action.path));
            ++result_.filesRemoved;
            return;
        case Act::Restore:
            aside_.push_back(MoveAside(journal_, action.path));
            [[fallthrough]];
        case Act::RestoreMissing:
            Move(action.kept, action.path);
            ++result_.filesRestored;
            return;
        case Act::Splice:
            Splice(action);
            return;
        case Act::KeepAside: {
            const std::wstring keptAt = KeptAsideAt(file);
            Move(action.kept, keptAt);
            result_.leftInPlace.push_back({file.path, L"", path::Display(keptAt)});
            return;
        }
        case Act::Leave:
            result_.leftInPlace.push_back({file.path, L"", L""});
            return;
        }
    }

    // The later install kept what this one wrote as its original; what this one kept
    // takes its place there, so that removing the later one puts back what was before both.
    void Splice(const FileAction& action) {
        const RecordedFile& file = *action.file;
        InstallRecord& later = records_[action.later];
        RecordedFile& theirs = later.files[action.entry];
        const std::wstring theirKept = TheirKeptOriginal(action);
        if (IsFileAt(theirKept)) {
            aside_.push_back(MoveAside(journal_, theirKept));
        }
        std::wstring keptAt;
        if (file.replaced && IsFileAt(action.kept)) {
            Move(action.kept, theirKept);
            theirs.originalSize = file.originalSize;
            theirs.originalCrc32 = file.originalCrc32;
            keptAt = path::Display(theirKept);
        } else {
            // This install had added it: before both, there was none.
            theirs.replaced = false;
            theirs.originalSize = 0;
            theirs.originalCrc32 = 0;
        }
        rewritten_.push_back(action.later);
        result_.leftInPlace.push_back({file.path, later.addon, keptAt});
    }

    void RewriteLaterRecords() {
        std::sort(rewritten_.begin(), rewritten_.end());
        rewritten_.erase(std::unique(rewritten_.begin(), rewritten_.end()), rewritten_.end());
        for (const std::size_t later : rewritten_) {
            const std::wstring text =
                WriteTemporaryText(journal_, RecordsFolderOf(root_), FormatRecord(records_[later]));
            aside_.push_back(ReplaceKeepingOriginal(journal_, RecordFileOf(root_, records_[later].name), text));
        }
    }

    // Moves `from` to `to`, making the folders `to` needs.
    void Move(const std::wstring& from, const std::wstring& to) {
        CreateMissingFolders(path::Parent(to), [this](const std::wstring& folder) { journal_.FolderCreated(folder); });
        MovePath(from, to, AtDestination::MustBeFree, L"put back", path::Display(to));
        journal_.Moved(from, to);
    }

    // Once everything is done: what was moved aside goes; then the folders the install
    // created, deepest first, and the records' folder, each when nothing is left in it (a
    // folder that holds something else now stays).
    void CleanUp() noexcept {
        for (const std::wstring& path : aside_) {
            try {
                RemoveTree(path);
            } catch (const SystemError&) {
                // A temporary left over is removed by a later install that writes there.
            }
        }
        // A removal ended part-way before left what it had moved aside under temporary names.
        std::set<std::wstring> parents;
        const auto clean = [&parents](const std::wstring& folder) {
            if (parents.insert(path::CaseKey(folder)).second) {
                RemoveStaleTemporaries(folder);
            }
        };
        for (const FileAction& action : actions_) {
            clean(path::Parent(action.path));
        }
        for (const std::wstring& folder : Record().createdFolders) {
            clean(path::Parent(InRoot(folder)));
        }
        std::vector<std::wstring> folders;
        const std::vector<std::wstring>& created = Record().createdFolders;
        for (auto folder = created.rbegin(); folder != created.rend(); ++folder) {
            folders.push_back(InRoot(*folder));
        }
        folders.push_back(RecordsFolderOf(root_));
        RemoveStaleTemporaries(folders.back());
        for (const std::wstring& folder : folders) {
            RemoveDirectoryW(folder.c_str());  // refused while anything is in it: kept then
        }
    }

    std::wstring root_;
    WorkProgress* progress_;
    std::vector<InstallRecord> records_;  // newest first
    std::size_t index_ = kNone;           // the record removed
    std::vector<FileAction> actions_;
    std::vector<std::size_t> rewritten_;  // later records that took over an original
    std::vector<std::wstring> aside_;     // moved aside, deleted once everything is done
    WorkJournal journal_;
    RemovalResult result_;
};

}  // namespace

RemovalResult RemoveAddon(const std::wstring& simulatorRoot, const std::wstring& recordName, WorkProgress* progress) {
    return Removal(simulatorRoot, recordName, progress).Run();
}

}  // namespace wingdock
