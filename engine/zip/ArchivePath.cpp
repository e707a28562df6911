#include "engine/zip/ArchivePath.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"

namespace wingdock {
namespace {

constexpr std::wstring_view kZipSuffix = L".zip";

}  // namespace

bool HasArchiveName(std::wstring_view name) { return path::EndsWithIgnoringCase(name, kZipSuffix); }

namespace {

std::optional<std::wstring> FullOrNothing(const std::wstring& text) {
    try {
        return path::Full(text);
    } catch (const SystemError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<ArchivePath> SplitArchivePath(const std::wstring& fullPath) {
    // Only components named "*.zip" are looked up, so an ordinary path costs no system call.
    for (std::size_t start = 0; start < fullPath.size();) {
        const std::size_t end = std::min(fullPath.find(L'\\', start), fullPath.size());
        const std::wstring_view component = std::wstring_view(fullPath).substr(start, end - start);
        if (HasArchiveName(component)) {
            const std::wstring archive = fullPath.substr(0, end);
            if (!path::IsRoot(archive) && IsFileAt(path::Extended(archive))) {
                return ArchivePath{archive, end < fullPath.size() ? fullPath.substr(end + 1) : std::wstring()};
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool IsArchiveFile(const std::wstring& path) {
    const std::optional<std::wstring> full = FullOrNothing(path);
    return full && HasArchiveName(*full) && !path::IsRoot(*full) && IsFileAt(path::Extended(*full));
}

std::wstring ArchiveFolderName(const std::wstring& archive) {
    std::wstring name = path::LastName(archive);
    if (HasArchiveName(name)) {
        name.resize(name.size() - kZipSuffix.size());
    }
    return name;
}

}  // namespace wingdock
