#include "engine/zip/ZipArchive.h"

#include <atomic>
#include <utility>

#include "engine/base/SystemError.h"
#include "engine/zip/ZipDirectory.h"
#include "engine/zip/ZipFormat.h"

namespace wingdock {
namespace {

std::atomic<std::size_t> directoriesRead{0};

// Names of the compression methods found in the wild, for the message that refuses them.
const wchar_t* MethodName(std::uint16_t method) {
    switch (method) {
    case 1:
        return L"Shrink";
    case 6:
        return L"Implode";
    case 9:
        return L"Deflate64";
    case 12:
        return L"bzip2";
    case 14:
        return L"LZMA";
    case 93:
        return L"Zstandard";
    case 95:
        return L"XZ";
    case 96:
        return L"JPEG";
    case 97:
        return L"WavPack";
    case 98:
        return L"PPMd";
    case 99:
        return L"AES encryption";
    default:
        return nullptr;
    }
}

}  // namespace

ArchiveError AsArchiveError(const SystemError& error) {
    if (const auto* archive = dynamic_cast<const ArchiveError*>(&error)) {
        return *archive;
    }
    // A file that ends before its records do was cut short or changed while it was read.
    const ArchiveFault fault = error.Code() == ERROR_HANDLE_EOF ? ArchiveFault::Damaged : ArchiveFault::Unreadable;
    return ArchiveError(fault, error.Operation(), error.Paths(), error.Reason(), error.Code());
}

std::size_t ZipArchive::DirectoriesRead() noexcept { return directoriesRead.load(std::memory_order_relaxed); }

ZipArchive ZipArchive::OpenListed(const std::wstring& path, std::vector<ZipEntry> entries, std::uint64_t size,
                                  FILETIME lastWrite) {
    const std::wstring operation = L"open the zip archive";
    try {
        ReadOnlyFile file = ReadOnlyFile::Open(path, operation);
        const FILETIME now = file.LastWrite();
        if (file.Size() != size || CompareFileTime(&now, &lastWrite) != 0) {
            throw ArchiveError(ArchiveFault::NoSuchFolder, operation, {file.Path()},
                               L"the archive has changed since it was listed");
        }
        return ZipArchive(std::move(file), std::move(entries));
    } catch (const SystemError& error) {
        throw AsArchiveError(error);
    }
}

ZipArchive ZipArchive::Open(const std::wstring& path) {
    const std::wstring operation = L"open the zip archive";
    directoriesRead.fetch_add(1, std::memory_order_relaxed);
    try {
        ReadOnlyFile file = ReadOnlyFile::Open(path, operation);
        std::vector<ZipEntry> entries = zip::ReadDirectory(file, operation);
        return ZipArchive(std::move(file), std::move(entries));
    } catch (const SystemError& error) {
        throw AsArchiveError(error);
    }
}

void ZipArchive::CheckExtractable(const ZipEntry& entry) const {
    const std::wstring operation = L"unpack \"" + entry.name + L"\" from the zip archive";
    if ((entry.flags & (zip::kEncryptedFlag | zip::kStrongEncryptionFlag)) != 0) {
        throw ArchiveError(ArchiveFault::Encrypted, operation, {Path()},
                           L"it is password-protected, and Wingdock can't unpack protected archives");
    }
    if (entry.method != zip::kStored && entry.method != zip::kDeflated) {
        std::wstring method = L"compression method " + std::to_wstring(entry.method);
        if (const wchar_t* name = MethodName(entry.method)) {
            method += L" (" + std::wstring(name) + L")";
        }
        throw ArchiveError(ArchiveFault::UnsupportedMethod, operation, {Path()},
                           method + L" is not supported, only Deflate and no compression are");
    }
}

}  // namespace wingdock
