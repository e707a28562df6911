#pragma once
// Shared by the tests of the two install windows: the two variants as a table, a
// stand-in for the warning box so no test waits on a modal box, and a common fixture.

#include "UiTestSupport.h"

#include "engine/simulator/SimulatorProfile.h"
#include "ui/ChosenRoots.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "ui/SimulatorWindowVariants.h"
#include "ui/WindowKinds.h"
#include "ui/WindowSwitching.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/WarningBox.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace wingdock::test {

// Makes `folder` the root of both simulators (their shared folders and aircraft folders), so
// that INSTALL's decision, which plans and checks before anything runs, accepts it.
inline void MakeBothSimulatorRoots(const std::wstring& folder) {
    fixtures::MakeSimulatorRoot(folder, FsxProfile);
    fixtures::MakeSimulatorRoot(folder, Fs2004Profile);
}

// What an install through a window needs, in a temporary folder made the current one: an
// aircraft folder "Trainer" and a root both simulators accept ("Simulator").
class TrainerAndRoot {
public:
    TrainerAndRoot() {
        fixtures::MakeAddon(Addon(), {{L"aircraft.cfg", "[fltsim.0]\ntitle=Trainer\n"}});
        MakeBothSimulatorRoots(Root());
    }
    std::wstring Addon() const { return folder_ / L"Trainer"; }
    std::wstring Root() const { return folder_ / L"Simulator"; }
    // Opens the root and the aircraft folder in the window's two lists.
    void OpenIn(SimulatorWindow& window) const {
        window.RootList().SetPath(Root());
        window.AddonFolder().SetPath(Addon());
    }

private:
    fixtures::TempFolder folder_;
    CurrentFolderScope current_{folder_.Path()};
};

struct InstallWindowCase {
    const char* name;
    WindowKind kind;
    const wchar_t* caption;
    const wchar_t* rootList;
    const wchar_t* otherRootList;
    const SimulatorProfile* profile;
    Simulator other;
    int addonListsTop;  // top of DrivAddon
    // The window made with a chosen installer.
    std::unique_ptr<SimulatorWindow> (*make)(SimulatorWindow::Installer);
};

inline const InstallWindowCase kInstallWindows[] = {
    {"FS2004", WindowKind::FS9, L"Wingdock - FS2004", L"DirFS9", L"DirFSX", &Fs2004Profile, Simulator::FSX, 280,
     [](SimulatorWindow::Installer installer) -> std::unique_ptr<SimulatorWindow> {
         return std::make_unique<FrmFS9>(std::move(installer));
     }},
    {"FSX", WindowKind::FSX, L"Wingdock - FSX", L"DirFSX", L"DirFS9", &FsxProfile, Simulator::FS2004, 288,
     [](SimulatorWindow::Installer installer) -> std::unique_ptr<SimulatorWindow> {
         return std::make_unique<FrmFSX>(std::move(installer));
     }},
};

// The program's open window as an install window (nullptr if it is not one).
inline SimulatorWindow* OpenInstallWindow() { return dynamic_cast<SimulatorWindow*>(OpenWindow()); }

// Ends the test's windows, as closing the last one would.
inline void CloseProgramWindows() { CloseProgramWindow(); }

// Client points of the two click regions every install window has.
constexpr POINT kInstallPoint{480, 456};
constexpr POINT kBannerPoint{328, 48};

// Fresh shared state for each test, warnings and fatal errors caught instead of shown,
// and the test's windows closed at the end.
class InstallWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { TheChosenRoots() = ChosenRoots{}; }
    void TearDown() override { CloseProgramWindows(); }

    // Shows the window of `kind` through the program's switching, as the intro does.
    SimulatorWindow& Show(WindowKind kind) {
        ShowWindow(kind);
        SimulatorWindow* window = OpenInstallWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    CaughtFatalErrors fatalErrors_;
    CaughtWarnings warnings_;
};

// A stand-in install that holds until the test releases it (at the latest when the helper
// goes), so a test can look at the window while an install runs. What the install uses is
// its own copy, so a test that ends early leaves no install waiting on freed state.
class HeldInstall {
public:
    // `started` runs on the install's thread as it begins (to report progress, say).
    explicit HeldInstall(InstallResult result, std::function<void(WorkProgress&)> started = {})
        : result_(std::move(result)), started_(std::move(started)) {}
    HeldInstall(const HeldInstall&) = delete;
    HeldInstall& operator=(const HeldInstall&) = delete;
    ~HeldInstall() { Release(); }

    SimulatorWindow::Installer Installer() const {
        return [released = released_, calls = calls_, result = result_, started = started_](const PreparedInstall&,
                                                                                            WorkProgress& progress) {
            ++*calls;
            if (started) {
                started(progress);
            }
            released.wait();
            return result;
        };
    }
    // Lets the install end.
    void Release() {
        if (!releasedAlready_) {
            releasedAlready_ = true;
            release_.set_value();
        }
    }
    // How many installs began.
    int Calls() const noexcept { return calls_->load(); }

private:
    InstallResult result_;
    std::function<void(WorkProgress&)> started_;
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::shared_ptr<std::atomic<int>> calls_ = std::make_shared<std::atomic<int>>(0);
    bool releasedAlready_ = false;
};

// Answers every question the window asks as the test says (Yes/No questions with
// `yesNo`, Yes/No/Cancel ones with `choice`), and keeps what it asked, in order.
class AnsweredQuestions {
public:
    explicit AnsweredQuestions(bool yesNo, Answer choice = Answer::Cancel) : yesNo_(yesNo), choice_(choice) {}
    const std::vector<std::wstring>& Asked() const noexcept { return asked_; }

private:
    bool yesNo_;
    Answer choice_;
    std::vector<std::wstring> asked_;
    ReplacedHandler<QuestionPresenter, SetQuestionPresenter> question_{[this](HWND, const std::wstring& text) {
        asked_.push_back(text);
        return yesNo_;
    }};
    ReplacedHandler<ChoicePresenter, SetChoicePresenter> choicePresenter_{[this](HWND, const std::wstring& text) {
        asked_.push_back(text);
        return choice_;
    }};
};

inline bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace wingdock::test
