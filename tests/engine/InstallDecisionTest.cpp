// INSTALL's one decision: what the open add-on folder is, the install it offers (planned,
// checked, with the owners of the files it replaces) or why it is refused, and a Yes that
// runs exactly that install, unless the simulator's folders changed in between.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "ui/FindingTexts.h"

namespace wingdock {
namespace {

using fixtures::AddonFile;
using fixtures::Mentions;
using fixtures::TempFolder;

// Collects the source of each WholeFolder step in a plan. An empty source is the opened folder
// itself, which is what the aircraft-alone half of a PackageOrAircraft offer expects.
std::vector<std::wstring> AircraftCopied(const PreparedInstall& prepared) {
    std::vector<std::wstring> folders;
    for (const PlannedStep& step : prepared.plan.steps) {
        if (step.kind == CopyKind::WholeFolder) {
            folders.push_back(step.from);
        }
    }
    return folders;
}

// Each row makes a simulator root and a download, optionally zipped, opens one folder in it, and
// checks the offer kind, the recognised shape and the installed name. Every offered row is then
// run to show that a Yes writes.
TEST(InstallDecision, EachShapeOfDownloadIsOfferedOrRefusedWithItsCause) {
    struct Case {
        const char* what;
        const SimulatorProfile* profile;
        std::vector<AddonFile> download;
        std::wstring open;  // the folder opened in the add-on list, inside the download
        // When set, the download is zipped and the same relative folder is opened inside the zip.
        bool zipped;
        OfferKind offer;
        PackageShape shape;
        std::wstring name;  // the package's installed name, or the aircraft folder's
    };
    // The name is empty for a bare aircraft folder, and packages take the name of the aircraft
    // folder they hold. Refusals still carry a package whose shape says why: FSX's SimObjects
    // layout under FS2004, a panel without its aircraft, or two aircraft side by side.
    const Case cases[] = {
        {"a bare aircraft folder", &FsxProfile, {{L"Cub\\aircraft.cfg", "c"}, {L"Cub\\model\\m.mdl", "m"}},
         L"Cub", false, OfferKind::AtOnce, PackageShape::AircraftFolder, L""},
        {"a package laid out like FSX's folders, from a zip",
         &FsxProfile,
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\comet.gau", "g"}},
         L"",
         true,
         OfferKind::Package,
         PackageShape::Package,
         L"Comet 4"},
        {"an aircraft folder opened inside a package",
         &Fs2004Profile,
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\comet.gau", "g"}},
         L"Aircraft\\Comet 4",
         false,
         OfferKind::PackageOrAircraft,
         PackageShape::Package,
         L"Comet 4"},
        {"an aircraft folder opened inside FSX's version of a zip with one for each simulator",
         &FsxProfile,
         {{L"FS2004 version\\Aircraft\\Comet 4\\aircraft.cfg", "c"},
          {L"FSX version\\SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"},
          {L"FSX version\\Gauges\\comet.gau", "g"}},
         L"FSX version\\SimObjects\\Airplanes\\Comet 4",
         true,
         OfferKind::PackageOrAircraft,
         PackageShape::Package,
         L"Comet 4"},
        {"FSX's layout opened for FS2004", &Fs2004Profile, {{L"SimObjects\\Airplanes\\Jet\\aircraft.cfg", "c"}},
         L"", false, OfferKind::Refused, PackageShape::MadeForFsx, L""},
        {"a panel for an aircraft the simulator lacks", &FsxProfile,
         {{L"SimObjects\\Airplanes\\Comet 4\\panel\\panel.cfg", "p"}}, L"", false, OfferKind::Refused,
         PackageShape::PartOfMissingAircraft, L""},
        {"a folder of downloads", &FsxProfile, {{L"Cub\\aircraft.cfg", "c"}, {L"Trainer\\aircraft.cfg", "t"}}, L"", false,
         OfferKind::Refused, PackageShape::NotRecognised, L""},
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
            // Paths inside the zip are the zip's path plus a backslash and the inner path, the
            // same as for a folder.
            top = temp / L"Downloads\\download.zip";
            fixtures::WriteZipOf(folder, top, "");
        }
        const std::wstring open = c.open.empty() ? top : top + L"\\" + c.open;
        // This snapshot is compared twice: once to prove deciding writes nothing, and once to
        // prove a Yes writes.
        const auto before = fixtures::TreeOf(root);

        const InstallDecision decision = DecideInstall(LocateAddon(open), root, *c.profile);

        EXPECT_EQ(KindOf(decision.offer), c.offer);
        // Every kind, refusals included, has a package, so this asserts rather than expects and
        // stops before dereferencing null.
        ASSERT_NE(PackageOf(decision.offer), nullptr);
        EXPECT_EQ(PackageOf(decision.offer)->shape, c.shape);
        // Only the offer kinds that hold an install are checked for its name, and the variant
        // tells which one is held.
        if (const auto* package = std::get_if<PackageOffer>(&decision.offer)) {
            EXPECT_EQ(package->install.name, c.name);
        }
        if (const auto* both = std::get_if<PackageOrAircraftOffer>(&decision.offer)) {
            EXPECT_EQ(both->package.install.name, c.name);
            EXPECT_EQ(both->aircraftName, L"Comet 4");
            EXPECT_EQ(AircraftCopied(both->aircraft.install), std::vector<std::wstring>{L""}) << "the folder alone";
        }
        if (c.shape == PackageShape::NotRecognised) {
            // A folder of downloads lists both aircraft folders it found.
            EXPECT_EQ(PackageOf(decision.offer)->aircraftFolders, (std::vector<std::wstring>{L"Cub", L"Trainer"}));
        }
        EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(root)), "") << "deciding writes nothing";
        // FirstOffered is null for a refusal, so only offered rows are run.
        if (const PreparedInstall* offered = FirstOffered(decision)) {
            RunInstall(*offered);
            EXPECT_NE(fixtures::TreeChanges(before, fixtures::TreeOf(root)), "") << "a Yes installs it";
        }
    }
}

