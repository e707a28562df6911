#include "engine/zip/ArchiveFolders.h"

#include <windows.h>

#include <cstdint>
#include <mutex>

#include "engine/zip/ArchivePath.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/zip/ZipArchive.h"

namespace wingdock {
namespace {

const wchar_t* const kOpenArchive = L"open the zip archive";

// What the system says, and what the user can do about it.
[[noreturn]] void ThrowSystemError(unsigned long code, const std::wstring& archive) {
    std::wstring reason = SystemReason(code);
    while (!reason.empty() && reason.back() == L'.') {
        reason.pop_back();
    }
    throw SystemError(kOpenArchive, {archive},
                      reason + L". Check that the archive is still there and can be read, then open it again", code);
}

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
        ThrowSystemError(GetLastError(), archive);
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw SystemError(kOpenArchive, {archive}, L"it is a folder, not a zip archive; open it as a folder",
                          ERROR_DIRECTORY);
    }
    return {path::CaseKey(archive), (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
            data.ftLastWriteTime};
}

// The archive read last: the window reads the same one again and again while the
// user browses inside it. The mutex guards the swap only; an index never changes.
class LastArchive {
public:
    std::shared_ptr<const ArchiveIndex> Get(const std::wstring& archive) {
        // Taken before the archive is read: if it changes meanwhile, the next call reads it again.
        const ArchiveStamp stamp = StampOf(archive);
        {
            const std::lock_guard lock(mutex_);
            if (index_ && stamp_ == stamp) {
                return index_;
            }
        }
        std::shared_ptr<const ArchiveIndex> index;
        try {
            const ZipArchive zip = ZipArchive::Open(archive);
            index = std::make_shared<const ArchiveIndex>(zip.Entries());
        } catch (const SystemError& error) {
            // The reader's own refusals say what to do; the system's reasons don't.
            if (error.Code() != 0) {
                ThrowSystemError(error.Code(), archive);
            }
            throw;
        }
        const std::lock_guard lock(mutex_);
        stamp_ = stamp;
        index_ = index;
        return index;
    }

private:
    std::mutex mutex_;
    ArchiveStamp stamp_;
    std::shared_ptr<const ArchiveIndex> index_;
};

LastArchive& TheLastArchive() {
    static LastArchive last;
    return last;
}

}  // namespace

std::shared_ptr<const ArchiveIndex> ListedArchive(const std::wstring& archive) { return TheLastArchive().Get(archive); }

std::vector<std::wstring> ArchiveSubfolders(const std::wstring& pathThroughArchive) {
    const std::optional<ArchivePath> where = SplitArchivePath(pathThroughArchive);
    if (!where) {
        throw SystemError(L"list the folders in", {pathThroughArchive},
                          L"no zip archive is found on that path; it may have been moved or deleted. Choose the "
                          L"archive again",
                          ERROR_PATH_NOT_FOUND);
    }
    const std::shared_ptr<const ArchiveIndex> index = ListedArchive(where->archive);
    const ArchiveIndex::Folder* folder = index->Find(where->inner);
    if (folder == nullptr) {
        throw SystemError(L"open the folder", {path::Join(where->archive, where->inner)},
                          L"the zip archive \"" + where->archive + L"\" holds no folder \"" + where->inner +
                              L"\"; the archive may have changed. Open the archive again",
                          ERROR_PATH_NOT_FOUND);
    }
    return index->SubfolderNames(*folder);
}

}  // namespace wingdock
