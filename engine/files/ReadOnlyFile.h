#pragma once
// A file opened for reading at explicit offsets: no shared file position, so
// several threads can read one open file at once.

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "engine/base/UniqueHandle.h"

namespace wingdock {

class ReadOnlyFile {
public:
    // Opens `path` (relative or absolute, any length). Errors are SystemErrors
    // for `operation` ("open the zip archive").
    static ReadOnlyFile Open(const std::wstring& path, const std::wstring& operation);

    // The file's full path, as shown to the user.
    const std::wstring& Path() const noexcept { return path_; }
    std::uint64_t Size() const noexcept { return size_; }
    // When the file was last written, as it was opened.
    FILETIME LastWrite() const noexcept { return lastWrite_; }

    // Fills `into` with the bytes from `offset` on. Throws a SystemError for
    // `operation` when the system fails, or when the file ends first (its code then
    // ERROR_HANDLE_EOF).
    void ReadAt(std::uint64_t offset, std::span<char> into, const std::wstring& operation) const;

private:
    ReadOnlyFile(FileHandle handle, std::wstring path, std::uint64_t size, FILETIME lastWrite)
        : handle_(std::move(handle)), path_(std::move(path)), size_(size), lastWrite_(lastWrite) {}

    FileHandle handle_;
    std::wstring path_;
    std::uint64_t size_ = 0;
    FILETIME lastWrite_{};
};

}  // namespace wingdock
