#pragma once
// Small helpers that make and read real files for tests. They accept paths
// beyond 260 characters (absolute paths with single separators).

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wingdock::fixtures {

// The extended-length form of an absolute path ("\\?\" + path).
std::wstring LongForm(const std::wstring& path);

// Creates the folder and any missing folders above it.
void MakeFolders(const std::wstring& folder);

// Writes `content` to the file, creating missing folders above it.
void WriteTextFile(const std::wstring& file, std::string_view content);

// The file's content, or nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::wstring& file);

bool PathExists(const std::wstring& path);
bool FolderAt(const std::wstring& path);

// Names of every entry (hidden ones too) directly in the folder, sorted; empty if it is missing.
std::vector<std::wstring> NamesIn(const std::wstring& folder);

// Everything under the folder at every depth: relative path to content for
// files, relative path ending in "\" (with empty content) for folders. Links
// are listed as folders and not followed.
std::map<std::wstring, std::string> TreeOf(const std::wstring& folder);

// How the tree `now` differs from `before` (trees as TreeOf gives them), one line per
// path that appeared, went or changed; empty when they are equal. Short even for large files.
std::string TreeChanges(const std::map<std::wstring, std::string>& before,
                        const std::map<std::wstring, std::string>& now);

DWORD AttributesOf(const std::wstring& path);
void SetAttributes(const std::wstring& path, DWORD attributes);

FILETIME LastWriteOf(const std::wstring& path);
void SetLastWrite(const std::wstring& path, FILETIME time);

// An open handle that keeps others from writing, renaming or deleting the file.
class FileLock {
public:
    explicit FileLock(const std::wstring& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    HANDLE handle_;
};

}  // namespace wingdock::fixtures
