#pragma once
// One file or folder listed in a zip archive's central directory.

#include <windows.h>

#include <cstdint>
#include <string>

namespace wingdock {

struct ZipEntry {
    std::wstring name;  // decoded, '\' separators, no trailing separator on folders
    bool isFolder = false;
    std::uint16_t method = 0;  // 0 stored, 8 deflated; others can't be unpacked
    std::uint16_t flags = 0;   // general-purpose flags (bit 0 encrypted, 3 data descriptor, 11 UTF-8)
    std::uint32_t crc32 = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;  // uncompressed
    std::uint64_t localHeaderOffset = 0;
    // Where the next entry's local header, or the directory, starts: this entry's header and
    // data must end there, so no two entries share their data.
    std::uint64_t spaceEnd = 0;
    std::string rawName;   // the name's bytes as the directory gives them, which the local header repeats
    FILETIME lastWrite{};  // UTC; zero when the archive gives no valid date
    DWORD attributes = 0;  // read-only, hidden, system and archive, where the archive was made on
                           // DOS or Windows (others record no such attributes: 0)
};

}  // namespace wingdock
