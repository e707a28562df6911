#include "engine/FileCopy.h"

#include "engine/FileError.h"
#include "engine/PathText.h"
#include "engine/TemporaryName.h"
#include "engine/UniqueHandle.h"

namespace wingdock {
namespace {

constexpr DWORD kCarriedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool NameTaken(DWORD code) { return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS; }

bool MarkForDeletion(HANDLE file, bool marked) {
    FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(marked ? TRUE : FALSE)};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition)) != FALSE;
}

// A file this copy has just created: removed again unless Keep() is called.
class FileBeingWritten {
public:
    explicit FileBeingWritten(FileHandle handle) : handle_(std::move(handle)) {}
    ~FileBeingWritten() {
        if (handle_) {
            MarkForDeletion(handle_.Get(), true);
        }
    }
    FileBeingWritten(const FileBeingWritten&) = delete;
    FileBeingWritten& operator=(const FileBeingWritten&) = delete;

    HANDLE Get() const noexcept { return handle_.Get(); }
    // Closes the file and keeps it.
    void Keep() noexcept { handle_ = FileHandle(); }

private:
    FileHandle handle_;
};

// Creates `path` only when nothing of that name exists, hidden or system as the
// source is. Returns an invalid handle with the error in GetLastError() otherwise.
FileHandle CreateNew(const std::wstring& path, DWORD sourceAttributes) {
    const DWORD attributes = sourceAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return FileHandle(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// Creates a file of Wingdock's temporary pattern beside `destination`.
FileHandle CreateBeside(const FileWrite& write, std::wstring& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path::Join(FolderOf(write.target), TemporaryName(TemporaryKind::Work));
        FileHandle handle = CreateNew(temporary, write.attributes);
        if (handle) {
            return handle;
        }
        if (!NameTaken(GetLastError())) {
            ThrowLastError(L"write a new copy beside", {write.shownAs});
        }
    }
    throw ErrorFor(ERROR_FILE_EXISTS, L"write a new copy beside", {write.shownAs});
}

void WriteData(const FileWrite& write, HANDLE target, std::span<char> buffer, const ChunkWritten& chunkWritten) {
    write.source->Deliver(buffer, [&](std::span<const char> bytes) {
        DWORD written = 0;
        if (!WriteFile(target, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
            ThrowLastError(L"write the file", {write.shownAs});
        }
        if (written != bytes.size()) {
            throw ErrorFor(ERROR_DISK_FULL, L"write the file", {write.shownAs});
        }
        if (chunkWritten) {
            chunkWritten(bytes.size());
        }
    });
}

void SetDateAndAttributes(const FileWrite& write, HANDLE target) {
    FILE_BASIC_INFO basic{};
    basic.LastWriteTime.LowPart = write.lastWrite.dwLowDateTime;
    basic.LastWriteTime.HighPart = static_cast<LONG>(write.lastWrite.dwHighDateTime);
    // Read-only comes last, once the data is in; the other attributes were set
    // at creation (0 leaves them as they are, which saves work per file).
    if ((write.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        basic.FileAttributes = write.attributes & kCarriedAttributes;
    }
    if (!SetFileInformationByHandle(target, FileBasicInfo, &basic, sizeof(basic))) {
        ThrowLastError(L"set the date and attributes of", {write.shownAs});
    }
}

}  // namespace

std::wstring WriteOneFile(const FileWrite& write, std::span<char> buffer, const ChunkWritten& chunkWritten) {
    std::wstring written = write.target;
    FileHandle handle;
    if (write.mode == WriteMode::Beside) {
        handle = CreateBeside(write, written);
    } else {
        handle = CreateNew(write.target, write.attributes);
        if (!handle) {
            ThrowLastError(L"create the file", {write.shownAs});
        }
    }
    FileBeingWritten file(std::move(handle));
    // A file standing under its final name goes with the process if that ends before it is complete.
    const bool marked = write.mode == WriteMode::NewFile && MarkForDeletion(file.Get(), true);
    WriteData(write, file.Get(), buffer, chunkWritten);
    if (marked && !MarkForDeletion(file.Get(), false)) {
        ThrowLastError(L"finish writing the file", {write.shownAs});
    }
    SetDateAndAttributes(write, file.Get());
    file.Keep();
    return written;
}

}  // namespace wingdock
