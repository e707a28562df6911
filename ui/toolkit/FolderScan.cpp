#include "ui/toolkit/FolderScan.h"

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "ui/toolkit/FolderLines.h"

#include <windows.h>
#include <cwctype>

namespace wingdock {

std::wstring FullFolderPath(const std::wstring& path) {
    // path::Full already leaves no trailing backslash except at a drive root.
    std::wstring full = path::Full(path);
    if (full.size() >= 2 && full[1] == L':') {
        full[0] = static_cast<wchar_t>(std::towupper(full[0]));
    }
    return full;
}

std::vector<std::wstring> ListSubfolders(const std::wstring& folder) {
    const std::wstring extended = path::Extended(folder);
    const DWORD attributes = GetFileAttributesW(extended.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        ThrowLastError(L"open the folder", {folder});
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw ErrorFor(ERROR_DIRECTORY, L"open the folder", {folder});
    }

    std::vector<std::wstring> names;
    const FolderState state = ForEachEntry(extended, L"*", [&names](const FolderEntry& entry) {
        if (entry.IsFolder() && (entry.attributes & FILE_ATTRIBUTE_HIDDEN) == 0) {
            names.push_back(entry.name);
        }
        return true;
    });
    if (state == FolderState::Missing) {
        // Gone between the check above and the listing.
        throw ErrorFor(ERROR_PATH_NOT_FOUND, L"open the folder", {folder});
    }
    SortFolderNames(names);
    return names;
}

std::wstring CurrentFolder() {
    std::wstring current(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data());
        if (length == 0) {
            ThrowLastError(L"read the current folder", {});
        }
        if (length < current.size()) {
            current.resize(length);
            break;
        }
        current.resize(length);
    }
    return FullFolderPath(current);
}

}  // namespace wingdock
