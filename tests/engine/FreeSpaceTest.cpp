/*
 * Table-driven checks of three free-space helpers. SpaceNeeded rounds each file up to whole
 * 4096-byte units and adds one unit for each new folder. ReadableSize writes a byte count with one
 * decimal in the unit that fits, rounded down or up as asked. ShortOfSpace gives no reason when
 * free space covers the need, and otherwise a sentence naming the need, the free space and the
 * shortfall.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/files/FreeSpace.h"

namespace wingdock {
namespace {

// Binary units: the sizes in the tables and the KB/MB/GB/TB in ReadableSize's texts both step by
// 1024.
constexpr std::uint64_t KiB = 1024;
constexpr std::uint64_t MiB = 1024 * KiB;
constexpr std::uint64_t GiB = 1024 * MiB;

TEST(FreeSpace, EachFileInWholeAllocationUnitsAndEachNewFolderOneUnit) {
    struct Case {
        const char* what;
        std::vector<std::uint64_t> fileSizes;
        std::size_t newFolders;
        std::uint64_t needed;
    };
    // Worked row: files of 10, 5000 and 8192 bytes round to 4096, 8192 and 8192, and two folders
    // add 8192, giving 28672 in all. A file of 5 GiB + 1 rounds to 5 GiB + 4096, a total past 32
    // bits.
    const Case cases[] = {
        {"nothing at all", {}, 0, 0},
        {"an empty file takes no unit", {0}, 0, 0},
        {"one byte takes a whole unit", {1}, 0, 4096},
        {"exactly one unit", {4096}, 0, 4096},
        {"one byte over a unit takes two", {4097}, 0, 8192},
        {"small files each round up on their own", {1, 1, 1}, 0, 3 * 4096},
        {"a replaced file needs its whole size again: the old one stays until the end", {1 * MiB}, 0, 1 * MiB},
        {"new folders", {}, 3, 3 * 4096},
        {"files and folders", {10, 5000, 8192}, 2, 4096 + 8192 + 8192 + 2 * 4096},
        {"large files do not overflow", {5 * GiB, 5 * GiB + 1}, 0, 10 * GiB + 4096},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpaceNeeded(c.fileSizes, c.newFolders), c.needed) << c.what;
    }
}

TEST(FreeSpace, ReadableSizesRoundTheLastDigitAsAsked) {
    struct Case {
        std::uint64_t bytes;
        std::wstring down;
        std::wstring up;
    };
    // Rounding only moves the one decimal. 1025 bytes is 1.0009 KB, so it reads 1.0 rounded down
    // and 1.1 rounded up, and an exact 1.25 GB reads 1.2 and 1.3. TB is the last unit, so the
    // largest row reads 4096.0 TB.
    const Case cases[] = {
        {0, L"0 bytes", L"0 bytes"},
        {1, L"1 byte", L"1 byte"},
        {1023, L"1023 bytes", L"1023 bytes"},
        {1024, L"1.0 KB", L"1.0 KB"},
        {1025, L"1.0 KB", L"1.1 KB"},
        {1536, L"1.5 KB", L"1.5 KB"},
        {1 * MiB, L"1.0 MB", L"1.0 MB"},
        {2 * MiB - 1, L"1.9 MB", L"2.0 MB"},
        {3 * MiB + MiB / 2, L"3.5 MB", L"3.5 MB"},
        {GiB + GiB / 4, L"1.2 GB", L"1.3 GB"},
        {1536 * GiB, L"1.5 TB", L"1.5 TB"},
        {4096 * 1024 * GiB, L"4096.0 TB", L"4096.0 TB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadableSize(c.bytes, Rounding::Down), c.down) << c.bytes;
        EXPECT_EQ(ReadableSize(c.bytes, Rounding::Up), c.up) << c.bytes;
    }
}

TEST(FreeSpace, ShortOfSpaceSaysWhatIsNeededWhatIsFreeAndWhatToFree) {
    struct Case {
        std::uint64_t needed;
        std::uint64_t free;
        std::optional<std::wstring> reason;
    };
    // In the first short row, free is 1258291 bytes, 1.1 MB rounded down. The shortfall of 2411725
    // bytes is just over 2.3 MB, so it reads 2.4 rounded up. Equal or larger free space gives
    // nullopt.
    const Case cases[] = {
        {0, 0, std::nullopt},
        {4096, 4096, std::nullopt},
        {4096, 4097, std::nullopt},
        {3 * MiB + MiB / 2, 1 * MiB + MiB / 5,
         L"the install needs 3.5 MB there and only 1.1 MB is free: at least 2.4 MB more must be freed on that drive"},
        // Needed rounds up and free rounds down, so the two never read the same.
        {2 * MiB + 1, 2 * MiB,
         L"the install needs 2.1 MB there and only 2.0 MB is free: at least 1 byte more must be freed on that drive"},
        {12 * GiB, 700 * MiB,
         L"the install needs 12.0 GB there and only 700.0 MB is free: at least 11.4 GB more must be freed on that "
         L"drive"},
    };
    for (const Case& c : cases) {
        const auto reason = ShortOfSpace(c.needed, c.free);
        EXPECT_EQ(reason, c.reason) << c.needed << " needed, " << c.free
                                    << " free: " << ToUtf8(reason.value_or(L"(enough)"));
    }
}

}  // namespace
}  // namespace wingdock
