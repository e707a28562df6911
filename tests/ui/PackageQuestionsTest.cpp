// What the install window says about a package, word for word: the question before it goes
// in, and why a part of an aircraft that is not installed is refused. Each text is made from
// a real download and a real simulator root, recognised and planned as the window does.
#include "engine/addon/AddonLocation.h"
#include "engine/addon/AddonTree.h"
#include "engine/base/Utf8.h"
#include "engine/install/RecordedOwners.h"
#include "engine/package/AddonPackage.h"
#include "engine/plan/InstallationPlan.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "ui/PackageQuestions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wingdock {
namespace {

using fixtures::AddonFile;

struct Question {
    const char* what;
    const SimulatorProfile* profile;
    std::vector<AddonFile> download;
    std::vector<AddonFile> before;  // in the simulator's root beforehand
    std::wstring text;              // all of it
};

// What the window says about the case's download, recognised as the window recognises it
// in a stock root that holds the case's files beforehand: the question before a package
// goes in, or why a part of an aircraft that is not installed, or a download made for FSX
// (the window names it as "comet4"), is refused.
std::wstring Said(const Question& c) {
    fixtures::TempFolder temp;
    const std::wstring root = temp / L"Sim";
    fixtures::MakeSimulatorRoot(root, *c.profile);
    fixtures::MakeAddon(root, c.before);
    fixtures::MakeAddon(temp / L"comet4", c.download);
    const AddonLocation download = LocateAddon(temp / L"comet4");
    const AddonPackage package = RecognisePackage(*OpenAddonTree(download), *c.profile, root);
    if (package.shape == PackageShape::PartOfMissingAircraft && package.missing) {
        return PartOfMissingAircraftText(*package.missing);
    }
    if (package.shape == PackageShape::MadeForFsx) {
        return MadeForFsxText(L"comet4", package);
    }
    if (package.shape != PackageShape::Package) {
        ADD_FAILURE() << "not recognised as a package";
        return {};
    }
    const InstallationPlan plan =
        PlanInstallation(*OpenAddonTree(download.Inside(package.dataRoot)), root, package.steps);
    return PackageSummaryText(package, plan, RecordedOwners(plan), c.profile->simulator);
}

// A part of FS2004's Comet 4: its panel, sound and texture folders.
const std::vector<AddonFile> kThreeFolderPart = {{L"Aircraft\\Comet 4\\panel\\panel.cfg", "p"},
                                                 {L"Aircraft\\Comet 4\\sound\\sound.cfg", "s"},
                                                 {L"Aircraft\\Comet 4\\texture\\t.bmp", "t"}};

TEST(PackageQuestions, WhatTheWindowSaysAboutAPackageIsWordForWord) {
    const std::vector<AddonFile> gauges = {
        {L"Gauges\\a.gau", "new"}, {L"Gauges\\b.gau", "new"}, {L"Gauges\\c.gau", "new"}, {L"Gauges\\d.gau", "new"},
        {L"Gauges\\e.gau", "new"}, {L"Gauges\\f.gau", "new"}, {L"Gauges\\g.gau", "new"}};
    const std::vector<AddonFile> five(gauges.begin(), gauges.begin() + 5);
    const Question cases[] = {
        {"a part with three folders for an installed aircraft",
         &Fs2004Profile,
         kThreeFolderPart,
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "c"}},
         L"Install this package into FS2004?\n"
         L"\nAdded to the aircraft Comet 4: its panel, sound and texture."},
        {"a part with two folders, and one with none",
         &FsxProfile,
         {{L"SimObjects\\Airplanes\\Comet 4\\panel\\panel.cfg", "p"},
          {L"SimObjects\\Airplanes\\Comet 4\\sound\\sound.cfg", "s"},
          {L"SimObjects\\Airplanes\\Cub\\cub.cfg", "c"}},
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"}, {L"SimObjects\\Airplanes\\Cub\\aircraft.cfg", "c"}},
         L"Install this package into FSX?\n"
         L"\nAdded to the aircraft Comet 4: its panel and sound."
         L"\nAdded to the aircraft Cub: its files."},
        {"a version for each simulator: FSX's installed, FS2004's left out",
         &FsxProfile,
         {{L"FS2004 version\\Aircraft\\Comet 4\\aircraft.cfg", "c"},
          {L"FS2004 version\\Gauges\\comet9.gau", "g"},
          {L"FSX version\\SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"},
          {L"FSX version\\Gauges\\cometx.gau", "g"},
          {L"readme.txt", "r"}},
         {},
         L"Install this package into FSX?\n"
         L"\nIt holds a version for each simulator: it installs \"FSX version\" and leaves out \"FS2004 version\"."
         L"\nAircraft: Comet 4, into SimObjects\\Airplanes."
         L"\nGauges: 1 file"},
        {"five files replaced: all five named", &FsxProfile, five, five,
         L"Install this package into FSX?\n"
         L"\nGauges: 5 files"
         L"\nReplaces 5 files already in the simulator: Gauges\\a.gau, Gauges\\b.gau, Gauges\\c.gau, Gauges\\d.gau, "
         L"Gauges\\e.gau"},
        {"seven files replaced: five named and the others counted", &FsxProfile, gauges, gauges,
         L"Install this package into FSX?\n"
         L"\nGauges: 7 files"
         L"\nReplaces 7 files already in the simulator: Gauges\\a.gau, Gauges\\b.gau, Gauges\\c.gau, Gauges\\d.gau, "
         L"Gauges\\e.gau and 2 more"},
        // Why a download made for FSX is refused in FS2004: for its layout, or for its only version.
        {"FSX's layout, opened for FS2004",
         &Fs2004Profile,
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"}},
         {},
         L"This add-on is made for FSX: \"comet4\" is laid out in FSX's folders (SimObjects), which FS2004 does not "
         L"have. Nothing was installed.\n\nInstall it into FSX instead: click the banner to go back, then choose FSX."},
        {"only a version for FSX, opened for FS2004",
         &Fs2004Profile,
         {{L"FSX version\\Comet 4\\aircraft.cfg", "c"}, {L"readme.txt", "r"}},
         {},
         L"This add-on is made for FSX: \"comet4\" holds only a version for FSX, \"FSX version\", and FS2004 does "
         L"not fly FSX's aircraft. Nothing was installed.\n\nInstall it into FSX instead: click the banner to go "
         L"back, then choose FSX."},
        // Why a part of an aircraft that is not installed is refused.
        {"a part with three folders for an aircraft that is not installed",
         &Fs2004Profile,
         kThreeFolderPart,
         {},
         L"This is a part of the aircraft Comet 4 (its panel, sound and texture), which is not installed in this "
         L"simulator. Install the aircraft first.\n\nNothing was installed."},
        {"a part with one folder for an aircraft that is not installed",
         &FsxProfile,
         {{L"SimObjects\\Airplanes\\Comet 4\\panel\\panel.cfg", "p"}},
         {},
         L"This is a part of the aircraft Comet 4 (its panel), which is not installed in this simulator. Install the "
         L"aircraft first.\n\nNothing was installed."},
    };
    for (const Question& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring text = Said(c);
        EXPECT_EQ(text, c.text) << ToUtf8(text);
    }
}

}  // namespace
}  // namespace wingdock
