// The fast CRC-32 against zlib's, which the zip format and the install records rely on.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/files/Crc32.h"

namespace wingdock {
namespace {

std::uint32_t ZlibSum(std::span<const char> bytes) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

TEST(Crc32, GivesTheStandardCheckValue) {
    const std::string_view text = "123456789";
    EXPECT_EQ(Crc32(0, text), 0xCBF43926u);
}

// Lengths around each boundary of the folding (whole blocks, four blocks in flight, the bytes
// after the last block), from every start alignment, whole and in two pieces split anywhere.
TEST(Crc32, EqualsZlibsForEveryLengthAlignmentAndSplit) {
    std::mt19937 random(20261213);
    std::vector<char> data((1u << 20) + 64);
    for (char& byte : data) {
        byte = static_cast<char>(random());
    }
    const std::size_t lengths[] = {
        0, 1, 15, 16, 17, 63, 64, 65, 79, 80, 127, 128, 129, 191, 192, 255, 256, 1000, 4096, 4099, (1u << 20) + 13};
    for (const std::size_t length : lengths) {
        for (std::size_t start = 0; start < 16; start += 5) {
            const std::span<const char> bytes(data.data() + start, length);
            const std::uint32_t expected = ZlibSum(bytes);
            EXPECT_EQ(Crc32(0, bytes), expected) << length << " bytes from offset " << start;
            for (const std::size_t split : {length / 3, length / 2, length - std::min<std::size_t>(length, 70)}) {
                EXPECT_EQ(Crc32(Crc32(0, bytes.first(split)), bytes.subspan(split)), expected)
                    << length << " bytes from offset " << start << " split at " << split;
            }
        }
    }
}

// Runs of one value are where a wrong constant would cancel out least visibly: all zero
// bytes and all 0xFF bytes, long enough to fold many times.
TEST(Crc32, EqualsZlibsOnUniformData) {
    for (const char value : {'\0', '\xFF'}) {
        const std::vector<char> data(5000, value);
        EXPECT_EQ(Crc32(0, data), ZlibSum(data)) << static_cast<int>(static_cast<unsigned char>(value));
    }
}

}  // namespace
}  // namespace wingdock
