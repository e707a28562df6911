#pragma once
// The folders of the zip archive read last, kept: the add-on list reads the same archive
// again and again while the user browses inside it, and INSTALL checks and plans from
// it, so a large archive's directory is read once.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/zip/ArchiveIndex.h"
#include "engine/zip/ZipEntry.h"

namespace wingdock {

// A zip archive as it was read: its entries (names checked), their folders, and the file's
// size and last-write time then, to open it again later without reading its directory.
struct ArchiveListing {
    ArchiveListing(std::wstring archive, std::vector<ZipEntry> read, std::uint64_t fileSize, FILETIME written)
        : path(std::move(archive)), entries(std::move(read)), index(entries), size(fileSize), lastWrite(written) {}

    std::wstring path;
    std::vector<ZipEntry> entries;
    ArchiveIndex index;
    std::uint64_t size = 0;
    FILETIME lastWrite{};
};

// The archive at `archive` (a full path) as listed: from the archive read last when it is
// the same file, unchanged (same size and last-write time), else read now. Safe to call
// from any thread; the listing given out never changes. Throws ArchiveError.
std::shared_ptr<const ArchiveListing> ListedArchive(const std::wstring& archive);

}  // namespace wingdock
