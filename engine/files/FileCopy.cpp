#include "engine/files/FileCopy.h"

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"
#include "engine/files/Crc32.h"
#include "engine/files/OpenFolders.h"
#include "engine/files/TemporaryName.h"

namespace wingdock {
namespace {

constexpr DWORD kCarriedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

enum class DeleteOnClose { Off, On };

// Marks the open file to be deleted when its last handle closes, or takes the mark off.
bool SetDeleteOnClose(HANDLE file, DeleteOnClose deletion) {
    FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(deletion == DeleteOnClose::On ? TRUE : FALSE)};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition)) != FALSE;
}

// A file this copy has just created: removed again unless Keep() is called.
class FileBeingWritten {
public:
    explicit FileBeingWritten(FileHandle handle) : handle_(std::move(handle)) {}
    ~FileBeingWritten() {
        if (handle_) {
            SetDeleteOnClose(handle_.Get(), DeleteOnClose::On);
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

// The attributes a new copy is created with: hidden or system as the source is.
DWORD CreatedAttributes(DWORD sourceAttributes) {
    const DWORD attributes = sourceAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// Creates `path` only when nothing of that name exists. Returns an invalid handle with
// the error in GetLastError() otherwise.
FileHandle CreateNew(const std::wstring& path, DWORD sourceAttributes) {
    return FileHandle(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  CreatedAttributes(sourceAttributes), nullptr));
}

// As CreateNew, through the target's folder when the job holds it open.
FileHandle CreateNewTarget(const FileCopyJob& job) {
    if (job.targetFolder == nullptr) {
        return CreateNew(job.target, job.attributes);
    }
    return CreateNewFileIn(job.targetFolder, path::LastName(job.target), GENERIC_WRITE | DELETE,
                           CreatedAttributes(job.attributes));
}

// Creates a file of Wingdock's temporary pattern beside the file the job replaces.
FileHandle CreateBeside(const FileCopyJob& job, std::wstring& temporary) {
    FileHandle handle;
    const auto made =
        MakeUnderTemporaryName(path::Parent(job.target), TemporaryKind::Work, [&](const std::wstring& path) {
            handle = CreateNew(path, job.attributes);
            return handle.Valid();
        });
    if (!made) {
        ThrowLastError(L"write a new copy beside", {job.shownAs});
    }
    temporary = *made;
    return handle;
}

// Writes the source's bytes; returns their CRC-32, computed unless the source knows it.
std::uint32_t WriteData(const FileCopyJob& job, HANDLE target, std::span<char> buffer,
                        const ChunkWritten& chunkWritten) {
    const std::optional<std::uint32_t> known = job.source->KnownCrc32();
    std::uint32_t crc = 0;
    const auto writeBytes = [&](std::span<const char> bytes) {
        DWORD written = 0;
        if (!WriteFile(target, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
            ThrowLastError(L"write the file", {job.shownAs});
        }
        if (written != bytes.size()) {
            throw ErrorFor(ERROR_DISK_FULL, L"write the file", {job.shownAs});
        }
        if (!known) {
            crc = Crc32(crc, bytes);
        }
        if (chunkWritten) {
            chunkWritten(bytes.size());
        }
    };
    job.source->Deliver(buffer, writeBytes);
    return known ? *known : crc;
}

void SetDateAndAttributes(const FileCopyJob& job, HANDLE target) {
    FILE_BASIC_INFO basic{};
    basic.LastWriteTime.LowPart = job.lastWrite.dwLowDateTime;
    basic.LastWriteTime.HighPart = static_cast<LONG>(job.lastWrite.dwHighDateTime);
    // Read-only comes last, once the data is in; the other attributes were set
    // at creation (0 leaves them as they are, which saves work per file).
    if ((job.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        basic.FileAttributes = job.attributes & kCarriedAttributes;
    }
    if (!SetFileInformationByHandle(target, FileBasicInfo, &basic, sizeof(basic))) {
        ThrowLastError(L"set the date and attributes of", {job.shownAs});
    }
}

}  // namespace

WrittenCopy CopyOneFile(const FileCopyJob& job, std::span<char> buffer, const ChunkWritten& chunkWritten) {
    WrittenCopy written{job.target};
    FileHandle handle;
    if (job.mode == WriteMode::Beside) {
        handle = CreateBeside(job, written.path);
    } else {
        handle = CreateNewTarget(job);
        if (!handle) {
            ThrowLastError(L"create the file", {job.shownAs});
        }
    }
    FileBeingWritten file(std::move(handle));
    // A file standing under its final name goes with the process if that ends before it is complete.
    const bool marked = job.mode == WriteMode::NewFile && SetDeleteOnClose(file.Get(), DeleteOnClose::On);
    written.crc32 = WriteData(job, file.Get(), buffer, chunkWritten);
    if (marked && !SetDeleteOnClose(file.Get(), DeleteOnClose::Off)) {
        ThrowLastError(L"finish writing the file", {job.shownAs});
    }
    SetDateAndAttributes(job, file.Get());
    file.Keep();
    return written;
}

}  // namespace wingdock
