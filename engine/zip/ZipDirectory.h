#pragma once
// Finding and reading a zip archive's central directory: the end record (after
// a possible comment), the ZIP64 end record, and one header per entry.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/ReadOnlyFile.h"
#include "engine/zip/ZipEntry.h"

namespace wingdock::zip {

struct Directory {
    std::vector<ZipEntry> entries;
    std::uint64_t offset = 0;  // where the directory starts; every entry's data lies before it
};

// Reads the directory of the archive in `file`, checking that it is consistent
// and that every name can be unpacked safely. Throws SystemError for `operation`.
Directory ReadDirectory(const ReadOnlyFile& file, const std::wstring& operation);

}  // namespace wingdock::zip
