#pragma once
// Finding a zip archive's central directory from its end: the end record, after a
// comment of up to 64 KiB and whatever bytes other tools leave after it, and the ZIP64
// end record it may point to.

#include <cstdint>
#include <string>

#include "engine/files/ReadOnlyFile.h"

namespace wingdock::zip {

struct DirectoryPlace {
    std::uint64_t offset = 0;  // where the directory starts
    std::uint64_t size = 0;
    std::uint64_t entryCount = 0;
};

// Where the directory of the archive in `file` lies. The end record nearest the file's
// end whose directory is sound (inside the file, before the end record, starting with an
// entry's header) is taken, as other readers take it. Throws ArchiveError for
// `operation`: NotZip when no end record is found, else why the record that best
// fits the file's end (its comment reaching exactly to it) can't be read.
DirectoryPlace FindDirectory(const ReadOnlyFile& file, const std::wstring& operation);

}  // namespace wingdock::zip
