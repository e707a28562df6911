/*
 * Reads the file once from start to end in chunks, passing each chunk's CRC-32 on to the next and
 * adding its length to the size.
 */
#include "engine/files/FileCrc.h"

#include <algorithm>
#include <memory>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"
#include "engine/files/Crc32.h"

namespace wingdock {

FileStamp StampOfFile(const std::wstring& path, std::span<char> buffer) {
    // All three kinds of sharing are granted, so holding the file open to stamp it does not block
    // others using it.
    const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        ThrowLastError(L"read the file", {path::Display(path)});
    }
    std::unique_ptr<char[]> own;
    // A buffer under 4096 bytes, including the empty default, is replaced by a 64 KiB one owned
    // here.
    if (buffer.size() < 4096) {
        constexpr std::size_t kOwn = std::size_t{1} << 16;
        own = std::make_unique<char[]>(kOwn);
        buffer = std::span<char>(own.get(), kOwn);
    }
    // Each read asks for at most 1 GiB, so the length fits a DWORD.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1u << 30));
    FileStamp stamp;
    std::uint32_t crc = 0;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), buffer.data(), chunk, &read, nullptr)) {
            ThrowLastError(L"read the file", {path::Display(path)});
        }
        // A synchronous ReadFile reports the end as a successful read of 0 bytes.
        if (read == 0) {
            break;
        }
        crc = Crc32(crc, buffer.first(read));
        stamp.size += read;
    }
    stamp.crc32 = crc;
    return stamp;
}

}  // namespace wingdock
