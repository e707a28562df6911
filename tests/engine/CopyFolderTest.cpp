/*
 * Tests the whole-folder copy step: a source folder is copied into the destination as a subfolder
 * with the source's own name. Each test builds a fresh temporary tree and runs CopyFolder on it.
 * It then compares what TreeOf reports, a map from relative path to content, against kAircraftTree
 * or an edited copy of it. The tests cover files at every depth with their attributes kept,
 * copying a second time, refusals that must leave the disk untouched, directory links, and names
 * outside ASCII in paths over 260 characters.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "engine/base/SystemError.h"
#include "support/AddonFixture.h"
#include "support/DirectoryLink.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::AttributesOf;
using fixtures::MakeDirectoryLink;
using fixtures::MakeFolders;
using fixtures::ReadTextFile;
using fixtures::SetAttributes;
using fixtures::TempFolder;
using fixtures::TreeOf;
using fixtures::WriteTextFile;
using Tree = std::map<std::wstring, std::string>;

// The whole-folder step alone: `source` copied into `destination` as a subfolder of its own name.
std::optional<fixtures::CaughtError> CopyFolder(const std::wstring& source, const std::wstring& destination) {
    // The step list holds one WholeFolder step whose two text fields are empty. Success is an
    // empty optional and a refusal is the caught error, which is how every test below reads the
    // result.
    return fixtures::RunSteps(source, destination, {{CopyKind::WholeFolder, L"", L""}});
}

// A small aircraft folder: files at several depths, an empty folder, a hidden file.
void MakeAircraft(const std::wstring& folder) {
    // A name ending in a backslash gives an empty folder (sound\\), and a third field sets the
    // file's attributes. The folder therefore holds one empty folder, one hidden file and files
    // from one to four levels deep (panel\\gauges\\deep\\g.gau).
    fixtures::MakeAddon(folder, {{L"aircraft.cfg", "cfg"},
                                 {L"model\\plane.mdl", "model"},
                                 {L"texture\\a.bmp", "texture a"},
                                 {L"panel\\gauges\\deep\\g.gau", "deep gauge"},
                                 {L"thumbs.db", "hidden", FILE_ATTRIBUTE_HIDDEN},
                                 {L"sound\\", ""}});
}

// This is what TreeOf should report for MakeAircraft's folder. Each folder, including in-between
// ones such as panel\\gauges\\, is keyed with a trailing backslash and has empty content, and each
// file is keyed with its text. Because std::map orders its keys, the comparison does not depend on
// the order in which things were copied.
const Tree kAircraftTree = {
    {L"aircraft.cfg", "cfg"},
    {L"model\\", ""},
    {L"model\\plane.mdl", "model"},
    {L"panel\\", ""},
    {L"panel\\gauges\\", ""},
    {L"panel\\gauges\\deep\\", ""},
    {L"panel\\gauges\\deep\\g.gau", "deep gauge"},
    {L"sound\\", ""},
    {L"texture\\", ""},
    {L"texture\\a.bmp", "texture a"},
    {L"thumbs.db", "hidden"},
};

// The destination is given with a trailing backslash, and the copy must land at
// FS9\\Airplanes\\Cessna 172, which is the source's last name including its space.
TEST(CopyFolder, CopiesEveryDepthIntoASubfolderOfItsOwnName) {
    TempFolder temp;
    MakeAircraft(temp / L"Addons\\Cessna 172");
    MakeFolders(temp / L"FS9\\Airplanes");

    const auto error = CopyFolder(temp / L"Addons\\Cessna 172", temp / L"FS9\\Airplanes\\");

    ASSERT_FALSE(error.has_value()) << error->what();

    EXPECT_EQ(TreeOf(temp / L"FS9\\Airplanes\\Cessna 172"), kAircraftTree);
    // Comparing contents alone would miss a lost attribute, so the hidden bit on thumbs.db is
    // checked separately.
    EXPECT_NE(AttributesOf(temp / L"FS9\\Airplanes\\Cessna 172\\thumbs.db") & FILE_ATTRIBUTE_HIDDEN, 0U);
}

// Copying a second time merges into the earlier copy rather than replacing it. A file changed in
// the source is overwritten, and a file added only to the copy must survive.
TEST(CopyFolder, CopyingAgainReplacesFilesAndKeepsFilesOnlyInTheEarlierCopy) {
    TempFolder temp;
    const std::wstring addon = temp / L"Addons\\Cessna";
    const std::wstring copy = temp / L"FS9\\Airplanes\\Cessna";
    MakeAircraft(addon);
    MakeFolders(temp / L"FS9\\Airplanes");
    ASSERT_FALSE(CopyFolder(addon, temp / L"FS9\\Airplanes\\").has_value());
    // This file exists only in the copy, so only a copy that deleted first would lose it.
    WriteTextFile(copy + L"\\texture\\user-repaint.bmp", "user's own");
    // The source file now differs from the copy's, so the second copy must write over it.
    WriteTextFile(addon + L"\\model\\plane.mdl", "model v2");

    ASSERT_FALSE(CopyFolder(addon, temp / L"FS9\\Airplanes\\").has_value());

    Tree expected = kAircraftTree;
    expected[L"model\\plane.mdl"] = "model v2";
    expected[L"texture\\user-repaint.bmp"] = "user's own";
    EXPECT_EQ(TreeOf(copy), expected);
}

// In every refusal, the error must name the expected text, and the whole temporary folder must be
// byte-for-byte what it was before the call.
TEST(CopyFolder, RefusalsCopyNothing) {
    struct Case {
        const char* what;
        std::wstring source;       // relative to the temporary folder, or absolute when it has a colon
        std::wstring destination;  // the same
        std::wstring mentioned;    // text the error names
    };
    const Case cases[] = {
        {"missing destination", L"Cessna", L"FS9\\Airplanes\\", L"does not exist"},
        {"missing source", L"Piper", L"Hangar\\", L"Piper"},
        {"into itself", L"Cessna", L"Cessna\\model\\", L"into itself"},
        {"onto itself", L"Cessna", L".\\", L"onto or into itself"},
        {"drive root", L"Y:\\", L"Hangar\\", L"root of a whole drive"},
    };
    // Each row gets its own TempFolder, so one row's leftovers can never make another row pass or
    // fail.
    for (const Case& c : cases) {
        TempFolder temp;
        MakeAircraft(temp / L"Cessna");
        MakeFolders(temp / L"Hangar");
        // The snapshot covers the whole temporary folder, not just the destination, so a partial
        // write anywhere is caught.
        const Tree before = TreeOf(temp.Path());
        const auto place = [&](const std::wstring& text) {
            // Text with a colon is an absolute path and stays as it is; anything else is appended
            // to the temporary folder.
            return text.find(L':') != std::wstring::npos ? text : temp / text;
        };
        const auto error = CopyFolder(place(c.source), place(c.destination));
        ASSERT_TRUE(error.has_value()) << c.what << ": no error";
        EXPECT_NE(error->Message().find(c.mentioned), std::wstring::npos) << c.what << ": " << error->what();
        // Whatever was refused, the check happens after the error so that a copy begun before the
        // refusal still fails the row.
        EXPECT_EQ(TreeOf(temp.Path()), before) << c.what;
    }
}

// Directory links that point at the add-on or at any folder above a link must be skipped entirely.
// A link to an unrelated folder outside is copied as an ordinary folder.
TEST(CopyFolder, LinksLeadingBackUpAreNotFollowed) {
    TempFolder temp;
    const std::wstring addon = temp / L"Addons\\Cessna";
    MakeAircraft(addon);
    WriteTextFile(temp / L"Shared\\common.bmp", "shared texture");
    // Links back to the add-on itself, to a folder above a link, to folders above the
    // add-on, and to a folder outside.
    ASSERT_TRUE(MakeDirectoryLink(addon + L"\\model\\loop", addon)) << "no directory link could be made";
    // The link up points at panel, which is an ancestor of the link's own folder.
    ASSERT_TRUE(MakeDirectoryLink(addon + L"\\panel\\gauges\\deep\\up", addon + L"\\panel"));
    // Addons is the add-on's parent folder. The next link targets the temporary root, which
    // contains the destination FS9 as well.
    ASSERT_TRUE(MakeDirectoryLink(addon + L"\\sound\\addons", temp / L"Addons"));
    ASSERT_TRUE(MakeDirectoryLink(addon + L"\\sound\\everything", temp.Path()));
    // Shared is neither the add-on nor above it, so this is the one link the copy follows.
    ASSERT_TRUE(MakeDirectoryLink(addon + L"\\texture\\shared", temp / L"Shared"));
    MakeFolders(temp / L"FS9\\Airplanes");

    ASSERT_FALSE(CopyFolder(addon, temp / L"FS9\\Airplanes\\").has_value());

    // None of the four upward links appears in the expected tree, not even as an empty folder.
    // Shared shows up as a real folder holding the linked file.
    Tree expected = kAircraftTree;
    expected[L"texture\\shared\\"] = "";
    expected[L"texture\\shared\\common.bmp"] = "shared texture";
    EXPECT_EQ(TreeOf(temp / L"FS9\\Airplanes\\Cessna"), expected);
}

// Each name is repeated as nested folders until the add-on path reaches 200 characters, the inner
// texture path 120 and the destination 150. With the six-letter name, the copied .bmp path is at
// least 160 + 1 + 6 + 1 + 120 + 1 + 6 + 4 = 299 characters.
TEST(CopyFolder, NamesOutsideAsciiAndPathsBeyond260Characters) {
    const std::wstring names[] = {L"Société Aérienne", L"Ελληνικό Αεροσκάφος", L"日本語の機体"};
    for (const std::wstring& name : names) {
        TempFolder temp;
        std::wstring addon = temp / name;
        while (addon.size() < 200) {
            addon += L"\\" + name;
        }
        std::wstring inner = L"texture";
        while (inner.size() < 120) {
            inner += L"\\" + name;
        }
        WriteTextFile(addon + L"\\" + inner + L"\\" + name + L".bmp", "texture");
        WriteTextFile(addon + L"\\" + name + L".cfg", "cfg");
        std::wstring airplanes = temp / L"Simulator";
        while (airplanes.size() < 150) {
            airplanes += L"\\" + name;
        }
        airplanes += L"\\Airplanes";
        MakeFolders(airplanes);

        // The destination has the trailing backslash, and the copy goes to airplanes\\<name>.
        ASSERT_FALSE(CopyFolder(addon, airplanes + L"\\").has_value());

        const std::wstring copy = airplanes + L"\\" + name;
        // This guard makes sure the row really tests a path past 260 characters and is not passing
        // only because a path came out short.
        ASSERT_GT((copy + L"\\" + inner + L"\\" + name + L".bmp").size(), 260U);
        EXPECT_EQ(ReadTextFile(copy + L"\\" + inner + L"\\" + name + L".bmp"), "texture") << name;
        EXPECT_EQ(ReadTextFile(copy + L"\\" + name + L".cfg"), "cfg") << name;
    }
}

}  // namespace
}  // namespace wingdock
