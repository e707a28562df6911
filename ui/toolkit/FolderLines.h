#pragma once
// The lines the folder list shows, made from paths alone (no file system): the chain
// from the root down to the open folder with its subfolders, the Drives line and the drives.

#include "ui/toolkit/Drives.h"

#include <string>
#include <vector>

namespace wingdock {

// Case-insensitive ordinal order for folder names.
void SortFolderNames(std::vector<std::wstring>& names);

// One line of the folder list.
struct FolderLine {
    std::wstring path;     // full path of the folder
    std::wstring label;    // what the line shows: the root's path or the folder's name
    int depth = 0;         // indentation level: 0 for the root
    bool open = false;     // on the chain down to the open folder (open-folder picture)
    bool archive = false;  // an archive that opens like a folder (archive picture)
    bool operator==(const FolderLine&) const = default;
};

// The lines for the open folder `path` with its (sorted) subfolders: the chain from the
// root down to the folder, each open and one level deeper than the last, then the
// subfolders one level deeper than the folder, then its archives (`archiveNames`) as deep.
std::vector<FolderLine> FolderLines(const std::wstring& path, const std::vector<std::wstring>& subfolderNames,
                                    const std::vector<std::wstring>& archiveNames = {});

// The label of the line above the drive root that leads to every drive.
inline constexpr wchar_t kDrivesLabel[] = L"Drives";

// `lines` under a Drives line: each one level deeper, below an open Drives line (its path empty).
std::vector<FolderLine> UnderDrivesLine(std::vector<FolderLine> lines);

// What the Drives line shows when opened: itself, open, then each drive's root with its
// label ("C:\ [System]"), one level deeper, in the order given.
std::vector<FolderLine> DriveLines(const std::vector<MachineDrive>& drives);

}  // namespace wingdock
