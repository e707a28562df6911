#include "engine/zip/ZipArchive.h"

#include <utility>

#include "engine/base/SystemError.h"
#include "engine/zip/ZipDirectory.h"

namespace wingdock {
namespace {

constexpr std::uint16_t kEncryptedFlag = 1u << 0;
constexpr std::uint16_t kStrongEncryptionFlag = 1u << 6;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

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

ZipArchive ZipArchive::Open(const std::wstring& path) {
    const std::wstring operation = L"open the zip archive";
    ReadOnlyFile file = ReadOnlyFile::Open(path, operation);
    zip::Directory directory = zip::ReadDirectory(file, operation);
    return ZipArchive(std::move(file), std::move(directory.entries), directory.offset);
}

void ZipArchive::CheckExtractable(const ZipEntry& entry) const {
    const std::wstring operation = L"unpack \"" + entry.name + L"\" from the zip archive";
    if ((entry.flags & (kEncryptedFlag | kStrongEncryptionFlag)) != 0) {
        throw SystemError(operation, {Path()}, L"password-protected archives are not supported; unpack it first");
    }
    if (entry.method != kStored && entry.method != kDeflated) {
        std::wstring method = L"compression method " + std::to_wstring(entry.method);
        if (const wchar_t* name = MethodName(entry.method)) {
            method += L" (" + std::wstring(name) + L")";
        }
        throw SystemError(operation, {Path()},
                          method +
                              L" is not supported, only Deflate and no compression are; unpack the archive "
                              L"with another tool first");
    }
}

}  // namespace wingdock
