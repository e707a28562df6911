#pragma once
// New files created by their own name inside a folder held open. Created through its
// folder, a file's name is looked up alone rather than with every folder on its path:
// Wine, which compares names without regard to case in its own code, then does much
// less work per file.

#include <windows.h>

#include <string>
#include <string_view>

#include "engine/base/UniqueHandle.h"

namespace wingdock {

// The folder at `path` (extended-length) opened to create files in, shared for everything
// so holding it stands in nobody's way; invalid when it can't be opened, and the caller
// then creates its files by their whole paths, which report any failure themselves.
FileHandle OpenFolderForNewFiles(const std::wstring& path);

// Creates the file `name` (one name, no separator) inside the open folder `folder` as
// CreateFileW(folder\name, access, no sharing, CREATE_NEW, attributes) would, for
// synchronous writes. On failure the handle is invalid and GetLastError() holds the error
// CreateFileW would have set (ERROR_FILE_EXISTS when the name is taken).
FileHandle CreateNewFileIn(HANDLE folder, std::wstring_view name, DWORD access, DWORD attributes);

}  // namespace wingdock
