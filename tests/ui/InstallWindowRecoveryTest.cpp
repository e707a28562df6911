// What the install windows do where things go wrong: the root shown is always the root
// used, a failed install or a drive that is not ready is reported and the window stays.
#include "InstallWindowTestSupport.h"
#include "engine/base/Utf8.h"

#include "engine/base/SystemError.h"
#include "engine/install/InstallAddon.h"
#include "engine/journal/WorkError.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/InstallProblems.h"
#include "ui/InstallStatusPanel.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace wingdock {
namespace {

using namespace test;

using InstallWindowRecoveryTest = InstallWindowFixture;

// Checks the message texts alone, with no window. WorkFailedText picks its opening sentence from
// three things: the work (install or remove), how the work ended, and whether the undo left
// anything changed. In each case shown here the text also carries the error's own message.
TEST(InstallProblems, TheTextsSayWhatHappenedAndCarryTheErrorsOwnText) {
    // A plain SystemError with no undo record: the first check shows it still gets the "folders
    // are as they were" opening.
    const SystemError error(L"copy the file", {L"C:\\addon\\a.gau", L"C:\\sim\\Gauges\\a.gau"}, L"Access is denied.",
                            5);
    const std::wstring untouched = WorkFailedText(error, Work::Install);
    EXPECT_TRUE(untouched.starts_with(L"The add-on was not installed, and the simulator's folders are as they were."))
        << ToUtf8(untouched);
    EXPECT_NE(untouched.find(error.Message()), std::wstring::npos);

    // An empty list of undo failures means every change was undone, so the opening matches the
    // plain error's.
    const WorkError undone(error, WorkEnding::Failed, {}, Work::Install);
    EXPECT_TRUE(WorkFailedText(undone, Work::Install)
                    .starts_with(L"The add-on was not installed, and the simulator's folders are as they were."))
        << "everything was undone";
    // One undo failure: the gauge could not be put back, and its original is kept at the second
    // path. The text must say not everything was restored, keep the message and name where the
    // original is kept.
    const WorkError partly(error, WorkEnding::Failed,
                           {{L"C:\\sim\\Gauges\\a.gau", L"C:\\sim\\Gauges\\~wingdock-9-1.orig", L"Access is denied."}},
                           Work::Install);
    const std::wstring partial = WorkFailedText(partly, Work::Install);
    EXPECT_TRUE(partial.starts_with(L"The add-on was not installed, and not everything")) << ToUtf8(partial);
    EXPECT_NE(partial.find(partly.Message()), std::wstring::npos);
    EXPECT_NE(partial.find(L"~wingdock-9-1.orig"), std::wstring::npos) << "where the original is kept";

    // Used only by the drive text at the end of this test.
    const SystemError notReady(L"open the folder", {L"X:\\"}, L"The device is not ready.", 21);
    // Stopped with no undo failures is a clean stop; its text names the stop before the usual
    // opening.
    const WorkError stopped(error, WorkEnding::Stopped, {}, Work::Install);
    EXPECT_TRUE(WorkFailedText(stopped, Work::Install)
                    .starts_with(L"The install was stopped: the add-on was not installed, and "
                                 L"the simulator's folders are as they were."))
        << ToUtf8(WorkFailedText(stopped, Work::Install));
    // The same plain error under Work::Remove switches the wording to removing and adds advice to
    // remove the add-on again.
    const std::wstring removal = WorkFailedText(error, Work::Remove);
    EXPECT_TRUE(removal.starts_with(L"The add-on was not removed, and the simulator's folders are as they were."))
        << ToUtf8(removal);
    EXPECT_NE(removal.find(L"and remove it again."), std::wstring::npos) << "advice for removing: " << ToUtf8(removal);
    // For a clean stop of a removal the whole text is compared, so nothing may follow that one
    // sentence.
    EXPECT_EQ(WorkFailedText(stopped, Work::Remove),
              L"The removal was stopped: the add-on was not removed, and the simulator's folders are as they were.");
    // A clean stop needs a Stopped ending and an empty undo-failure list; each of the next two
    // lines breaks one of these and must be told to the user.
    EXPECT_TRUE(WorkWasStoppedCleanly(stopped));
    EXPECT_FALSE(WorkWasStoppedCleanly(undone)) << "a failure, not a stop";
    EXPECT_FALSE(WorkWasStoppedCleanly(WorkError(error, WorkEnding::Stopped, partly.UndoFailures(), Work::Install)))
        << "a stop whose undo left something changed must be told";

    // The drive label carries a bracketed volume name after the letter; the expected opening keeps
    // only "x:".
    const std::wstring drive = DriveNotReadyText(L"x: [DISC]", notReady);
    EXPECT_TRUE(drive.starts_with(L"The drive x: is not ready.")) << ToUtf8(drive);
    EXPECT_NE(drive.find(notReady.Message()), std::wstring::npos);
}

// Each arrival shows, and records, the root INSTALL will use.
TEST_F(InstallWindowRecoveryTest, TheRootShownIsTheRootUsedAtEveryVisit) {
    // The current folder holds both simulators' folders, so it is itself an accepted root.
    // simulatorRoot is a second accepted root nested inside it, which lets the test tell a
    // recorded root from the current folder.
    fixtures::TempFolder start;
    MakeBothSimulatorRoots(start.Path());
    const std::wstring simulatorRoot = start / L"Flight Simulator X";
    MakeBothSimulatorRoots(simulatorRoot);
    const std::wstring addon = start / L"Add-ons\\Cub";
    fixtures::MakeAddon(addon, {{L"aircraft.cfg", "[fltsim.0]\ntitle=Recovered aircraft\n"}});
    CurrentFolderScope current(start.Path());

    // Each variant makes the same three visits; the remembered roots are cleared first so the
    // first visit finds nothing recorded.
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        TheChosenRoots() = ChosenRoots{};
        std::vector<std::wstring> rootsUsed;
        // The window gets an installer that only records the root it was handed and reports
        // success, so the test sees the root INSTALL really used without copying anything.
        const WindowFactory make = [&] {
            return c.make([&](const PreparedInstall& prepared, WorkProgress&) {
                rootsUsed.push_back(prepared.plan.simulatorRoot);
                return InstallResult{};
            });
        };
        // Shows the window afresh from the intro; returns the root list's path and the root INSTALL used.
        auto visit = [&] {
            // Going to the intro first means the next ShowWindow makes a new install window, which
            // reads its root afresh.
            ShowWindow(WindowKind::Intro);
            ShowWindow(make);
            SimulatorWindow* shown = OpenInstallWindow();
            // With no install window, the visit returns two empty paths, so the comparisons that
            // follow fail instead of dereferencing null.
            if (shown == nullptr) {
                ADD_FAILURE() << "no install window opened";
                return std::pair<std::wstring, std::wstring>{};
            }
            SimulatorWindow& window = *shown;
            window.AddonFolder().SetPath(addon);
            // Counting before the click shows that exactly one install ran in this visit.
            const size_t before = rootsUsed.size();
            ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));
            EXPECT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }));
            EXPECT_EQ(rootsUsed.size(), before + 1);
            // When no install has run at all, an empty path is returned rather than calling back()
            // on an empty vector.
            return std::pair{window.RootList().Path(), rootsUsed.empty() ? L"" : rootsUsed.back()};
        };

        // Nothing recorded yet, so the window shows the current folder and INSTALL uses the same
        // folder.
        const auto [firstShown, firstUsed] = visit();
        EXPECT_TRUE(SamePath(firstShown, start.Path())) << "first visit: the current folder";
        EXPECT_EQ(firstUsed, firstShown);

        // Opening simulatorRoot in the root list records it for this simulator; the next visit
        // must show it and install there.
        OpenInstallWindow()->RootList().SetPath(simulatorRoot);
        const auto [laterShown, laterUsed] = visit();
        EXPECT_TRUE(SamePath(laterShown, simulatorRoot)) << "a later visit: the root recorded before";
        EXPECT_EQ(laterUsed, laterShown);

        // The install window is left before the recorded root is deleted, so the next visit meets
        // a record that points at a folder no longer there and must fall back to the current
        // folder.
        ShowWindow(WindowKind::Intro);
        fixtures::RemoveTree(simulatorRoot);
        const auto [goneShown, goneUsed] = visit();
        EXPECT_TRUE(SamePath(goneShown, start.Path())) << "a recorded root that is gone: the current folder";
        EXPECT_EQ(goneUsed, goneShown);
        // Rebuilds the nested root so the next variant starts from the same folders.
        MakeBothSimulatorRoots(simulatorRoot);
    }
    // None of the visits may warn or reach the error net.
    EXPECT_TRUE(warnings_.Warnings().empty());
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

