/*
 * Tests the install step that copies the files lying directly in one add-on folder into one
 * simulator folder, on real folders in a temporary folder. The CopyFiles helper runs that single
 * step through RunSteps, with `from` as the add-on and the parent of `to` as the simulator root.
 * The tests check that subfolders are skipped, attributes and write times kept, and same-named
 * files replaced, with no other files touched. They also check that a missing destination is an
 * error naming it, that a missing source copies nothing, and that a doubled backslash, non-ASCII
 * names and paths past 260 characters work.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::AttributesOf;
using fixtures::LastWriteOf;
using fixtures::MakeFolders;
using fixtures::NamesIn;
using fixtures::ReadTextFile;
using fixtures::RunSteps;
using fixtures::SetAttributes;
using fixtures::SetLastWrite;
using fixtures::TempFolder;
using fixtures::WriteTextFile;
using Names = std::vector<std::wstring>;

// The files step alone, as an install of the folder `from` into the folder above `to`.
std::optional<fixtures::CaughtError> CopyFiles(const std::wstring& from, const std::wstring& to) {
    // With an empty source name the files come from `from` itself; the destination is named only
    // by the last name of `to` under its parent.
    return RunSteps(from, path::Parent(to), {{CopyKind::FilesInFolder, L"", path::LastName(to)}});
}

// The number of files the step copied.
std::size_t CopiedCount(const std::optional<fixtures::CaughtError>& error, const std::wstring& to) {
    // Counts every name in `to`, including files that were there before; an error counts as 0.
    return error ? 0 : NamesIn(to).size();
}

TEST(CopyFiles, CopiesEveryFileDirectlyInTheFolderAndNoSubfolder) {
    TempFolder temp;
    const std::wstring from = temp / L"Addon\\Gauges";
    const std::wstring to = temp / L"FS9\\Gauges";
    WriteTextFile(from + L"\\panel.gau", "panel");
    WriteTextFile(from + L"\\NOEXT", "no extension");
    WriteTextFile(from + L"\\hidden.gau", "hidden");
    SetAttributes(from + L"\\hidden.gau", FILE_ATTRIBUTE_HIDDEN);
    WriteTextFile(from + L"\\sub\\inner.gau", "inner");
    // An old write time set on purpose, so a copy stamped with the time of copying would not
    // match.
    const FILETIME old{0x12345678, 0x01C00000};
    SetLastWrite(from + L"\\panel.gau", old);
    MakeFolders(to);

    const auto error = CopyFiles(from, to);

    ASSERT_FALSE(error.has_value()) << error->what();
    EXPECT_EQ(CopiedCount(error, to), 3U);

    // "sub" is absent: its folder and inner.gau were not copied.
    EXPECT_EQ(NamesIn(to), (Names{L"NOEXT", L"hidden.gau", L"panel.gau"}));
    EXPECT_EQ(ReadTextFile(to + L"\\panel.gau"), "panel");
    EXPECT_EQ(ReadTextFile(to + L"\\NOEXT"), "no extension");
    EXPECT_NE(AttributesOf(to + L"\\hidden.gau") & FILE_ATTRIBUTE_HIDDEN, 0U);
    const FILETIME copied = LastWriteOf(to + L"\\panel.gau");
    EXPECT_EQ(CompareFileTime(&copied, &old), 0) << "the copy keeps the file's date";
}

TEST(CopyFiles, ReplacesSameNamedFilesAndKeepsTheOthers) {
    TempFolder temp;
    const std::wstring from = temp / L"Addon\\Effects";
    const std::wstring to = temp / L"FS9\\Effects";
    WriteTextFile(from + L"\\fx_smoke.fx", "new smoke");
    // The old file is longer than the new one, so a copy that wrote over it in place would leave
    // its tail behind.
    WriteTextFile(to + L"\\fx_smoke.fx", "old smoke, much longer than the new one");
    WriteTextFile(to + L"\\fx_other.fx", "someone else's");

    ASSERT_FALSE(CopyFiles(from, to).has_value());

    EXPECT_EQ(ReadTextFile(to + L"\\fx_smoke.fx"), "new smoke");
    EXPECT_EQ(ReadTextFile(to + L"\\fx_other.fx"), "someone else's");
    EXPECT_EQ(NamesIn(to), (Names{L"fx_other.fx", L"fx_smoke.fx"})) << "no temporary file left";
}

TEST(CopyFiles, CopiesManyFilesEachWithItsOwnContent) {
    TempFolder temp;
    const std::wstring from = temp / L"Addon\\Gauges";
    const std::wstring to = temp / L"FSX\\Gauges";
    MakeFolders(to);
    const int count = 150;
    // Each gauge with a length and letter of its own.
    const auto contentOf = [](int i) {
        // Lengths grow by 37 bytes each, from an empty g0.gau to 5513 bytes for g149.gau, and
        // letters repeat every 26 files.
        return std::string(static_cast<size_t>(i) * 37, 'a' + static_cast<char>(i % 26));
    };
    for (int i = 0; i < count; ++i) {
        WriteTextFile(from + L"\\g" + std::to_wstring(i) + L".gau", contentOf(i));
    }
    // One big file, larger than one read.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i) {
        // The pattern repeats every 251 bytes, which divides no power of two, so a chunk written
        // at the wrong offset shows as a mismatch.
        big[i] = static_cast<char>(i * 7 % 251);
    }
    WriteTextFile(from + L"\\big.cab", big);

    const auto error = CopyFiles(from, to);

    ASSERT_FALSE(error.has_value()) << error->what();
    EXPECT_EQ(CopiedCount(error, to), static_cast<size_t>(count) + 1);

    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(ReadTextFile(to + L"\\g" + std::to_wstring(i) + L".gau"), contentOf(i)) << i;
    }
    // Compared inside EXPECT_TRUE so a failure does not print two 3 MB strings.
    EXPECT_TRUE(ReadTextFile(to + L"\\big.cab") == big);
}

TEST(CopyFiles, AMissingDestinationIsAnErrorThatNamesItAndAMissingSourceCopiesNothing) {
    TempFolder temp;
    WriteTextFile(temp / L"Addon\\Gauges\\panel.gau", "panel");
    MakeFolders(temp / L"FS9");
    // FS9 exists but FS9\Gauges does not; the error must name that folder and have the
    // NotSimulatorRoot cause.
    const auto missingDestination = CopyFiles(temp / L"Addon\\Gauges", temp / L"FS9\\Gauges");
    ASSERT_TRUE(missingDestination.has_value()) << "no error for a missing destination";
    EXPECT_NE(missingDestination->Message().find(temp / L"FS9\\Gauges"), std::wstring::npos)
        << missingDestination->what();
    EXPECT_NE(missingDestination->Message().find(L"does not exist"), std::wstring::npos) << missingDestination->what();
    EXPECT_EQ(missingDestination->Cause(), InstallCause::NotSimulatorRoot);

    MakeFolders(temp / L"FS9\\Gauges");
    // Like an add-on without effects: the step does not run.
    EXPECT_FALSE(CopyFiles(temp / L"Addon\\Effects", temp / L"FS9\\Gauges").has_value());
    EXPECT_TRUE(NamesIn(temp / L"FS9\\Gauges").empty());
}

TEST(CopyFiles, DoubledBackslashAfterADriveRootWorksLikeOne) {
    // The temporary folder lies directly under Y:\, so `name` is its path after the
    // three-character drive root.
    TempFolder temp(L"Y:\\");
    const std::wstring name = temp.Path().substr(3);
    WriteTextFile(temp / L"Addon\\Gauges\\panel.gau", "panel");
    MakeFolders(temp / L"Sim\\Gauges");
    const std::wstring root = L"Y:\\";

    // root + "\\" gives "Y:\\" followed by the name, a doubled backslash after the drive root in
    // both the add-on and the simulator path.
    ASSERT_FALSE(RunSteps(root + L"\\" + name + L"\\Addon", root + L"\\" + name + L"\\Sim",
                          {{CopyKind::FilesInFolder, L"Gauges", L"Gauges"}})
                     .has_value());

    EXPECT_EQ(ReadTextFile(temp / L"Sim\\Gauges\\panel.gau"), "panel");
}

TEST(CopyFiles, NamesOutsideAsciiAndPathsBeyond260Characters) {
    // Accented Latin, Greek, Japanese, and 120 copies of one letter.
    const std::wstring names[] = {L"Équipe Réseau çà", L"Ελληνικά πτήση", L"日本語の機体", std::wstring(120, L'ß')};
    for (const std::wstring& name : names) {
        TempFolder temp;
        std::wstring deep = temp / name;
        // The name is repeated until the path is at least 280 characters, past the 260-character
        // MAX_PATH limit, and the destination lies deeper still.
        while (deep.size() < 280) {
            deep += L"\\" + name;
        }
        const std::wstring from = deep + L"\\Gauges";
        const std::wstring to = deep + L"\\Sim " + name + L"\\Gauges";
        WriteTextFile(from + L"\\" + name + L".gau", "gauge");
        MakeFolders(to);

        const auto error = CopyFiles(from, to);

        ASSERT_FALSE(error.has_value()) << error->what();
        EXPECT_EQ(ReadTextFile(to + L"\\" + name + L".gau"), "gauge");
    }
}

}  // namespace
}  // namespace wingdock
