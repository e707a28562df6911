// Folders, archives and files dropped on an install window, or named on the command line,
// open in the add-on list, with the drive list following; what can't be opened gets the
// folder list's warning and changes nothing.
#include "InstallWindowTestSupport.h"

#include "engine/base/PathText.h"
#include "support/DroppedFilesFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"
#include "ui/AddonPathOpening.h"
#include "ui/InstallStatusPanel.h"
#include "ui/StartPaths.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/Drives.h"
#include "ui/toolkit/DroppedFiles.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

namespace wingdock {
namespace {

using namespace test;

TEST(DroppedFiles, ReadsEveryPathOfADropInItsOrder) {
    // Together these cover a plain path, a non-ASCII name and a UNC path longer than MAX_PATH, so
    // no path may be cut short or reordered.
    const std::vector<std::wstring> paths{L"C:\\Downloads\\Trainer.zip", L"Y:\\Add-ons\\Ålesund Cub",
                                          L"\\\\server\\share\\" + std::wstring(300, L'x')};
    const HDROP drop = MakeDrop(paths);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(TakeDroppedPaths(drop), paths);
}

// Where the add-on list goes for each kind of path.
TEST(AddonListTarget, AFolderOrArchiveItselfAFilesFolderAndAMissingPathAsItIs) {
    fixtures::TempFolder folder;
    fixtures::MakeFolders(folder / L"Trainer");
    fixtures::WriteTextFile(folder / L"Trainer\\aircraft.cfg", "[fltsim.0]\ntitle=Trainer\n");
    fixtures::WriteZipOf(folder / L"Trainer", folder / L"Trainer.ZIP", "Trainer/");
    struct Case {
        std::wstring path;
        std::wstring expected;
    };
    // A folder stays as it is and loses a trailing backslash. An archive stays as it is, even with
    // an upper-case .ZIP. A file gives its folder. A missing path and a path inside an archive are
    // returned unchanged, and a drive root keeps its backslash.
    const Case cases[] = {
        {folder / L"Trainer", folder / L"Trainer"},
        {folder / L"Trainer\\", folder / L"Trainer"},
        {folder / L"Trainer.ZIP", folder / L"Trainer.ZIP"},
        {folder / L"Trainer\\aircraft.cfg", folder / L"Trainer"},
        {folder / L"Gone", folder / L"Gone"},
        {folder / L"Trainer.ZIP\\Trainer", folder / L"Trainer.ZIP\\Trainer"},  // inside the archive
        {L"Y:\\", L"Y:\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddonListTarget(c.path), c.expected) << ToUtf8(c.path);
    }
}

// An add-on where a user downloads one, on the test drive Y: while the lists start on C:.
class AddonPathOpeningTest : public InstallWindowFixture {
protected:
    AddonPathOpeningTest() {
        // Making Downloads\Trainer also makes Downloads, which every path below lives in.
        fixtures::MakeFolders(Downloaded(L"Trainer"));
        fixtures::WriteTextFile(Downloaded(L"Trainer\\aircraft.cfg"), "[fltsim.0]\ntitle=Trainer\n");
        fixtures::WriteZipOf(Downloaded(L"Trainer"), Downloaded(L"Trainer.zip"), "Trainer/");
        fixtures::WriteTextFile(Downloaded(L"readme.txt"), "Read me\n");
    }

    // The drive list's letter, which the tests below compare with a lower-case 'y'.
    static wchar_t DriveShown(SimulatorWindow& window) { return DriveLetterOf(window.AddonDrive().Drive()); }
    std::wstring Downloaded(std::wstring_view name) const { return path::Join(downloads_, name); }

    fixtures::TempFolder start_;  // on C:, the folder the lists start at
    // Declared after start_ so that the folder exists before it becomes the current folder, where
    // both lists start.
    const CurrentFolderScope current_{start_.Path()};
    fixtures::TempFolder onY_{L"Y:\\"};
    const std::wstring downloads_ = onY_ / L"Downloads";
};

TEST_F(AddonPathOpeningTest, ADropOpensTheFirstItemInTheAddonListWithTheDriveListFollowing) {
    struct Case {
        const char* what;
        std::vector<std::wstring> dropped;  // in Downloads
        std::wstring opened;                // in Downloads; empty when the list stays
        std::size_t noted;                  // the items the note counts; 0 for no note
    };
    // For a dropped file the list opens the file's folder, which is Downloads itself ("."). A
    // missing first item warns and changes nothing, even when later items exist; only a drop of
    // several that opens gets the note counting them.
    const Case cases[] = {
        {"a folder", {L"Trainer"}, L"Trainer", 0},
        {"a .zip", {L"Trainer.zip"}, L"Trainer.zip", 0},
        {"a file", {L"readme.txt"}, L".", 0},
        {"a missing path", {L"Gone"}, L"", 0},
        {"several", {L"Trainer.zip", L"Trainer", L"readme.txt"}, L"Trainer.zip", 3},
        {"several, the first missing", {L"Gone", L"Trainer"}, L"", 0},
    };
    for (const Case& c : cases) {
        // Every case runs against each kind of install window.
        for (const InstallWindowCase& variant : kInstallWindows) {
            SCOPED_TRACE(std::string(c.what) + ", " + variant.name);
            SimulatorWindow& window = Show(variant.kind);
            const std::wstring before = window.AddonFolder().Path();
            const wchar_t driveBefore = DriveShown(window);
            std::vector<std::wstring> paths;
            for (const std::wstring& name : c.dropped) {
                paths.push_back(Downloaded(name));
            }
            // The warnings caught so far, so the test can count only the ones this drop adds.
            const size_t warned = warnings_.Warnings().size();
            ASSERT_TRUE(PostDrop(window.Handle(), paths));
            if (c.opened.empty()) {
                // The drop must add exactly one warning, shown over this window.
                ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == warned + 1; }));
                const CaughtWarnings::Warning warning = warnings_.Warnings().back();
                EXPECT_EQ(warning.owner, window.Handle());
                EXPECT_EQ(window.AddonFolder().Path(), before) << "the list stays where it was";
                EXPECT_EQ(DriveShown(window), driveBefore);
                // The very box the list shows for a folder it can't open.
                window.AddonFolder().OpenPath(paths.front());
                ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == warned + 2; }));
                EXPECT_EQ(warning.text, warnings_.Warnings().back().text);
                EXPECT_NE(warning.text.find(paths.front()), std::wstring::npos) << ToUtf8(warning.text);
                EXPECT_NE(warning.text.find(L"The list still shows \"" + before + L"\""), std::wstring::npos);
            } else {
                // path::Full turns "Downloads\." into the Downloads folder, so SamePath can
                // compare it with the list's path.
                const std::wstring opened = path::Full(Downloaded(c.opened));
                ASSERT_TRUE(PumpUntil([&] { return SamePath(window.AddonFolder().Path(), opened); }))
                    << ToUtf8(window.AddonFolder().Path());
                EXPECT_EQ(DriveShown(window), L'y') << "the drive list follows";
                EXPECT_EQ(warnings_.Warnings().size(), warned);
            }
            if (c.noted != 0) {
                // The note names the count of dropped items and, as its detail, the first item,
                // the one that was opened.
                EXPECT_EQ(window.Status().stage, InstallStatus::Stage::OpenedFirstOfSeveral);
                EXPECT_EQ(StatusTitle(window.Status()), L"Opened the first of " + std::to_wstring(c.noted) + L" items");
                EXPECT_TRUE(SamePath(StatusDetail(window.Status()), paths.front()));
                // The note stays until the user does something else in the window.
                ClickAt(ScreenPointOf(window.Handle(), 300, 470));
                // Any other click in the window hides the note.
                EXPECT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Hidden; }));
            } else {
                EXPECT_EQ(window.Status().stage, InstallStatus::Stage::Hidden);
            }
            // Closing the window gives the next variant a fresh one.
            CloseProgramWindows();
        }
    }
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

