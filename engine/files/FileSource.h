#pragma once
// Where the bytes of one file to install come from. A file on disk today; the
// same shape lets an entry of an archive be a source, delivering its bytes as
// it unpacks them.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace wingdock {

// Receives the bytes of a file in order; may throw to end the delivery.
using ByteWriter = std::function<void(std::span<const char> bytes)>;

class FileSource {
public:
    virtual ~FileSource() = default;
    // The source as a user would name it, for error messages.
    virtual std::wstring Display() const = 0;
    // Hands every byte of the file to `write`, in order, using `buffer` where it
    // needs one. Throws SystemError when the source cannot be read.
    virtual void Deliver(std::span<char> buffer, const ByteWriter& write) const = 0;
    // The CRC-32 of what Deliver hands on, when the source knows it (a zip entry's, which
    // its delivery checks); nothing when it must be computed from the bytes.
    virtual std::optional<std::uint32_t> KnownCrc32() const { return std::nullopt; }
};

// A file on disk.
class DiskFile final : public FileSource {
public:
    // `path`: extended-length; `listedSize`: the size its folder listed, which
    // spares a last read that would only find the end.
    DiskFile(std::wstring path, std::uint64_t listedSize) : path_(std::move(path)), listedSize_(listedSize) {}

    std::wstring Display() const override;
    void Deliver(std::span<char> buffer, const ByteWriter& write) const override;

private:
    std::wstring path_;
    std::uint64_t listedSize_;
};

}  // namespace wingdock
