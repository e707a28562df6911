#pragma once
// A file to install that is an entry of a zip archive: its bytes are unpacked
// straight into the copy being written, nothing is unpacked anywhere first.

#include <memory>
#include <span>
#include <string>

#include "engine/files/FileSource.h"
#include "engine/zip/ZipArchive.h"

namespace wingdock {

class ZipEntryFile final : public FileSource {
public:
    // `entry`: one of archive->Entries(), which the archive keeps alive.
    ZipEntryFile(std::shared_ptr<const ZipArchive> archive, const ZipEntry& entry)
        : archive_(std::move(archive)), entry_(entry) {}

    // The path through the archive: "C:\Downloads\Cub.zip\Cub\model\cub.mdl".
    std::wstring Display() const override;
    // Unpacks the entry in `buffer`, checking its size and CRC-32 (ZipArchive::Extract),
    // and hands the data on in chunks as large as the buffer allows. Safe on several
    // threads at once.
    void Deliver(std::span<char> buffer, const ByteWriter& write) const override;
    // The directory's CRC-32, which Deliver checks the unpacked bytes against.
    std::optional<std::uint32_t> KnownCrc32() const override { return entry_.crc32; }

private:
    std::shared_ptr<const ZipArchive> archive_;
    const ZipEntry& entry_;
};

}  // namespace wingdock
