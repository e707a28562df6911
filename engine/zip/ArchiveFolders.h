#pragma once
// Browsing the folders inside a zip archive, for the folder lists and the aircraft
// configuration check. The archive read last is kept, so going up and down inside a
// large archive reads its directory once.

#include <memory>
#include <string>
#include <vector>

#include "engine/zip/ArchiveIndex.h"

namespace wingdock {

// The names of the folders directly inside the folder `pathThroughArchive` (see
// ArchivePath.h): those the archive lists and those implied by deeper names, sorted
// ignoring letter case. Throws SystemError, naming the archive, when the archive can't
// be opened or read, when the path leads into no archive, or when the archive holds
// no such folder.
std::vector<std::wstring> ArchiveSubfolders(const std::wstring& pathThroughArchive);

// The folders of the archive at `archive` (a full path): from the last archive read
// when it is the same file, unchanged (same size and last-write time), else read now.
// Safe to call from any thread; the index given out never changes. Throws SystemError.
std::shared_ptr<const ArchiveIndex> ListedArchive(const std::wstring& archive);

}  // namespace wingdock
