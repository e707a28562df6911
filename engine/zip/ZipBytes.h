#pragma once
// Reads the little-endian fields of zip records out of a block of bytes.

#include <cstdint>
#include <span>
#include <string_view>

namespace wingdock::zip {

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
