#include "ui/FolderScan.h"

#include "engine/FileError.h"
#include "ui/FolderPath.h"
#include "ui/Handles.h"

#include <windows.h>
#include <cwctype>

namespace wingdock {

std::wstring FullFolderPath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            ThrowLastError(L"find the folder", {path});
        }
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    full = WithoutTrailingSeparator(WithoutExtendedPrefix(full));
    if (full.size() >= 2 && full[1] == L':') {
        full[0] = static_cast<wchar_t>(std::towupper(full[0]));
    }
    return full;
}

std::vector<std::wstring> ListSubfolders(const std::wstring& folder) {
    const std::wstring extended = ExtendedLengthPath(folder);
    const DWORD attributes = GetFileAttributesW(extended.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        ThrowLastError(L"open the folder", {folder});
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw FileError(L"open the folder", {folder}, SystemReason(ERROR_DIRECTORY), ERROR_DIRECTORY);
    }

    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    FindHandle find(FindFirstFileExW(JoinPath(extended, L"*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchLimitToDirectories, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES) {
            return names;  // an empty drive root has not even "." and ".."
        }
        throw FileError(L"read the folder", {folder}, SystemReason(code), code);
    }
    do {
        const std::wstring name = found.cFileName;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool hidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
        if (isFolder && !hidden && name != L"." && name != L"..") {
            names.push_back(name);
        }
    } while (FindNextFileW(find.Get(), &found));
    const DWORD code = GetLastError();
    if (code != ERROR_NO_MORE_FILES) {
        throw FileError(L"read the folder", {folder}, SystemReason(code), code);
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
