/*
 * Checks that replacing a file in an install's files-in-folder step either finishes with the
 * source's content and attributes or fails and leaves the simulator folder as it was. Each test
 * builds a GaugeCopy and adds one obstacle: a read-only destination, a lock on the destination or
 * the source, or a folder with the destination's name. It then runs the step through
 * fixtures::RunSteps. The checks cover the error's message and cause, and the destination's
 * content and attributes. They also compare the full list of names in the folder, so a leftover
 * temporary file would fail the test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "engine/base/SystemError.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::Mentions;

using fixtures::AttributesOf;
using fixtures::FileLock;
using fixtures::FolderAt;
using fixtures::MakeFolders;
using fixtures::NamesIn;
using fixtures::ReadTextFile;
using fixtures::SetAttributes;
using fixtures::TempFolder;
using fixtures::WriteTextFile;
using Names = std::vector<std::wstring>;

// An add-on gauges folder with one gauge, and a simulator gauges folder.
struct GaugeCopy {
    TempFolder temp;
    // Members are initialized in declaration order, so temp must stay first, and from and to must
    // come before source and destination, which are built from them.
    std::wstring from = temp / L"Addon\\Gauges";
    std::wstring to = temp / L"FSX\\Gauges";
    std::wstring source = from + L"\\panel.gau";
    std::wstring destination = to + L"\\panel.gau";

    GaugeCopy() {
        WriteTextFile(source, "new panel");
        // The simulator gauges folder exists but is empty, so each test decides whether panel.gau
        // is new or replaces a file.
        MakeFolders(to);
    }

    // Runs the gauges step of an install and returns its error (nothing when it succeeded).
    std::optional<fixtures::CaughtError> Copy() {
        // The single step copies the files inside Addon\Gauges into FSX\Gauges.
        return fixtures::RunSteps(temp / L"Addon", temp / L"FSX", {{CopyKind::FilesInFolder, L"Gauges", L"Gauges"}});
    }
};

TEST(SafeReplace, ReadOnlyDestinationIsRefusedAndKeptAsItWas) {
    GaugeCopy copy;
    WriteTextFile(copy.destination, "old panel");
    SetAttributes(copy.destination, FILE_ATTRIBUTE_READONLY);

    const std::optional<fixtures::CaughtError> error = copy.Copy();

    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(Mentions(*error, copy.destination)) << error->Message();
    EXPECT_TRUE(Mentions(*error, L"read-only")) << error->Message();
    EXPECT_EQ(error->Cause(), InstallCause::ReadOnlyFile);
    EXPECT_EQ(ReadTextFile(copy.destination), "old panel");
    // Refusing the copy must not clear the flag on the existing file.
    EXPECT_NE(AttributesOf(copy.destination) & FILE_ATTRIBUTE_READONLY, 0U);
    EXPECT_EQ(NamesIn(copy.to), Names{L"panel.gau"}) << "no temporary file left";
}

TEST(SafeReplace, LockedDestinationIsAnErrorAndKeptAsItWas) {
    GaugeCopy copy;
    WriteTextFile(copy.destination, "old panel");
    std::optional<fixtures::CaughtError> error;
    {
        // The lock lives only while the step runs; the block releases it before the destination is
        // read back.
        const FileLock lock(copy.destination);
        error = copy.Copy();
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(Mentions(*error, copy.destination)) << error->Message();
    // No particular cause is required here, only that some reason is reported.
    EXPECT_FALSE(error->Reason().empty());
    EXPECT_EQ(ReadTextFile(copy.destination), "old panel");
    EXPECT_EQ(NamesIn(copy.to), Names{L"panel.gau"}) << "the complete new copy was removed again";
}

TEST(SafeReplace, UnreadableSourceLeavesNoFileAndChangesNone) {
    struct Case {
        const char* what;
        std::optional<std::string> earlier;  // the destination before the copy
    };
    for (const Case& c : {Case{"new file", std::nullopt}, Case{"existing file", std::string("old panel")}}) {
        GaugeCopy copy;
        if (c.earlier) {
            WriteTextFile(copy.destination, *c.earlier);
        }
        std::optional<fixtures::CaughtError> error;
        {
            const FileLock lock(copy.source);
            error = copy.Copy();
        }
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_TRUE(Mentions(*error, copy.source)) << error->Message();
        // In the new-file case c.earlier is nullopt, so this expects the destination not to exist
        // at all.
        EXPECT_EQ(ReadTextFile(copy.destination), c.earlier) << c.what;
        EXPECT_EQ(NamesIn(copy.to), c.earlier ? Names{L"panel.gau"} : Names{}) << c.what;
    }
}

TEST(SafeReplace, FolderOfTheSameNameIsNotReplaced) {
    GaugeCopy copy;
    // Writing a file beneath the destination path makes panel.gau a folder rather than a file.
    WriteTextFile(copy.destination + L"\\inside.txt", "kept");

    const std::optional<fixtures::CaughtError> error = copy.Copy();

    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(Mentions(*error, copy.destination)) << error->Message();
    EXPECT_TRUE(FolderAt(copy.destination));
    EXPECT_EQ(ReadTextFile(copy.destination + L"\\inside.txt"), "kept");
    EXPECT_EQ(NamesIn(copy.to), Names{L"panel.gau"});
}

TEST(SafeReplace, NewAndReplacingCopiesCarryTheSourceAttributes) {
    struct Case {
        const char* what;
        bool replacing;
        DWORD attributes;
    };
    const Case cases[] = {
        {"new, read-only", false, FILE_ATTRIBUTE_READONLY},
        {"replacing, read-only", true, FILE_ATTRIBUTE_READONLY},
        {"new, hidden and read-only", false, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY},
        {"replacing, hidden", true, FILE_ATTRIBUTE_HIDDEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GaugeCopy copy;
        WriteTextFile(copy.from + L"\\ordinary.gau", "so that the step runs");
        if (c.replacing) {
            WriteTextFile(copy.destination, "old panel");
        }
        // The attributes go on the source only, so any that show up on the destination must have
        // come from the copy.
        SetAttributes(copy.source, c.attributes);

        const auto error = copy.Copy();

        // The streamed message is only evaluated when the assertion fails, which is exactly when
        // error holds a value.
        ASSERT_FALSE(error.has_value()) << error->what();
        EXPECT_EQ(ReadTextFile(copy.destination), "new panel");
        // Only the bits under test are compared, so other attributes the copy may carry do not
        // matter.
        EXPECT_EQ(AttributesOf(copy.destination) & c.attributes, c.attributes);
        // The expected names are listed in alphabetical order.
        EXPECT_EQ(NamesIn(copy.to), (Names{L"ordinary.gau", L"panel.gau"})) << "no temporary or original left";
    }
}

}  // namespace
}  // namespace wingdock
