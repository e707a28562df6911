#pragma once
// The zip format's numbers, defined once, and a reader for the little-endian fields of
// its records.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace wingdock::zip {

// Records: their signatures, and their sizes before any name, extra field or comment.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::size_t kCentralSize = 46;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kMaxComment = 0xFFFF;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::size_t kZip64EndSize = 56;

// General-purpose flags.
constexpr std::uint16_t kEncryptedFlag = 1u << 0;
constexpr std::uint16_t kStrongEncryptionFlag = 1u << 6;
constexpr std::uint16_t kUtf8Flag = 1u << 11;

// Compression methods Wingdock unpacks.
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// Extra fields.
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint16_t kUnicodePathExtraId = 0x7075;  // Info-ZIP: the UTF-8 name beside a code page 437 one

// A field's value that says "see the ZIP64 record or extra field".
constexpr std::uint32_t kNoValue32 = 0xFFFFFFFF;
constexpr std::uint16_t kNoValue16 = 0xFFFF;

// Reads fields in order. Reading past the end yields zeros and marks the reader
// short, so a record is checked once, after all its fields were read.
class ByteReader {
public:
    explicit ByteReader(std::span<const char> bytes) noexcept : bytes_(bytes) {}

    std::uint16_t U16() noexcept { return static_cast<std::uint16_t>(Field(2)); }
    std::uint32_t U32() noexcept { return static_cast<std::uint32_t>(Field(4)); }
    std::uint64_t U64() noexcept { return Field(8); }

    // The next `count` bytes (empty when fewer are left).
    std::string_view Bytes(size_t count) noexcept {
        if (count > Left()) {
            short_ = true;
            at_ = bytes_.size();
            return {};
        }
        const std::string_view taken(bytes_.data() + at_, count);
        at_ += count;
        return taken;
    }
    void Skip(size_t count) noexcept { Bytes(count); }

    size_t Offset() const noexcept { return at_; }
    size_t Left() const noexcept { return bytes_.size() - at_; }
    bool Short() const noexcept { return short_; }

private:
    std::uint64_t Field(size_t width) noexcept {
        const std::string_view field = Bytes(width);
        std::uint64_t value = 0;
        for (size_t i = field.size(); i > 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(field[i - 1]);
        }
        return value;
    }

    std::span<const char> bytes_;
    size_t at_ = 0;
    bool short_ = false;
};

}  // namespace wingdock::zip
