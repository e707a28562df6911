// PlanInstallation: one listing of each add-on folder and each destination folder.
#include <algorithm>
#include <optional>

#include "engine/zip/ArchivePath.h"
#include "engine/base/FolderEntries.h"
#include "engine/base/FolderIdentity.h"
#include "engine/install/InstallationPlan.h"
#include "engine/base/PathText.h"
#include "engine/install/PlanBuilder.h"
#include "engine/install/PlanFromArchive.h"
#include "engine/base/SystemError.h"

namespace wingdock {
namespace {

// An add-on folder being listed for a WholeFolder step.
struct SourceFolder {
    std::wstring path;                       // extended-length
    std::size_t target;                      // its copy, index in the plan's folders
    std::size_t parent;                      // index in the list of source folders; kNoFolder at the top
    std::optional<FolderIdentity> identity;  // found only when a link needs it
};

// Refuses a drive root before anything is listed: it would pour a whole drive into the aircraft folder.
std::wstring CheckedAddonFolder(const std::wstring& addonFolder) {
    std::wstring full = path::Full(addonFolder);
    if (path::IsRoot(full)) {
        throw SystemError(L"install the add-on from", {full},
                          L"that is the root of a whole drive; choose the add-on's own folder");
    }
    return full;
}

// The add-on's side for a folder on disk.
class DiskPlanner {
public:
    DiskPlanner(const std::wstring& addonFolder, const std::wstring& simulatorRoot)
        : builder_(CheckedAddonFolder(addonFolder), simulatorRoot, path::LastName(path::Full(addonFolder))) {}

    void Add(const InstallStep& step) {
        if (step.kind == CopyKind::FilesInFolder) {
            AddFilesInFolder(path::Full(step.source), step.destination);
        } else {
            AddWholeFolder(path::Full(step.source), step.destination);
        }
    }

    InstallationPlan Finish() { return builder_.Finish(); }

private:
    void AddFilesInFolder(const std::wstring& source, const std::wstring& destination) {
        const std::wstring from = path::Extended(source);
        std::vector<FolderEntry> files;
        bool ordinary = false;
        const FolderState state = ForEachEntry(from, L"*", [&](const FolderEntry& entry) {
            if (!entry.IsFolder()) {
                ordinary = ordinary || entry.IsOrdinaryFile();
                files.push_back(entry);
            }
            return true;
        });
        // A missing folder, or one holding no ordinary file, is no reason to copy.
        if (state == FolderState::Missing || !ordinary) {
            return;
        }
        const std::size_t into = builder_.AddDestination(path::Full(destination));
        builder_.AddStep(CopyKind::FilesInFolder, source, into, kNoFolder);
        for (const FolderEntry& file : files) {
            AddFile(from, file, into);
        }
    }

    void AddWholeFolder(const std::wstring& source, const std::wstring& destination) {
        if (path::IsRoot(source)) {
            throw SystemError(L"copy the folder", {source},
                              L"it is the root of a drive, not a folder that can be copied under its own name",
                              ERROR_INVALID_NAME);
        }
        const std::wstring from = path::Extended(source);
        const DWORD topAttributes = GetFileAttributesW(from.c_str());
        if (topAttributes == INVALID_FILE_ATTRIBUTES) {
            ThrowLastError(L"read the folder", {source});
        }
        if ((topAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            throw SystemError(L"read the folder", {source}, L"it is a file, not a folder", ERROR_DIRECTORY);
        }
        const std::size_t into = builder_.AddDestination(path::Full(destination));
        const std::size_t copy = builder_.AddSubfolder(into, path::LastName(source), topAttributes);
        builder_.AddStep(CopyKind::WholeFolder, source, into, copy);

        std::vector<SourceFolder> folders{{from, copy, kNoFolder, std::nullopt}};
        // Breadth first, so every folder is listed after the one it lies in.
        for (std::size_t index = 0; index < folders.size(); ++index) {
            const std::wstring folderSource = folders[index].path;
            const std::size_t folderTarget = folders[index].target;
            const FolderState state = ForEachEntry(folderSource, L"*", [&](const FolderEntry& entry) {
                if (!entry.IsFolder()) {
                    AddFile(folderSource, entry, folderTarget);
                    return true;
                }
                const std::wstring entrySource = path::Join(folderSource, entry.name);
                std::optional<FolderIdentity> identity;
                if (entry.IsLink()) {
                    identity = IdentityOf(entrySource, L"follow the link");
                    if (LeadsBack(folders, index, *identity)) {
                        return true;  // its contents are being copied already, from above
                    }
                }
                const std::size_t target = builder_.AddSubfolder(folderTarget, entry.name, entry.attributes);
                folders.push_back({entrySource, target, index, identity});
                return true;
            });
            if (state == FolderState::Missing) {
                throw ErrorFor(ERROR_PATH_NOT_FOUND, L"read the folder", {path::Display(folderSource)});
            }
        }
    }

    // True when `link` leads to the folder at `index`, to any folder it lies in, or
    // to any folder above the add-on folder.
    bool LeadsBack(std::vector<SourceFolder>& folders, std::size_t index, const FolderIdentity& link) {
        for (std::size_t i = index; i != kNoFolder; i = folders[i].parent) {
            if (!folders[i].identity) {
                folders[i].identity = IdentityOf(folders[i].path, L"follow the link");
            }
            if (*folders[i].identity == link) {
                return true;
            }
        }
        if (!addonAncestors_) {
            addonAncestors_.emplace();
            const std::wstring& addon = builder_.Plan().addonFolder;
            for (std::wstring above = path::Parent(addon); !above.empty(); above = path::Parent(above)) {
                if (const auto identity = IdentityIfThere(path::Extended(above), L"read the folder")) {
                    addonAncestors_->push_back(*identity);
                }
            }
        }
        return std::find(addonAncestors_->begin(), addonAncestors_->end(), link) != addonAncestors_->end();
    }

    void AddFile(const std::wstring& sourceFolder, const FolderEntry& entry, std::size_t folder) {
        builder_.AddFile({std::make_shared<DiskFile>(path::Join(sourceFolder, entry.name), entry.size), entry.name,
                          entry.size, entry.lastWrite, entry.attributes},
                         folder);
    }

    PlanBuilder builder_;
    std::optional<std::vector<FolderIdentity>> addonAncestors_;
};

}  // namespace

InstallationPlan PlanInstallation(const std::wstring& addonFolder, const std::wstring& simulatorRoot,
                                  const std::vector<InstallStep>& steps) {
    if (const std::optional<ArchivePath> inArchive = SplitArchivePath(addonFolder)) {
        return PlanFromArchive(*inArchive, simulatorRoot, steps);
    }
    DiskPlanner planner(addonFolder, simulatorRoot);
    for (const InstallStep& step : steps) {
        planner.Add(step);
    }
    return planner.Finish();
}

}  // namespace wingdock
