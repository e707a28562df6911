/*
 * Shows the entry as a path inside its archive; Deliver passes buffer and writer to Extract.
 */
#include "engine/zip/ZipEntryFile.h"

#include "engine/base/PathText.h"

namespace wingdock {

std::wstring ZipEntryFile::Display() const { return path::Join(archive_->Path(), entry_.name); }

void ZipEntryFile::Deliver(std::span<char> buffer, const ByteWriter& write) const {
    archive_->Extract(entry_, buffer, write);
}

}  // namespace wingdock
