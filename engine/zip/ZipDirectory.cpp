#include "engine/zip/ZipDirectory.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/base/SystemError.h"
#include "engine/zip/ArchiveError.h"
#include "engine/zip/ZipFormat.h"
#include "engine/zip/ZipNames.h"

namespace wingdock::zip {
namespace {

constexpr std::wstring_view kNotZip = L"it is not a zip archive, or it was cut short (its end holds no zip directory)";
constexpr std::wstring_view kSplit = L"it is one piece of an archive split over several files, which can't be read";

std::wstring Quoted(std::wstring_view text) { return L"\"" + std::wstring(text) + L"\""; }

class DirectoryReader {
public:
    DirectoryReader(const ReadOnlyFile& file, const std::wstring& operation) : file_(file), operation_(operation) {}

    Directory Read() {
        const Place place = FindPlace();
        std::vector<char> bytes(static_cast<size_t>(place.size));
        file_.ReadAt(place.offset, bytes, operation_);
        Directory directory{{}, place.offset};
        directory.entries.reserve(static_cast<size_t>(place.entryCount));
        ByteReader reader(bytes);
        for (std::uint64_t i = 0; i < place.entryCount; ++i) {
            directory.entries.push_back(ReadEntry(reader, place.offset, i + 1));
        }
        if (reader.Left() != 0) {
            Damaged(L"it holds more entries than it lists");
        }
        if (const std::optional<NameProblem> clash = FindNameClash(directory.entries)) {
            Refuse(clash->fault, clash->reason);
        }
        return directory;
    }

private:
    struct Place {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        std::uint64_t entryCount = 0;
    };

    [[noreturn]] void Refuse(ArchiveFault fault, std::wstring_view reason) const {
        throw ArchiveError(fault, operation_, {file_.Path()}, std::wstring(reason));
    }
    [[noreturn]] void Damaged(std::wstring_view detail) const {
        Refuse(ArchiveFault::Damaged, L"its directory is damaged (" + std::wstring(detail) + L")");
    }

    // The end record sits at the very end, after a comment of up to 64 KiB; its
    // comment length must reach exactly to the end of the file.
    Place FindPlace() const {
        const std::uint64_t fileSize = file_.Size();
        const size_t tailSize =
            static_cast<size_t>(std::min<std::uint64_t>(fileSize, kZip64LocatorSize + kEndSize + kMaxComment));
        if (tailSize < kEndSize) {
            Refuse(ArchiveFault::NotZip, kNotZip);
        }
        const std::uint64_t tailOffset = fileSize - tailSize;
        std::vector<char> tail(tailSize);
        file_.ReadAt(tailOffset, tail, operation_);

        for (size_t at = tailSize - kEndSize + 1; at-- > 0;) {
            ByteReader end(std::span<const char>(tail).subspan(at));
            if (end.U32() != kEndSignature) {
                continue;
            }
            const std::uint16_t disk = end.U16();
            const std::uint16_t directoryDisk = end.U16();
            const std::uint16_t entriesHere = end.U16();
            Place place;
            place.entryCount = end.U16();
            place.size = end.U32();
            place.offset = end.U32();
            if (end.U16() != tailSize - at - kEndSize) {
                continue;
            }
            const std::uint64_t endOffset = tailOffset + at;
            if (at >= kZip64LocatorSize) {
                ByteReader locator(std::span<const char>(tail).subspan(at - kZip64LocatorSize));
                if (locator.U32() == kZip64LocatorSignature) {
                    locator.U32();  // the disk holding the ZIP64 end record
                    const std::uint64_t zip64EndOffset = locator.U64();
                    if (locator.U32() > 1) {
                        Refuse(ArchiveFault::Split, kSplit);
                    }
                    return Checked(ReadZip64Place(zip64EndOffset, endOffset - kZip64LocatorSize), zip64EndOffset);
                }
            }
            if (disk != 0 || directoryDisk != 0 || entriesHere != place.entryCount) {
                Refuse(ArchiveFault::Split, kSplit);
            }
            return Checked(place, endOffset);
        }
        Refuse(ArchiveFault::NotZip, kNotZip);
    }

