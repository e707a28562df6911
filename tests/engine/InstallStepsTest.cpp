/*
 * Checks the copy steps each simulator profile yields and where each step's destination lands
 * under a given simulator root. The first test compares every step's kind, source folder and
 * destination folder for the FS2004 and FSX profiles. The second builds a plan from the FSX steps
 * through fixtures::PlanFrom and reads each step's destination from the plan's folder table, using
 * roots with and without a trailing separator, a drive root and an empty root.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InstallFixture.h"
#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "engine/plan/InstallSteps.h"
#include "engine/simulator/SimulatorProfile.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"

namespace wingdock {
namespace {

TEST(InstallSteps, StepsInOrderForBothProfiles) {
    struct Case {
        const SimulatorProfile* profile;
        std::vector<InstallStep> steps;
    };
    const Case cases[] = {
        {&Fs2004Profile,
         {
             {CopyKind::FilesInFolder, L"Effects\\texture", L"Effects\\texture"},
             {CopyKind::FilesInFolder, L"Effects", L"Effects"},
             {CopyKind::FilesInFolder, L"Gauges", L"Gauges"},
             {CopyKind::WholeFolder, L"", L"Aircraft"},
         }},
        {&FsxProfile,
         {
             {CopyKind::FilesInFolder, L"Effects\\texture", L"Effects\\texture"},
             {CopyKind::FilesInFolder, L"Effects", L"Effects"},
             {CopyKind::FilesInFolder, L"Gauges", L"Gauges"},
             {CopyKind::WholeFolder, L"", L"SimObjects\\Airplanes"},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fixtures::NameOf(*c.profile));
        const std::vector<InstallStep> steps = InstallSteps(*c.profile);
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            // Failure messages number the steps from 2, so index 0 is reported as step 2. The
            // three shared-folder steps copy the files directly in a folder, while the last copies
            // the add-on folder itself (empty source) into the aircraft folder.
            EXPECT_EQ(steps[i].kind, c.steps[i].kind) << "step " << i + 2;
            EXPECT_EQ(steps[i].from, c.steps[i].from) << "step " << i + 2;
            EXPECT_EQ(steps[i].into, c.steps[i].into) << "step " << i + 2;
        }
    }
}

// The simulator's folders lie under the root as it was given: a drive root does not double
// its separator, and no root at all means the root of the current drive.
TEST(InstallSteps, EachStepWritesIntoItsFolderUnderTheRoot) {
    fixtures::TempFolder temp;
    const std::wstring addon = temp / L"Cessna";
    fixtures::MakeAddon(
        addon,
        {{L"aircraft.cfg", "c"}, {L"Effects\\texture\\t.bmp", "t"}, {L"Effects\\e.fx", "e"}, {L"Gauges\\g.gau", "g"}});
    // A rooted path with no drive resolves to the root of the current drive, for example "C:\",
    // which is what an empty root is expected to mean.
    const std::wstring currentDriveRoot = path::Full(L"\\");
    struct Case {
        std::wstring root;
        std::wstring rootShown;  // what the destinations start with
    };
    const Case cases[] = {
        {temp / L"FSX", temp / L"FSX\\"},
        {temp / L"FSX\\", temp / L"FSX\\"},
        {L"Y:\\", L"Y:\\"},
        {L"", currentDriveRoot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.root));
        const InstallationPlan plan = fixtures::PlanFrom(addon, c.root, InstallSteps(FsxProfile));
        // The add-on holds a file for every step, so none of the four steps is skipped.
        ASSERT_EQ(plan.steps.size(), 4U);
        const wchar_t* const folders[] = {L"Effects\\texture", L"Effects", L"Gauges", L"SimObjects\\Airplanes"};
        for (size_t i = 0; i < plan.steps.size(); ++i) {
            // A step's destination is an index into plan.folders, not a path, and Display gives
            // the folder's plain form for comparison.
            EXPECT_EQ(path::Display(plan.folders[plan.steps[i].destination].path), c.rootShown + folders[i]);
        }
    }
}

}  // namespace
}  // namespace wingdock
