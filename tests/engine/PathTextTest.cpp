/*
 * Checks the path text helpers against the Windows rules for path text: collapsing separators,
 * resolving full paths through the current folder, converting to and from the extended form,
 * case-insensitive containment, roots, parents, last names, absoluteness and case keys. Almost
 * every test is a table of rows run through one helper, with the input streamed into the failure
 * message so a failing row names itself. The one test that changes the process's current folder
 * saves it first and sets it back at its end, so later tests start from the folder they had.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "support/TempFolder.h"

namespace wingdock::path {
namespace {

// One table row: the text given to the helper under test and the text it must return.
struct TextCase {
    std::wstring text;
    std::wstring expected;
};

TEST(PathText, CollapseSeparatorsKeepsOnlyTheNetworkPrefix) {
    // Runs of separators shrink to one and forward slashes become backslashes, but a leading pair
    // stays a pair because it marks a network path: three leading backslashes give two. Empty text
    // stays empty.
    const TextCase cases[] = {
        {L"D:\\\\Gauges\\", L"D:\\Gauges\\"},
        {L"D:\\Addon\\\\\\Effects\\\\texture\\", L"D:\\Addon\\Effects\\texture\\"},
        {L"D:/Addon//Gauges/", L"D:\\Addon\\Gauges\\"},
        {L"\\Gauges\\", L"\\Gauges\\"},
        {L"\\\\server\\share\\\\Gauges", L"\\\\server\\share\\Gauges"},
        {L"\\\\\\server\\share", L"\\\\server\\share"},
        {L"", L""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(CollapseSeparators(c.text), c.expected) << c.text;
    }
}

TEST(PathText, FullResolvesAsTheSystemDoes) {
    // A trailing separator is dropped except after a drive root, "." and ".." are resolved, and
    // the extended prefix is taken off. For example, "C:\FS9\.\Addon\..\Gauges" resolves to
    // "C:\FS9\Gauges".
    const TextCase cases[] = {
        {L"C:\\\\Gauges\\", L"C:\\Gauges"},  // drive root + "\Gauges\"
        {L"C:\\FS9\\Effects\\texture\\", L"C:\\FS9\\Effects\\texture"},
        {L"C:\\FS9\\.\\Addon\\..\\Gauges", L"C:\\FS9\\Gauges"},
        {L"C:\\", L"C:\\"},
        {L"C:\\\\", L"C:\\"},
        {L"\\\\?\\C:\\FS9\\\\Gauges\\", L"C:\\FS9\\Gauges"},
        {L"\\\\server\\share\\FS9\\", L"\\\\server\\share\\FS9"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Full(c.text), c.expected) << c.text;
    }
}

TEST(PathText, RelativePathsAndAnEmptyRootFollowTheCurrentFolder) {
    // The temporary folder is asked for on Y:, so the expected results below can name that drive.
    fixtures::TempFolder folder(L"Y:\\");
    // Saved here and set back at the end.
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));
    // An empty simulator root + "\Gauges\" names the Gauges folder at the current drive's root.
    EXPECT_EQ(Full(L"" + std::wstring(L"\\Gauges\\")), L"Y:\\Gauges");
    EXPECT_EQ(Full(L"Addon"), folder.Path() + L"\\Addon");
    // "Y:" without a separator names the current folder of drive Y:, which is the folder just made
    // current, not the drive's root.
    EXPECT_EQ(Full(L"Y:"), folder.Path());
    SetCurrentDirectoryW(previous);
}

TEST(PathText, FullRefusesEmptyText) {
    try {
        // An empty string throws a SystemError rather than resolving to the current folder. The
        // FAIL after the call catches a call that returns quietly.
        Full(L"");
        FAIL() << "no error for an empty path";
    } catch (const SystemError& error) {
        EXPECT_NE(error.Message().find(L"no folder was given"), std::wstring::npos) << error.Message();
    }
}

TEST(PathText, ExtendedAndDisplayFormsRoundTrip) {
    // Extended adds the "\\?\" prefix, or turns a network path's leading pair into "\\?\UNC\".
    // Display undoes it, so each row is checked in both directions.
    const TextCase cases[] = {
        {L"C:\\FS9\\Gauges", L"\\\\?\\C:\\FS9\\Gauges"},
        {L"C:\\", L"\\\\?\\C:\\"},
        {L"\\\\server\\share\\FS9", L"\\\\?\\UNC\\server\\share\\FS9"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Extended(c.text), c.expected) << c.text;
        EXPECT_EQ(Display(c.expected), c.text) << c.expected;
    }
}

TEST(PathText, SameOrInsideIgnoresLetterCaseOnly) {
    struct Case {
        std::wstring inner;
        std::wstring folder;
        bool expected;
    };
    // Containment is judged by whole names: "C:\FSX2" begins with the text "C:\FSX" yet lies
    // outside it. Letter case folds beyond ASCII, in accented Latin and Greek, while scripts
    // without case must match exactly.
    const Case cases[] = {
        {L"C:\\FSX", L"C:\\FSX", true},
        {L"c:\\fsx\\simobjects\\airplanes\\Cessna", L"C:\\FSX", true},
        {L"C:\\FSX2", L"C:\\FSX", false},
        {L"C:\\FS", L"C:\\FSX", false},
        {L"C:\\FSX\\Gauges", L"C:\\", true},
        {L"D:\\FSX", L"C:\\", false},
        {L"C:\\Équipe\\Avión", L"C:\\équipe", true},
        {L"C:\\ΠΤΗΣΗ\\x", L"C:\\πτηση", true},
        {L"C:\\日本語\\機体", L"C:\\日本語", true},
        {L"C:\\日本語", L"C:\\日本", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSameOrInside(c.inner, c.folder), c.expected) << c.inner << L" in " << c.folder;
    }
}

TEST(PathText, RootsAndLastNames) {
    struct Case {
        std::wstring path;
        bool root;
        std::wstring lastName;
    };
    const Case cases[] = {
        {L"C:\\", true, L""},
        {L"\\\\server\\share", true, L""},
        {L"\\\\server\\share\\Addons", false, L"Addons"},
        {L"C:\\Addons\\Cessna 172", false, L"Cessna 172"},
        {L"C:\\Ελληνικά", false, L"Ελληνικά"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRoot(c.path), c.root) << c.path;
        EXPECT_EQ(LastName(c.path), c.lastName) << c.path;
    }
    // Join adds no second separator after a root that already ends in one.
    EXPECT_EQ(Join(L"C:\\", L"Gauges"), L"C:\\Gauges");
    EXPECT_EQ(Join(L"C:\\FS9", L"Gauges"), L"C:\\FS9\\Gauges");
}

TEST(PathText, ParentsUpToTheRoot) {
    struct Case {
        std::wstring path;
        std::wstring parent;
    };
    const Case cases[] = {
        {L"C:\\FS9\\Gauges", L"C:\\FS9"},
        {L"C:\\FS9", L"C:\\"},
        {L"C:\\", L""},
        {L"\\\\?\\C:\\FS9\\Gauges", L"\\\\?\\C:\\FS9"},
        {L"\\\\?\\C:\\FS9", L"\\\\?\\C:\\"},
        {L"\\\\?\\C:\\", L""},
        {L"\\\\server\\share\\Addons", L"\\\\server\\share"},
        {L"\\\\server\\share", L""},
        {L"\\\\?\\UNC\\server\\share\\Addons", L"\\\\?\\UNC\\server\\share"},
        {L"\\\\?\\UNC\\server\\share", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parent(c.path), c.parent) << c.path;
    }
}

TEST(PathText, RootLengthAndTrailingSeparators) {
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

TEST(PathText, FolderChainRunsFromTheRootDown) {
    // The root keeps its trailing separator, as the network share does in the last case, while
    // every deeper folder is listed without one.
    EXPECT_EQ(FolderChain(L"C:\\"), (std::vector<std::wstring>{L"C:\\"}));
    EXPECT_EQ(FolderChain(L"C:\\Program Files\\FSX\\"),
              (std::vector<std::wstring>{L"C:\\", L"C:\\Program Files", L"C:\\Program Files\\FSX"}));
    EXPECT_EQ(FolderChain(L"\\\\srv\\share\\a"),
              (std::vector<std::wstring>{L"\\\\srv\\share\\", L"\\\\srv\\share\\a"}));
}

TEST(PathText, AbsolutePathsNameTheirPlaceWithoutACurrentFolder) {
    struct Case {
        std::wstring path;
        bool absolute;
    };
    const Case cases[] = {
        {L"D:\\FSX", true},        {L"d:/FSX", true},   {L"D:\\", true},  {L"\\\\server\\share", true},
        {L"//server/share", true}, {L"D:", false},  // the current folder of drive D
        {L"D:FSX", false},                          // inside it
        {L"\\FSX", false},                          // on the current drive
        {L"FSX", false},           {L"1:\\FSX", false}, {L"\\\\", false}, {L"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAbsolute(c.path), c.absolute) << c.path;
    }
}

TEST(PathText, CaseKeysAreEqualExactlyWhenNamesDifferOnlyInLetterCase) {
    // Keys match across case in accented and Greek letters, including a capital with a tonos. Any
    // other difference in a letter keeps the keys apart, and the empty name keys to empty.
    EXPECT_EQ(CaseKey(L"Aircraft.CFG"), CaseKey(L"aircraft.cfg"));
    EXPECT_EQ(CaseKey(L"ÉQUIPE Ελληνικά"), CaseKey(L"équipe ΕΛΛΗΝΙΚΆ"));
    EXPECT_NE(CaseKey(L"aircraft.cfg"), CaseKey(L"aircraft.cfg2"));
    EXPECT_NE(CaseKey(L"panel"), CaseKey(L"panal"));
    EXPECT_EQ(CaseKey(L""), L"");
}

TEST(PathText, CaseKeysOfPlainAsciiAreTheSystemsUpperCase) {
    // Every ASCII character, folded as the system folds names, and beside a letter outside ASCII.
    std::wstring ascii;
    // Character 0 is left out, and the loop ends before 0x80, so every other ASCII character is
    // covered.
    for (wchar_t c = 1; c < 0x80; ++c) {
        ascii += c;
    }
    // The second text checks that ASCII folds the same when the text also holds a letter outside
    // ASCII.
    for (const std::wstring& text : {ascii, ascii + L"\u00e9"}) {
        std::wstring system(text);
        // The system's invariant upper-casing is written into a copy of the same length, which is
        // the expected key.
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.data(), static_cast<int>(text.size()), system.data(),
                      static_cast<int>(system.size()), nullptr, nullptr, 0);
        EXPECT_EQ(CaseKey(text), system);
    }
}

}  // namespace
}  // namespace wingdock::path
