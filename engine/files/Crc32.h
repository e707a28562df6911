#pragma once
// CRC-32 with the zip polynomial, exactly as zlib's crc32 gives it, but several times faster
// on processors with carry-less multiplication (PCLMULQDQ, in nearly every x86-64 processor
// since 2010). Every file an install writes is summed, so this is on the copy's hot path.

#include <cstdint>
#include <span>

namespace wingdock {

// The CRC-32 of `crc`'s bytes followed by `bytes`: start with 0, and pass each result on
// with the next piece.
std::uint32_t Crc32(std::uint32_t crc, std::span<const char> bytes);

}  // namespace wingdock
