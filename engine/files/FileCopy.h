#pragma once
// Writing one file of an install so that it never stands incomplete under its
// final name: not even when the process is ended part-way.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/files/FileSource.h"

namespace wingdock {

enum class WriteMode {
    // Into a folder this install made under a temporary name: written directly,
    // since the folder only reaches its final name once complete.
    InNewFolder,
    // A new file in a folder that exists: created under its final name marked for
    // deletion on close, the mark cleared once the file is complete, so a process
    // ended part-way leaves nothing under that name.
    NewFile,
    // Replacing a file: written beside it under a temporary name, put in place later.
    Beside,
};

struct FileCopyJob {
    const FileSource* source = nullptr;
    std::wstring target;   // extended-length: where it is written; for Beside, the file it will replace
    std::wstring shownAs;  // the final destination as a user would type it, for errors
    FILETIME lastWrite{};  // carried over
    DWORD attributes = 0;  // read-only, hidden, system and archive are carried over
    WriteMode mode = WriteMode::InNewFolder;
    // The target's folder held open, in which a new file is created by its name alone;
    // null to create it by its whole path.
    HANDLE targetFolder = nullptr;
};

// Called after each chunk written with its size; may throw to end the copy.
using ChunkWritten = std::function<void(std::size_t bytes)>;

// A file written: where, and the CRC-32 of every byte written (zlib's, as zip uses).
struct WrittenCopy {
    std::wstring path;  // the target, or for Beside the temporary name chosen beside it
    std::uint32_t crc32 = 0;
};

// Writes one file, using `buffer` for the data. On failure (or when `chunkWritten`
// throws) nothing it wrote is left and the exception goes on. Throws SystemError.
WrittenCopy CopyOneFile(const FileCopyJob& job, std::span<char> buffer, const ChunkWritten& chunkWritten);

}  // namespace wingdock
