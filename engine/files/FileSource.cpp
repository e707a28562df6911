#include "engine/files/FileSource.h"

#include <windows.h>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"

namespace wingdock {

std::wstring DiskFile::Display() const { return path::Display(path_); }

void DiskFile::Deliver(std::span<char> buffer, const ByteWriter& write) const {
    // Read-ahead advice only for a file that takes more than one read; under Wine it costs
    // the server a call per file, which a small file never repays.
    const DWORD flags = listedSize_ > buffer.size() ? FILE_FLAG_SEQUENTIAL_SCAN : FILE_ATTRIBUTE_NORMAL;
    const FileHandle source(CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, flags, nullptr));
    if (!source) {
        ThrowLastError(L"read the file", {Display()});
    }
    const DWORD chunk = static_cast<DWORD>(buffer.size());
    std::uint64_t delivered = 0;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source.Get(), buffer.data(), chunk, &read, nullptr)) {
            ThrowLastError(L"read the file", {Display()});
        }
        if (read == 0) {
            return;
        }
        write(std::span<const char>(buffer.data(), read));
        delivered += read;
        // A short read that reaches the listed size is the end: saves one more call per small file.
        if (read < chunk && delivered >= listedSize_) {
            return;
        }
    }
}

}  // namespace wingdock
