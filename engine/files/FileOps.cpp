#include "engine/files/FileOps.h"

#include <windows.h>

#include <vector>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"

namespace wingdock {
namespace {

bool NothingThere(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

void RemoveFolder(const std::wstring& path) {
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
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        // Listed first, removed after: a folder is not changed while it is being read.
        std::vector<FolderEntry> entries;
        ForEachEntry(path, L"*", [&entries](const FolderEntry& entry) {
            entries.push_back(entry);
            return true;
        });
        for (const FolderEntry& entry : entries) {
            const std::wstring inner = path::Join(path, entry.name);
            if (entry.IsFolder() && !entry.IsLink()) {
                RemoveTree(inner);
            } else if (entry.IsFolder()) {
                RemoveFolder(inner);
            } else {
                RemoveFile(inner);
            }
        }
    }
    RemoveFolder(path);
}

void MovePath(const std::wstring& from, const std::wstring& to, bool replace, const wchar_t* operation,
              const std::wstring& shownAs) {
    if (!MoveFileExW(from.c_str(), to.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0)) {
        ThrowLastError(operation, {shownAs});
    }
}

}  // namespace wingdock
