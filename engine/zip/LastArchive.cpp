#include "engine/zip/LastArchive.h"

#include <windows.h>

#include <cstdint>
#include <mutex>

#include "engine/base/PathText.h"
#include "engine/zip/ZipArchive.h"

namespace wingdock {
namespace {

const wchar_t* const kOpenArchive = L"open the zip archive";

struct ArchiveStamp {
    std::wstring key;  // the path, letter case folded
    std::uint64_t size = 0;
    FILETIME lastWrite{};

    bool operator==(const ArchiveStamp& other) const noexcept {
        return key == other.key && size == other.size && CompareFileTime(&lastWrite, &other.lastWrite) == 0;
    }
};

ArchiveStamp StampOf(const std::wstring& archive) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path::Extended(archive).c_str(), GetFileExInfoStandard, &data)) {
        throw AsArchiveError(ErrorFor(GetLastError(), kOpenArchive, {archive}));
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw ArchiveError(ArchiveFault::NotZip, kOpenArchive, {archive}, L"it is a folder, not a zip archive");
    }
    return {path::CaseKey(archive), (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
            data.ftLastWriteTime};
}

// The mutex guards the swap only; a listing never changes.
class LastArchive {
public:
    std::shared_ptr<const ArchiveListing> Get(const std::wstring& archive) {
        // Taken before the archive is read: if it changes meanwhile, the next call reads it again.
        const ArchiveStamp stamp = StampOf(archive);
        {
            const std::lock_guard lock(mutex_);
            if (listing_ && stamp_ == stamp) {
                return listing_;
            }
        }
        // Read without keeping the file open, so the user can still move or delete it.
        ZipArchive read = ZipArchive::Open(archive);
        const std::wstring path = read.Path();
        const std::uint64_t size = read.Size();
        const FILETIME lastWrite = read.LastWrite();
        const auto listing =
            std::make_shared<const ArchiveListing>(path, std::move(read).TakeEntries(), size, lastWrite);
        const std::lock_guard lock(mutex_);
        stamp_ = stamp;
        listing_ = listing;
        return listing;
    }

private:
    std::mutex mutex_;
    ArchiveStamp stamp_;
    std::shared_ptr<const ArchiveListing> listing_;
};

}  // namespace

std::shared_ptr<const ArchiveListing> ListedArchive(const std::wstring& archive) {
    static LastArchive last;
    return last.Get(archive);
}

}  // namespace wingdock
