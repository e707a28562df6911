// ZipArchive::Extract: an entry's data read from its place in the archive,
// inflated when deflated, and checked against the directory's size and CRC-32.

#include "engine/zip/ZipArchive.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "engine/base/SystemError.h"
#include "engine/files/Crc32.h"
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
        crc_ = Crc32(crc_, chunk);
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
    std::uint32_t crc_ = 0;
    std::uint64_t written_ = 0;
};

// An entry's bytes as the archive holds them (compressed or not), read in order.
class EntryData {
public:
    using ReadAt = std::function<void(std::uint64_t offset, std::span<char> into)>;

    EntryData(ReadAt read, std::uint64_t offset, std::uint64_t size)
        : read_(std::move(read)), offset_(offset), left_(size) {}

    // Reads the next bytes into the start of `into`, as many as fit and are left.
    std::span<char> Next(std::span<char> into) {
        const std::span<char> chunk = into.first(static_cast<size_t>(std::min<std::uint64_t>(left_, into.size())));
        read_(offset_, chunk);
        offset_ += chunk.size();
        left_ -= chunk.size();
        return chunk;
    }
    bool AllRead() const noexcept { return left_ == 0; }

private:
    ReadAt read_;
    std::uint64_t offset_;
    std::uint64_t left_;
};

// Stored data: read straight into the buffer and handed on from there.
void UnpackStored(EntryData& data, std::span<char> buffer, EntryWriter& writer) {
    while (!data.AllRead()) {
        writer.Write(data.Next(buffer));
    }
}

// Deflated data: a quarter of the buffer takes what is read, the rest what is inflated.
void UnpackDeflated(EntryData& data, std::span<char> buffer, EntryWriter& writer) {
    const std::span<char> input = buffer.first(buffer.size() / 4);
    const std::span<char> output = buffer.subspan(input.size());
    const uInt outputSize = static_cast<uInt>(std::min<size_t>(output.size(), std::numeric_limits<uInt>::max()));
    Inflater inflater;
    z_stream& stream = inflater.Stream();
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && !data.AllRead()) {
            const std::span<char> chunk = data.Next(input);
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
        if (status != Z_STREAM_END && produced == 0 && stream.avail_in == 0 && data.AllRead()) {
            writer.Fail(ArchiveFault::Damaged, L"its compressed data ends too early");
        }
    }
}

}  // namespace

void ZipArchive::Read(std::uint64_t offset, std::span<char> into, const std::wstring& operation) const {
    try {
        file_.ReadAt(offset, into, operation);
    } catch (const SystemError& error) {
        throw AsArchiveError(error);
    }
}

std::uint64_t ZipArchive::DataOffset(const ZipEntry& entry, const std::wstring& operation) const {
    const auto damaged = [&](const wchar_t* reason) {
        return ArchiveError(ArchiveFault::Damaged, operation, {Path()}, reason);
    };
    // The fixed fields and the name the directory gives, read at once.
    std::vector<char> header(zip::kLocalHeaderSize + entry.rawName.size());
    Read(entry.localHeaderOffset, header, operation);
    zip::ByteReader reader(header);
    if (reader.U32() != zip::kLocalHeaderSignature) {
        throw damaged(L"its local header is missing");
    }
    reader.Skip(2);  // version needed
    const std::uint16_t flags = reader.U16();
    reader.Skip(18);  // method, time, date, CRC-32 and sizes: the directory's count
    const std::uint16_t nameLength = reader.U16();
    const std::uint16_t extraLength = reader.U16();
    if (nameLength != entry.rawName.size() || reader.Bytes(nameLength) != entry.rawName) {
        throw damaged(L"its local header names another file than the archive's directory does");
    }
    if (((flags ^ entry.flags) & zip::kEncryptedFlag) != 0) {
        throw damaged(L"its local header and the archive's directory disagree on whether it is password-protected");
    }
    const std::uint64_t offset = entry.localHeaderOffset + zip::kLocalHeaderSize + nameLength + extraLength;
    if (offset > entry.spaceEnd || entry.spaceEnd - offset < entry.compressedSize) {
        throw damaged(L"its data would run into the next entry or the archive's directory");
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
    EntryData data([&](std::uint64_t offset, std::span<char> into) { Read(offset, into, operation); },
                   DataOffset(entry, operation), entry.compressedSize);
    std::unique_ptr<char[]> own;
    if (buffer.size() < kSmallestBuffer) {
        own = std::make_unique<char[]>(kOwnBuffer);
        buffer = std::span<char>(own.get(), kOwnBuffer);
    }
    // Some tools mark empty entries deflated yet store no data, not even an empty stream.
    if (entry.method == zip::kDeflated && entry.compressedSize > 0) {
        UnpackDeflated(data, buffer, writer);
    } else {
        UnpackStored(data, buffer, writer);
    }
    writer.Finish();
}

}  // namespace wingdock
