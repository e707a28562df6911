/*
 * Builds the simulator's side of an InstallationPlan. Each planned folder is appended to
 * plan_.folders with a slot at the same index in listings_. A folder that already exists is listed
 * once, its entries keyed by case-folded name, so AddSubfolder and AddFile can tell what each copy
 * would replace. AddStep must come before the AddFile calls of its step, because each file takes
 * the index of the last step added.
 */
#include "engine/plan/PlanBuilder.h"

#include "engine/base/PathText.h"
#include "engine/files/TemporaryName.h"

namespace wingdock {

// Gives nothing both when the attributes can't be read and when the path is a file rather than a
// folder.
std::optional<FILETIME> LastWriteOfFolder(const std::wstring& folder) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(folder.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return std::nullopt;
    }
    return data.ftLastWriteTime;
}

PlanBuilder::PlanBuilder(AddonLocation addon, std::wstring simulatorRoot) {
    plan_.addon = std::move(addon);
    // Destinations are the root joined with a step's folder, resolved as the system does.
    plan_.rootFolder = path::Full(path::Join(simulatorRoot, L""));
    plan_.simulatorRoot = std::move(simulatorRoot);
}

std::size_t PlanBuilder::AddDestination(const std::wstring& folder) {
    // With the case-folded key, two steps whose folders differ only in letter case share one
    // planned folder and one listing.
    const std::wstring key = path::CaseKey(folder);
    if (const auto known = destinations_.find(key); known != destinations_.end()) {
        return known->second;
    }
    const std::wstring extended = path::Extended(folder);
    // A destination has no parent and no attributes to carry; KindAt reports what stands at its
    // path now.
    const std::size_t index = AddFolder({extended, kNoFolder, 0, KindAt(extended)});
    destinations_.emplace(key, index);
    return index;
}

std::size_t PlanBuilder::AddSubfolder(std::size_t parent, const std::wstring& name, DWORD attributes) {
    const FolderEntry* there = Find(parent, name);
    // Inside a new parent, Find returns nothing, so every folder below a new one is planned as new
    // too.
    const PathKind found = there == nullptr ? PathKind::Nothing : there->IsFolder() ? PathKind::Folder : PathKind::File;
    return AddFolder({path::Join(plan_.folders[parent].path, name), parent, attributes, found});
}

void PlanBuilder::AddStep(CopyKind kind, const std::wstring& from, std::size_t destination, std::size_t copy) {
    plan_.steps.push_back({kind, from, destination, copy});
}

void PlanBuilder::AddFile(SourceFile source, std::size_t folder) {
    PlannedFile file;
    file.step = plan_.steps.size() - 1;  // files are added after the step that copies them
    file.folder = folder;
    file.destination = path::Join(plan_.folders[folder].path, source.name);
    file.size = source.size;
    file.lastWrite = source.lastWrite;
    file.attributes = source.attributes;
    // Only a folder that existed when planned has a listing, so a file in a new folder keeps found
    // Nothing and a zero found size.
    if (const FolderEntry* there = Find(folder, source.name)) {
        file.found = there->IsFolder() ? PathKind::Folder : PathKind::File;
        file.foundAttributes = there->attributes;
        file.foundSize = there->size;
    }
    file.source = std::move(source.source);
    plan_.totalBytes += file.size;
    plan_.files.push_back(std::move(file));
}

std::size_t PlanBuilder::AddFolder(PlannedFolder folder) {
    const std::size_t index = plan_.folders.size();
    plan_.folders.push_back(std::move(folder));
    // The listing slot stays empty unless the folder exists, and Find treats an empty slot as a
    // new folder.
    listings_.emplace_back();
    if (plan_.folders[index].Exists()) {
        // A folder whose last-write time can't be read gets a zero time instead of failing the
        // plan.
        plan_.folders[index].foundLastWrite = LastWriteOfFolder(plan_.folders[index].path).value_or(FILETIME{});
        ListDestination(index);
    }
    return index;
}

void PlanBuilder::ListDestination(std::size_t index) {
    const std::wstring& folder = plan_.folders[index].path;
    Listing listing;
    ForEachEntry(folder, L"*", [&](const FolderEntry& entry) {
        // Stale temporaries are kept out of the listing, so no planned copy counts them as
        // something it would replace.
        if (IsStaleTemporary(entry.name, entry.lastWrite)) {
            plan_.staleTemporaries.push_back({path::Join(folder, entry.name), entry.IsFolder()});
        } else {
            listing.emplace(path::CaseKey(entry.name), entry);
        }
        return true;
    });
    listings_[index] = std::move(listing);
}

const FolderEntry* PlanBuilder::Find(std::size_t folder, const std::wstring& name) const {
    if (!listings_[folder]) {
        return nullptr;
    }
    const auto found = listings_[folder]->find(path::CaseKey(name));
    return found == listings_[folder]->end() ? nullptr : &found->second;
}

}  // namespace wingdock
