#include "ui/toolkit/FolderLines.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

TEST(FolderPath, RootLengthAndTrailingSeparators) {
    struct Case {
        std::wstring path;
        size_t root;
        std::wstring trimmed;
    };
    const Case cases[] = {
        {L"C:\\", 3, L"C:\\"},
        {L"C:", 2, L"C:\\"},
        {L"y:\\a\\b\\", 3, L"y:\\a\\b"},
        {L"C:\\a\\\\", 3, L"C:\\a"},
        {L"\\\\server\\share", 14, L"\\\\server\\share"},
        {L"\\\\server\\share\\x\\", 15, L"\\\\server\\share\\x"},
        {L"relative\\", 0, L"relative"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RootLength(c.path), c.root) << c.path;
        EXPECT_EQ(WithoutTrailingSeparator(c.path), c.trimmed) << c.path;
    }
}

TEST(FolderPath, FolderChainRunsFromTheRootDown) {
    EXPECT_EQ(FolderChain(L"C:\\"), (std::vector<std::wstring>{L"C:\\"}));
    EXPECT_EQ(FolderChain(L"C:\\Program Files\\FSX\\"),
              (std::vector<std::wstring>{L"C:\\", L"C:\\Program Files", L"C:\\Program Files\\FSX"}));
    EXPECT_EQ(FolderChain(L"\\\\srv\\share\\a"),
              (std::vector<std::wstring>{L"\\\\srv\\share\\", L"\\\\srv\\share\\a"}));
}

TEST(FolderPath, SortFolderNamesIgnoresCase) {
    std::vector<std::wstring> names{L"texture", L"Gauges", L"aircraft.cfg.d", L"Model", L"effects", L"_old", L"10"};
    SortFolderNames(names);
    // Ordinal order of the upper-case forms: digits, letters, then '_'.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"10", L"aircraft.cfg.d", L"effects", L"Gauges", L"Model", L"texture",
                                                L"_old"}));
}

TEST(FolderPath, FolderEntriesShowTheChainOpenThenTheSubfoldersOneLevelDeeper) {
    const auto entries = FolderLines(L"C:\\FS\\SimObjects", {L"Airplanes", L"Boats"});
    const std::vector<FolderLine> expected{
        {L"C:\\", L"C:\\", 0, true},
        {L"C:\\FS", L"FS", 1, true},
        {L"C:\\FS\\SimObjects", L"SimObjects", 2, true},
        {L"C:\\FS\\SimObjects\\Airplanes", L"Airplanes", 3, false},
        {L"C:\\FS\\SimObjects\\Boats", L"Boats", 3, false},
    };
    EXPECT_EQ(entries, expected);

    const auto atRoot = FolderLines(L"Y:\\", {L"a"});
    const std::vector<FolderLine> expectedAtRoot{{L"Y:\\", L"Y:\\", 0, true}, {L"Y:\\a", L"a", 1, false}};
    EXPECT_EQ(atRoot, expectedAtRoot);
}

}  // namespace
}  // namespace wingdock
