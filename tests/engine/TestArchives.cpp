#include "TestArchives.h"

#include <stdexcept>
#include <vector>

#include "engine/base/Utf8.h"
#include "support/AddonFixture.h"
#include "support/TestFiles.h"

namespace wingdock::fixtures {

std::wstring TestArchive(std::wstring_view name) {
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    std::wstring path(buffer, length);
    path.erase(path.find_last_of(L'\\') + 1);
    return path + FromUtf8(WINGDOCK_ZIP_ARCHIVES) + L"\\" + std::wstring(name);
}

FILETIME ArchiveEntryDate() {
    SYSTEMTIME local{};
    local.wYear = 2004;
    local.wMonth = 6;
    local.wDay = 15;
    local.wHour = 12;
    local.wMinute = 30;
    local.wSecond = 44;
    SYSTEMTIME utc{};
    FILETIME date{};
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !SystemTimeToFileTime(&utc, &date)) {
        throw std::runtime_error("cannot convert the archives' date");
    }
    return date;
}

std::map<std::wstring, ULONGLONG> FileDatesUnder(const std::wstring& folder) {
    std::map<std::wstring, ULONGLONG> dates;
    for (const auto& [path, content] : TreeOf(folder)) {
        if (!path.ends_with(L'\\')) {
            const FILETIME date = LastWriteOf(folder + L"\\" + path);
            dates[path] = (static_cast<ULONGLONG>(date.dwHighDateTime) << 32) | date.dwLowDateTime;
        }
    }
    return dates;
}

void CopyTreeDatedAsArchive(const std::wstring& from, const std::wstring& to) {
    const std::map<std::wstring, std::string> tree = TreeOf(from);
    if (tree.empty()) {
        throw std::runtime_error("the unpacked add-on is missing: " + ToUtf8(from));
    }
    std::vector<AddonFile> files;
    for (const auto& [path, content] : tree) {
        files.push_back({path, content});
    }
    MakeAddon(to, files);
    for (const auto& [path, content] : tree) {
        if (!path.ends_with(L'\\')) {
            SetLastWrite(to + L"\\" + path, ArchiveEntryDate());
        }
    }
}

}  // namespace wingdock::fixtures
