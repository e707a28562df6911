#include "engine/ZipEntryFile.h"

#include <algorithm>
#include <cstring>

#include "engine/PathText.h"

namespace wingdock {

std::wstring ZipEntryFile::Display() const { return path::Join(archive_->Path(), entry_.name); }

void ZipEntryFile::Deliver(std::span<char> buffer, const ByteWriter& write) const {
    // The reader unpacks in small chunks; gathered into the caller's larger buffer,
    // the copy is written in as few calls as from a file on disk.
    std::size_t filled = 0;
    archive_->Extract(entry_, [&](std::span<const char> chunk) {
        while (!chunk.empty()) {
            if (filled == 0 && chunk.size() >= buffer.size()) {
                write(chunk);
                return;
            }
            const std::size_t taken = std::min(chunk.size(), buffer.size() - filled);
            std::memcpy(buffer.data() + filled, chunk.data(), taken);
            filled += taken;
            chunk = chunk.subspan(taken);
            if (filled == buffer.size()) {
                write(buffer.first(filled));
                filled = 0;
            }
        }
    });
    // Only once Extract has checked the size and CRC-32 does the last chunk go out.
    if (filled != 0) {
        write(buffer.first(filled));
    }
}

}  // namespace wingdock
