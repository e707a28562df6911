/*
 * Reads an add-on folder on disk as an AddonTree, with every path built from an extended-length
 * form of the folder. Top checks that the folder exists and is a folder. List reads one folder
 * relative to it, and Source hands out one of its files for copying. While listing, each folder
 * link is checked by LeadsBack against the identities of the listed folder, the folders it lies
 * in, and the folders above the add-on. Those identities are cached in identities_ and above_, so
 * each is looked up at most once per tree.
 */
#include "engine/addon/DiskTree.h"

#include <algorithm>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"

namespace wingdock {

DiskTree::DiskTree(AddonLocation location)
    : AddonTree(std::move(location)), extended_(path::Extended(Location().folder)) {}

std::wstring DiskTree::At(std::wstring_view relative) const { return path::JoinRelative(extended_, relative); }

TreeEntry DiskTree::Top() const {
    // Asks for the extended-length path, so a folder whose full path is longer than MAX_PATH can
    // still be read.
    const DWORD attributes = GetFileAttributesW(extended_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        ThrowLastError(L"read the folder", {Location().folder});
    }
    // The path exists but names a file; this is reported as its own error rather than one from the
    // system.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw SystemError(L"read the folder", {Location().folder}, L"it is a file, not a folder", ERROR_DIRECTORY);
    }
    // The top entry carries no size or write time; only its name and attributes matter to callers.
    return {.name = Location().CopyName(), .folder = true, .attributes = attributes};
}

std::optional<std::vector<TreeEntry>> DiskTree::List(std::wstring_view relative) const {
    const std::wstring folder = At(relative);
    std::vector<TreeEntry> entries;
    // ForEachEntry reports Missing separately, so a folder that is gone gives nothing while an
    // empty folder gives an empty list.
    const FolderState state = ForEachEntry(folder, L"*", [&](const FolderEntry& entry) {
        // Only links to folders are checked, and a link that loops is dropped from the listing
        // rather than reported. Links to files and plain folders are kept as they are.
        if (entry.IsFolder() && entry.IsLink() &&
            LeadsBack(relative, IdentityOf(path::Join(folder, entry.name), L"follow the link"))) {
            return true;
        }
        entries.push_back({.name = entry.name,
                           .folder = entry.IsFolder(),
                           .size = entry.IsFolder() ? 0 : entry.size,
                           .lastWrite = entry.lastWrite,
                           .attributes = entry.attributes});
        return true;
    });
    if (state == FolderState::Missing) {
        return std::nullopt;
    }
    return entries;
}

std::shared_ptr<const FileSource> DiskTree::Source(std::wstring_view relative, const TreeEntry& file) const {
    return std::make_shared<DiskFile>(path::Join(At(relative), file.name), file.size);
}

bool DiskTree::LeadsBack(std::wstring_view relative, const FolderIdentity& link) const {
    // The folder listed and every folder it lies in, up to the add-on folder.
    for (std::wstring folder(relative);; folder = path::Parent(folder)) {
        // Keyed case-folded, so "Panel" and "panel" share one cached identity.
        const std::wstring key = path::CaseKey(folder);
        auto known = identities_.find(key);
        if (known == identities_.end()) {
            known = identities_.emplace(key, IdentityOf(At(folder), L"follow the link")).first;
        }
        if (known->second == link) {
            return true;
        }
        if (folder.empty()) {
            break;
        }
    }
    // Folders above the add-on are gathered once, on the first link that is not found among the
    // add-on's own folders.
    if (!above_) {
        above_.emplace();
        for (std::wstring folder = path::Parent(Location().folder); !folder.empty(); folder = path::Parent(folder)) {
            // Ancestors whose identity can't be found are skipped, not treated as errors.
            if (const auto identity = IdentityIfThere(path::Extended(folder), L"read the folder")) {
                above_->push_back(*identity);
            }
        }
    }
    return std::find(above_->begin(), above_->end(), link) != above_->end();
}

}  // namespace wingdock
