/*
 * Opens a file for reading by its full path, records its size and last write time, and reads exact
 * byte ranges from it at given offsets.
 */
#include "engine/files/ReadOnlyFile.h"

#include <algorithm>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"

namespace wingdock {

ReadOnlyFile ReadOnlyFile::Open(const std::wstring& path, const std::wstring& operation) {
    // Errors name the full path; the extended form is only what gets opened.
    const std::wstring full = path::Full(path);
    FileHandle handle(CreateFileW(path::Extended(full).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) {
        ThrowLastError(operation, {full});
    }
    LARGE_INTEGER size{};
    FILETIME lastWrite{};
    if (!GetFileSizeEx(handle.Get(), &size) || !GetFileTime(handle.Get(), nullptr, nullptr, &lastWrite)) {
        ThrowLastError(operation, {full});
    }
    return ReadOnlyFile(std::move(handle), full, static_cast<std::uint64_t>(size.QuadPart), lastWrite);
}

void ReadOnlyFile::ReadAt(std::uint64_t offset, std::span<char> into, const std::wstring& operation) const {
    while (!into.empty()) {
        // The offset travels with each read (a synchronous handle honours it), so
        // reads from other threads can't move it.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        // Each read asks for at most 1 GiB so the length fits a DWORD; a longer span takes several
        // rounds of the loop.
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(into.size(), 1u << 30));
        DWORD read = 0;
        if (!ReadFile(handle_.Get(), into.data(), wanted, &read, &at)) {
            const DWORD code = GetLastError();
            // A read at or past the end can fail with ERROR_HANDLE_EOF rather than return 0 bytes;
            // both mean the file holds less than was asked for.
            if (code != ERROR_HANDLE_EOF) {
                throw ErrorFor(code, operation, {path_});
            }
            read = 0;
        }
        // Coming up short of the requested range is an error, never a partial result.
        if (read == 0) {
            throw SystemError(operation, {path_}, L"it ends too early: it was cut short or changed while it was read",
                              ERROR_HANDLE_EOF);
        }
        offset += read;
        into = into.subspan(read);
    }
}

}  // namespace wingdock