    Place ReadZip64Place(std::uint64_t offset, std::uint64_t locatorOffset) const {
        if (offset > locatorOffset || locatorOffset - offset < kZip64EndSize) {
            Damaged(L"its ZIP64 end record lies outside the file");
        }
        std::vector<char> record(kZip64EndSize);
        file_.ReadAt(offset, record, operation_);
        ByteReader end(record);
        if (end.U32() != kZip64EndSignature) {
            Damaged(L"its ZIP64 end record is missing");
        }
        end.Skip(8 + 2 + 2);  // record size, versions
        const std::uint32_t disk = end.U32();
        const std::uint32_t directoryDisk = end.U32();
        const std::uint64_t entriesHere = end.U64();
        Place place;
        place.entryCount = end.U64();
        place.size = end.U64();
        place.offset = end.U64();
        if (disk != 0 || directoryDisk != 0 || entriesHere != place.entryCount) {
            Refuse(ArchiveFault::Split, kSplit);
        }
        return place;
    }

    // The directory must lie before the end record(s), and hold room for every entry it lists.
    Place Checked(const Place& place, std::uint64_t directoryEnd) const {
        if (place.offset > directoryEnd || place.size > directoryEnd - place.offset) {
            Damaged(L"it lies outside the file");
        }
        if (place.entryCount > place.size / kCentralSize) {
            Damaged(L"it lists more entries than it can hold");
        }
        return place;
    }

    ZipEntry ReadEntry(ByteReader& reader, std::uint64_t directoryOffset, std::uint64_t number) const {
        const std::wstring which = L"entry number " + std::to_wstring(number);
        if (reader.U32() != kCentralSignature) {
            Damaged(which + L" is missing");
        }
        ZipEntry entry;
        const std::uint16_t madeBy = reader.U16();
        reader.Skip(2);  // version needed
        entry.flags = reader.U16();
        entry.method = reader.U16();
        const std::uint16_t dosTime = reader.U16();
        const std::uint16_t dosDate = reader.U16();
        entry.crc32 = reader.U32();
        entry.compressedSize = reader.U32();
        entry.size = reader.U32();
        const std::uint16_t nameLength = reader.U16();
        const std::uint16_t extraLength = reader.U16();
        const std::uint16_t commentLength = reader.U16();
        std::uint32_t disk = reader.U16();
        reader.Skip(2);  // internal attributes
        const std::uint32_t externalAttributes = reader.U32();
        entry.localHeaderOffset = reader.U32();
        const std::string_view rawName = reader.Bytes(nameLength);
        const std::string_view extra = reader.Bytes(extraLength);
        reader.Skip(commentLength);
        if (reader.Short()) {
            Damaged(which + L" is cut short");
        }

        std::optional<std::wstring> name = DecodeName(rawName, (entry.flags & kUtf8Flag) != 0);
        bool wide = ReadExtras(extra, rawName, entry, disk, name);
        if (!name) {
            Refuse(ArchiveFault::NameUnfit, L"the name of " + which + L" is not valid UTF-8");
        }
        const EntryName parsed = ParseName(*name);
        if (parsed.problem) {
            Refuse(parsed.problem->fault, parsed.problem->reason);
        }
        entry.name = parsed.path;
        entry.isFolder = parsed.isFolder;

        const std::wstring quoted = Quoted(entry.name);
        if (!wide &&
            (entry.size == kNoValue32 || entry.compressedSize == kNoValue32 || entry.localHeaderOffset == kNoValue32)) {
            Damaged(L"the ZIP64 sizes of the entry " + quoted + L" are missing");
        }
        if (disk != 0) {
            Refuse(ArchiveFault::Split, kSplit);
        }
        if (entry.localHeaderOffset > directoryOffset || directoryOffset - entry.localHeaderOffset < kLocalHeaderSize ||
            directoryOffset - entry.localHeaderOffset - kLocalHeaderSize < entry.compressedSize) {
            Damaged(L"the data of the entry " + quoted + L" would run past the directory");
        }
        if (entry.method == kStored && (entry.flags & kEncryptedFlag) == 0 && entry.compressedSize != entry.size) {
            Damaged(L"the entry " + quoted + L" is stored uncompressed yet gives two different sizes");
        }
        entry.lastWrite = FromDosTime(dosDate, dosTime);
        entry.attributes = DosAttributes(madeBy, externalAttributes);
        return entry;
    }

