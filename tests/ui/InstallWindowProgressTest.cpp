// An install runs off the window's thread: the window keeps painting and answering,
// shows the progress, takes no second install, and a close asks whether to stop.
#include "InstallWindowTestSupport.h"

#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "engine/install/InstallAddon.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/WaitsForStop.h"
#include "ui/InstallStatusPanel.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

namespace wingdock {
namespace {

using namespace test;

using InstallWindowProgressTest = InstallWindowFixture;

// The colour the panel shows `share` of the way along its bar.
COLORREF BarColourAt(HWND window, double share) {
    const Rect bar = InstallStatusBar(kInstallStatusBounds);
    const Pixels painted = PrintClient(window);
    return painted.At(bar.left + 1 + static_cast<int>((bar.width - 2) * share), bar.top + bar.height / 2);
}

// Counts the left-button releases this thread takes from its queue, so a test can wait until
// real clicks it sent have arrived: PumpUntil handles each message it takes before it looks
// at its condition again.
class ButtonReleasesTaken {
public:
    ButtonReleasesTaken() : hook_(SetWindowsHookExW(WH_GETMESSAGE, &Taken, nullptr, GetCurrentThreadId())) {
        count_ = 0;
    }
    ~ButtonReleasesTaken() {
        if (hook_ != nullptr) {
            UnhookWindowsHookEx(hook_);
        }
    }
    ButtonReleasesTaken(const ButtonReleasesTaken&) = delete;
    ButtonReleasesTaken& operator=(const ButtonReleasesTaken&) = delete;

    bool Hooked() const noexcept { return hook_ != nullptr; }
    int Count() const noexcept { return count_; }

private:
    static LRESULT CALLBACK Taken(int code, WPARAM removed, LPARAM message) {
        if (code == HC_ACTION && removed == PM_REMOVE &&
            reinterpret_cast<const MSG*>(message)->message == WM_LBUTTONUP) {
            ++count_;
        }
        return CallNextHookEx(nullptr, code, removed, message);
    }

    static inline int count_ = 0;  // the hook procedure's only way to tell the test
    HHOOK hook_;
};

TEST_F(InstallWindowProgressTest, DuringAnInstallTheWindowPaintsProgressAndTakesNoOtherAction) {
    const TrainerAndRoot trainer;
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        HeldInstall held(InstallResult{L"Trainer", 4, 4000}, [](WorkProgress& progress) {
            progress.SetTotals(4, 4000);
            progress.FileStarted(L"C:\\Simulator\\Gauges\\trainer_panel.gau");
            progress.AddBytes(1000);
        });
        ShowWindow([&] { return c.make(held.Installer()); });
        SimulatorWindow& window = *OpenInstallWindow();
        trainer.OpenIn(window);
        const POINT install = ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y);
        ClickAt(install);
        ASSERT_TRUE(PumpUntil([&] { return window.Working() && window.Status().fraction > 0.2; }));

        // Progress: a quarter of the bytes, the file being copied, painted over the add-on drawing.
        EXPECT_EQ(window.Status().stage, InstallStatus::Stage::Copying);
        EXPECT_DOUBLE_EQ(window.Status().fraction, 0.25);
        EXPECT_EQ(window.Status().file, L"C:\\Simulator\\Gauges\\trainer_panel.gau");
        EXPECT_TRUE(Near(BarColourAt(window.Handle(), 0.1), kStatusBarFill, 8))
            << ColourText(BarColourAt(window.Handle(), 0.1));
        EXPECT_TRUE(Near(BarColourAt(window.Handle(), 0.6), kStatusPanelColour, 8))
            << ColourText(BarColourAt(window.Handle(), 0.6));
        // The lists take no input, and the pointer says to wait.
        EXPECT_FALSE(IsWindowEnabled(window.RootList().Handle()));
        EXPECT_FALSE(IsWindowEnabled(window.AddonDrive().Handle()));
        EXPECT_FALSE(IsWindowEnabled(window.AddonFolder().Handle()));
        MoveMouseTo(ScreenPointOf(window.Handle(), 100, 100));
        EXPECT_TRUE(PumpUntil([&] { return GetCursor() == LoadCursorW(nullptr, IDC_WAIT); }));
        // Neither INSTALL nor the banner acts; nothing is queued behind the install. Judged once
        // the window's thread has taken (and handled) both clicks.
        const ButtonReleasesTaken releases;
        ASSERT_TRUE(releases.Hooked());
        ClickAt(install);
        ClickAt(ScreenPointOf(window.Handle(), kBannerPoint.x, kBannerPoint.y));
        ASSERT_TRUE(PumpUntil([&] { return releases.Count() == 2; })) << releases.Count() << " clicks arrived";
        EXPECT_EQ(held.Calls(), 1);
        EXPECT_EQ(OpenWindow(), &window);

