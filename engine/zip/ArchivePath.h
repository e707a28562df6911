#pragma once
// Paths that run through a zip archive: "C:\Downloads\Cub.zip" is the archive's top
// level, "C:\Downloads\Cub.zip\Cub\model" a folder inside it. The folder lists browse
// such paths like any folder, and an add-on can be installed from one.

#include <optional>
#include <string>
#include <string_view>

namespace wingdock {

struct ArchivePath {
    std::wstring archive;  // the full path of the .zip file
    std::wstring inner;  // the folder inside, '\'-separated, no leading or trailing separator; empty for the top level

    bool operator==(const ArchivePath&) const = default;
};

// Nothing for a path of an ordinary folder. Otherwise `fullPath` (a path::Full() path)
// split at its first component that is an existing file whose name ends in ".zip" (any
// letter case); a folder of such a name is an ordinary folder.
std::optional<ArchivePath> SplitArchivePath(const std::wstring& fullPath);

// True when a file name ends in ".zip" (any letter case): the archives the lists offer.
bool HasArchiveName(std::wstring_view name);

// True when `path` is an existing file whose name ends in ".zip".
bool IsArchiveFile(const std::wstring& path);

// The name an archive's top level gets as a folder: the file's name without ".zip".
std::wstring ArchiveFolderName(const std::wstring& archive);

}  // namespace wingdock
