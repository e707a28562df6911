#pragma once
// Writes a small zip archive of a folder, as a download would arrive: every file at
// every depth, deflated, with folder entries, names in UTF-8.

#include <string>
#include <vector>

namespace wingdock::fixtures {

// One entry of an archive a test writes.
struct PackedEntry {
    std::string name;  // UTF-8, '/' separators, ending in '/' for a folder
    std::string data;  // empty for a folder
};

// Writes `entries` into the archive `archive`, in their order: files deflated, names in UTF-8.
void WriteZip(const std::wstring& archive, const std::vector<PackedEntry>& entries);

// Packs everything under `folder` into the archive `archive`, with entry names that
// start with `prefix` ("" for the folder's contents at the top level, "Cub/" to keep
// them in a folder of that name).
void WriteZipOf(const std::wstring& folder, const std::wstring& archive, const std::string& prefix);

}  // namespace wingdock::fixtures
