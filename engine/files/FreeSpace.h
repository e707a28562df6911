#pragma once
// Disk space: what an install needs on a volume, what a volume has free, and how
// amounts read for a user.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace wingdock {

// The unit a file's space is counted in: the usual cluster of NTFS and of most volumes.
inline constexpr std::uint64_t kAllocationUnit = 4096;

// The space an install takes on one volume while it runs: every file written at
// its full size in whole allocation units (the files it replaces stay until the
// install has succeeded, so they free nothing), and one unit per new folder.
std::uint64_t SpaceNeeded(std::span<const std::uint64_t> fileSizes, std::size_t newFolders);

enum class Rounding { Down, Up };

// "812 bytes", "4.0 KB", "1.5 MB", "2.3 GB" (units of 1024), the last digit rounded as asked.
std::wstring ReadableSize(std::uint64_t bytes, Rounding rounding);

// Nothing when `freeBytes` holds `needed`; otherwise the reason to show, saying how much
// is needed, how much is free (the first rounded up, the second down, so they never
// read alike) and how much more must be freed.
std::optional<std::wstring> ShortOfSpace(std::uint64_t needed, std::uint64_t freeBytes);

// A volume as the space check tells volumes apart: its serial number and its size.
// (Under Wine one drive letter can hold several Unix file systems under one serial.)
struct VolumeSpace {
    unsigned long serial = 0;
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;  // available to this user
};

// The volume `folder` (extended-length, existing) lies on. Throws SystemError.
VolumeSpace SpaceAt(const std::wstring& folder);

}  // namespace wingdock
