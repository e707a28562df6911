#pragma once
// Entry names of zip archives: decoding them, and refusing those that would
// land outside the target folder or that Windows can't hold.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/zip/ArchiveError.h"
#include "engine/zip/ZipEntry.h"

namespace wingdock::zip {

// The name as text: UTF-8 when `utf8` (general-purpose flag bit 11), code page
// 437 otherwise. Nothing when a UTF-8 name is not valid UTF-8.
std::optional<std::wstring> DecodeName(std::string_view raw, bool utf8);

// Why a name can't be unpacked as it stands.
struct NameProblem {
    ArchiveFault fault;
    std::wstring reason;
};

struct EntryName {
    std::wstring path;                   // relative, '\' separators, "." and empty components dropped
    bool isFolder = false;               // the name ended with a separator
    std::optional<NameProblem> problem;  // why it can't be unpacked safely; nothing when it can
};

// Turns a decoded name into a relative Windows path, or says why it can't be one:
// absolute, on a drive, climbing out with "..", holding a character or a name
// Windows forbids, or empty.
EntryName ParseName(std::wstring_view decoded);

// Why two of the entries can't be unpacked side by side on Windows: two files
// whose names differ only in letter case (or not at all), or a file whose name a
// folder also needs. Nothing when there is no such pair.
std::optional<NameProblem> FindNameClash(const std::vector<ZipEntry>& entries);

}  // namespace wingdock::zip
