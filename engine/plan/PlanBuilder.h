#pragma once
// The simulator's side of planning an install, the same whether the add-on is a
// folder on disk or inside a zip archive: each destination folder listed once,
// each copy placed with what it would replace, and Wingdock's stale temporaries
// found on the way. The add-on's side hands it the folders and files to copy.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/FolderEntries.h"
#include "engine/files/FileSource.h"
#include "engine/plan/InstallationPlan.h"

namespace wingdock {

// One file of the add-on to copy.
struct SourceFile {
    std::shared_ptr<const FileSource> source;
    std::wstring name;  // its name in the folder it is copied into
    std::uint64_t size = 0;
    FILETIME lastWrite{};
    DWORD attributes = 0;
};

// When the folder (extended-length) last changed; nothing when no folder is there, or it
// can't be looked at.
std::optional<FILETIME> LastWriteOfFolder(const std::wstring& folder);

class PlanBuilder {
public:
    PlanBuilder(AddonLocation addon, std::wstring simulatorRoot);

    // A step's destination folder (a full path), listed once however many steps write into it.
    std::size_t AddDestination(const std::wstring& folder);
    // The folder `name` inside the planned folder `parent`; hidden and system in
    // `attributes` are carried to it when it is new.
    std::size_t AddSubfolder(std::size_t parent, const std::wstring& name, DWORD attributes);
    // `from`: the add-on's folder copied from, relative to the add-on folder.
    void AddStep(CopyKind kind, const std::wstring& from, std::size_t destination, std::size_t copy);
    // A file copied into the planned folder `folder`.
    void AddFile(SourceFile file, std::size_t folder);

    InstallationPlan Finish() { return std::move(plan_); }

private:
    // A destination folder's entries by name, letter case folded.
    using Listing = std::unordered_map<std::wstring, FolderEntry>;

    std::size_t AddFolder(PlannedFolder folder);
    void ListDestination(std::size_t index);
    // What stands under `name` in destination folder `folder`; nothing when the folder is new.
    const FolderEntry* Find(std::size_t folder, const std::wstring& name) const;

    InstallationPlan plan_;
    std::vector<std::optional<Listing>> listings_;  // by folder index; only for folders that exist
    std::unordered_map<std::wstring, std::size_t> destinations_;
};

}  // namespace wingdock
