#pragma once
// Which relative paths may be written or removed under a folder: one set of rules for the
// names in zip archives and the paths in install records, both written by strangers.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wingdock {

// The longest name of one file or folder that NTFS and FAT hold.
inline constexpr std::size_t kLongestName = 255;

enum class PathFault {
    LeadsOutside,  // it would land outside the folder it belongs in
    NameUnfit,     // Windows can't hold one of its names
};

struct PathProblem {
    PathFault fault;
    std::wstring why;  // completes a sentence that names the path: "the path "x" <why>"
};

// Why a path starting this way would not be relative to the folder it belongs in: it is
// absolute ("\x"), names a drive ("C:x"), or is a network or device path ("\\server",
// "\\?\", "\\.\"). Either separator counts.
std::optional<PathProblem> RootedPathProblem(std::wstring_view path);

// Why one name of a path can't stand under the folder: ".." (which climbs out of it), a
// character Windows forbids in names, a name ending in a dot or a space, a device's name
// (CON, NUL, COM1...), or a name longer than kLongestName.
std::optional<PathProblem> NameProblem(std::wstring_view name);

// The whole check for a relative path that must name one place under the folder exactly:
// RootedPathProblem, then each name by NameProblem, and no empty or "." name (no doubled,
// leading or trailing separator). Nothing when the path is sound.
std::optional<PathProblem> RelativePathProblem(std::wstring_view path);

}  // namespace wingdock
