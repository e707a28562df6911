#include "ui/AddonFolders.h"

#include "engine/zip/ArchiveFolders.h"
#include "engine/zip/ArchivePath.h"
#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "ui/toolkit/FolderScan.h"

namespace wingdock {
namespace {

// The .zip files directly in `folder`, hidden ones left out, in the folders' order.
std::vector<std::wstring> ArchivesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    ForEachEntry(path::Extended(folder), L"*", [&names](const FolderEntry& entry) {
        if (!entry.IsFolder() && (entry.attributes & FILE_ATTRIBUTE_HIDDEN) == 0 && HasArchiveName(entry.name)) {
            names.push_back(entry.name);
        }
        return true;
    });
    SortFolderNames(names);
    return names;
}

}  // namespace

FolderSource AddonFolders() {
    return {[](const std::wstring& fullPath) {
                if (SplitArchivePath(fullPath)) {
                    return FolderListing{ArchiveSubfolders(fullPath), {}};
                }
                FolderListing listing{ListSubfolders(fullPath), {}};
                listing.archives = ArchivesIn(fullPath);
                return listing;
            },
            [](const std::wstring& fullPath) { return IsArchiveFile(fullPath); }};
}

}  // namespace wingdock
