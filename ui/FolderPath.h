#pragma once
// Pure path handling for the folder list: splitting a folder's path into the chain of
// folders above it, joining names, and the entries the list shows.

#include <string>
#include <vector>

namespace wingdock {

// Length of the root part: 3 for "C:\", the "\\server\share\" part of a network path
// (2 + server + 1 + share + 1, or without the last backslash when the path ends there);
// 0 when the path has no recognised root.
size_t RootLength(const std::wstring& path);

// The path without a trailing backslash, except at a root ("C:\" stays "C:\"; "C:" becomes "C:\").
std::wstring WithoutTrailingSeparator(std::wstring path);

// "C:\" + "a" -> "C:\a"; "C:\a" + "b" -> "C:\a\b".
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);

// The folders from the root down to `path`: "C:\a\b" -> {"C:\", "C:\a", "C:\a\b"}.
std::vector<std::wstring> FolderChain(const std::wstring& path);

// The path in the \\?\ form that lifts the 260-character limit: "C:\a" -> "\\?\C:\a",
// "\\server\share\a" -> "\\?\UNC\server\share\a".
std::wstring ExtendedLengthPath(const std::wstring& path);

// Undoes ExtendedLengthPath (a path without the prefix is returned as it is).
std::wstring WithoutExtendedPrefix(const std::wstring& path);

// Case-insensitive ordinal order for folder names.
void SortFolderNames(std::vector<std::wstring>& names);

// One line of the folder list.
struct FolderEntry {
    std::wstring path;   // full path of the folder
    std::wstring label;  // what the line shows: the root's path or the folder's name
    int depth = 0;       // indentation level: 0 for the root
    bool open = false;   // on the chain down to the open folder (open-folder picture)
    bool operator==(const FolderEntry&) const = default;
};

// The lines for the open folder `path` with its (sorted) subfolders: the chain from the
// root down to the folder, each open and one level deeper than the last, then the
// subfolders one level deeper than the folder.
std::vector<FolderEntry> FolderEntries(const std::wstring& path, const std::vector<std::wstring>& subfolderNames);

}  // namespace wingdock