// An aircraft folder opened inside its package: the package brings the gauge its panel
// needs, the folder alone does not. The offer keeps both checks, so a No (the folder
// alone) comes with the finding the package's question had no reason to show.
TEST(InstallDecision, AnAircraftInsideAPackageKeepsWhatItsOwnCheckFound) {
    TempFolder temp;
    const std::wstring root = temp / L"FSX";
    fixtures::MakeSimulatorRoot(root, FsxProfile);
    const std::wstring package = temp / L"comet";
    // The panel names comet_radio, and only the package's Gauges folder holds comet_radio.gau.
    fixtures::MakeAddon(package, {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg",
                                   "[fltsim.0]\r\ntitle=DH Comet 4\r\nsim=comet4\r\nmodel=\r\npanel=\r\n"},
                                  {L"SimObjects\\Airplanes\\Comet 4\\panel\\panel.cfg",
                                   "[Window00]\r\ngauge00=comet_radio!com, 0, 0, 50, 50\r\n"},
                                  {L"Gauges\\comet_radio.gau", "gauge"}});

    const InstallDecision decision =
        DecideInstall(LocateAddon(package + L"\\SimObjects\\Airplanes\\Comet 4"), root, FsxProfile);

    ASSERT_EQ(KindOf(decision.offer), OfferKind::PackageOrAircraft);
    const auto& both = std::get<PackageOrAircraftOffer>(decision.offer);
    // True when a finding reports the comet_radio gauge missing; it is applied to each half's own
    // check.
    const auto needsTheGauge = [](const std::vector<Finding>& findings) {
        return std::any_of(findings.begin(), findings.end(), [](const Finding& finding) {
            return finding.kind == FindingKind::GaugeMissing && finding.name == L"comet_radio";
        });
    };
    EXPECT_FALSE(needsTheGauge(both.package.check.findings)) << "the package brings the gauge";
    EXPECT_TRUE(needsTheGauge(both.aircraft.check.findings)) << "the folder alone lacks it, and nothing said so";
    // The single [fltsim.0] section gives each check one title.
    EXPECT_EQ(both.package.check.titles.size(), 1U);
    EXPECT_EQ(both.aircraft.check.titles.size(), 1U);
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
    // DirectoriesRead is static, so this counts the reads made after this point rather than
    // trusting a running total.
    const std::size_t before = ZipArchive::DirectoriesRead();

    const InstallDecision decision = DecideInstall(LocateAddon(zip), root, FsxProfile);
    ASSERT_EQ(KindOf(decision.offer), OfferKind::Package);
    // The run reuses the decision's read; reading the directory again would make the difference 2.
    RunInstall(*FirstOffered(decision));

    EXPECT_EQ(ZipArchive::DirectoriesRead() - before, 1U);
    // The model file shows the install really extracted content from that one read.
    EXPECT_EQ(fixtures::ReadTextFile(root + L"\\SimObjects\\Airplanes\\Comet 4\\model\\comet.mdl"), "m");
}

TEST(InstallDecision, ARefusalOfTheChecksIsThrownWithItsCause) {
    TempFolder temp;
    const std::wstring root = temp / L"NotASimulator";
    // A folder made bare, with none of the profile's folders, is not a simulator root.
    fixtures::MakeFolders(root);
    const std::wstring addon = temp / L"Cub";
    fixtures::MakeAddon(addon, {{L"aircraft.cfg", "c"}});
    // A bad root is not an offer kind but a thrown SystemError, whose cause CauseOf recovers.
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
    // Cub and then Trainer are installed, and each ships Gauges\shared.gau, so the file has two
    // recorded owners with Trainer the newer.
    for (const wchar_t* name : {L"Cub", L"Trainer"}) {
        const std::wstring addon = temp / name;
        fixtures::MakeAddon(addon, {{L"aircraft.cfg", "c"}, {L"Gauges\\shared.gau", ToUtf8(name)}});
        fixtures::RecogniseAndInstall(addon, FsxProfile, root);
    }
    const std::wstring third = temp / L"Comet";
    fixtures::MakeAddon(third, {{L"aircraft.cfg", "c"}, {L"Gauges\\shared.gau", "comet"}});

    const InstallDecision decision = DecideInstall(LocateAddon(third), root, FsxProfile);

    ASSERT_EQ(KindOf(decision.offer), OfferKind::AtOnce);
    // There is one entry per replaced file, with the path relative to the root and only the newest
    // owner, not one entry per earlier install.
    const std::vector<ReplacedFrom>& owners = FirstOffered(decision)->owners;
    ASSERT_EQ(owners.size(), 1U);
    EXPECT_EQ(owners[0].path, L"Gauges\\shared.gau");
    EXPECT_EQ(owners[0].addon, L"Trainer");
}