// A failed install is reported in a box owned by the window, which stays as it was; the
// user corrects the root and installs.
TEST_F(InstallWindowRecoveryTest, AFailedInstallIsReportedAndTheUserCanCorrectAndRetry) {
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        // Each variant gets its own folders and current folder, because the successful retry
        // installs into simulatorRoot.
        fixtures::TempFolder start;
        const std::wstring simulatorRoot = start / L"Simulator";
        const std::wstring addon = start / L"Add-ons\\Wingdock Trainer";
        // The real root lies one level below the current folder, so the folder the root list
        // starts at is not a simulator root.
        fixtures::MakeSimulatorRoot(simulatorRoot, *c.profile);
        fixtures::MakeSampleAddon(addon);
        CurrentFolderScope current(start.Path());

        // The root list starts at the folder above the simulator's root: the wrong root.
        SimulatorWindow& window = Show(c.kind);
        window.AddonFolder().SetPath(addon);
        // The snapshot is taken before both the direct engine call and the click, so the
        // comparison covers both failed attempts.
        const auto treeBefore = fixtures::TreeOf(start.Path());
        std::optional<SystemError> refusal;
        // Calls the engine directly with the same wrong root to obtain the error it raises; the
        // window's warning must contain that error's message.
        try {
            InstallAddon(LocateAddon(addon), start.Path(), *c.profile);
        } catch (const SystemError& error) {
            refusal = error;
        }
        ASSERT_TRUE(refusal.has_value()) << "the engine refuses this root";

        const size_t before = warnings_.Warnings().size();
        ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));
        // Waits for exactly one new warning, not for any change in the list.
        ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == before + 1; }));
        const auto warning = warnings_.Warnings().back();
        // The box is owned by the install window itself.
        EXPECT_EQ(warning.owner, window.Handle());
        EXPECT_TRUE(
            warning.text.starts_with(L"The add-on was not installed, and the simulator's folders are as they were."))
            << ToUtf8(warning.text);
        EXPECT_NE(warning.text.find(refusal->Message()), std::wstring::npos) << ToUtf8(warning.text);
        EXPECT_EQ(fixtures::TreeOf(start.Path()), treeBefore) << "nothing was copied";
        // The window stays open and visible with both lists as the user left them, ready for a
        // retry.
        EXPECT_EQ(OpenWindow(), &window);
        EXPECT_TRUE(IsWindowVisible(window.Handle()));
        EXPECT_TRUE(SamePath(window.RootList().Path(), start.Path()));
        EXPECT_EQ(window.AddonFolder().Path(), addon);

        // With the root corrected, a second click must install the whole add-on.
        window.RootList().SetPath(simulatorRoot);
        ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));
        // MissingFromInstall lists what the install should have placed but did not; an empty
        // result means the install is complete, and a non-empty one is printed on failure.
        EXPECT_TRUE(PumpUntil([&] { return fixtures::MissingFromInstall(simulatorRoot, *c.profile, addon).empty(); }))
            << ToUtf8(fixtures::MissingFromInstall(simulatorRoot, *c.profile, addon));
        // A successful install adds no warning to the one from the failure.
        EXPECT_EQ(warnings_.Warnings().size(), before + 1) << "success is silent";
        // Closes this variant's window before its temporary folder and current-folder scope end.
        CloseProgramWindows();
    }
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

