// INSTALL's one decision: what the open add-on folder is, the install it offers (planned,
// checked, with the owners of the files it replaces) or why it is refused, and a Yes that
// runs exactly that install, unless the simulator's folders changed in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallFixture.h"
#include "engine/base/Utf8.h"
#include "engine/install/InstallDecision.h"
#include "engine/zip/ZipArchive.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"

namespace wingdock {
namespace {

using fixtures::AddonFile;
using fixtures::TempFolder;

std::vector<std::wstring> AircraftCopied(const PreparedInstall& prepared) {
    std::vector<std::wstring> folders;
    for (const PlannedStep& step : prepared.plan.steps) {
        if (step.kind == CopyKind::WholeFolder) {
            folders.push_back(step.from);
        }
    }
    return folders;
}

TEST(InstallDecision, EachShapeOfDownloadIsOfferedOrRefusedWithItsCause) {
    struct Case {
        const char* what;
        const SimulatorProfile* profile;
        std::vector<AddonFile> download;
        std::wstring open;  // the folder opened in the add-on list, inside the download
        bool zipped;
        InstallOffer offer;
        PackageShape shape;
        std::wstring name;  // the package's installed name, or the aircraft folder's
    };
    const Case cases[] = {
        {"a bare aircraft folder", &FsxProfile, {{L"Cub\\aircraft.cfg", "c"}, {L"Cub\\model\\m.mdl", "m"}},
         L"Cub", false, InstallOffer::AtOnce, PackageShape::AircraftFolder, L""},
        {"a package laid out like FSX's folders, from a zip",
         &FsxProfile,
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\comet.gau", "g"}},
         L"",
         true,
         InstallOffer::Package,
         PackageShape::Package,
         L"Comet 4"},
        {"an aircraft folder opened inside a package",
         &Fs2004Profile,
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\comet.gau", "g"}},
         L"Aircraft\\Comet 4",
         false,
         InstallOffer::PackageOrAircraft,
         PackageShape::Package,
         L"Comet 4"},
        {"an aircraft folder opened inside FSX's version of a zip with one for each simulator",
         &FsxProfile,
         {{L"FS2004 version\\Aircraft\\Comet 4\\aircraft.cfg", "c"},
          {L"FSX version\\SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"},
          {L"FSX version\\Gauges\\comet.gau", "g"}},
         L"FSX version\\SimObjects\\Airplanes\\Comet 4",
         true,
         InstallOffer::PackageOrAircraft,
         PackageShape::Package,
         L"Comet 4"},
        {"FSX's layout opened for FS2004", &Fs2004Profile, {{L"SimObjects\\Airplanes\\Jet\\aircraft.cfg", "c"}},
         L"", false, InstallOffer::Refused, PackageShape::MadeForFsx, L""},
        {"a panel for an aircraft the simulator lacks", &FsxProfile,
         {{L"SimObjects\\Airplanes\\Comet 4\\panel\\panel.cfg", "p"}}, L"", false, InstallOffer::Refused,
         PackageShape::PartOfMissingAircraft, L""},
        {"a folder of downloads", &FsxProfile, {{L"Cub\\aircraft.cfg", "c"}, {L"Trainer\\aircraft.cfg", "t"}}, L"", false,
         InstallOffer::Refused, PackageShape::NotRecognised, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"Sim";
        fixtures::MakeSimulatorRoot(root, *c.profile);
        const std::wstring folder = temp / L"Downloads\\download";
        fixtures::MakeAddon(folder, c.download);
        std::wstring top = folder;
        if (c.zipped) {
            top = temp / L"Downloads\\download.zip";
            fixtures::WriteZipOf(folder, top, "");
        }
        const std::wstring open = c.open.empty() ? top : top + L"\\" + c.open;
        const auto before = fixtures::TreeOf(root);

        const InstallDecision decision = DecideInstall(LocateAddon(open), root, *c.profile);

        EXPECT_EQ(decision.offer, c.offer);
        EXPECT_EQ(decision.package.shape, c.shape);
        EXPECT_EQ(decision.aircraft.has_value(),
                  c.offer == InstallOffer::AtOnce || c.offer == InstallOffer::PackageOrAircraft);
        EXPECT_EQ(decision.whole.has_value(), c.offer == InstallOffer::Package || c.offer == InstallOffer::PackageOrAircraft);
        if (decision.whole) {
            EXPECT_EQ(decision.whole->name, c.name);
        }
        if (c.offer == InstallOffer::PackageOrAircraft) {
            EXPECT_EQ(decision.aircraftName, L"Comet 4");
            EXPECT_EQ(AircraftCopied(*decision.aircraft), std::vector<std::wstring>{L""}) << "the folder alone";
        }
        if (c.shape == PackageShape::NotRecognised) {
            EXPECT_EQ(decision.package.aircraftFolders, (std::vector<std::wstring>{L"Cub", L"Trainer"}));
        }
        EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(root)), "") << "deciding writes nothing";
        if (const PreparedInstall* offered = FirstOffered(decision)) {
            RunInstall(*offered);
            EXPECT_NE(fixtures::TreeChanges(before, fixtures::TreeOf(root)), "") << "a Yes installs it";
        }
    }
}

// The archive's directory is read once for the whole of INSTALL: listed, recognised,
// planned, checked and installed from the one read.
TEST(InstallDecision, AnArchivesDirectoryIsReadOncePerInstall) {
    TempFolder temp;
    const std::wstring root = temp / L"FSX";
    fixtures::MakeSimulatorRoot(root, FsxProfile);
    const std::wstring folder = temp / L"comet";
    fixtures::MakeAddon(folder, {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"},
                                 {L"SimObjects\\Airplanes\\Comet 4\\model\\comet.mdl", "m"},
                                 {L"Gauges\\comet.gau", "g"}});
    const std::wstring zip = temp / L"comet.zip";
    fixtures::WriteZipOf(folder, zip, "");
    const std::size_t before = ZipArchive::DirectoriesRead();

    const InstallDecision decision = DecideInstall(LocateAddon(zip), root, FsxProfile);
    ASSERT_TRUE(decision.whole);
    RunInstall(*decision.whole);

    EXPECT_EQ(ZipArchive::DirectoriesRead() - before, 1U);
    EXPECT_EQ(fixtures::ReadTextFile(root + L"\\SimObjects\\Airplanes\\Comet 4\\model\\comet.mdl"), "m");
}

TEST(InstallDecision, ARefusalOfTheChecksIsThrownWithItsCause) {
    TempFolder temp;
    const std::wstring root = temp / L"NotASimulator";
    fixtures::MakeFolders(root);
    const std::wstring addon = temp / L"Cub";
    fixtures::MakeAddon(addon, {{L"aircraft.cfg", "c"}});
    try {
        DecideInstall(LocateAddon(addon), root, FsxProfile);
        ADD_FAILURE() << "decided an install into a folder that is not the simulator's";
    } catch (const SystemError& error) {
        EXPECT_EQ(CauseOf(error), InstallCause::NotSimulatorRoot) << ToUtf8(error.Message());
    }
}

TEST(InstallDecision, TheOwnersOfReplacedFilesAreTheNewestRecordedInstall) {
    TempFolder temp;
    const std::wstring root = temp / L"FSX";
    fixtures::MakeSimulatorRoot(root, FsxProfile);
    for (const wchar_t* name : {L"Cub", L"Trainer"}) {
        const std::wstring addon = temp / name;
        fixtures::MakeAddon(addon, {{L"aircraft.cfg", "c"}, {L"Gauges\\shared.gau", ToUtf8(name)}});
        fixtures::RecogniseAndInstall(addon, FsxProfile, root);
    }
    const std::wstring third = temp / L"Comet";
    fixtures::MakeAddon(third, {{L"aircraft.cfg", "c"}, {L"Gauges\\shared.gau", "comet"}});

    const InstallDecision decision = DecideInstall(LocateAddon(third), root, FsxProfile);

    ASSERT_TRUE(decision.aircraft);
    ASSERT_EQ(decision.aircraft->owners.size(), 1U);
    EXPECT_EQ(decision.aircraft->owners[0].path, L"Gauges\\shared.gau");
    EXPECT_EQ(decision.aircraft->owners[0].addon, L"Trainer");
}

// Between the question and the Yes the user may change the simulator's folders: the run
// catches it and writes nothing, and once nothing changed it runs the decided plan.
TEST(InstallDecision, AYesAfterTheFoldersChangedWritesNothingAndSaysSo) {
    struct Case {
        const char* what;
        std::wstring added;  // in the root, after the decision
    };
    for (const Case& c : {Case{"a file added to a folder it writes into", L"Gauges\\other.gau"},
                          Case{"a folder made where it creates one", L"SimObjects\\Airplanes\\Comet 4\\readme.txt"}}) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"FSX";
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        const std::wstring package = temp / L"Comet";
        fixtures::MakeAddon(package, {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\c.gau", "g"}});
        const InstallDecision decision = DecideInstall(LocateAddon(package), root, FsxProfile);
        ASSERT_TRUE(decision.whole);
        fixtures::WriteTextFile(root + L"\\" + c.added, "the user's");
        const auto before = fixtures::TreeOf(root);

        try {
            RunInstall(*decision.whole);
            ADD_FAILURE() << "installed into folders that changed after the question";
        } catch (const SystemError& error) {
            EXPECT_EQ(CauseOf(error), InstallCause::FoldersChanged) << ToUtf8(error.Message());
        }
        EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(root)), "");

        const InstallDecision again = DecideInstall(LocateAddon(package), root, FsxProfile);
        ASSERT_TRUE(again.whole);
        const InstallResult result = RunInstall(*again.whole);
        EXPECT_EQ(result.filesCopied, 2U);
        EXPECT_EQ(fixtures::ReadTextFile(root + L"\\" + c.added), "the user's");
    }
}

}  // namespace
}  // namespace wingdock
