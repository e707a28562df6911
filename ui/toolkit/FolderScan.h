#pragma once
// What the folder list reads from the file system.

#include <string>
#include <vector>

namespace wingdock {

// The full path of `path` (relative paths against the current folder, "y:" as that
// drive's current folder), without a trailing backslash except at a root and with the
// drive letter in capitals. Throws SystemError when the path cannot be resolved.
std::wstring FullFolderPath(const std::wstring& path);

// Names of the subfolders of `folder`, sorted case-insensitively; hidden folders are left
// out. Throws SystemError when `folder` is not a folder that can be read.
std::vector<std::wstring> ListSubfolders(const std::wstring& folder);

// The process's current folder, in FullFolderPath's form.
std::wstring CurrentFolder();

}  // namespace wingdock