TEST_F(AddonPathOpeningTest, ADropWhileAnInstallRunsChangesNothing) {
    fixtures::MakeFolders(start_ / L"Trainer");
    fixtures::WriteTextFile(start_ / L"Trainer\\aircraft.cfg", "[fltsim.0]\ntitle=Trainer\n");
    MakeBothSimulatorRoots(start_ / L"Simulator");
    // The held install runs until Release is called, which keeps the window working while the
    // drops arrive.
    HeldInstall held(InstallResult{L"Trainer", 1, 10});
    ShowWindow([&] { return kInstallWindows[0].make(held.Installer()); });
    SimulatorWindow& window = *OpenInstallWindow();
    window.RootList().SetPath(start_ / L"Simulator");
    window.AddonFolder().SetPath(start_ / L"Trainer");
    ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));
    // Decided first, then the install runs and holds.
    ASSERT_TRUE(PumpUntil([&] { return held.Calls() == 1 && window.Working(); }));
    const std::vector<std::wstring> paths{Downloaded(L"Trainer"), Downloaded(L"readme.txt")};
    ASSERT_TRUE(PostDrop(window.Handle(), paths));
    // A second drop behind the first, that can't open: had the first been taken, it would warn.
    const std::vector<std::wstring> missing{Downloaded(L"Gone")};
    // Were drops handled during the install, this second one would add a warning, and the empty
    // warning list below shows it did not.
    ASSERT_TRUE(PostDrop(window.Handle(), missing));
    // PM_NOREMOVE only peeks, so this waits until the window has taken both WM_DROPFILES messages
    // out of its queue before the checks below.
    ASSERT_TRUE(PumpUntil([&] {
        MSG waiting{};
        return PeekMessageW(&waiting, window.Handle(), WM_DROPFILES, WM_DROPFILES, PM_NOREMOVE) == FALSE;
    }));
    EXPECT_TRUE(SamePath(window.AddonFolder().Path(), start_ / L"Trainer"));
    // The status stays at Copying; the drops did not replace it with a note.
    EXPECT_EQ(window.Status().stage, InstallStatus::Stage::Copying);
    EXPECT_TRUE(warnings_.Warnings().empty());
    // Releasing the install and waiting for the window to stop working ends the test with no
    // install still running.
    held.Release();
    ASSERT_TRUE(PumpUntil([&] { return !window.Working(); }));
}

