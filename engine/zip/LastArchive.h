#pragma once
// The folders of the zip archive read last, kept: the add-on list reads the same archive
// again and again while the user browses inside it, and INSTALL checks and plans from
// it, so a large archive's directory is read once.

#include <memory>
#include <string>

#include "engine/zip/ArchiveIndex.h"

namespace wingdock {

// The folders of the archive at `archive` (a full path): from the archive read last when
// it is the same file, unchanged (same size and last-write time), else read now. Safe to
// call from any thread; the index given out never changes. Throws ArchiveError.
std::shared_ptr<const ArchiveIndex> ListedArchive(const std::wstring& archive);

}  // namespace wingdock
