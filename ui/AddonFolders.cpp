#include "ui/AddonFolders.h"

#include "engine/addon/AddonTree.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/zip/ArchivePath.h"
#include "ui/InstallProblems.h"
#include "ui/toolkit/FolderLines.h"

namespace wingdock {
namespace {

// One listing of the folder: its subfolders, and on disk the .zip files beside them.
// Hidden folders and archives on disk are left out, as the plain folder list leaves them.
FolderListing ListAddonFolder(const std::wstring& fullPath) {
    const AddonLocation location = LocateAddon(fullPath);
    FolderListing listing;
    try {
        for (const TreeEntry& entry : OpenAddonTree(location)->ListExisting({}, L"open the folder")) {
            const bool hidden = !location.InArchive() && (entry.attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
            if (hidden) {
                continue;
            }
            if (entry.folder) {
                listing.subfolders.push_back(entry.name);
            } else if (!location.InArchive() && HasArchiveName(entry.name)) {
                listing.archives.push_back(entry.name);
            }
        }
    } catch (const SystemError& error) {
        throw ArchiveListingError(error);
    }
    // An archive's folders come sorted already.
    if (!location.InArchive()) {
        SortFolderNames(listing.subfolders);
        SortFolderNames(listing.archives);
    }
    return listing;
}

}  // namespace

FolderSource AddonFolders() {
    return {ListAddonFolder, [](const std::wstring& fullPath) { return IsArchiveFile(fullPath); }};
}

}  // namespace wingdock
