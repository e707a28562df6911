// Where Windows refuses Wingdock the right to write, the window offers to start it again as
// administrator: the question's words, and what each answer and each end of the elevation
// request does (Wine shows no elevation prompt, so the start is the test's stand-in).
#include "InstallWindowTestSupport.h"

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/journal/InstallCause.h"
#include "engine/journal/WorkError.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/AdministratorRestart.h"
#include "ui/InstallProblems.h"
#include "ui/InstallStatusPanel.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace wingdock {
namespace {

using namespace test;
using fixtures::Mentions;

// An access-denied SystemError for copying, with its text taken from the system's reason for
// ERROR_ACCESS_DENIED.
SystemError Denied(const std::wstring& path) {
    return SystemError(L"copy the file", {path}, SystemReason(ERROR_ACCESS_DENIED), ERROR_ACCESS_DENIED);
}

TEST(AdministratorRestart, TheQuestionSaysWhatFailedThenOffersTheRestart) {
    const WorkError error(Denied(L"C:\\Program Files (x86)\\Microsoft Games\\FSX\\Gauges\\cub.gau"), WorkEnding::Failed,
                          {}, Work::Install);
    // The part both questions share; after it the next step differs, clicking INSTALL again or
    // removing the add-on again.
    const std::wstring noRight =
        L"Windows does not let Wingdock write there. A simulator installed under Program Files can only be changed "
        L"with administrator rights.\n\nRestart Wingdock as administrator? Yes starts it again with administrator "
        L"rights (Windows asks you first), at this simulator with the same two folders; then ";
    // The question starts with the install's ending, then the error's own message, then the offer.
    EXPECT_EQ(RestartAsAdministratorQuestion(error, Work::Install),
              L"The add-on was not installed, and the simulator's folders are as they were.\n\n" + error.Message() +
                  L"\n\n" + noRight + L"click INSTALL again. No leaves Wingdock as it is.");
    EXPECT_EQ(RestartAsAdministratorQuestion(error, Work::Remove),
              L"The add-on was not removed, and the simulator's folders are as they were.\n\n" + error.Message() +
                  L"\n\n" + noRight + L"remove the add-on again. No leaves Wingdock as it is.");
}

TEST(AdministratorRestart, IsOfferedForNoRightToWriteAlone) {
    fixtures::TempFolder temp;
    const std::wstring readOnly = temp / L"cub.gau";
    fixtures::WriteTextFile(readOnly, "old");
    fixtures::SetAttributes(readOnly, FILE_ATTRIBUTE_READONLY);
    // Access denied on a folder path, which is the no-right-to-write case.
    const SystemError denied = Denied(temp / L"Gauges");
    // Wraps a cause in a WorkError with no undo failures, as an install or removal that was undone
    // would report it.
    const auto undone = [](const SystemError& cause, WorkEnding ending, Work work) {
        return std::make_shared<WorkError>(cause, ending, std::vector<UndoFailure>{}, work);
    };
    struct Case {
        const char* what;
        std::shared_ptr<const SystemError> error;
        bool offered;
    };
    // The read-only file case has the same error code as the first case and differs from it only
    // in its path, a file marked read-only, so the check must look at more than the code. A
    // sharing violation, a stop and a refusal for space are not offered either.
    const Case cases[] = {
        {"no right to write", std::make_shared<SystemError>(denied), true},
        {"no right to write, the install undone", undone(denied, WorkEnding::Failed, Work::Install), true},
        {"no right to write, the removal undone", undone(denied, WorkEnding::Failed, Work::Remove), true},
        {"a read-only file", std::make_shared<SystemError>(Denied(readOnly)), false},
        {"a file in use",
         std::make_shared<SystemError>(ErrorFor(ERROR_SHARING_VIOLATION, L"replace the file", {readOnly})), false},
        {"stopped", undone(StopCause(Work::Install, L"Cub"), WorkEnding::Stopped, Work::Install), false},
        {"no room",
         std::make_shared<InstallRefusal>(InstallCause::NotEnoughSpace, L"install the add-on",
                                          std::vector<std::wstring>{temp.Path()}, L"the drive is full"),
         false},
    };
    for (const Case& c : cases) {
        // The check is given the cause alone or as a wrapped WorkError, so it has to see through
        // the wrapper.
        EXPECT_EQ(RestartAsAdministratorHelps(*c.error), c.offered) << c.what;
    }
    // Reached even after a failed EXPECT; clearing the read-only flag lets the file be deleted
    // along with the temp folder.
    fixtures::SetAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);
}

