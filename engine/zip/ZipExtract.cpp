// ZipArchive::Extract: an entry's data read from its place in the archive,
// inflated when deflated, and checked against the directory's size and CRC-32.

#include "engine/zip/ZipArchive.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <new>

#include "engine/base/SystemError.h"
#include "engine/zip/ZipDirectory.h"
#include "engine/zip/ZipFormat.h"

namespace wingdock {
namespace {

constexpr size_t kSmallestBuffer = 64 * 1024;
constexpr size_t kOwnBuffer = 128 * 1024;

// A raw deflate stream (no zlib header), ended when it goes out of scope.
class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream& Stream() noexcept { return stream_; }

private:
    z_stream stream_{};
};

// Reads an entry's data chunk by chunk, hands it on, and keeps the running CRC and size.
class EntryWriter {
public:
    EntryWriter(const ZipEntry& entry, const std::wstring& operation, const std::wstring& archive,
                const std::function<void(std::span<const char>)>& write)
        : entry_(entry), operation_(operation), archive_(archive), write_(write) {}

    // Refuses a chunk that would take the data beyond its declared size before any of it is handed on.
    void Write(std::span<const char> chunk) {
        if (chunk.size() > entry_.size - written_) {
            Fail(ArchiveFault::Unsafe, L"it unpacks to more than the " + std::to_wstring(entry_.size) +
                                           L" bytes the archive declares, so the archive is damaged or hostile "
                                           L"(a zip bomb)");
        }
        crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
        written_ += chunk.size();
        write_(chunk);
    }

    void Finish() const {
        if (written_ != entry_.size) {
            Fail(ArchiveFault::Damaged, L"it unpacks to " + std::to_wstring(written_) + L" bytes, not the " +
                                            std::to_wstring(entry_.size) + L" the archive declares");
        }
        if (crc_ != entry_.crc32) {
            Fail(ArchiveFault::Damaged, L"its data is damaged (the CRC-32 check failed)");
        }
    }

    [[noreturn]] void Fail(ArchiveFault fault, const std::wstring& reason) const {
        throw ArchiveError(fault, operation_, {archive_}, reason);
    }

private:
    const ZipEntry& entry_;
    const std::wstring& operation_;
    const std::wstring& archive_;
    const std::function<void(std::span<const char>)>& write_;
    uLong crc_ = crc32(0, nullptr, 0);
    std::uint64_t written_ = 0;
};

}  // namespace

void ZipArchive::Read(std::uint64_t offset, std::span<char> into, const std::wstring& operation) const {
    try {
        file_.ReadAt(offset, into, operation);
    } catch (const SystemError& error) {
        throw AsArchiveError(error);
    }
}

std::uint64_t ZipArchive::DataOffset(const ZipEntry& entry, const std::wstring& operation) const {
    std::array<char, zip::kLocalHeaderSize> header{};
    Read(entry.localHeaderOffset, header, operation);
    zip::ByteReader reader(header);
    if (reader.U32() != zip::kLocalHeaderSignature) {
        throw ArchiveError(ArchiveFault::Damaged, operation, {Path()}, L"its local header is missing");
    }
    reader.Skip(22);  // version, flags, method, time, date, CRC-32 and sizes: the directory's count
    const std::uint64_t nameLength = reader.U16();
    const std::uint64_t extraLength = reader.U16();
    const std::uint64_t offset = entry.localHeaderOffset + zip::kLocalHeaderSize + nameLength + extraLength;
    if (offset > directoryOffset_ || directoryOffset_ - offset < entry.compressedSize) {
        throw ArchiveError(ArchiveFault::Damaged, operation, {Path()},
                           L"its data would run past the archive's directory");
    }
    return offset;
}

void ZipArchive::Extract(const ZipEntry& entry, const std::function<void(std::span<const char>)>& write) const {
    Extract(entry, {}, write);
}

void ZipArchive::Extract(const ZipEntry& entry, std::span<char> buffer,
                         const std::function<void(std::span<const char>)>& write) const {
    CheckExtractable(entry);
    const std::wstring operation = L"unpack \"" + entry.name + L"\" from the zip archive";
    EntryWriter writer(entry, operation, Path(), write);
    std::uint64_t offset = DataOffset(entry, operation);
    std::uint64_t left = entry.compressedSize;
    std::unique_ptr<char[]> own;
    if (buffer.size() < kSmallestBuffer) {
        own = std::make_unique<char[]>(kOwnBuffer);
        buffer = std::span<char>(own.get(), kOwnBuffer);
    }

    // Some tools mark empty entries deflated yet store no data, not even an empty stream.
    if (entry.method != zip::kDeflated || entry.compressedSize == 0) {
        while (left > 0) {
            const std::span<char> chunk =
                buffer.first(static_cast<size_t>(std::min<std::uint64_t>(left, buffer.size())));
            Read(offset, chunk, operation);
            writer.Write(chunk);
            offset += chunk.size();
            left -= chunk.size();
        }
        writer.Finish();
        return;
    }

    const std::span<char> input = buffer.first(buffer.size() / 4);
    const std::span<char> output = buffer.subspan(input.size());
    const uInt outputSize = static_cast<uInt>(std::min<size_t>(output.size(), std::numeric_limits<uInt>::max()));
    Inflater inflater;
    z_stream& stream = inflater.Stream();
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && left > 0) {
            const std::span<char> chunk = input.first(static_cast<size_t>(std::min<std::uint64_t>(left, input.size())));
            Read(offset, chunk, operation);
            offset += chunk.size();
            left -= chunk.size();
            stream.next_in = reinterpret_cast<const Bytef*>(chunk.data());
            stream.avail_in = static_cast<uInt>(chunk.size());
        }
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = outputSize;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_MEM_ERROR) {
            throw std::bad_alloc();
        }
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            writer.Fail(ArchiveFault::Damaged, L"its compressed data is damaged");
        }
        const size_t produced = outputSize - stream.avail_out;
        writer.Write(output.first(produced));
        // With all input read and nothing more coming out, the stream can't reach its end.
        if (status != Z_STREAM_END && produced == 0 && stream.avail_in == 0 && left == 0) {
            writer.Fail(ArchiveFault::Damaged, L"its compressed data ends too early");
        }
    }
    writer.Finish();
}

}  // namespace wingdock
