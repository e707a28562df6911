#include "support/TestFiles.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "engine/base/UniqueHandle.h"
#include "engine/base/Utf8.h"

namespace wingdock::fixtures {

std::wstring LongForm(const std::wstring& path) {
    if (path.starts_with(L"\\\\?\\")) {
        return path;
    }
    if (path.starts_with(L"\\\\")) {
        return L"\\\\?\\UNC\\" + path.substr(2);
    }
    return L"\\\\?\\" + path;
}

void MakeFolders(const std::wstring& folder) {
    // Every prefix ending before a separator, after the drive ("C:\") or share.
    for (size_t at = folder.find(L'\\', 3); at != std::wstring::npos; at = folder.find(L'\\', at + 1)) {
        CreateDirectoryW(LongForm(folder.substr(0, at)).c_str(), nullptr);
    }
    if (!CreateDirectoryW(LongForm(folder).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        throw std::runtime_error("cannot create a test folder");
    }
}

void WriteTextFile(const std::wstring& file, std::string_view content) {
    MakeFolders(file.substr(0, file.find_last_of(L'\\')));
    const HANDLE handle =
        CreateFileW(LongForm(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot create a test file");
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(handle);
    if (!ok || written != content.size()) {
        throw std::runtime_error("cannot write a test file");
    }
}

std::optional<std::string> ReadTextFile(const std::wstring& file) {
    const HANDLE handle = CreateFileW(LongForm(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(handle, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        content.append(buffer, read);
    }
    CloseHandle(handle);
    return content;
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(LongForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FolderAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(LongForm(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

// Calls `visit` with every entry directly in `folder` (hidden ones too), "." and ".." left out.
void ForEachEntry(const std::wstring& folder, const std::function<void(const WIN32_FIND_DATAW&)>& visit) {
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileW(LongForm(folder + L"\\*").c_str(), &data));
    if (!find) {
        return;
    }
    do {
        const std::wstring_view name = data.cFileName;
        if (name != L"." && name != L"..") {
            visit(data);
        }
    } while (FindNextFileW(find.Get(), &data));
}

void AddTree(const std::wstring& folder, const std::wstring& relative, std::map<std::wstring, std::string>& tree) {
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW& entry) {
        const std::wstring name = entry.cFileName;
        const std::wstring inner = relative + name;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            tree[inner] = ReadTextFile(folder + L"\\" + name).value_or("<unreadable>");
        } else {
            tree[inner + L"\\"] = "";
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
                AddTree(folder + L"\\" + name, inner + L"\\", tree);
            }
        }
    });
}

}  // namespace

std::vector<std::wstring> NamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW& entry) { names.emplace_back(entry.cFileName); });
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::wstring, std::string> TreeOf(const std::wstring& folder) {
    std::map<std::wstring, std::string> tree;
    AddTree(folder, L"", tree);
    return tree;
}

DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(LongForm(path).c_str()); }

void SetAttributes(const std::wstring& path, DWORD attributes) {
    if (!SetFileAttributesW(LongForm(path).c_str(), attributes)) {
        throw std::runtime_error("cannot set a test file's attributes");
    }
}

FILETIME LastWriteOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(LongForm(path).c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void SetLastWrite(const std::wstring& path, FILETIME time) {
    const HANDLE handle =
        CreateFileW(LongForm(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open a test file");
    }
    SetFileTime(handle, nullptr, nullptr, &time);
    CloseHandle(handle);
}

FileLock::FileLock(const std::wstring& file)
    : handle_(CreateFileW(LongForm(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot lock a test file");
    }
}

FileLock::~FileLock() { CloseHandle(handle_); }

std::string TreeChanges(const std::map<std::wstring, std::string>& before,
                        const std::map<std::wstring, std::string>& now) {
    std::string changes;
    for (const auto& [path, content] : now) {
        const auto earlier = before.find(path);
        if (earlier == before.end()) {
            changes += "appeared: " + ToUtf8(path) + "\n";
        } else if (earlier->second != content) {
            changes += "changed: " + ToUtf8(path) + " (" + std::to_string(earlier->second.size()) + " bytes, now " +
                       std::to_string(content.size()) + ")\n";
        }
    }
    for (const auto& [path, content] : before) {
        if (!now.contains(path)) {
            changes += "went: " + ToUtf8(path) + "\n";
        }
    }
    return changes;
}

}  // namespace wingdock::fixtures
