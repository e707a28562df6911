// What the install window says about a package, word for word: the question before it goes
// in, and why a part of an aircraft that is not installed is refused. Each text is made from
// a real download and a real simulator root, recognised and planned as the window does.
#include "engine/addon/AddonLocation.h"
#include "engine/addon/AddonTree.h"
#include "engine/base/Utf8.h"
#include "engine/install/AddonPackage.h"
#include "engine/install/InstallationPlan.h"
#include "engine/install/RecordedOwners.h"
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

// The case's download in a stock root that holds the case's files beforehand, recognised
// as the window recognises it.
struct Recognised {
    explicit Recognised(const Question& c) : profile(*c.profile) {
        fixtures::MakeSimulatorRoot(root, profile);
        fixtures::MakeAddon(root, c.before);
        fixtures::MakeAddon(temp / L"comet4", c.download);
        package = RecognisePackage(*OpenAddonTree(LocateAddon(temp / L"comet4")), profile, root);
    }

    // The package's plan, as the question is asked about it.
    InstallationPlan Plan() const {
        const AddonLocation top = LocateAddon(temp / L"comet4").Inside(package.dataRoot);
        return PlanInstallation(*OpenAddonTree(top), root, package.steps);
    }

    fixtures::TempFolder temp;
    std::wstring root = temp / L"Sim";
    const SimulatorProfile& profile;
    AddonPackage package;
};

TEST(PackageQuestions, TheQuestionBeforeAPackageGoesInSaysWhatGoesWhere) {
    const std::vector<AddonFile> gauges = {
        {L"Gauges\\a.gau", "new"}, {L"Gauges\\b.gau", "new"}, {L"Gauges\\c.gau", "new"}, {L"Gauges\\d.gau", "new"},
        {L"Gauges\\e.gau", "new"}, {L"Gauges\\f.gau", "new"}, {L"Gauges\\g.gau", "new"}};
    const std::vector<AddonFile> five(gauges.begin(), gauges.begin() + 5);
    const Question cases[] = {
        {"a part with three folders for an installed aircraft",
         &Fs2004Profile,
         {{L"Aircraft\\Comet 4\\panel\\panel.cfg", "p"},
          {L"Aircraft\\Comet 4\\sound\\sound.cfg", "s"},
          {L"Aircraft\\Comet 4\\texture\\t.bmp", "t"}},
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
    };
    for (const Question& c : cases) {
        SCOPED_TRACE(c.what);
        const Recognised download(c);
        ASSERT_EQ(download.package.shape, PackageShape::Package);
        const InstallationPlan plan = download.Plan();

        const std::wstring text =
            PackageSummaryText(download.package, plan, RecordedOwners(plan), c.profile->simulator);

        EXPECT_EQ(text, c.text) << ToUtf8(text);
    }
}

TEST(PackageQuestions, APartOfAnAircraftThatIsNotInstalledSaysWhatItHolds) {
    const Question cases[] = {
        {"three folders",
         &Fs2004Profile,
         {{L"Aircraft\\Comet 4\\panel\\panel.cfg", "p"},
          {L"Aircraft\\Comet 4\\sound\\sound.cfg", "s"},
          {L"Aircraft\\Comet 4\\texture\\t.bmp", "t"}},
         {},
         L"This is a part of the aircraft Comet 4 (its panel, sound and texture), which is not installed in this "
         L"simulator. Install the aircraft first.\n\nNothing was installed."},
        {"one folder",
         &FsxProfile,
         {{L"SimObjects\\Airplanes\\Comet 4\\panel\\panel.cfg", "p"}},
         {},
         L"This is a part of the aircraft Comet 4 (its panel), which is not installed in this simulator. Install the "
         L"aircraft first.\n\nNothing was installed."},
    };
    for (const Question& c : cases) {
        SCOPED_TRACE(c.what);
        const Recognised download(c);
        ASSERT_EQ(download.package.shape, PackageShape::PartOfMissingAircraft);
        ASSERT_TRUE(download.package.missing.has_value());

        const std::wstring text = PartOfMissingAircraftText(*download.package.missing);

        EXPECT_EQ(text, c.text) << ToUtf8(text);
    }
}

}  // namespace
}  // namespace wingdock
