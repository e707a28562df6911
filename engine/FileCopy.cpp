#include "engine/FileCopy.h"

#include <atomic>

#include "engine/FileError.h"
#include "engine/FolderEntries.h"
#include "engine/PathText.h"
#include "engine/UniqueHandle.h"

namespace wingdock {
namespace {

constexpr DWORD kCarriedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool NameTaken(DWORD code) { return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS; }

FileError ErrorFor(DWORD code, std::wstring operation, std::vector<std::wstring> paths) {
    return FileError(std::move(operation), std::move(paths), SystemReason(code), code);
}

FileHandle OpenSource(const FileCopyJob& job) {
    FileHandle source(CreateFileW(job.source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!source) {
        ThrowLastError(L"read the file", {path::Display(job.source)});
    }
    return source;
}

// A file this copy has just created: removed again unless Keep() is called.
class NewFile {
public:
    explicit NewFile(FileHandle handle) : handle_(std::move(handle)) {}
    ~NewFile() {
        if (handle_) {
            FILE_DISPOSITION_INFO remove{TRUE};
            SetFileInformationByHandle(handle_.Get(), FileDispositionInfo, &remove, sizeof(remove));
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    HANDLE Get() const noexcept { return handle_.Get(); }
    // Closes the file and keeps it.
    void Keep() noexcept { handle_ = FileHandle(); }

private:
    FileHandle handle_;
};

// Creates `path` only when no file of that name exists, hidden or system as
// the source is. Returns an invalid handle with the error in GetLastError() otherwise.
FileHandle CreateNew(const std::wstring& path, DWORD sourceAttributes) {
    const DWORD attributes = sourceAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return FileHandle(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Copies the data, then the date and attributes, of the source into `target`.
// Errors name the job's destination, also while a temporary file is written for it.
void WriteCopy(const FileCopyJob& job, HANDLE source, HANDLE target, std::span<char> buffer) {
    const DWORD chunk = static_cast<DWORD>(buffer.size());
    std::uint64_t copied = 0;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source, buffer.data(), chunk, &read, nullptr)) {
            ThrowLastError(L"read the file", {path::Display(job.source)});
        }
        if (read == 0) {
            break;
        }
        DWORD written = 0;
        if (!WriteFile(target, buffer.data(), read, &written, nullptr)) {
            ThrowLastError(L"write the file", {path::Display(job.destination)});
        }
        if (written != read) {
            throw ErrorFor(ERROR_DISK_FULL, L"write the file", {path::Display(job.destination)});
        }
        copied += read;
        // A short read that reaches the listed size is the end: saves one more call per small file.
        if (read < chunk && copied >= job.size) {
            break;
        }
    }
    FILE_BASIC_INFO basic{};
    basic.LastWriteTime.LowPart = job.lastWrite.dwLowDateTime;
    basic.LastWriteTime.HighPart = static_cast<LONG>(job.lastWrite.dwHighDateTime);
    // Read-only comes last, once the data is in; the other attributes were set
    // at creation (0 leaves them as they are, which saves work per file).
    if ((job.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        basic.FileAttributes = job.attributes & kCarriedAttributes;
    }
    if (!SetFileInformationByHandle(target, FileBasicInfo, &basic, sizeof(basic))) {
        ThrowLastError(L"set the date and attributes of", {path::Display(job.destination)});
    }
}

void RemoveFile(const std::wstring& path) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// A name for the new copy beside the file it replaces, unique within this process run.
std::wstring TemporaryNameBeside(const std::wstring& destination) {
    static std::atomic<unsigned> counter{0};
    return path::Join(FolderOf(destination), L"~wingdock-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                                 std::to_wstring(counter++) + L".tmp");
}

void ReplaceExisting(const FileCopyJob& job, HANDLE source, std::span<char> buffer) {
    const std::wstring shown = path::Display(job.destination);
    const DWORD existing = GetFileAttributesW(job.destination.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES) {
        if ((existing & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            throw FileError(L"replace the file", {shown}, L"a folder of that name is in the way",
                            ERROR_ALREADY_EXISTS);
        }
        // Checked here because some systems (Wine among them) let a rename replace a read-only file.
        if ((existing & FILE_ATTRIBUTE_READONLY) != 0) {
            throw FileError(L"replace the file", {shown}, L"the file is read-only", ERROR_ACCESS_DENIED);
        }
    }
    std::wstring temporary;
    FileHandle handle;
    for (int attempt = 0; attempt < 100 && !handle; ++attempt) {
        temporary = TemporaryNameBeside(job.destination);
        handle = CreateNew(temporary, job.attributes);
        if (!handle && !NameTaken(GetLastError())) {
            ThrowLastError(L"write a new copy beside", {shown});
        }
    }
    if (!handle) {
        throw ErrorFor(ERROR_FILE_EXISTS, L"write a new copy beside", {shown});
    }
    NewFile copy(std::move(handle));
    WriteCopy(job, source, copy.Get(), buffer);
    copy.Keep();
    if (!MoveFileExW(temporary.c_str(), job.destination.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD code = GetLastError();
        RemoveFile(temporary);
        throw ErrorFor(code, L"replace the file", {shown});
    }
}

}  // namespace

void CopyOneFile(const FileCopyJob& job, std::span<char> buffer) {
    const FileHandle source = OpenSource(job);
    FileHandle created = CreateNew(job.destination, job.attributes);
    if (!created) {
        const DWORD code = GetLastError();
        // Windows refuses to create a file over a folder with "access denied".
        const bool folderInTheWay = code == ERROR_ACCESS_DENIED && IsFolderAt(job.destination);
        if (!NameTaken(code) && !folderInTheWay) {
            throw ErrorFor(code, L"create the file", {path::Display(job.destination)});
        }
        ReplaceExisting(job, source.Get(), buffer);
        return;
    }
    NewFile copy(std::move(created));
    WriteCopy(job, source.Get(), copy.Get(), buffer);
    copy.Keep();
}

}  // namespace wingdock