        held.Release();
        ASSERT_TRUE(PumpUntil([&] { return !window.Working(); }));
        EXPECT_EQ(window.Status().stage, InstallStatus::Stage::Installed);
        EXPECT_EQ(StatusTitle(window.Status()), L"Installed");
        EXPECT_EQ(StatusDetail(window.Status()), L"Trainer (4 files)");
        EXPECT_TRUE(IsWindowEnabled(window.AddonFolder().Handle()));
        EXPECT_TRUE(warnings_.Warnings().empty()) << "success shows no box";
        EXPECT_EQ(held.Calls(), 1);

        // "Installed" stays until the user acts again.
        ClickAt(ScreenPointOf(window.Handle(), 300, 470));
        EXPECT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Hidden; }));
        CloseProgramWindows();
    }
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

// A real install of a few thousand files, stopped from the close box part-way: the copy of
// the aircraft's aircraft.cfg is held half-done, so the close always comes while the install
// runs, once every other file is copied.
TEST_F(InstallWindowProgressTest, ClosingDuringAnInstallAsksAndYesUndoesItAndCloses) {
    fixtures::TempFolder start;
    const std::wstring root = start / L"Simulator";
    const std::wstring addon = start / L"Add-ons\\Trainer";
    fixtures::MakeSimulatorRoot(root, FsxProfile);
    fixtures::MakeSampleAddon(addon);
    fixtures::WriteTextFile(root + L"\\Gauges\\trainer_panel.gau", "the gauge installed before");
    for (int i = 0; i < 3000; ++i) {
        fixtures::WriteTextFile(addon + L"\\texture\\t" + std::to_wstring(i) + L".bmp", std::string(512, 'x'));
    }
    CurrentFolderScope current(start.Path());
    const auto before = fixtures::TreeOf(root);
    const std::wstring heldFile = root + L"\\SimObjects\\Airplanes\\Trainer\\aircraft.cfg";

    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "Yes: stop" : "No: go on");
        AnsweredQuestions questions(stop);
        std::shared_ptr<fixtures::WaitsForStop> held;  // set before `running`, on the install's thread
        std::atomic<WorkProgress*> running{nullptr};
        ShowWindow([&] {
            return std::make_unique<FrmFSX>([&](const PreparedInstall& prepared, WorkProgress& p) {
                // The install as the window prepared it, with the one file's copy held.
                PreparedInstall holding = prepared;
                for (PlannedFile& file : holding.plan.files) {
                    if (SamePath(path::Display(file.destination), heldFile)) {
                        held = std::make_shared<fixtures::WaitsForStop>(file.source, p);
                        file.source = held;
                    }
                }
                running = &p;
                return RunInstall(holding, &p);
            });
        });
        SimulatorWindow& window = *OpenInstallWindow();
        const HWND handle = window.Handle();
        window.RootList().SetPath(root);
        window.AddonFolder().SetPath(addon);
        ClickAt(ScreenPointOf(handle, kInstallPoint.x, kInstallPoint.y));
        ASSERT_TRUE(PumpUntil([&] { return running.load() != nullptr; }));
        ASSERT_NE(held, nullptr) << ToUtf8(heldFile) << " is not in the plan";
        ASSERT_TRUE(PumpUntil(
            [&] { return held->Waiting() && running.load()->FilesDone() + 1 == running.load()->FilesTotal(); },
            std::chrono::seconds(60)))
            << running.load()->FilesDone() << " of " << running.load()->FilesTotal() << " files copied";

        PostMessageW(handle, WM_CLOSE, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return questions.Asked().size() == 1; }));
        EXPECT_NE(questions.Asked()[0].find(L"stop"), std::wstring::npos) << ToUtf8(questions.Asked()[0]);
        if (stop) {
            ASSERT_TRUE(PumpUntil([&] { return !IsWindow(handle); }, std::chrono::seconds(60)));
            EXPECT_EQ(fixtures::TreeOf(root), before) << "the simulator's folders are as they were";
            EXPECT_TRUE(warnings_.Warnings().empty()) << "a clean stop needs no word";
        } else {
            held->Release();  // answered No: the held copy goes on
            ASSERT_TRUE(PumpUntil([&] { return !window.Working(); }, std::chrono::seconds(60)));
            EXPECT_TRUE(IsWindow(handle)) << "No lets the install go on";
            EXPECT_EQ(window.Status().stage, InstallStatus::Stage::Installed);
            EXPECT_TRUE(fixtures::MissingFromInstall(root, FsxProfile, addon).empty());
            CloseProgramWindows();
            // Back to the tree before, for the second round.
            fixtures::RemoveTree(root + L"\\SimObjects\\Airplanes\\Trainer");
            fixtures::RemoveTree(root + L"\\Wingdock");  // its record
            fixtures::WriteTextFile(root + L"\\Gauges\\trainer_panel.gau", "the gauge installed before");
            for (const wchar_t* file :
                 {L"\\Effects\\fx_trainer_smoke.fx", L"\\Effects\\texture\\fx_trainer_smoke.bmp"}) {
                DeleteFileW((root + file).c_str());
            }
            ASSERT_EQ(fixtures::TreeOf(root), before);
        }
        CloseProgramWindows();
    }
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

}  // namespace
}  // namespace wingdock
