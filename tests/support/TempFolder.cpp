#include "support/TempFolder.h"

#include <windows.h>

#include <stdexcept>

#include "support/DirectoryLink.h"
#include "support/TestFiles.h"

namespace wingdock::fixtures {
namespace {

std::wstring FullPathOf(const std::wstring& path) {
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 2, buffer, nullptr);
    if (length == 0 || length >= MAX_PATH * 2) {
        throw std::runtime_error("cannot resolve the folder for a test's temporary folder");
    }
    return std::wstring(buffer, length);
}

std::wstring DefaultParent() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH) {
        throw std::runtime_error("cannot find the temporary folder");
    }
    return std::wstring(buffer, length);
}

}  // namespace

TempFolder::TempFolder(const std::wstring& parent) {
    std::wstring base = FullPathOf(parent.empty() ? DefaultParent() : parent);
    if (base.back() != L'\\') {
        base += L'\\';
    }
    if (!FolderAt(base)) {
        MakeFolders(base.substr(0, base.size() - 1));
    }
    static unsigned counter = 0;
    for (;;) {
        path_ = base + L"wd-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64()) +
                L"-" + std::to_wstring(counter++);
        if (CreateDirectoryW(LongForm(path_).c_str(), nullptr)) {
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            throw std::runtime_error("cannot create a test's temporary folder");
        }
    }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::wstring TempFolder::operator/(std::wstring_view relative) const { return path_ + L"\\" + std::wstring(relative); }

std::wstring TempFolder::Make(std::wstring_view relative) const {
    const std::wstring full = *this / relative;
    MakeFolders(full);
    return full;
}

void RemoveTree(const std::wstring& path) {
    const std::wstring longPath = LongForm(path);
    const DWORD attributes = GetFileAttributesW(longPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        SetFileAttributesW(longPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(longPath.c_str());
        return;
    }
    if (IsLink(path)) {
        RemoveDirectoryLink(path);
        return;
    }
    for (const std::wstring& name : NamesIn(path)) {
        RemoveTree(path + L"\\" + name);
    }
    SetFileAttributesW(longPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(longPath.c_str());
}

}  // namespace wingdock::fixtures
