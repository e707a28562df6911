#pragma once
// What copying a folder at every depth involves: the folders to create and the
// files to copy, listed before anything is written.

#include <string>
#include <vector>

#include "engine/FileCopy.h"

namespace wingdock {

struct FolderToCreate {
    std::wstring path;  // extended-length
    DWORD attributes;   // of the source folder
};

struct FolderCopyPlan {
    std::vector<FolderToCreate> folders;  // parents before their subfolders; `target` first
    std::vector<FileCopyJob> files;
};

// Lists `source` (an extended-length folder path) at every depth for a copy
// into `target`. A folder reached through a link (junction or symbolic link)
// that leads back to a folder it lies in is left out, so a link can never make
// the copy run without end. Throws FileError.
FolderCopyPlan PlanFolderCopy(const std::wstring& source, const std::wstring& target);

}  // namespace wingdock