// Between the question and the Yes the user may change the simulator's folders: the run
// catches it and writes nothing, and once nothing changed it runs the decided plan.
TEST(InstallDecision, AYesAfterTheFoldersChangedWritesNothingAndSaysSo) {
    struct Case {
        const char* what;
        std::wstring added;  // in the root, after the decision
    };
    // Both changes fall where the decided plan writes: into the shared Gauges folder, and under
    // the aircraft folder the package would create.
    for (const Case& c : {Case{"a file added to a folder it writes into", L"Gauges\\other.gau"},
                          Case{"a folder made where it creates one", L"SimObjects\\Airplanes\\Comet 4\\readme.txt"}}) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"FSX";
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        const std::wstring package = temp / L"Comet";
        fixtures::MakeAddon(package, {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\c.gau", "g"}});
        const InstallDecision decision = DecideInstall(LocateAddon(package), root, FsxProfile);
        ASSERT_EQ(KindOf(decision.offer), OfferKind::Package);
        // Written after the decision, so the decided plan no longer matches the folders.
        fixtures::WriteTextFile(root + L"\\" + c.added, "the user's");
        // This snapshot includes the user's file, so only what the run itself writes can show as a
        // change.
        const auto before = fixtures::TreeOf(root);

        try {
            RunInstall(*FirstOffered(decision));
            ADD_FAILURE() << "installed into folders that changed after the question";
        } catch (const SystemError& error) {
            EXPECT_EQ(CauseOf(error), InstallCause::FoldersChanged) << ToUtf8(error.Message());
        }
        EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(root)), "");

        // A fresh decision sees the changed folders. Its run copies the package's two files and
        // leaves the user's file as it was.
        const InstallDecision again = DecideInstall(LocateAddon(package), root, FsxProfile);
        ASSERT_EQ(KindOf(again.offer), OfferKind::Package);
        // The two files are the package's aircraft.cfg and its c.gau.
        const InstallResult result = RunInstall(*FirstOffered(again));
        EXPECT_EQ(result.filesCopied, 2U);
        EXPECT_EQ(fixtures::ReadTextFile(root + L"\\" + c.added), "the user's");
    }
}

// The user installs an aircraft again (a newer version, or to mend it): its titles are its
// own, and the check says nothing of a clash. The same aircraft under another folder name
// is another aircraft with the same titles, and that is said.
TEST(InstallDecision, AnAircraftInstalledAgainDoesNotClashWithItself) {
    struct Case {
        const char* what;
        const wchar_t* again;  // the folder name the second install brings it under
        std::vector<std::wstring> findings;
    };
    // Only the folder name differs between rows; the aircraft.cfg, and so its title, is the same
    // in both.
    const Case cases[] = {
        {"over its own folder", L"Comet 4", {}},
        {"under another folder name",
         L"Comet 4 copy",
         {L"Comet 4 copy's [fltsim.0] has the title \"DH Comet 4 BOAC\", which another aircraft in the simulator has "
          L"already; the simulator needs each title once"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"FSX";
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        const std::vector<AddonFile> comet = {
            {L"aircraft.cfg", "[fltsim.0]\r\ntitle=DH Comet 4 BOAC\r\nsim=comet4\r\n"},
            {L"comet4.air", "flight model"}};
        fixtures::MakeAddon(temp / L"first\\Comet 4", comet);
        // The first install must be recognised as a bare aircraft folder, so the second lands over
        // it when the names match.
        ASSERT_EQ(fixtures::RecogniseAndInstall(temp / L"first\\Comet 4", FsxProfile, root),
                  PackageShape::AircraftFolder);
        // The second copy comes from a different download folder, named by the row.
        const std::wstring download = temp / (std::wstring(L"second\\") + c.again);
        fixtures::MakeAddon(download, comet);

        const InstallDecision decision = DecideInstall(LocateAddon(download), root, FsxProfile);

        ASSERT_EQ(KindOf(decision.offer), OfferKind::AtOnce);
        std::vector<std::wstring> worded;
        // Findings are compared through FindingText, the wording the user sees, so the clash
        // sentence is checked word for word.
        for (const Finding& finding : std::get<AircraftOffer>(decision.offer).check.findings) {
            worded.push_back(FindingText(finding));
        }
        EXPECT_EQ(worded, c.findings);
    }
}

}  // namespace
}  // namespace wingdock
