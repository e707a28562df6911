/*
 * Counts the space an install needs in whole allocation units, writes byte amounts for a user to
 * read, and reads a volume's free space and serial. ShortOfSpace builds its message from
 * ReadableSize, rounding the need up and the free space down.
 */
#include "engine/files/FreeSpace.h"

#include <windows.h>

#include "engine/base/FolderIdentity.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"

namespace wingdock {
namespace {

std::uint64_t WholeUnits(std::uint64_t bytes) {
    // Rounds up to a multiple of 4096: 0 stays 0, 1 and 4096 take 4096, and 4097 takes 8192.
    return (bytes + kAllocationUnit - 1) / kAllocationUnit * kAllocationUnit;
}

}  // namespace

std::uint64_t SpaceNeeded(std::span<const std::uint64_t> fileSizes, std::size_t newFolders) {
    std::uint64_t needed = newFolders * kAllocationUnit;
    for (const std::uint64_t size : fileSizes) {
        needed += WholeUnits(size);
    }
    return needed;
}

std::wstring ReadableSize(std::uint64_t bytes, Rounding rounding) {
    constexpr const wchar_t* kUnits[] = {L"KB", L"MB", L"GB", L"TB"};
    if (bytes < 1024) {
        return std::to_wstring(bytes) + (bytes == 1 ? L" byte" : L" bytes");
    }
    std::uint64_t unit = 1024;
    std::size_t index = 0;
    // Multiplies the unit by 1024 until fewer than 1024 of it remain, stopping at TB: 1,572,864
    // bytes give a unit of 1,048,576, which is MB.
    while (index + 1 < std::size(kUnits) && bytes / unit >= 1024) {
        unit *= 1024;
        ++index;
    }
    // Tenths of the unit, in whole numbers so nothing is lost to floating point.
    const std::uint64_t whole = bytes / unit;
    const std::uint64_t rest = bytes % unit;
    // For 1,572,864 bytes the whole is 1 and the rest 524,288, so tenths = 10 + 5 = 15, shown as
    // 1.5 MB; Up adds a tenth only when the rest leaves a remainder.
    std::uint64_t tenths = whole * 10 + rest * 10 / unit;
    if (rounding == Rounding::Up && rest * 10 % unit != 0) {
        ++tenths;
    }
    return std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10) + L" " + kUnits[index];
}

std::optional<std::wstring> ShortOfSpace(std::uint64_t needed, std::uint64_t freeBytes) {
    // Exactly enough free space passes, with no message.
    if (needed <= freeBytes) {
        return std::nullopt;
    }
    return L"the install needs " + ReadableSize(needed, Rounding::Up) + L" there and only " +
           ReadableSize(freeBytes, Rounding::Down) + L" is free: at least " +
           ReadableSize(needed - freeBytes, Rounding::Up) + L" more must be freed on that drive";
}

VolumeSpace SpaceAt(const std::wstring& folder) {
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    // GetDiskFreeSpaceExW wants a folder ending in a separator; any folder of the volume will do.
    const std::wstring asked = folder.ends_with(L'\\') ? folder : folder + L'\\';
    if (!GetDiskFreeSpaceExW(asked.c_str(), &available, &total, nullptr)) {
        ThrowLastError(L"find the free space of the drive of", {path::Display(folder)});
    }
    const FolderIdentity identity = IdentityOf(folder, L"find the drive of");
    // The free figure is the space available to this user, which can be less than what the volume
    // has free.
    return {identity.volume, total.QuadPart, available.QuadPart};
}

}  // namespace wingdock
