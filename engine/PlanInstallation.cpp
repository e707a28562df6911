// PlanInstallation: one listing of each add-on folder and each destination folder.
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/FileError.h"
#include "engine/FolderEntries.h"
#include "engine/FolderIdentity.h"
#include "engine/InstallationPlan.h"
#include "engine/PathText.h"
#include "engine/TemporaryName.h"

namespace wingdock {
namespace {

// A destination folder's entries by name, letter case folded.
using Listing = std::unordered_map<std::wstring, FolderEntry>;

// An add-on folder being listed for a WholeFolder step.
struct SourceFolder {
    std::wstring path;                       // extended-length
    std::size_t target;                      // its copy, index in the plan's folders
    std::size_t parent;                      // index in the list of source folders; kNoFolder at the top
    std::optional<FolderIdentity> identity;  // found only when a link needs it
};

class Planner {
public:
    Planner(const std::wstring& addonFolder, const std::wstring& simulatorRoot) {
        plan_.addonFolder = path::Full(addonFolder);
        plan_.simulatorRoot = simulatorRoot;
        // Copying a drive root would pour a whole drive into the aircraft folder.
        if (path::IsRoot(plan_.addonFolder)) {
            throw FileError(L"install the add-on from", {plan_.addonFolder},
                            L"that is the root of a whole drive; choose the add-on's own folder");
        }
    }

    void Add(const InstallStep& step) {
        if (step.kind == CopyKind::FilesInFolder) {
            AddFilesInFolder(path::Full(step.source), step.destination);
        } else {
            AddWholeFolder(path::Full(step.source), step.destination);
        }
    }

    InstallationPlan Finish() { return std::move(plan_); }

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
        const std::size_t into = AddDestination(path::Full(destination));
        plan_.steps.push_back({CopyKind::FilesInFolder, source, into, kNoFolder});
        for (const FolderEntry& file : files) {
            AddFile(from, file, into);
        }
    }

    void AddWholeFolder(const std::wstring& source, const std::wstring& destination) {
        if (path::IsRoot(source)) {
            throw FileError(L"copy the folder", {source},
                            L"it is the root of a drive, not a folder that can be copied under its own name",
                            ERROR_INVALID_NAME);
        }
        const std::wstring from = path::Extended(source);
        const DWORD topAttributes = GetFileAttributesW(from.c_str());
        if (topAttributes == INVALID_FILE_ATTRIBUTES) {
            ThrowLastError(L"read the folder", {source});
        }
        if ((topAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            throw FileError(L"read the folder", {source}, L"it is a file, not a folder", ERROR_DIRECTORY);
        }
        const std::size_t into = AddDestination(path::Full(destination));
        const std::size_t copy = AddSubfolder(into, path::LastName(source), topAttributes);
        plan_.steps.push_back({CopyKind::WholeFolder, source, into, copy});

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
                const std::size_t target = AddSubfolder(folderTarget, entry.name, entry.attributes);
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
            for (std::wstring above = path::Parent(plan_.addonFolder); !above.empty(); above = path::Parent(above)) {
                if (const auto identity = IdentityIfThere(path::Extended(above), L"read the folder")) {
                    addonAncestors_->push_back(*identity);
                }
            }
        }
        return std::find(addonAncestors_->begin(), addonAncestors_->end(), link) != addonAncestors_->end();
    }

    // A step's destination folder (a full path), listed once however many steps write into it.
    std::size_t AddDestination(const std::wstring& folder) {
        const std::wstring key = path::CaseKey(folder);
        if (const auto known = destinations_.find(key); known != destinations_.end()) {
            return known->second;
        }
        const std::wstring extended = path::Extended(folder);
        const DWORD attributes = GetFileAttributesW(extended.c_str());
        const Found found = attributes == INVALID_FILE_ATTRIBUTES                ? Found::Nothing
                            : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Found::Folder
                                                                             : Found::File;
        const std::size_t index = AddFolder({extended, kNoFolder, 0, found});
        destinations_.emplace(key, index);
        return index;
    }

    std::size_t AddSubfolder(std::size_t parent, const std::wstring& name, DWORD attributes) {
        const FolderEntry* there = Find(parent, name);
        const Found found = there == nullptr ? Found::Nothing : there->IsFolder() ? Found::Folder : Found::File;
        return AddFolder({path::Join(plan_.folders[parent].path, name), parent, attributes, found});
    }

    std::size_t AddFolder(PlannedFolder folder) {
        const std::size_t index = plan_.folders.size();
        plan_.folders.push_back(std::move(folder));
        listings_.emplace_back();
        if (plan_.folders[index].Exists()) {
            ListDestination(index);
        }
        return index;
    }

    void ListDestination(std::size_t index) {
        const std::wstring& folder = plan_.folders[index].path;
        Listing listing;
        ForEachEntry(folder, L"*", [&](const FolderEntry& entry) {
            if (IsStaleTemporary(entry.name, entry.lastWrite)) {
                plan_.staleTemporaries.push_back({path::Join(folder, entry.name), entry.IsFolder()});
            } else {
                listing.emplace(path::CaseKey(entry.name), entry);
            }
            return true;
        });
        listings_[index] = std::move(listing);
    }

    // What stands under `name` in destination folder `folder`; nothing when the folder is new.
    const FolderEntry* Find(std::size_t folder, const std::wstring& name) const {
        if (!listings_[folder]) {
            return nullptr;
        }
        const auto found = listings_[folder]->find(path::CaseKey(name));
        return found == listings_[folder]->end() ? nullptr : &found->second;
    }

    void AddFile(const std::wstring& sourceFolder, const FolderEntry& entry, std::size_t folder) {
        PlannedFile file;
        file.source = std::make_shared<DiskFile>(path::Join(sourceFolder, entry.name), entry.size);
        file.folder = folder;
        file.destination = path::Join(plan_.folders[folder].path, entry.name);
        file.size = entry.size;
        file.lastWrite = entry.lastWrite;
        file.attributes = entry.attributes;
        if (const FolderEntry* there = Find(folder, entry.name)) {
            file.found = there->IsFolder() ? Found::Folder : Found::File;
            file.foundAttributes = there->attributes;
        }
        plan_.totalBytes += entry.size;
        plan_.files.push_back(std::move(file));
    }

    InstallationPlan plan_;
    std::vector<std::optional<Listing>> listings_;  // by folder index; only for folders that exist
    std::unordered_map<std::wstring, std::size_t> destinations_;
    std::optional<std::vector<FolderIdentity>> addonAncestors_;
};

}  // namespace

InstallationPlan PlanInstallation(const std::wstring& addonFolder, const std::wstring& simulatorRoot,
                                  const std::vector<InstallStep>& steps) {
    Planner planner(addonFolder, simulatorRoot);
    for (const InstallStep& step : steps) {
        planner.Add(step);
    }
    return planner.Finish();
}

}  // namespace wingdock
