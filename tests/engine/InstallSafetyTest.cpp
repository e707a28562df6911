#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <string>

#include "InstallFixture.h"
#include "UnixVolumes.h"
#include "engine/base/FolderIdentity.h"
#include "engine/files/FreeSpace.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/UnixPrograms.h"

namespace wingdock {
namespace {

using fixtures::Mentions;

using fixtures::FolderAt;
using fixtures::Install;
using fixtures::LongForm;
using fixtures::MakeAddon;
using fixtures::MakeFolders;
using fixtures::MakeSimulatorRoot;
using fixtures::RemoveTree;
using fixtures::SecondDriveLetter;
using fixtures::SmallVolume;
using fixtures::TempFolder;
using fixtures::TreeOf;
using fixtures::WriteTextFile;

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

// The same folder under two drive letters: path text cannot tell, the folder's identity can.
TEST(InstallSafety, CopyIntoItselfThroughAnotherDriveLetterIsRefused) {
    struct Case {
        const char* what;
        bool rootThroughSecondLetter;  // else the add-on is reached through the second letter
        std::wstring addon;            // inside the test folder
    };
    const Case cases[] = {
        {"an aircraft already in the aircraft folder, root through the other letter", true,
         L"Sim\\Aircraft\\Installed"},
        {"an aircraft already in the aircraft folder, add-on through the other letter", false,
         L"Sim\\Aircraft\\Installed"},
        {"a folder holding the simulator root", true, L""},
        {"the simulator root chosen as the add-on", false, L"Sim"},
    };
    const SecondDriveLetter second(L"Y:\\");
    ASSERT_FALSE(second.Root().empty()) << "no second drive letter could be made for Y:";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp(L"Y:\\");
        const std::wstring viaSecond = second.Root() + temp.Path().substr(3);
        MakeSimulatorRoot(temp / L"Sim", Fs2004Profile);
        WriteTextFile(temp / L"Sim\\Aircraft\\Installed\\aircraft.cfg", "c");
        WriteTextFile(temp / L"Sim\\Gauges\\g.gau", "g");
        const std::wstring addonPart = c.addon.empty() ? L"" : L"\\" + c.addon;
        const std::wstring addon = (c.rootThroughSecondLetter ? temp.Path() : viaSecond) + addonPart;
        const std::wstring root = (c.rootThroughSecondLetter ? viaSecond : temp.Path()) + L"\\Sim";
        ASSERT_TRUE(fixtures::FolderAt(addon));
        ASSERT_TRUE(fixtures::FolderAt(root));
        const auto before = TreeOf(temp.Path());

        const auto error = Install(Fs2004Profile, addon, root);

        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(Mentions(*error, L"itself")) << error->Message();
        EXPECT_EQ(TreeOf(temp.Path()), before) << "nothing was copied";
    }
}

TEST(InstallSafety, TooLittleFreeSpaceOnARealSmallVolumeIsRefusedBeforeAnyCopy) {
    struct Case {
        const char* what;
        std::wstring onSmallVolume;  // the simulator folder mounted as a 2 MiB volume
        std::size_t gaugeSize;       // of the one gauge, copied into Gauges and the aircraft folder
        bool fits;
    };
    const Case cases[] = {
        {"the whole simulator, 1.5 MiB of gauges twice", L"Sim", 1536 * 1024, false},
        {"the whole simulator, 512 KiB of gauges twice", L"Sim", 512 * 1024, true},
        {"only its Gauges folder, 2.5 MiB of gauges", L"Sim\\Gauges", 2560 * 1024, false},
        {"only its Gauges folder, 1.5 MiB of gauges", L"Sim\\Gauges", 1536 * 1024, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp(L"Y:\\");
        const std::wstring root = temp / L"Sim";
        const std::wstring addon = temp / L"Cessna";
        MakeFolders(temp / c.onSmallVolume);
        const SmallVolume volume(temp / c.onSmallVolume);
        ASSERT_TRUE(volume.Mounted()) << "no tmpfs could be mounted (the tests run as root)";
        MakeSimulatorRoot(root, FsxProfile);
        MakeAddon(addon, {{L"aircraft.cfg", "c"}, {L"Gauges\\big.gau", std::string(c.gaugeSize, 'g')}});
        const auto before = TreeOf(root);

        const auto error = Install(FsxProfile, addon, root);

        if (c.fits) {
            ASSERT_FALSE(error.has_value()) << error->Message();
            EXPECT_EQ(fixtures::ReadTextFile(root + L"\\Gauges\\big.gau")->size(), c.gaugeSize);
            continue;
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Cause(), InstallCause::NotEnoughSpace);
        EXPECT_TRUE(Mentions(*error, L"\"" + temp / c.onSmallVolume)) << error->Message();
        EXPECT_TRUE(Mentions(*error, L"the install needs ")) << error->Message();
        EXPECT_TRUE(Mentions(*error, L" MB is free")) << error->Message();
        EXPECT_EQ(TreeOf(root), before) << "nothing was copied";
    }
}

// Wine gives every small volume without a drive letter the serial number 0: volumes are
// told apart by their size as well, so two volumes that each have room for their own part
// of the install take it, though neither has room for both parts.
TEST(InstallSafety, TwoSmallVolumesOfOneSerialNumberEachTakeTheirOwnPart) {
    TempFolder temp(L"Y:\\");
    const std::wstring root = temp / L"Sim";
    const std::wstring addon = temp / L"Cessna";
    MakeFolders(root + L"\\Gauges");
    MakeFolders(root + L"\\SimObjects\\Airplanes");
    const SmallVolume gauges(root + L"\\Gauges", 2 * 1024 * 1024);
    const SmallVolume aircraft(root + L"\\SimObjects\\Airplanes", 3 * 1024 * 1024);
    ASSERT_TRUE(gauges.Mounted() && aircraft.Mounted()) << "no tmpfs could be mounted (the tests run as root)";
    MakeSimulatorRoot(root, FsxProfile);
    ASSERT_EQ(SpaceAt(LongForm(root + L"\\Gauges")).serial, SpaceAt(LongForm(root + L"\\SimObjects\\Airplanes")).serial)
        << "the two volumes were meant to share their serial number";
    // 1.5 MiB into Gauges (2 MiB), and with the aircraft folder into Airplanes (3 MiB).
    const std::string gauge(1536 * 1024, 'g');
    MakeAddon(addon, {{L"aircraft.cfg", "c"}, {L"Gauges\\big.gau", gauge}});

    const auto error = Install(FsxProfile, addon, root);

    ASSERT_FALSE(error.has_value()) << error->Message();
    EXPECT_EQ(fixtures::ReadTextFile(root + L"\\Gauges\\big.gau"), gauge);
    EXPECT_EQ(fixtures::ReadTextFile(root + L"\\SimObjects\\Airplanes\\Cessna\\Gauges\\big.gau"), gauge);
}

// A folder is the add-on folder only when its volume and its number on that volume both
// match. Wine numbers the folders of a new small volume from 1 (its root), and the root
// of drive Z: ("/") has a small number on its volume too (2 on ext4). The add-on is the
// folder of the small volume that has the very number of Z:'s root, and the simulator
// root is reached through Z:, so that root is among the folders above every destination.
TEST(InstallSafety, AFolderWithTheAddonsNumberOnAnotherVolumeIsNotTheAddon) {
    TempFolder temp(L"Y:\\");
    MakeFolders(temp / L"Addons");
    const SmallVolume volume(temp / L"Addons");
    ASSERT_TRUE(volume.Mounted()) << "no tmpfs could be mounted (the tests run as root)";
    const FolderIdentity unixRoot = IdentityOf(L"\\\\?\\Z:\\", L"read");
    ASSERT_TRUE(unixRoot.indexHigh == 0 && unixRoot.indexLow < 5000)
        << "the root of the Unix file system was meant to have a small number, as on ext4";
    // Folders are numbered in the order they are made: the add-on's folder is made, and set
    // aside under another name, until it has the number of Z:'s root.
    const std::wstring addon = temp / L"Addons\\Cessna";
    FolderIdentity addonIdentity{};
    for (int aside = 0;; ++aside) {
        MakeFolders(addon);
        addonIdentity = IdentityOf(LongForm(addon), L"read");
        if (addonIdentity.indexLow >= unixRoot.indexLow) {
            break;
        }
        ASSERT_TRUE(
            MoveFileW(LongForm(addon).c_str(), LongForm(temp / L"Addons\\aside" + std::to_wstring(aside)).c_str()));
    }
    ASSERT_EQ(addonIdentity.indexLow, unixRoot.indexLow) << "the add-on was meant to have the number of Z:'s root";
    ASSERT_NE(addonIdentity.volume, unixRoot.volume) << "the two were meant to lie on volumes of different serials";
    MakeAddon(addon, {{L"aircraft.cfg", "c"}, {L"Gauges\\g.gau", "g"}, {L"model\\plane.mdl", "m"}});
    const std::wstring root = temp / L"FSX";
    MakeSimulatorRoot(root, FsxProfile);
    std::wstring rootThroughZ = L"Z:" + fixtures::UnixPathOf(root);
    std::replace(rootThroughZ.begin(), rootThroughZ.end(), L'/', L'\\');
    ASSERT_TRUE(FolderAt(rootThroughZ));
    const auto before = TreeOf(addon);

    const auto error = Install(FsxProfile, addon, rootThroughZ);

    ASSERT_FALSE(error.has_value()) << error->Message();
    EXPECT_EQ(TreeOf(fixtures::AircraftFolder(root, FsxProfile) + L"\\Cessna"), before);
    EXPECT_EQ(fixtures::ReadTextFile(root + L"\\Gauges\\g.gau"), "g");
}

}  // namespace
}  // namespace wingdock