// The path the program was started with opens in the first install window only.
TEST_F(AddonPathOpeningTest, TheStartPathOpensInTheFirstInstallWindowOnly) {
    SetStartPaths({.addon = Downloaded(L"Trainer.zip")});
    SimulatorWindow& first = Show(WindowKind::FSX);
    ASSERT_TRUE(PumpUntil([&] { return SamePath(first.AddonFolder().Path(), Downloaded(L"Trainer.zip")); }))
        << ToUtf8(first.AddonFolder().Path());
    EXPECT_EQ(DriveShown(first), L'y');
    // The last line is the Trainer folder that the archive's "Trainer/" prefix made.
    EXPECT_EQ(first.AddonFolder().Entries().back().label, L"Trainer") << "the archive's folder";

    ShowWindow(WindowKind::Intro);
    SimulatorWindow& second = Show(WindowKind::FS9);
    // Any open that was queued for the second window would run here, so the check below sees its
    // result.
    DispatchWaitingMessages();
    EXPECT_TRUE(SamePath(second.AddonFolder().Path(), start_.Path()));
    // The first window took the start path, so none are left for a later window.
    EXPECT_TRUE(TakeStartPaths().Empty());
    EXPECT_TRUE(warnings_.Warnings().empty());
}

TEST_F(AddonPathOpeningTest, AStartPathThatIsNotThereIsReportedOverTheShownWindowAndTheListStays) {
    SetStartPaths({.addon = Downloaded(L"Gone.zip")});
    SimulatorWindow& window = Show(WindowKind::FS9);
    // The missing start path is reported as a warning owned by the window, and only once the
    // window is visible.
    ASSERT_TRUE(PumpUntil([&] { return !warnings_.Warnings().empty(); }));
    EXPECT_EQ(warnings_.Warnings().front().owner, window.Handle());
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    EXPECT_NE(warnings_.Warnings().front().text.find(Downloaded(L"Gone.zip")), std::wstring::npos);
    // The list stays at its starting folder, the current folder.
    EXPECT_TRUE(SamePath(window.AddonFolder().Path(), start_.Path()));
}

}  // namespace
}  // namespace wingdock
