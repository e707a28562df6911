#pragma once
// Entry names of zip archives: decoding them, and refusing those that would
// land outside the target folder or that Windows can't hold.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/SafeRelativePath.h"
#include "engine/zip/ArchiveError.h"
#include "engine/zip/ZipEntry.h"

namespace wingdock::zip {

// `name` in double quotes, as messages show an entry's name (a very long one cut short).
std::wstring QuotedName(std::wstring_view name);

// The name as text: UTF-8 when `utf8` (general-purpose flag bit 11), code page
// 437 otherwise. Nothing when a UTF-8 name is not valid UTF-8.
std::optional<std::wstring> DecodeName(std::string_view raw, bool utf8);

// The longest relative path an entry may have: one that still fits the 32,767 characters
// of an extended-length path when unpacked into a folder at a drive's root ("\\?\C:\X\").
inline constexpr std::size_t kLongestEntryPath = 32767 - 9;
// The most folders an entry may lie in. The simulators, like most Windows programs, open
// paths of at most 260 characters (MAX_PATH), which can't reach deeper than 130 folders;
// deeper nesting only makes a hostile archive's install cost grow with the square of its
// depth, and under Wine with its cube.
inline constexpr std::size_t kDeepestEntry = 128;

struct EntryName {
    std::wstring path;      // relative, '\' separators, "." and empty components dropped
    bool isFolder = false;  // the name ended with a separator
    // A folder named only by "." components ("./", as tar-based tools write it): the
    // archive's top itself, which is there anyway.
    bool namesTop = false;
    std::optional<ArchiveProblem> problem;  // why it can't be unpacked safely; nothing when it can
};

// Turns a decoded name into a relative Windows path, or says why it can't be one:
// absolute, on a drive, climbing out with "..", holding a character or a name
// Windows forbids or a name longer than it holds, a file with no name, nested deeper
// than kDeepestEntry folders, or longer than any path Windows can hold.
EntryName ParseName(std::wstring_view decoded);

// Why two of the entries can't be unpacked side by side on Windows: two files
// whose names differ only in letter case (or not at all), or a file whose name a
// folder also needs. Nothing when there is no such pair. Costs the length of the names.
std::optional<ArchiveProblem> FindNameClash(const std::vector<ZipEntry>& entries);

}  // namespace wingdock::zip