// The engine undoes an install that fails after copying: the window says the add-on
// was not installed, and the simulator's folders are as they were.
TEST_F(InstallWindowRecoveryTest, AnInstallFailingAfterSomeCopiesIsUndoneAndSaysItWasNotInstalled) {
    fixtures::TempFolder start;
    const std::wstring simulatorRoot = start / L"Simulator";
    const std::wstring addon = start / L"Add-ons\\Wingdock Trainer";
    fixtures::MakeSimulatorRoot(simulatorRoot, FsxProfile);
    fixtures::MakeSampleAddon(addon);
    // A gauge of the same name that cannot be replaced: the effects are copied first.
    fixtures::WriteTextFile(simulatorRoot + L"\\Gauges\\trainer_panel.gau", "in use");
    const auto treeBefore = fixtures::TreeOf(simulatorRoot);
    // The open lock keeps the gauge from being replaced. It is held in an optional so it can be
    // dropped before the tree is compared.
    std::optional<fixtures::FileLock> inUse(std::in_place, simulatorRoot + L"\\Gauges\\trainer_panel.gau");
    CurrentFolderScope current(start.Path());

    // No installer is passed here, so unlike the other tests nothing replaces the install that the
    // click runs.
    ShowWindow([] { return std::make_unique<FrmFSX>(); });
    SimulatorWindow& window = *OpenInstallWindow();
    window.RootList().SetPath(simulatorRoot);
    window.AddonFolder().SetPath(addon);
    ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));
    // Exactly one warning: the failure and its undo are reported together.
    ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == 1; }));
    const std::wstring& text = warnings_.Warnings()[0].text;
    EXPECT_TRUE(text.starts_with(L"The add-on was not installed, and the simulator's folders are as they were."))
        << ToUtf8(text);
    // The text names the gauge that could not be replaced.
    EXPECT_NE(text.find(L"trainer_panel.gau"), std::wstring::npos) << ToUtf8(text);
    // The effect file was copied before the gauge failed, so its absence shows that the undo
    // removed it.
    EXPECT_FALSE(fixtures::PathExists(simulatorRoot + L"\\Effects\\fx_trainer_smoke.fx")) << "undone";
    // With the lock dropped, the whole tree, gauge included, must equal the snapshot.
    inUse.reset();
    EXPECT_EQ(fixtures::TreeOf(simulatorRoot), treeBefore);
    EXPECT_EQ(OpenWindow(), &window);
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

