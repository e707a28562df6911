#include "ui/toolkit/FolderLines.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

TEST(FolderLines, SortFolderNamesIgnoresCase) {
    std::vector<std::wstring> names{L"texture", L"Gauges", L"aircraft.cfg.d", L"Model", L"effects", L"_old", L"10"};
    SortFolderNames(names);
    // Ordinal order of the upper-case forms: digits, letters, then '_'.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"10", L"aircraft.cfg.d", L"effects", L"Gauges", L"Model", L"texture",
                                                L"_old"}));
}

TEST(FolderLines, FolderEntriesShowTheChainOpenThenTheSubfoldersOneLevelDeeper) {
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
