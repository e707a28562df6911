#include "engine/zip/ZipEndRecord.h"

#include <algorithm>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "engine/zip/ZipFormat.h"
#include "engine/zip/ZipRefusal.h"

namespace wingdock::zip {
namespace {

// Bytes other tools leave after the end record and its comment, searched beyond the
// longest comment: bsdtar writing to a pipe pads its archives to whole blocks of 10,240
// bytes, and some tools append junk.
constexpr std::size_t kMostTrailing = 64 * 1024;

// The directory an end record points to, or why it can't be read.
using Reading = std::variant<DirectoryPlace, ArchiveProblem>;

class EndRecordSearch {
public:
    EndRecordSearch(const ReadOnlyFile& file, const std::wstring& operation)
        : file_(file),
          operation_(operation),
          tail_(static_cast<std::size_t>(
              std::min<std::uint64_t>(file.Size(), kZip64LocatorSize + kEndSize + kMaxComment + kMostTrailing))),
          tailOffset_(file.Size() - tail_.size()) {
        file_.ReadAt(tailOffset_, tail_, operation_);
    }

    // From the end backwards, every end record signature is a candidate until one reads.
    DirectoryPlace Find() const {
        std::optional<ArchiveProblem> fitting;  // of the record whose comment reaches the file's end
        std::optional<ArchiveProblem> nearest;  // of the record nearest the end
        for (std::size_t at = tail_.size() < kEndSize ? 0 : tail_.size() - kEndSize + 1; at-- > 0;) {
            ByteReader record(std::span<const char>(tail_).subspan(at));
            if (record.U32() != kEndSignature) {
                continue;
            }
            Reading reading = FromEndRecord(at);
            if (const auto* place = std::get_if<DirectoryPlace>(&reading)) {
                return *place;
            }
            ArchiveProblem& problem = std::get<ArchiveProblem>(reading);
            if (!fitting && CommentReachesTheEnd(at)) {
                fitting = problem;
            }
            if (!nearest) {
                nearest = std::move(problem);
            }
        }
        Refuse(file_, operation_, fitting ? *fitting : nearest ? *nearest : NotZip());
    }

private:
    bool CommentReachesTheEnd(std::size_t at) const {
        ByteReader record(std::span<const char>(tail_).subspan(at + kEndSize - 2));
        return record.U16() == tail_.size() - at - kEndSize;
    }

    Reading FromEndRecord(std::size_t at) const {
        ByteReader end(std::span<const char>(tail_).subspan(at));
        end.Skip(4);  // signature
        const std::uint16_t disk = end.U16();
        const std::uint16_t directoryDisk = end.U16();
        const std::uint16_t entriesHere = end.U16();
        DirectoryPlace place;
        place.entryCount = end.U16();
        place.size = end.U32();
        place.offset = end.U32();
        const std::uint64_t endOffset = tailOffset_ + at;
        if (at >= kZip64LocatorSize) {
            ByteReader locator(std::span<const char>(tail_).subspan(at - kZip64LocatorSize));
            if (locator.U32() == kZip64LocatorSignature) {
                locator.Skip(4);  // the disk holding the ZIP64 end record
                const std::uint64_t zip64EndOffset = locator.U64();
                if (locator.U32() > 1) {
                    return Split();
                }
                return FromZip64EndRecord(zip64EndOffset, endOffset - kZip64LocatorSize);
            }
        }
        if (disk != 0 || directoryDisk != 0 || entriesHere != place.entryCount) {
            return Split();
        }
        return Checked(place, endOffset);
    }

    Reading FromZip64EndRecord(std::uint64_t offset, std::uint64_t locatorOffset) const {
        if (offset > locatorOffset || locatorOffset - offset < kZip64EndSize) {
            return DamagedDirectory(L"its ZIP64 end record lies outside the file");
        }
        std::vector<char> record(kZip64EndSize);
        ReadAt(offset, record);
        ByteReader end(record);
        if (end.U32() != kZip64EndSignature) {
            return ArchiveProblem{ArchiveFault::Damaged, L"its ZIP64 end record is missing"};
        }
        end.Skip(8 + 2 + 2);  // record size, versions
        const std::uint32_t disk = end.U32();
        const std::uint32_t directoryDisk = end.U32();
        const std::uint64_t entriesHere = end.U64();
        DirectoryPlace place;
        place.entryCount = end.U64();
        place.size = end.U64();
        place.offset = end.U64();
        if (disk != 0 || directoryDisk != 0 || entriesHere != place.entryCount) {
            return Split();
        }
        return Checked(place, offset);
    }

    // The directory must lie before the end record(s), hold room for every entry it
    // lists, and start with an entry's header.
    Reading Checked(const DirectoryPlace& place, std::uint64_t directoryEnd) const {
        if (place.offset > directoryEnd || place.size > directoryEnd - place.offset) {
            return DamagedDirectory(L"it lies outside the file");
        }
        if (place.entryCount > place.size / kCentralSize) {
            return DamagedDirectory(L"it lists more entries than it can hold");
        }
        if (place.entryCount > 0) {
            std::vector<char> signature(4);
            ReadAt(place.offset, signature);
            if (ByteReader(signature).U32() != kCentralSignature) {
                return DamagedDirectory(L"it does not start where its end record says");
            }
        }
        return place;
    }

    // Reads from the tail already in memory where it can.
    void ReadAt(std::uint64_t offset, std::span<char> into) const {
        if (offset >= tailOffset_ && offset - tailOffset_ + into.size() <= tail_.size()) {
            std::copy_n(tail_.begin() + static_cast<std::ptrdiff_t>(offset - tailOffset_), into.size(), into.begin());
            return;
        }
        file_.ReadAt(offset, into, operation_);
    }

    const ReadOnlyFile& file_;
    const std::wstring& operation_;
    std::vector<char> tail_;
    std::uint64_t tailOffset_;
};

}  // namespace

DirectoryPlace FindDirectory(const ReadOnlyFile& file, const std::wstring& operation) {
    return EndRecordSearch(file, operation).Find();
}

}  // namespace wingdock::zip
