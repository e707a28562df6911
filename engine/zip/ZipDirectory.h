#pragma once
// Reading a zip archive's central directory: one header per entry, each checked, and
// the entries checked together (no two share their data or a name Windows would merge).

#include <string>
#include <vector>

#include "engine/files/ReadOnlyFile.h"
#include "engine/zip/ZipEntry.h"

namespace wingdock::zip {

// Reads the directory of the archive in `file`, checking that it is consistent and that
// every name can be unpacked safely. Entries that name the archive's top itself ("./")
// are left out. Throws SystemError for `operation`.
std::vector<ZipEntry> ReadDirectory(const ReadOnlyFile& file, const std::wstring& operation);

}  // namespace wingdock::zip
