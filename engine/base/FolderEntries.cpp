/*
 * Turns FindFirstFileExW and FindNextFileW into a callback over one folder's entries, reports "no
 * such folder" errors as FolderState::Missing, and throws on any other failure. ForEachEntryBelow
 * builds a breadth-first walk of a whole tree on top of that call. KindAt and its two helpers
 * answer from attributes alone.
 */
#include "engine/base/FolderEntries.h"

#include <vector>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"

namespace wingdock {
namespace {

FolderEntry EntryFrom(const WIN32_FIND_DATAW& data) {
    FolderEntry entry;
    entry.name = data.cFileName;
    entry.attributes = data.dwFileAttributes;
    entry.lastWrite = data.ftLastWriteTime;
    // The size comes as two 32-bit halves, joined high over low.
    entry.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return entry;
}

// Skips only "." and ".."; names such as ".hidden" are visited.
bool IsDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

PathKind KindAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Access denied and every other failure land here too, as Nothing.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return PathKind::Nothing;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}

bool IsFolderAt(const std::wstring& path) { return KindAt(path) == PathKind::Folder; }

bool IsFileAt(const std::wstring& path) { return KindAt(path) == PathKind::File; }

FolderState ForEachEntry(const std::wstring& folder, std::wstring_view pattern,
                         const std::function<bool(const FolderEntry&)>& visit) {
    // "*.*" matches every name, with or without a dot, as on the command line.
    const std::wstring search = path::Join(folder, pattern == L"*.*" ? L"*" : pattern);
    WIN32_FIND_DATAW data;
    // FindExInfoBasic leaves out short names, and FIND_FIRST_EX_LARGE_FETCH asks for larger
    // batches per call.
    FindHandle find(FindFirstFileExW(search.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH));
    if (!find) {
        const DWORD code = GetLastError();
        switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_NO_MORE_FILES:
            // No name matches (an empty drive root lists nothing at all).
            return IsFolderAt(folder) ? FolderState::Read : FolderState::Missing;
        // A path that does not exist, or names a file where a folder was meant, is treated as no
        // folder.
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY:
            return FolderState::Missing;
        case ERROR_INVALID_NAME: {
            // What Wine reports when a file stands where the folder should be.
            if (IsFileAt(folder)) {
                return FolderState::Missing;
            }
            break;
        }
        default:
            break;
        }
        // Reached for every other code, and for an invalid name with no file standing there.
        throw ErrorFor(code, L"read the folder", {path::Display(folder)});
    }
    do {
        // A visit that returns false ends the walk at once, still as Read.
        if (!IsDotEntry(data.cFileName) && !visit(EntryFrom(data))) {
            return FolderState::Read;
        }
    } while (FindNextFileW(find.Get(), &data));
    // The loop ends when FindNextFileW fails; only ERROR_NO_MORE_FILES is a normal end.
    const DWORD code = GetLastError();
    if (code != ERROR_NO_MORE_FILES) {
        throw ErrorFor(code, L"read the folder", {path::Display(folder)});
    }
    return FolderState::Read;
}

FolderState ForEachEntryBelow(const std::wstring& top,
                              const std::function<void(const std::wstring& folder, const FolderEntry&)>& visit) {
    // The vector serves as a queue and is walked by index, because push_back inside the callback
    // can move its storage.
    std::vector<std::wstring> folders{top};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // Copied, not referenced: a reference into `folders` would dangle after the callback
        // appends to it.
        const std::wstring folder = folders[i];
        const FolderState state = ForEachEntry(folder, L"*", [&](const FolderEntry& entry) {
            visit(folder, entry);
            // Links are visited but never queued, so a junction that points back up cannot make
            // the walk endless.
            if (entry.IsFolder() && !entry.IsLink()) {
                folders.push_back(path::Join(folder, entry.name));
            }
            return true;
        });
        // Only a missing top gives Missing; a folder below that vanishes during the walk is passed
        // over as empty.
        if (i == 0 && state == FolderState::Missing) {
            return FolderState::Missing;
        }
    }
    return FolderState::Read;
}

}  // namespace wingdock
