#include "engine/files/FileCrc.h"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"

namespace wingdock {

FileStamp StampOfFile(const std::wstring& path) {
    const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        ThrowLastError(L"read the file", {path::Display(path)});
    }
    constexpr DWORD kChunk = 1 << 20;
    const auto buffer = std::make_unique<char[]>(kChunk);
    FileStamp stamp;
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), buffer.get(), kChunk, &read, nullptr)) {
            ThrowLastError(L"read the file", {path::Display(path)});
        }
        if (read == 0) {
            break;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.get()), read);
        stamp.size += read;
    }
    stamp.crc32 = static_cast<std::uint32_t>(crc);
    return stamp;
}

}  // namespace wingdock