// With a null module, GetModuleFileNameW returns this test program's own path, which the restart
// is expected to start.
std::wstring ThisProgram() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// An install window whose install Windows refuses (as RunInstall reports it), with the
// elevation check and the start through ShellExecuteExW replaced.
class AdministratorRestartTest : public InstallWindowFixture {
protected:
    AdministratorRestartTest() {
        MakeBothSimulatorRoots(root_);
        fixtures::MakeSampleAddon(addon_);
    }

    SimulatorWindow& ShowRefusedInstall(const InstallWindowCase& variant) {
        // Clears the roots chosen by an earlier case, so each window starts without them.
        TheChosenRoots() = ChosenRoots{};
        const SystemError cause = Denied(root_ + L"\\Gauges\\trainer_panel.gau");
        ShowWindow([&] {
            // Every install in this window throws the same access-denied WorkError on the gauge
            // file, as RunInstall would report it.
            return variant.make([cause](const PreparedInstall&, WorkProgress&) -> InstallResult {
                throw WorkError(cause, WorkEnding::Failed, {}, Work::Install);
            });
        });
        SimulatorWindow& window = *OpenInstallWindow();
        window.RootList().SetPath(root_);
        window.AddonFolder().SetPath(addon_);
        // An equal copy of the error that was thrown, used to build the texts the window is
        // expected to show.
        refusal_.emplace(cause, WorkEnding::Failed, std::vector<UndoFailure>{}, Work::Install);
        return window;
    }

    struct Start {
        HWND owner;
        ShellStart start;
    };

    fixtures::TempFolder folder_;
    const CurrentFolderScope current_{folder_.Path()};
    const std::wstring root_ = folder_ / L"Flight Simulator X";
    const std::wstring addon_ = folder_ / L"My Add-ons\\Wingdock Trainer";
    std::optional<WorkError> refusal_;
    bool elevated_ = false;
    unsigned long startResult_ = ERROR_SUCCESS;
    std::vector<Start> starts_;
    // The elevation check reads elevated_, so each case can say whether Wingdock already runs as
    // administrator.
    ReplacedHandler<ElevationCheck, SetElevationCheck> elevation_{[this] { return elevated_; }};
    // Records each start with its owner window instead of running it, and returns startResult_ as
    // the start's result.
    ReplacedHandler<ShellStarter, SetShellStarter> starter_{[this](HWND owner, const ShellStart& start) {
        starts_.push_back({owner, start});
        return startResult_;
    }};
};

