/*
 * Removes files and whole folder trees, creates the missing folders above a path, and moves paths,
 * turning each Win32 failure into a SystemError that names the path as a user would see it. For
 * every removal here, a path that is already absent counts as removed. RemoveTree collects folders
 * in a list that grows as it goes, not by recursion, and removes the folders themselves with
 * RemoveFolder only after their contents are gone.
 */
#include "engine/files/FileOps.h"

#include <windows.h>

#include <vector>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"

namespace wingdock {
namespace {

// Either code means the path is already gone, which each removal here treats as success.
bool NothingThere(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

void RemoveFolder(const std::wstring& path) {
    // Clears read-only first, since it would make the removal fail; if clearing fails,
    // RemoveDirectoryW reports the error.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!RemoveDirectoryW(path.c_str()) && !NothingThere(GetLastError())) {
        ThrowLastError(L"remove the folder", {path::Display(path)});
    }
}

}  // namespace

void RemoveFile(const std::wstring& path) {
    if (DeleteFileW(path.c_str())) {
        return;
    }
    DWORD code = GetLastError();
    // Access denied can come from the read-only attribute: once it is cleared the delete is tried
    // once more, and any other denial remains the error.
    if (code == ERROR_ACCESS_DENIED && SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL)) {
        if (DeleteFileW(path.c_str())) {
            return;
        }
        code = GetLastError();
    }
    if (!NothingThere(code)) {
        throw ErrorFor(code, L"delete the file", {path::Display(path)});
    }
}

void RemoveTree(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        if (NothingThere(GetLastError())) {
            return;
        }
        ThrowLastError(L"remove", {path::Display(path)});
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        RemoveFile(path);
        return;
    }
    // Folder by folder, without recursion, so no depth of nesting can exhaust the stack:
    // each folder's files and links go as it is listed (listed first, removed after, so a
    // folder is not changed while it is read), its subfolders are listed after it, and the
    // folders themselves go last, deepest first.
    std::vector<std::wstring> folders{path};
    // A folder that is itself a link is never listed, because the walk starts past index 0; only
    // the link goes, in the last loop.
    const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // Indexes are used, not iterators, because push_back below grows the list while it is walked
    // and can move its elements.
    for (std::size_t i = link ? 1 : 0; i < folders.size(); ++i) {
        std::vector<FolderEntry> entries;
        ForEachEntry(folders[i], L"*", [&entries](const FolderEntry& entry) {
            entries.push_back(entry);
            return true;
        });
        for (const FolderEntry& entry : entries) {
            std::wstring inner = path::Join(folders[i], entry.name);
            // A linked folder is removed as an entry and never entered, so nothing it leads to is
            // touched.
            if (entry.IsFolder() && !entry.IsLink()) {
                folders.push_back(std::move(inner));
            } else if (entry.IsFolder()) {
                RemoveFolder(inner);
            } else {
                RemoveFile(inner);
            }
        }
    }
    // Each subfolder was appended after its parent, so reverse order removes every folder after
    // all the folders inside it.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        RemoveFolder(*folder);
    }
}

void CreateMissingFolders(const std::wstring& folder, const std::function<void(const std::wstring&)>& created) {
    std::vector<std::wstring> missing;
    // Walks upward until a folder exists: with only a existing, asking for a\b\c collects a\b\c
    // then a\b, and the second loop creates a\b first.
    for (std::wstring above = folder; !above.empty() && !IsFolderAt(above); above = path::Parent(above)) {
        missing.push_back(above);
    }
    for (auto make = missing.rbegin(); make != missing.rend(); ++make) {
        if (!CreateDirectoryW(make->c_str(), nullptr)) {
            ThrowLastError(L"create the folder", {path::Display(*make)});
        }
        if (created) {
            created(*make);
        }
    }
}

void MovePath(const std::wstring& from, const std::wstring& to, AtDestination atDestination, const wchar_t* operation,
              const std::wstring& shownAs) {
    // Without MOVEFILE_REPLACE_EXISTING, a destination that is taken makes MoveFileExW fail.
    const DWORD flags = atDestination == AtDestination::Replace ? MOVEFILE_REPLACE_EXISTING : 0;
    if (!MoveFileExW(from.c_str(), to.c_str(), flags)) {
        ThrowLastError(operation, {shownAs});
    }
}

}  // namespace wingdock
