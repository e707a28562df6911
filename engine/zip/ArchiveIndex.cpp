#include "engine/zip/ArchiveIndex.h"

#include <algorithm>

#include "engine/base/PathText.h"

namespace wingdock {
namespace {

std::wstring_view ParentOf(std::wstring_view path) {
    const std::size_t separator = path.find_last_of(L'\\');
    return separator == std::wstring_view::npos ? std::wstring_view() : path.substr(0, separator);
}

std::wstring_view LastNameOf(std::wstring_view path) {
    const std::size_t separator = path.find_last_of(L'\\');
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

// As the folder lists order names: ignoring letter case, then by code point.
bool NameBefore(const std::wstring& a, const std::wstring& b) {
    const int order =
        CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE);
    return order != CSTR_EQUAL ? order == CSTR_LESS_THAN : a < b;
}

}  // namespace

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
            folders_[FolderFor(ParentOf(entry.name))].files.push_back({i, std::wstring(LastNameOf(entry.name))});
        }
    }
    for (Folder& folder : folders_) {
        std::sort(folder.subfolders.begin(), folder.subfolders.end(),
                  [this](std::size_t a, std::size_t b) { return NameBefore(folders_[a].name, folders_[b].name); });
    }
}

std::size_t ArchiveIndex::FolderFor(std::wstring_view path) {
    const std::wstring key = path::CaseKey(path);
    if (const auto known = byKey_.find(key); known != byKey_.end()) {
        return known->second;
    }
    const std::size_t parent = FolderFor(ParentOf(path));
    const std::size_t index = folders_.size();
    folders_.push_back({std::wstring(path), std::wstring(LastNameOf(path)), 0, {}, {}});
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
