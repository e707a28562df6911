#pragma once
// Copying one file without ever leaving a half-written file behind.

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

namespace wingdock {

struct FileCopyJob {
    std::wstring source;       // extended-length path of the file to copy
    std::wstring destination;  // extended-length path it is copied to
    FILETIME lastWrite{};      // carried over to the copy
    DWORD attributes = 0;      // read-only, hidden, system and archive are carried over
    std::uint64_t size = 0;    // as listed; only a hint for reading
};

// Copies one file, using `buffer` for the data.
// - A destination that does not exist yet is written directly; if the copy
//   fails it is removed again.
// - An existing destination is replaced only by a complete copy written beside
//   it under a temporary name and then swapped in; if anything fails the old
//   file stays exactly as it was and the temporary file is removed.
// - A read-only destination, or a folder of the same name, is refused.
// Throws FileError.
void CopyOneFile(const FileCopyJob& job, std::span<char> buffer);

}  // namespace wingdock
