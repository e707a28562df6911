#pragma once
// What a file holds, told by its size and CRC-32 (zlib's, as zip uses), so a file can be
// known again as the one an install wrote.

#include <cstdint>
#include <span>
#include <string>

namespace wingdock {

struct FileStamp {
    std::uint64_t size = 0;
    std::uint32_t crc32 = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` (extended-length), read whole (in `buffer` when given).
// Throws SystemError.
FileStamp StampOfFile(const std::wstring& path, std::span<char> buffer = {});

}  // namespace wingdock
