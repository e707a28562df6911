#include "engine/zip/ArchiveIndex.h"

#include <algorithm>

#include "engine/base/PathText.h"

namespace wingdock {

ArchiveIndex::ArchiveIndex(std::span<const ZipEntry> entries) {
    folders_.push_back({});
    byKey_.emplace(std::wstring(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& entry = entries[i];
        if (entry.isFolder) {
            Folder& folder = folders_[FolderFor(entry.name)];
            if (folder.attributes == 0) {
                folder.attributes = entry.attributes;
            }
        } else {
            folders_[FolderFor(path::Parent(entry.name))].files.push_back(
                {i, path::LastName(entry.name), entry.size, entry.lastWrite, entry.attributes});
        }
    }
    for (Folder& folder : folders_) {
        std::sort(folder.subfolders.begin(), folder.subfolders.end(), [this](std::size_t a, std::size_t b) {
            return path::NameBefore(folders_[a].name, folders_[b].name);
        });
    }
}

std::size_t ArchiveIndex::FolderFor(std::wstring_view path) {
    const std::wstring key = path::CaseKey(path);
    if (const auto known = byKey_.find(key); known != byKey_.end()) {
        return known->second;
    }
    const std::size_t parent = FolderFor(path::Parent(path));
    const std::size_t index = folders_.size();
    folders_.push_back({std::wstring(path), path::LastName(path), 0, {}, {}});
    folders_[parent].subfolders.push_back(index);
    byKey_.emplace(key, index);
    return index;
}

const ArchiveIndex::Folder* ArchiveIndex::Find(std::wstring_view inner) const {
    const auto found = byKey_.find(path::CaseKey(inner));
    return found == byKey_.end() ? nullptr : &folders_[found->second];
}

std::vector<std::wstring> ArchiveIndex::SubfolderNames(const Folder& folder) const {
    std::vector<std::wstring> names;
    names.reserve(folder.subfolders.size());
    for (const std::size_t index : folder.subfolders) {
        names.push_back(folders_[index].name);
    }
    return names;
}

}  // namespace wingdock
