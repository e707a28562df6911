#include "engine/files/Crc32.h"

#include <immintrin.h>
#include <zlib.h>

#include <algorithm>

namespace wingdock {
namespace {

// Folding: a 16-byte block multiplied by x^D modulo the polynomial keeps the message's CRC
// when it is added to the block D bits further on, so the data is folded down to one block
// a 128-bit multiply at a time, and zlib finishes that block and the few bytes after it.
// The constants are x^(64+D-1) and x^(D-1) mod the polynomial (the -1 because a product of
// bit-reflected operands comes out one place along), bit-reflected into the top half of a
// 64-bit lane: the first pair for the block's low lane, the second for its high lane.
// D = 512 folds four blocks in flight at once; D = 128 folds one onto the next.
constexpr long long kFoldFourLow = 0x653d982200000000LL;
constexpr long long kFoldFourHigh = static_cast<long long>(0xcad38e8f00000000ULL);
constexpr long long kFoldOneLow = 0x65673b4600000000LL;
constexpr long long kFoldOneHigh = static_cast<long long>(0x9ba54c6f00000000ULL);
constexpr std::size_t kBlock = 16;
// Below four blocks there is nothing to fold in flight; zlib is as quick there.
constexpr std::size_t kFoldingFrom = 4 * kBlock;

std::uint32_t ZlibCrc32(std::uint32_t crc, std::span<const char> bytes) {
    uLong sum = crc;
    while (!bytes.empty()) {
        const std::size_t piece = std::min<std::size_t>(bytes.size(), 1u << 30);
        sum = crc32(sum, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(piece));
        bytes = bytes.subspan(piece);
    }
    return static_cast<std::uint32_t>(sum);
}

__attribute__((target("pclmul"))) __m128i Fold(__m128i block, __m128i constants) {
    return _mm_xor_si128(_mm_clmulepi64_si128(block, constants, 0x00), _mm_clmulepi64_si128(block, constants, 0x11));
}

__attribute__((target("pclmul"))) __m128i Load(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The CRC of `crc`'s bytes followed by `blocks` whole 16-byte blocks (at least four).
__attribute__((target("pclmul"))) std::uint32_t FoldedCrc32(std::uint32_t crc, const char* data, std::size_t blocks) {
    // zlib's running value is the register inverted; the register is added into the first bytes.
    __m128i inFlight[4] = {_mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(~crc))), Load(data + kBlock),
                           Load(data + 2 * kBlock), Load(data + 3 * kBlock)};
    std::size_t next = 4;
    const __m128i foldFour = _mm_set_epi64x(kFoldFourHigh, kFoldFourLow);
    for (; next + 4 <= blocks; next += 4) {
        for (std::size_t i = 0; i < 4; ++i) {
            inFlight[i] = _mm_xor_si128(Fold(inFlight[i], foldFour), Load(data + (next + i) * kBlock));
        }
    }
    const __m128i foldOne = _mm_set_epi64x(kFoldOneHigh, kFoldOneLow);
    __m128i folded = inFlight[0];
    for (std::size_t i = 1; i < 4; ++i) {
        folded = _mm_xor_si128(Fold(folded, foldOne), inFlight[i]);
    }
    for (; next < blocks; ++next) {
        folded = _mm_xor_si128(Fold(folded, foldOne), Load(data + next * kBlock));
    }
    alignas(16) char last[kBlock];
    _mm_store_si128(reinterpret_cast<__m128i*>(last), folded);
    // The folded block stands for all before it with the register at zero, which is zlib's
    // running value of all ones.
    return ZlibCrc32(0xFFFFFFFFu, last);
}

bool CanFold() {
    static const bool can = __builtin_cpu_supports("pclmul") != 0;
    return can;
}

}  // namespace

std::uint32_t Crc32(std::uint32_t crc, std::span<const char> bytes) {
    if (bytes.size() < kFoldingFrom || !CanFold()) {
        return ZlibCrc32(crc, bytes);
    }
    const std::size_t blocks = bytes.size() / kBlock;
    return ZlibCrc32(FoldedCrc32(crc, bytes.data(), blocks), bytes.subspan(blocks * kBlock));
}

}  // namespace wingdock
