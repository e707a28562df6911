#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "InstallFixture.h"
#include "engine/base/UniqueHandle.h"
#include "engine/files/OpenFolders.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::AttributesOf;
using fixtures::MakeFolders;
using fixtures::NamesIn;
using fixtures::TempFolder;
using fixtures::WriteTextFile;

// What creating a file left: whether it was made, the error, and the folder's names after.
struct Outcome {
    bool made = false;
    DWORD error = ERROR_SUCCESS;
    DWORD attributes = 0;
    std::vector<std::wstring> names;
};

// The folder opened only for this test, exclusively: fails while anything else holds it open.
FileHandle OpenExclusively(const std::wstring& folder) {
    return FileHandle(
        CreateFileW(folder.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// A folder laid out for one case: `taken` a file's name, `takenFolder` a folder's (either may be empty).
void LayOut(const std::wstring& folder, const std::wstring& taken, const std::wstring& takenFolder) {
    MakeFolders(folder);
    if (!taken.empty()) {
        WriteTextFile(folder + L"\\" + taken, "already here");
    }
    if (!takenFolder.empty()) {
        MakeFolders(folder + L"\\" + takenFolder);
    }
}

Outcome Finish(FileHandle file, const std::wstring& folder, const std::wstring& name) {
    Outcome outcome;
    outcome.made = file.Valid();
    outcome.error = outcome.made ? ERROR_SUCCESS : GetLastError();
    file.Reset();
    outcome.attributes = outcome.made ? AttributesOf(folder + L"\\" + name) : 0;
    outcome.names = NamesIn(folder);
    return outcome;
}

// Creating a file through its open folder does what CreateFileW does with the whole path:
// the same file made, the same error (which the copy's temporary names rely on) when not.
TEST(CreateNewFileIn, DoesWhatCreateFileDoesWithTheWholePath) {
    struct Case {
        const char* what;
        std::wstring name;
        DWORD attributes;
        std::wstring taken;        // a file already in the folder
        std::wstring takenFolder;  // a folder already in the folder
    };
    const Case cases[] = {
        {"a new name", L"panel.gau", FILE_ATTRIBUTE_NORMAL, L"", L""},
        {"a new hidden file", L"thumbs.db", FILE_ATTRIBUTE_HIDDEN, L"", L""},
        {"a name beside another", L"b.bmp", FILE_ATTRIBUTE_NORMAL, L"a.bmp", L""},
        {"a file's name", L"a.bmp", FILE_ATTRIBUTE_NORMAL, L"a.bmp", L""},
        {"a file's name in other letters", L"A.BMP", FILE_ATTRIBUTE_NORMAL, L"a.bmp", L""},
        {"a folder's name", L"texture", FILE_ATTRIBUTE_NORMAL, L"", L"texture"},
        {"a name with spaces", L"Read me first.txt", FILE_ATTRIBUTE_NORMAL, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring byPath = temp / L"by path";
        const std::wstring byFolder = temp / L"by folder";
        LayOut(byPath, c.taken, c.takenFolder);
        LayOut(byFolder, c.taken, c.takenFolder);

        const Outcome expected =
            Finish(FileHandle(CreateFileW(fixtures::LongForm(byPath + L"\\" + c.name).c_str(), GENERIC_WRITE | DELETE,
                                          0, nullptr, CREATE_NEW, c.attributes, nullptr)),
                   byPath, c.name);
        const FileHandle folder = OpenFolderForNewFiles(fixtures::LongForm(byFolder));
        ASSERT_TRUE(folder.Valid());
        const Outcome got =
            Finish(CreateNewFileIn(folder.Get(), c.name, GENERIC_WRITE | DELETE, c.attributes), byFolder, c.name);

        EXPECT_EQ(got.made, expected.made);
        EXPECT_EQ(got.error, expected.error);
        EXPECT_EQ(got.attributes, expected.attributes);
        EXPECT_EQ(got.names, expected.names);
    }
}

TEST(CreateNewFileIn, WritesIntoTheFileItMade) {
    TempFolder temp;
    MakeFolders(temp / L"Gauges");
    const FileHandle folder = OpenFolderForNewFiles(fixtures::LongForm(temp / L"Gauges"));
    FileHandle file = CreateNewFileIn(folder.Get(), L"g.gau", GENERIC_WRITE, 0);
    ASSERT_TRUE(file.Valid()) << GetLastError();
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.Get(), "gauge", 5, &written, nullptr));
    file.Reset();
    EXPECT_EQ(fixtures::ReadTextFile(temp / L"Gauges\\g.gau"), "gauge");
}

TEST(OpenFolderForNewFiles, StandsInNobodysWayWhileHeldAndLetsGoWhenItGoes) {
    TempFolder temp;
    MakeFolders(temp / L"Effects");
    const std::wstring effects = fixtures::LongForm(temp / L"Effects");
    EXPECT_FALSE(OpenFolderForNewFiles(fixtures::LongForm(temp / L"Missing")).Valid());
    {
        const FileHandle held = OpenFolderForNewFiles(effects);
        ASSERT_TRUE(held.Valid());
        EXPECT_FALSE(OpenExclusively(effects).Valid()) << "held open";
        // Held open, the folder stands in nobody's way: its files can still be added and renamed.
        WriteTextFile(temp / L"Effects\\fx_a.fx", "a");
        EXPECT_TRUE(MoveFileW((temp / L"Effects\\fx_a.fx").c_str(), (temp / L"Effects\\fx_b.fx").c_str()));
    }
    EXPECT_TRUE(OpenExclusively(effects).Valid()) << "closed with its handle";
}

// The copy holds the folders it writes into only while it runs: an install leaves none open,
// or the folders it made could not be renamed or deleted while the program runs on.
TEST(OpenFolderForNewFiles, AnInstallLeavesNoFolderOpen) {
    TempFolder temp;
    fixtures::MakeAddon(
        temp / L"Addons\\Cub",
        {{L"aircraft.cfg", "[fltsim.0]\ntitle=Cub\n"}, {L"texture\\a.bmp", "a"}, {L"Gauges\\cub.gau", "gauge"}});
    MakeFolders(temp / L"FS9\\Aircraft");
    MakeFolders(temp / L"FS9\\Gauges");
    MakeFolders(temp / L"FS9\\Effects\\texture");

    ASSERT_FALSE(
        fixtures::RunSteps(temp / L"Addons\\Cub", temp / L"FS9",
                           {{CopyKind::FilesInFolder, L"Gauges", L"Gauges"}, {CopyKind::WholeFolder, L"", L"Aircraft"}})
            .has_value());

    ASSERT_EQ(fixtures::ReadTextFile(temp / L"FS9\\Gauges\\cub.gau"), "gauge");
    for (const wchar_t* folder : {L"FS9\\Gauges", L"FS9\\Aircraft\\Cub", L"FS9\\Aircraft\\Cub\\texture"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(OpenExclusively(fixtures::LongForm(temp / folder)).Valid());
    }
}

}  // namespace
}  // namespace wingdock
