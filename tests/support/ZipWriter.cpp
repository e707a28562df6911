#include "support/ZipWriter.h"

#include "engine/base/Utf8.h"
#include "support/TestFiles.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace wingdock::fixtures {
namespace {

void Put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

std::string Deflated(const std::string& data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("deflate failed");
    }
    return out;
}

}  // namespace

void WriteZipOf(const std::wstring& folder, const std::wstring& archive, const std::string& prefix) {
    std::vector<PackedEntry> entries;
    for (const auto& [relative, content] : TreeOf(folder)) {
        std::string name = prefix + ToUtf8(relative);
        for (char& c : name) {
            c = c == '\\' ? '/' : c;
        }
        entries.push_back({name, content});
    }
    WriteZip(archive, entries);
}

void WriteZip(const std::wstring& archive, const std::vector<PackedEntry>& entries) {
    std::string zip;
    std::string directory;
    constexpr std::uint16_t kUtf8Names = 1 << 11;
    constexpr std::uint16_t kDosTime = (12 << 11) | (30 << 5);
    constexpr std::uint16_t kDosDate = ((2004 - 1980) << 9) | (6 << 5) | 15;
    for (const PackedEntry& entry : entries) {
        const bool isFolder = entry.name.ends_with('/');
        const std::string stored = isFolder ? std::string() : Deflated(entry.data);
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
        const auto offset = static_cast<std::uint32_t>(zip.size());
        const std::uint16_t method = isFolder ? 0 : 8;
        Put32(zip, 0x04034b50);
        Put16(zip, 20);
        Put16(zip, kUtf8Names);
        Put16(zip, method);
        Put16(zip, kDosTime);
        Put16(zip, kDosDate);
        Put32(zip, crc);
        Put32(zip, static_cast<std::uint32_t>(stored.size()));
        Put32(zip, static_cast<std::uint32_t>(entry.data.size()));
        Put16(zip, static_cast<std::uint16_t>(entry.name.size()));
        Put16(zip, 0);
        zip += entry.name + stored;

        Put32(directory, 0x02014b50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, kUtf8Names);
        Put16(directory, method);
        Put16(directory, kDosTime);
        Put16(directory, kDosDate);
        Put32(directory, crc);
        Put32(directory, static_cast<std::uint32_t>(stored.size()));
        Put32(directory, static_cast<std::uint32_t>(entry.data.size()));
        Put16(directory, static_cast<std::uint16_t>(entry.name.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, isFolder ? 0x10 : 0x20);
        Put32(directory, offset);
        directory += entry.name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<std::uint16_t>(entries.size()));
    Put16(zip, static_cast<std::uint16_t>(entries.size()));
    Put32(zip, static_cast<std::uint32_t>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    WriteTextFile(archive, zip);
}

}  // namespace wingdock::fixtures
