#include "engine/addon/AddonTree.h"

#include <algorithm>
#include <array>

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

bool CarriesNoWeight(const TreeEntry& entry) {
    if (entry.folder) {
        return path::SameIgnoringCase(entry.name, L"__MACOSX");
    }
    constexpr std::array<std::wstring_view, 19> kLight = {
        L".txt", L".pdf", L".doc",  L".docx", L".rtf", L".htm", L".html", L".nfo", L".diz",     L".url",
        L".md",  L".jpg", L".jpeg", L".png",  L".gif", L".bmp", L".ini",  L".db",  L".ds_store"};
    return std::any_of(kLight.begin(), kLight.end(),
                       [&](std::wstring_view end) { return path::EndsWithIgnoringCase(entry.name, end); });
}

bool HasFolderNamed(const std::vector<TreeEntry>& entries, std::wstring_view name) {
    return std::any_of(entries.begin(), entries.end(), [&](const TreeEntry& entry) {
        return entry.folder && path::SameIgnoringCase(entry.name, name);
    });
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
