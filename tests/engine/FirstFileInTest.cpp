/*
 * Tests FirstFileIn, which takes a folder path ending in a backslash and returns the name of an
 * ordinary file in that folder, or empty text when there is none. The cases show that subfolders,
 * hidden files and system files are passed over, while read-only files and names without a dot
 * count. A missing folder, or a file standing where the folder should be, gives empty text. The
 * function also works with a doubled backslash after a drive root and past 260 characters.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "engine/FileOps.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::MakeFolders;
using fixtures::SetAttributes;
using fixtures::TempFolder;
using fixtures::WriteTextFile;

// This is one table row: a label for failure messages, a function that fills the empty Gauges
// folder, and the name FirstFileIn must return, which is empty when nothing qualifies.
struct FolderCase {
    const char* what;
    std::function<void(const std::wstring& folder)> make;
    std::wstring expected;
};

TEST(FirstFileIn, FindsOnlyOrdinaryFiles) {
    const FolderCase cases[] = {
        {"one ordinary file", [](const std::wstring& f) { WriteTextFile(f + L"\\a.gau", "a"); }, L"a.gau"},
        {"a read-only file is ordinary",
         [](const std::wstring& f) {
             WriteTextFile(f + L"\\r.gau", "r");
             // A read-only attribute does not disqualify a file; only the hidden and system rows
             // below do.
             SetAttributes(f + L"\\r.gau", FILE_ATTRIBUTE_READONLY);
         },
         L"r.gau"},
        {"a file without a dot", [](const std::wstring& f) { WriteTextFile(f + L"\\README", "x"); }, L"README"},
        {"empty folder", [](const std::wstring&) {}, L""},
        {"only a subfolder",
         [](const std::wstring& f) { WriteTextFile(f + L"\\sub\\inner.gau", "x"); }, L""},
        {"only hidden files",
         [](const std::wstring& f) {
             WriteTextFile(f + L"\\h.gau", "h");
             SetAttributes(f + L"\\h.gau", FILE_ATTRIBUTE_HIDDEN);
         },
         L""},
        {"only system files",
         [](const std::wstring& f) {
             WriteTextFile(f + L"\\s.gau", "s");
             SetAttributes(f + L"\\s.gau", FILE_ATTRIBUTE_SYSTEM);
         },
         L""},
        {"hidden file, subfolder and one ordinary file",
         [](const std::wstring& f) {
             // h.gau and sub are both present, so z.gau is returned only if both the hidden file
             // and the folder are skipped.
             WriteTextFile(f + L"\\h.gau", "h");
             SetAttributes(f + L"\\h.gau", FILE_ATTRIBUTE_HIDDEN);
             MakeFolders(f + L"\\sub");
             WriteTextFile(f + L"\\z.gau", "z");
         },
         L"z.gau"},
        {"a name outside ASCII", [](const std::wstring& f) { WriteTextFile(f + L"\\Ελληνικά日本語é.gau", "x"); },
         L"Ελληνικά日本語é.gau"},
    };
    // Each row uses a fresh temporary folder, so files from one row never reach the next.
    for (const FolderCase& c : cases) {
        TempFolder temp;
        const std::wstring folder = temp / L"Gauges";
        MakeFolders(folder);
        c.make(folder);
        // Every call passes the folder with its trailing backslash.
        EXPECT_EQ(FirstFileIn(folder + L"\\"), c.expected) << c.what;
    }
}

TEST(FirstFileIn, MissingFolderGivesEmptyText) {
    TempFolder temp;
    // The second call has a missing parent as well as a missing folder, and it must still give
    // empty text rather than an error.
    EXPECT_EQ(FirstFileIn(temp / L"Effects\\"), L"");
    EXPECT_EQ(FirstFileIn(temp / L"Effects\\texture\\"), L"");
    // A file where the folder should be counts as no folder.
    WriteTextFile(temp / L"Gauges", "not a folder");
    EXPECT_EQ(FirstFileIn(temp / L"Gauges\\"), L"");
}

TEST(FirstFileIn, DoubledBackslashAfterADriveRootWorksLikeOne) {
    // The temporary folder sits directly under Y:\\, so dropping the first three characters of its
    // path leaves only its own name.
    TempFolder temp(L"Y:\\");
    WriteTextFile(temp / L"Gauges\\panel.gau", "x");
    const std::wstring name = temp.Path().substr(3);  // the folder's name under Y:\ .
    // The path built here reads Y:\\\\<name>\\Gauges\\, with two backslashes after the drive. It
    // must find the same file as the single-backslash form.
    EXPECT_EQ(FirstFileIn(L"Y:\\" + std::wstring(L"\\") + name + L"\\Gauges\\"), L"panel.gau");
}

TEST(FirstFileIn, WorksBeyond260Characters) {
    TempFolder temp;
    std::wstring folder = temp.Path();
    // Segments of 41 characters (a backslash plus 40 letters) are added until the folder path
    // reaches 300 characters.
    while (folder.size() < 300) {
        folder += L"\\" + std::wstring(40, L'g');
    }
    WriteTextFile(folder + L"\\deep.gau", "x");
    // This guard makes sure the file's full path really passes 260 characters before the lookup is
    // trusted.
    ASSERT_GT((folder + L"\\deep.gau").size(), 260U);
    EXPECT_EQ(FirstFileIn(folder + L"\\"), L"deep.gau");
}

}  // namespace
}  // namespace wingdock
