#pragma once
// Folders held open while a copy writes into them, and new files created by their own
// name inside one. Created through its folder, a file's name is looked up alone rather
// than with every folder on its path: Wine, which compares names without regard to case
// in its own code, then does much less work per file.

#include <windows.h>

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/UniqueHandle.h"

namespace wingdock {

// Folders opened on first use and held until this is destroyed, for any number of threads.
class OpenFolders {
public:
    // The open folder at `path` (extended-length), able to take new files; null when it
    // can't be opened, and the caller then creates its file by the whole path, which
    // reports any failure itself.
    HANDLE At(const std::wstring& path);

private:
    std::mutex mutex_;
    std::unordered_map<std::wstring, FileHandle> open_;
};

// Creates the file `name` (one name, no separator) inside the open folder `folder` as
// CreateFileW(folder\name, access, no sharing, CREATE_NEW, attributes) would, for
// synchronous writes. On failure the handle is invalid and GetLastError() holds the error
// CreateFileW would have set (ERROR_FILE_EXISTS when the name is taken).
FileHandle CreateNewFileIn(HANDLE folder, std::wstring_view name, DWORD access, DWORD attributes);

}  // namespace wingdock
