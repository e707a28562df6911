#include "engine/addon/AddonTree.h"

#include "engine/addon/ArchiveTree.h"
#include "engine/addon/DiskTree.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/zip/ArchiveError.h"

namespace wingdock {

std::wstring AddonTree::Shown(std::wstring_view relative) const {
    return path::JoinRelative(location_.Shown(), relative);
}

std::vector<TreeEntry> AddonTree::ListExisting(std::wstring_view relative, const std::wstring& operation) const {
    std::optional<std::vector<TreeEntry>> entries = List(relative);
    if (!entries) {
        ThrowNoFolder(relative, operation);
    }
    return std::move(*entries);
}

void AddonTree::ThrowNoFolder(std::wstring_view relative, const std::wstring& operation) const {
    if (location_.InArchive()) {
        throw ArchiveError(ArchiveFault::NoSuchFolder, operation, {Shown(relative)},
                           L"the zip archive \"" + location_.archive + L"\" holds no folder \"" +
                               path::JoinRelative(location_.folder, relative) + L"\"");
    }
    throw ErrorFor(ERROR_PATH_NOT_FOUND, operation, {Shown(relative)});
}

std::unique_ptr<AddonTree> OpenAddonTree(const AddonLocation& location) {
    if (location.InArchive()) {
        return OpenArchiveTree(location);
    }
    return std::make_unique<DiskTree>(location);
}

std::vector<std::wstring> FolderNames(const std::vector<TreeEntry>& entries) {
    std::vector<std::wstring> names;
    for (const TreeEntry& entry : entries) {
        if (entry.folder) {
            names.push_back(entry.name);
        }
    }
    return names;
}

}  // namespace wingdock