// An installer that throws std::runtime_error instead of a SystemError is not turned into a
// warning. The fatal-error net receives it with the exception's own text, and no warning box
// appears.
TEST_F(InstallWindowRecoveryTest, AnUnexpectedErrorDuringTheInstallStillGoesToTheErrorNet) {
    fixtures::TempFolder start;
    MakeBothSimulatorRoots(start / L"Simulator");
    fixtures::MakeAddon(start / L"Cub", {{L"aircraft.cfg", "[fltsim.0]\ntitle=Cub\n"}});
    CurrentFolderScope current(start.Path());
    ShowWindow([] {
        return std::make_unique<FrmFS9>([](const PreparedInstall&, WorkProgress&) -> InstallResult {
            throw std::runtime_error("the copy plan is broken");
        });
    });
    // Both lists are opened on the prepared folders, so the click reaches the installer, which
    // throws.
    OpenInstallWindow()->RootList().SetPath(start / L"Simulator");
    OpenInstallWindow()->AddonFolder().SetPath(start / L"Cub");
    ClickAt(ScreenPointOf(OpenWindow()->Handle(), kInstallPoint.x, kInstallPoint.y));
    ASSERT_TRUE(PumpUntil([&] { return fatalErrors_.Reports().size() == 1; }));
    EXPECT_EQ(fatalErrors_.Reports()[0].description, L"the copy plan is broken");
    EXPECT_TRUE(warnings_.Warnings().empty());
}

// Drive X: of the test prefix is a disc drive with no disc in it.
TEST_F(InstallWindowRecoveryTest, ADriveThatIsNotReadyIsReportedAndTheDriveListGoesBack) {
    // Everything after this depends on the prefix's drive setup; if X: were not a disc drive the
    // test would check nothing, so it stops here.
    ASSERT_EQ(GetDriveTypeW(L"X:\\"), static_cast<UINT>(DRIVE_CDROM))
        << "the test prefix maps X: as an empty disc drive";
    // The temporary folder is on Y:, so the add-on list starts on y:, and that is the drive the
    // list must return to.
    fixtures::TempFolder start{L"Y:\\"};
    CurrentFolderScope current(start.Path());
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        const size_t before = warnings_.Warnings().size();
        SimulatorWindow& window = Show(c.kind);
        const std::wstring addonFolder = window.AddonFolder().Path();
        // Typing a letter while the drive list has focus chooses the drive with that letter.
        SetFocus(window.AddonDrive().Handle());
        PressKey('X');
        ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == before + 1; }));
        const auto& warning = warnings_.Warnings().back();
        EXPECT_EQ(warning.owner, window.Handle());
        EXPECT_TRUE(warning.text.starts_with(L"The drive x: is not ready.")) << ToUtf8(warning.text);
        // After the failure the drive list goes back to the drive of the add-on folder, which has
        // not moved.
        EXPECT_EQ(window.AddonDrive().Drive().substr(0, 2), L"y:") << "back on the add-on list's drive";
        EXPECT_EQ(window.AddonFolder().Path(), addonFolder);
        EXPECT_EQ(OpenWindow(), &window);

        // The window goes on working: another drive can be chosen.
        PressKey('C');
        // Choosing C: opens its drive root in the add-on list.
        EXPECT_TRUE(PumpUntil([&] { return window.AddonFolder().Path() == L"C:\\"; }));
    }
    // The drive failures are warnings, never fatal errors.
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

}  // namespace
}  // namespace wingdock