    // Applies the ZIP64 sizes and offset, and the Info-ZIP UTF-8 name. Returns
    // whether a ZIP64 field was present.
    bool ReadExtras(std::string_view extra, std::string_view rawName, ZipEntry& entry, std::uint32_t& disk,
                    std::optional<std::wstring>& name) const {
        bool wide = false;
        ByteReader fields(std::span<const char>(extra.data(), extra.size()));
        while (fields.Left() >= 4) {
            const std::uint16_t id = fields.U16();
            const std::string_view data = fields.Bytes(fields.U16());
            ByteReader field(std::span<const char>(data.data(), data.size()));
            if (id == kZip64ExtraId) {
                wide = true;
                // Only the fields whose header value is "none" are present, in this order.
                if (entry.size == kNoValue32) {
                    entry.size = field.U64();
                }
                if (entry.compressedSize == kNoValue32) {
                    entry.compressedSize = field.U64();
                }
                if (entry.localHeaderOffset == kNoValue32) {
                    entry.localHeaderOffset = field.U64();
                }
                if (disk == kNoValue16) {
                    disk = field.U32();
                }
                if (field.Short()) {
                    Damaged(L"the ZIP64 sizes of the entry " + Quoted(name.value_or(L"")) + L" are cut short");
                }
            } else if (id == kUnicodePathExtraId && (entry.flags & kUtf8Flag) == 0) {
                // Version 1, then the CRC-32 of the name it stands for, then the UTF-8 name.
                const std::string_view version = field.Bytes(1);
                const std::uint32_t nameCrc = field.U32();
                const std::string_view utf8 = field.Bytes(field.Left());
                const auto rawCrc =
                    crc32(0, reinterpret_cast<const Bytef*>(rawName.data()), static_cast<uInt>(rawName.size()));
                if (version == "\x01" && !field.Short() && nameCrc == rawCrc) {
                    if (std::optional<std::wstring> unicode = DecodeName(utf8, true)) {
                        name = std::move(unicode);
                    }
                }
            }
        }
        return wide;
    }

    // The low byte of the external attributes holds DOS attributes only when the
    // archive was made on a system that has them: MS-DOS (FAT), OS/2 HPFS, NTFS or VFAT.
    static DWORD DosAttributes(std::uint16_t madeBy, std::uint32_t external) {
        const unsigned system = madeBy >> 8;
        if (system != 0 && system != 6 && system != 10 && system != 14) {
            return 0;
        }
        return external &
               (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    }

    // DOS dates are local time; FILETIME is UTC, converted with the time-zone rules of that date.
    static FILETIME FromDosTime(std::uint16_t date, std::uint16_t time) {
        SYSTEMTIME local{};
        local.wYear = static_cast<WORD>(1980 + (date >> 9));
        local.wMonth = static_cast<WORD>((date >> 5) & 0x0F);
        local.wDay = static_cast<WORD>(date & 0x1F);
        local.wHour = static_cast<WORD>(time >> 11);
        local.wMinute = static_cast<WORD>((time >> 5) & 0x3F);
        local.wSecond = static_cast<WORD>((time & 0x1F) * 2);
        SYSTEMTIME utc{};
        FILETIME result{};
        if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !SystemTimeToFileTime(&utc, &result)) {
            return FILETIME{};
        }
        return result;
    }

    const ReadOnlyFile& file_;
    const std::wstring& operation_;
};

}  // namespace

Directory ReadDirectory(const ReadOnlyFile& file, const std::wstring& operation) {
    return DirectoryReader(file, operation).Read();
}

}  // namespace wingdock::zip
