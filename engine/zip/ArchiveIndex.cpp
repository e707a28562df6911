#include "engine/zip/ArchiveIndex.h"

#include <algorithm>

#include "engine/base/PathText.h"

namespace wingdock {

ArchiveIndex::ArchiveIndex(std::span<const ZipEntry> entries) {
    folders_.emplace_back();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& entry = entries[i];
        // Folder by folder from the top, no step looking back at the path before it.
        std::size_t folder = zip::NameTree::kTop;
        zip::ForEachName(entry.name, [&](std::wstring_view name, bool last) {
            if (last && !entry.isFolder) {
                folders_[folder].files.push_back(
                    {i, std::wstring(name), entry.size, entry.lastWrite, entry.attributes});
                return;
            }
            folder = FolderIn(folder, name);
        });
        if (entry.isFolder && folders_[folder].attributes == 0) {
            folders_[folder].attributes = entry.attributes;
        }
    }
    for (Folder& folder : folders_) {
        std::sort(folder.subfolders.begin(), folder.subfolders.end(), [this](std::size_t a, std::size_t b) {
            return path::NameBefore(folders_[a].name, folders_[b].name);
        });
    }
}

std::size_t ArchiveIndex::FolderIn(std::size_t parent, std::wstring_view name) {
    const zip::NameTree::Added added = tree_.Add(parent, name);
    if (added.isNew) {
        folders_.push_back({std::wstring(name), 0, {}, {}});
        folders_[parent].subfolders.push_back(added.node);
    }
    return added.node;
}

const ArchiveIndex::Folder* ArchiveIndex::Find(std::wstring_view inner) const {
    std::size_t folder = zip::NameTree::kTop;
    bool found = true;
    zip::ForEachName(inner, [&](std::wstring_view name, bool) {
        if (!found) {
            return;
        }
        const std::optional<std::size_t> next = tree_.Find(folder, name);
        found = next.has_value();
        folder = next.value_or(folder);
    });
    return found ? &folders_[folder] : nullptr;
}

}  // namespace wingdock