TEST_F(AdministratorRestartTest, EachAnswerAndEachEndOfTheElevationRequest) {
    struct Case {
        const char* what;
        bool elevated;
        bool yes;
        unsigned long startResult;
        bool started;  // the start was asked for
        bool closes;   // the window closed
        bool warned;   // a warning followed
    };
    // ERROR_CANCELLED, a refused prompt, leaves the window as it was with no warning. Any other
    // failure warns. Once already administrator, the plain failure is shown with no offer.
    const Case cases[] = {
        {"No to the offer", false, false, ERROR_SUCCESS, false, false, false},
        {"Yes, the elevation prompt refused", false, true, ERROR_CANCELLED, true, false, false},
        {"Yes, Wingdock started again", false, true, ERROR_SUCCESS, true, true, false},
        {"Yes, the start failed", false, true, ERROR_FILE_NOT_FOUND, true, false, true},
        {"already administrator", true, true, ERROR_SUCCESS, false, false, true},
    };
    for (const Case& c : cases) {
        for (const InstallWindowCase& variant : kInstallWindows) {
            SCOPED_TRACE(std::string(c.what) + ", " + variant.name);
            elevated_ = c.elevated;
            startResult_ = c.startResult;
            starts_.clear();
            const size_t warned = warnings_.Warnings().size();
            // Answers every question this window asks with c.yes and records each question's text.
            AnsweredQuestions answers(c.yes);
            SimulatorWindow& window = ShowRefusedInstall(variant);
            const HWND handle = window.Handle();
            ClickAt(ScreenPointOf(handle, kInstallPoint.x, kInstallPoint.y));
            // Waits for the install to end and for either the question or a warning to appear.
            ASSERT_TRUE(PumpUntil([&] {
                return !window.Working() && (!answers.Asked().empty() || warnings_.Warnings().size() > warned);
            }));

            if (c.elevated) {
                EXPECT_TRUE(answers.Asked().empty()) << "no offer";
                ASSERT_EQ(warnings_.Warnings().size(), warned + 1);
                // Already administrator, the restart would not help, so the plain work-failed text
                // is shown.
                EXPECT_EQ(warnings_.Warnings().back().text, WorkFailedText(*refusal_, Work::Install));
            } else {
                ASSERT_EQ(answers.Asked().size(), 1u);
                EXPECT_EQ(answers.Asked()[0], RestartAsAdministratorQuestion(*refusal_, Work::Install));
            }
            ASSERT_EQ(starts_.size(), c.started ? 1u : 0u);
            if (c.started) {
                const std::wstring simulator = variant.kind == WindowKind::FSX ? L"fsx" : L"fs2004";
                // The new program gets runas, this executable, the simulator's name with both
                // folders quoted, and the current folder to start in.
                const ShellStart expected{.verb = L"runas",
                                          .file = ThisProgram(),
                                          .parameters = L"--simulator " + simulator + L" --root \"" + root_ +
                                                        L"\" --addon \"" + addon_ + L"\"",
                                          .directory = folder_.Path()};
                EXPECT_EQ(starts_[0].owner, handle);
                EXPECT_EQ(starts_[0].start, expected) << ToUtf8(starts_[0].start.parameters);
            }
            // Only the file-not-found case reaches this, so its text is built from that error.
            if (c.warned && !c.elevated) {
                ASSERT_EQ(warnings_.Warnings().size(), warned + 1);
                EXPECT_EQ(warnings_.Warnings().back().text,
                          RestartFailedText(ErrorFor(ERROR_FILE_NOT_FOUND, L"start Wingdock again as administrator",
                                                     {ThisProgram()})));
                EXPECT_TRUE(Mentions(warnings_.Warnings().back().text, L"\"Run as administrator\""));
            }
            if (!c.warned) {
                EXPECT_EQ(warnings_.Warnings().size(), warned);
            }
            if (c.closes) {
                EXPECT_EQ(OpenWindow(), nullptr);
                EXPECT_FALSE(IsWindow(handle)) << "closed once the new one has started";
            } else {
                // As it was: open, the same folders, and taking input again.
                EXPECT_EQ(OpenWindow(), &window);
                EXPECT_TRUE(IsWindowVisible(handle));
                EXPECT_TRUE(SamePath(window.RootList().Path(), root_));
                EXPECT_TRUE(SamePath(window.AddonFolder().Path(), addon_));
                EXPECT_TRUE(IsWindowEnabled(window.RootList().Handle()));
                EXPECT_TRUE(IsWindowEnabled(window.AddonFolder().Handle()));
                EXPECT_EQ(window.Status().stage, InstallStatus::Stage::Hidden);
            }
            CloseProgramWindows();
        }
    }
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

}  // namespace
}  // namespace wingdock
