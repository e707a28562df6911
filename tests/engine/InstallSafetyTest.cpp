#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

#include "InstallFixture.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::FolderAt;
using fixtures::Install;
using fixtures::MakeSimulatorRoot;
using fixtures::RemoveTree;
using fixtures::TempFolder;
using fixtures::TreeOf;
using fixtures::WriteTextFile;

bool Mentions(const FileError& error, const std::wstring& text) {
    return error.Message().find(text) != std::wstring::npos;
}

// A test folder holding an add-on "Addons\Cessna" with something for every
// step, and a complete simulator root "Sim".
struct Installation {
    TempFolder temp;
    std::wstring addon = temp / L"Addons\\Cessna";
    std::wstring root = temp / L"Sim";

    explicit Installation(const SimulatorProfile& profile) {
        fixtures::MakeAddon(addon, {{L"Effects\\texture\\t.bmp", "t"},
                                    {L"Effects\\e.fx", "e"},
                                    {L"Gauges\\g.gau", "g"},
                                    {L"aircraft.cfg", "c"}});
        MakeSimulatorRoot(root, profile);
    }
};

TEST(InstallSafety, MissingDestinationFolderStopsBeforeAnyCopy) {
    struct Case {
        const char* what;
        std::wstring removed;  // inside the simulator root
        std::wstring named;    // the folder the error names, inside the simulator root
    };
    const Case cases[] = {
        {"no Effects\\texture", L"Effects\\texture", L"Effects\\texture"},
        {"no Effects at all", L"Effects", L"Effects\\texture"},
        {"no Gauges", L"Gauges", L"Gauges"},
        {"no aircraft folder", L"SimObjects\\Airplanes", L"SimObjects\\Airplanes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation install(FsxProfile);
        RemoveTree(install.root + L"\\" + c.removed);
        const auto before = TreeOf(install.temp.Path());

        const auto error = Install(FsxProfile, install.addon, install.root);

        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(Mentions(*error, L"\"" + install.root + L"\\" + c.named + L"\"")) << error->Message();
        EXPECT_TRUE(Mentions(*error, L"\"" + install.root + L"\" does not look like the simulator's root folder"))
            << error->Message();
        EXPECT_FALSE(error->CopiesMadeBefore());
        EXPECT_EQ(TreeOf(install.temp.Path()), before) << "nothing was copied";
    }
}

TEST(InstallSafety, ParentOfTheSimulatorRootIsNotARoot) {
    Installation install(Fs2004Profile);
    const auto before = TreeOf(install.temp.Path());

    const auto error = Install(Fs2004Profile, install.addon, install.temp.Path());

    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(Mentions(*error, install.temp / L"Effects\\texture")) << error->Message();
    EXPECT_TRUE(Mentions(*error, L"does not look like the simulator's root folder")) << error->Message();
    EXPECT_EQ(TreeOf(install.temp.Path()), before);
}

TEST(InstallSafety, EmptyRootMeansTheCurrentDriveRoot) {
    ASSERT_FALSE(FolderAt(L"Y:\\Effects\\texture")) << "left over from another test";
    Installation install(FsxProfile);
    TempFolder onY(L"Y:\\");
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(onY.Path().c_str()));

    const auto error = Install(FsxProfile, install.addon, L"");

    SetCurrentDirectoryW(previous);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(Mentions(*error, L"\"Y:\\Effects\\texture\"")) << error->Message();
    EXPECT_TRUE(Mentions(*error, L"the root of the current drive")) << error->Message();
}

TEST(InstallSafety, CopyOntoOrIntoItselfIsRefused) {
    struct Case {
        const char* what;
        bool emptySharedFolders;  // the simulator's Effects and Gauges folders hold no files
        std::wstring addon;       // relative to the simulator root's parent folder
        std::wstring root;        // the same
    };
    const Case cases[] = {
        {"the simulator root chosen as the add-on", false, L"Sim", L"Sim"},
        {"the simulator root chosen as the add-on, shared folders empty", true, L"Sim", L"Sim"},
        {"an aircraft already in the aircraft folder", false, L"Sim\\Aircraft\\Installed", L"Sim"},
        {"the same in other letter case and doubled separators", false, L"SIM\\\\aircraft\\INSTALLED\\", L"sim"},
        {"a folder holding the simulator root", true, L".", L"Sim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"Sim";
        MakeSimulatorRoot(root, Fs2004Profile);
        WriteTextFile(root + L"\\Aircraft\\Installed\\aircraft.cfg", "c");
        // Gauges that an earlier step would copy before the aircraft step is refused.
        WriteTextFile(root + L"\\Aircraft\\Installed\\Gauges\\installed.gau", "i");
        if (!c.emptySharedFolders) {
            WriteTextFile(root + L"\\Effects\\texture\\t.bmp", "t");
            WriteTextFile(root + L"\\Effects\\e.fx", "e");
            WriteTextFile(root + L"\\Gauges\\g.gau", "g");
        }
        const auto before = TreeOf(temp.Path());

        const auto error = Install(Fs2004Profile, temp / c.addon, temp / c.root);

        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(Mentions(*error, L"itself")) << error->Message();
        EXPECT_FALSE(error->CopiesMadeBefore());
        EXPECT_EQ(TreeOf(temp.Path()), before) << "nothing was copied";
    }
}

TEST(InstallSafety, DriveRootAsAddonIsRefused) {
    Installation install(FsxProfile);
    const auto before = TreeOf(install.root);
    for (const std::wstring addon : {L"Y:\\", L"Y:\\\\", L"Y:\\."}) {
        const auto error = Install(FsxProfile, addon, install.root);

        ASSERT_TRUE(error.has_value()) << addon;
        EXPECT_TRUE(Mentions(*error, L"\"Y:\\\"")) << error->Message();
        EXPECT_TRUE(Mentions(*error, L"root of a whole drive")) << error->Message();
        EXPECT_EQ(TreeOf(install.root), before);
    }
}

}  // namespace
}  // namespace wingdock
