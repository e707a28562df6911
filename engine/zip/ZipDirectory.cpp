#include "engine/zip/ZipDirectory.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/ZoneRules.h"
#include "engine/files/Crc32.h"
#include "engine/zip/ArchiveError.h"
#include "engine/zip/ZipEndRecord.h"
#include "engine/zip/ZipFormat.h"
#include "engine/zip/ZipNames.h"
#include "engine/zip/ZipRefusal.h"

namespace wingdock::zip {
namespace {

// One header of the central directory as it stands, before an entry is made of it.
struct CentralHeader {
    std::uint16_t madeBy = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t crc32 = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeaderOffset = 0;
    std::uint32_t disk = 0;
    std::uint32_t externalAttributes = 0;
    std::string_view rawName;
    std::string_view extra;
};

// Calls `visit` with the id and data of each field in an extra field.
template <typename Visit>  // void(std::uint16_t id, ByteReader data)
void ForEachExtra(std::string_view extra, const Visit& visit) {
    ByteReader fields(std::span<const char>(extra.data(), extra.size()));
    while (fields.Left() >= 4) {
        const std::uint16_t id = fields.U16();
        const std::string_view data = fields.Bytes(fields.U16());
        visit(id, ByteReader(std::span<const char>(data.data(), data.size())));
    }
}

// The low byte of the external attributes holds DOS attributes only when the
// archive was made on a system that has them: MS-DOS (FAT), OS/2 HPFS, NTFS or VFAT.
DWORD DosAttributes(std::uint16_t madeBy, std::uint32_t external) {
    const unsigned system = madeBy >> 8;
    if (system != 0 && system != 6 && system != 10 && system != 14) {
        return 0;
    }
    return external &
           (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
}

// DOS dates are local time; FILETIME is UTC, converted with the time-zone rules of that date.
FILETIME FromDosTime(std::uint16_t date, std::uint16_t time, ZoneRulesByYear& zones) {
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(1980 + (date >> 9));
    local.wMonth = static_cast<WORD>((date >> 5) & 0x0F);
    local.wDay = static_cast<WORD>(date & 0x1F);
    local.wHour = static_cast<WORD>(time >> 11);
    local.wMinute = static_cast<WORD>((time >> 5) & 0x3F);
    local.wSecond = static_cast<WORD>((time & 0x1F) * 2);
    SYSTEMTIME utc{};
    FILETIME result{};
    if (!TzSpecificLocalTimeToSystemTime(zones.For(local.wYear), &local, &utc) ||
        !SystemTimeToFileTime(&utc, &result)) {
        return FILETIME{};
    }
    return result;
}

class DirectoryReader {
public:
    DirectoryReader(const ReadOnlyFile& file, const std::wstring& operation) : file_(file), operation_(operation) {}

    std::vector<ZipEntry> Read() const {
        const DirectoryPlace place = FindDirectory(file_, operation_);
        std::vector<char> bytes(static_cast<size_t>(place.size));
        file_.ReadAt(place.offset, bytes, operation_);
        std::vector<ZipEntry> entries;
        entries.reserve(static_cast<size_t>(place.entryCount));
        ByteReader reader(bytes);
        for (std::uint64_t i = 0; i < place.entryCount; ++i) {
            if (std::optional<ZipEntry> entry = ReadEntry(reader, place.offset, i + 1)) {
                entries.push_back(std::move(*entry));
            }
        }
        if (reader.Left() != 0) {
            Damaged(L"it holds more entries than it lists");
        }
        SetSpaceEnds(entries, place.offset);
        if (std::optional<ArchiveProblem> clash = FindNameClash(entries)) {
            Refuse(file_, operation_, std::move(*clash));
        }
        return entries;
    }

private:
    [[noreturn]] void Damaged(std::wstring_view detail) const { Refuse(file_, operation_, DamagedDirectory(detail)); }

    // How a message names an entry before its name is known. Worded only for a message:
    // most of a big directory's entries never need it.
    static std::wstring Which(std::uint64_t number) { return L"entry number " + std::to_wstring(number); }

    // Nothing for an entry that names the archive's top itself.
    std::optional<ZipEntry> ReadEntry(ByteReader& reader, std::uint64_t directoryOffset, std::uint64_t number) const {
        CentralHeader header = ReadHeader(reader, number);
        const EntryName name = NameOf(header, number);
        if (name.namesTop) {
            return std::nullopt;
        }
        ReadZip64Fields(header, name.path);
        CheckPlacement(header, name.path, directoryOffset);

        ZipEntry entry;
        entry.name = name.path;
        entry.isFolder = name.isFolder;
        entry.method = header.method;
        entry.flags = header.flags;
        entry.crc32 = header.crc32;
        entry.compressedSize = header.compressedSize;
        entry.size = header.size;
        entry.localHeaderOffset = header.localHeaderOffset;
        entry.rawName = header.rawName;
        entry.lastWrite = FromDosTime(header.dosDate, header.dosTime, zones_);
        entry.attributes = DosAttributes(header.madeBy, header.externalAttributes);
        return entry;
    }

    // The header's fields, as the header itself gives them.
    CentralHeader ReadHeader(ByteReader& reader, std::uint64_t number) const {
        if (reader.U32() != kCentralSignature) {
            Damaged(Which(number) + L" is missing");
        }
        CentralHeader header;
        header.madeBy = reader.U16();
        reader.Skip(2);  // version needed
        header.flags = reader.U16();
        header.method = reader.U16();
        header.dosTime = reader.U16();
        header.dosDate = reader.U16();
        header.crc32 = reader.U32();
        header.compressedSize = reader.U32();
        header.size = reader.U32();
        const std::uint16_t nameLength = reader.U16();
        const std::uint16_t extraLength = reader.U16();
        const std::uint16_t commentLength = reader.U16();
        header.disk = reader.U16();
        reader.Skip(2);  // internal attributes
        header.externalAttributes = reader.U32();
        header.localHeaderOffset = reader.U32();
        header.rawName = reader.Bytes(nameLength);
        header.extra = reader.Bytes(extraLength);
        reader.Skip(commentLength);
        if (reader.Short()) {
            Damaged(Which(number) + L" is cut short");
        }
        return header;
    }

    // The name as a relative path: the header's own, or the UTF-8 name of Info-ZIP's
    // field beside a code page 437 one. Refuses a name that can't be unpacked safely.
    EntryName NameOf(const CentralHeader& header, std::uint64_t number) const {
        const bool utf8 = (header.flags & kUtf8Flag) != 0;
        std::optional<std::wstring> name = DecodeName(header.rawName, utf8);
        if (!utf8) {
            ForEachExtra(header.extra, [&](std::uint16_t id, ByteReader field) {
                if (id != kUnicodePathExtraId) {
                    return;
                }
                // Version 1, then the CRC-32 of the name it stands for, then the UTF-8 name.
                const std::string_view version = field.Bytes(1);
                const std::uint32_t nameCrc = field.U32();
                const std::string_view unicode = field.Bytes(field.Left());
                const std::uint32_t rawCrc = Crc32(0, header.rawName);
                if (version == "\x01" && !field.Short() && nameCrc == rawCrc) {
                    if (std::optional<std::wstring> decoded = DecodeName(unicode, true)) {
                        name = std::move(decoded);
                    }
                }
            });
        }
        if (!name) {
            Refuse(file_, operation_,
                   {ArchiveFault::NameUnfit, L"the name of " + Which(number) + L" is not valid UTF-8"});
        }
        EntryName parsed = ParseName(*name);
        if (parsed.problem) {
            Refuse(file_, operation_, std::move(*parsed.problem));
        }
        return parsed;
    }

    // The sizes, offset and disk a header marks "see the ZIP64 field" taken from that field.
    void ReadZip64Fields(CentralHeader& header, const std::wstring& name) const {
        bool wide = false;
        ForEachExtra(header.extra, [&](std::uint16_t id, ByteReader field) {
            if (id != kZip64ExtraId) {
                return;
            }
            wide = true;
            // Only the fields whose header value is "none" are present, in this order.
            if (header.size == kNoValue32) {
                header.size = field.U64();
            }
            if (header.compressedSize == kNoValue32) {
                header.compressedSize = field.U64();
            }
            if (header.localHeaderOffset == kNoValue32) {
                header.localHeaderOffset = field.U64();
            }
            if (header.disk == kNoValue16) {
                header.disk = field.U32();
            }
            if (field.Short()) {
                Damaged(L"the ZIP64 sizes of the entry " + QuotedName(name) + L" are cut short");
            }
        });
        if (!wide && (header.size == kNoValue32 || header.compressedSize == kNoValue32 ||
                      header.localHeaderOffset == kNoValue32)) {
            Damaged(L"the ZIP64 sizes of the entry " + QuotedName(name) + L" are missing");
        }
    }

    // The entry's local header and data must lie before the directory, on this disk.
    void CheckPlacement(const CentralHeader& header, const std::wstring& name, std::uint64_t directoryOffset) const {
        if (header.disk != 0) {
            Refuse(file_, operation_, Split());
        }
        // The least the local header takes: its fixed fields and the same name.
        const std::uint64_t headerSize = kLocalHeaderSize + header.rawName.size();
        if (header.localHeaderOffset > directoryOffset || directoryOffset - header.localHeaderOffset < headerSize ||
            directoryOffset - header.localHeaderOffset - headerSize < header.compressedSize) {
            Damaged(L"the data of the entry " + QuotedName(name) + L" would run past the directory");
        }
        if (header.method == kStored && (header.flags & kEncryptedFlag) == 0 && header.compressedSize != header.size) {
            Damaged(L"the entry " + QuotedName(name) + L" is stored uncompressed yet gives two different sizes");
        }
    }

    // Gives each entry the end of its space (where the next local header in the file, or
    // the directory, starts) and refuses entries whose least space reaches into the next
    // one's: several entries sharing one piece of data is how zip bombs unpack far more
    // than they hold.
    void SetSpaceEnds(std::vector<ZipEntry>& entries, std::uint64_t directoryOffset) const {
        std::vector<ZipEntry*> inFileOrder;
        inFileOrder.reserve(entries.size());
        for (ZipEntry& entry : entries) {
            inFileOrder.push_back(&entry);
        }
        std::sort(inFileOrder.begin(), inFileOrder.end(),
                  [](const ZipEntry* a, const ZipEntry* b) { return a->localHeaderOffset < b->localHeaderOffset; });
        for (std::size_t i = 0; i < inFileOrder.size(); ++i) {
            ZipEntry& entry = *inFileOrder[i];
            const ZipEntry* next = i + 1 < inFileOrder.size() ? inFileOrder[i + 1] : nullptr;
            entry.spaceEnd = next != nullptr ? next->localHeaderOffset : directoryOffset;
            const std::uint64_t leastEnd =
                entry.localHeaderOffset + kLocalHeaderSize + entry.rawName.size() + entry.compressedSize;
            if (next != nullptr && leastEnd > entry.spaceEnd) {
                Refuse(file_, operation_,
                       {ArchiveFault::Unsafe, L"the entries " + QuotedName(entry.name) + L" and " +
                                                  QuotedName(next->name) +
                                                  L" overlap: their data share bytes of the archive, as in a zip bomb "
                                                  L"built to unpack to far more than it holds"});
            }
        }
    }

    const ReadOnlyFile& file_;
    const std::wstring& operation_;
    mutable ZoneRulesByYear zones_;  // read as the entries' dates need them
};

}  // namespace

std::vector<ZipEntry> ReadDirectory(const ReadOnlyFile& file, const std::wstring& operation) {
    return DirectoryReader(file, operation).Read();
}

}  // namespace wingdock::zip
