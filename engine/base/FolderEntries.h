#pragma once
// The one way the program reads a folder: what stands at a path, a folder's entries one level deep.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace wingdock {

struct FolderEntry {
    std::wstring name;
    DWORD attributes = 0;
    FILETIME lastWrite{};
    std::uint64_t size = 0;

    bool IsFolder() const noexcept { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    // A junction or symbolic link (Wine shows a Unix symbolic link this way too).
    bool IsLink() const noexcept { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
};

// What stands at a path (best an extended-length one).
enum class PathKind { Nothing, File, Folder };

// Nothing also when what stands there can't be looked at.
PathKind KindAt(const std::wstring& path);
bool IsFolderAt(const std::wstring& path);
bool IsFileAt(const std::wstring& path);

enum class FolderState { Read, Missing };

// Calls `visit` for each entry of `folder` (an extended-length path) whose name
// matches `pattern`, skipping "." and ".."; `visit` returns false to stop early.
// A folder that does not exist gives Missing; any other failure throws SystemError.
FolderState ForEachEntry(const std::wstring& folder, std::wstring_view pattern,
                         const std::function<bool(const FolderEntry&)>& visit);

// Calls `visit` with each entry at every depth below `top` (an extended-length path) and the
// folder it lies in, each folder's entries before those of the folders inside it. A link is
// visited as an entry and never followed. No recursion, so no depth of nesting exhausts the
// stack. Failures as ForEachEntry's; Missing when `top` is not there.
FolderState ForEachEntryBelow(const std::wstring& top,
                              const std::function<void(const std::wstring& folder, const FolderEntry&)>& visit);

}  // namespace wingdock
