#include "ui/SimulatorWindow.h"

#include "engine/addon/AddonTree.h"
#include "engine/base/SystemError.h"
#include "engine/simulator/InstalledSimulator.h"
#include "ui/AddonFolders.h"
#include "ui/AddonPathOpening.h"
#include "ui/AdministratorRestart.h"
#include "ui/ChosenRoots.h"
#include "ui/InstallProblems.h"
#include "ui/InstallStatusPanel.h"
#include "ui/ProgramResources.h"
#include "ui/RemovalTexts.h"
#include "ui/SimulatorControls.h"
#include "ui/StartPaths.h"
#include "ui/WindowRequest.h"
#include "ui/toolkit/ClickRegion.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/Drives.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/QuestionBox.h"
#include "ui/toolkit/TextLink.h"
#include "ui/toolkit/WarningBox.h"

#include <optional>
#include <utility>
#include <vector>

namespace wingdock {
namespace {

// Posted by a task of the install session when it has ended.
constexpr UINT kTaskEnded = WM_APP + 1;
// Posted at load: opens the program's start paths once the window shows, so a warning
// about one has a window to stand over.
constexpr UINT kOpenStartPaths = WM_APP + 2;
// Redraws the progress while an install runs.
constexpr UINT_PTR kProgressTimer = 1;
constexpr UINT kProgressInterval = 100;  // milliseconds

}  // namespace

SimulatorLayoutTable SimulatorLayout(const SimulatorVariant& variant) {
    const int lower = variant.addonListsOffset;
    return {{
        {.name = variant.rootListName,
         .kind = ControlKind::FolderListWithDrives,
         .bounds = {.left = 56, .top = 176, .width = 201, .height = 186},
         .tabIndex = 0},
        // In the empty foot of panel 1, under the root list, on the panel's own colour.
        {.name = L"LnkInstalled",
         .kind = ControlKind::TextLink,
         .bounds = {.left = 56, .top = 376, .width = 201, .height = 20},
         .tabIndex = 1},
        {.name = L"DrivAddon",
         .kind = ControlKind::DriveList,
         .bounds = {.left = 384, .top = 280 + lower, .width = 201, .height = 21},
         .tabIndex = 2},
        {.name = L"DirAddon",
         .kind = ControlKind::FolderList,
         .bounds = {.left = 384, .top = 304 + lower, .width = 201, .height = 111},
         .tabIndex = 3},
        {.name = L"CmdInstall",
         .kind = ControlKind::ClickRegion,
         .bounds = {.left = 400, .top = 432, .width = 161, .height = 49},
         .tabIndex = 4},
        {.name = L"CmdIntro",
         .kind = ControlKind::ClickRegion,
         .bounds = {.left = 48, .top = 24, .width = 561, .height = 49},
         .tabIndex = 5},
    }};
}

SimulatorWindow::SimulatorWindow(const SimulatorVariant& variant, Installer installer)
    : PictureWindow(ProgramWindowArt(), std::wstring(variant.caption), variant.pictureId, SimulatorLayout(variant)),
      variant_(variant),
      session_(*this, *variant.profile, std::move(installer), [this] { PostMessageW(Handle(), kTaskEnded, 0, 0); }) {}

// A window destroyed while an install runs (the program ending) has its session stop it
// and wait for its undo, so nothing is left half-done.
SimulatorWindow::~SimulatorWindow() = default;

FolderList& SimulatorWindow::RootList() const { return ControlAt(kSimulatorControls.rootList); }
DriveList& SimulatorWindow::AddonDrive() const { return ControlAt(kSimulatorControls.addonDrive); }
TextLink& SimulatorWindow::InstalledAddonsLink() const { return ControlAt(kSimulatorControls.installedAddonsLink); }
FolderList& SimulatorWindow::AddonFolder() const { return ControlAt(kSimulatorControls.addonFolder); }

void SimulatorWindow::ConnectEvents() {
    RootList().OnChange([this] { OnRootChange(); });
    AddonDrive().OnChange([this] { OnAddonDriveChange(); });
    ControlAt(kSimulatorControls.install).OnClick([this] { OnInstallClick(); });
    ControlAt(kSimulatorControls.banner).OnClick([this] { OnBannerClick(); });
    ControlAt(kSimulatorControls.install).SetMeaning(L"Install the add-on", {{.key = 'I', .alt = true}});
    ControlAt(kSimulatorControls.banner).SetMeaning(L"Back to the choice of simulator", {{.key = 'B', .alt = true}});
    InstalledAddonsLink().SetText(L"Installed add-ons");
    InstalledAddonsLink().OnClick([this] { OnInstalledAddonsClick(); });
    // What a screen reader calls them; the link goes by its text.
    RootList().SetAccessibleName(L"Simulator folder");
    AddonDrive().SetAccessibleName(L"Add-on drive");
    AddonFolder().SetAccessibleName(L"Add-on folder");
    ControlAt(kSimulatorControls.install).SetAccessibleName(L"Install");
    ControlAt(kSimulatorControls.banner).SetAccessibleName(L"Back to the start");
    AddStatusText(kInstallStatusBounds);
}

void SimulatorWindow::OnLoad() {
    // Made now, so the question after a decision only has to be shown.
    PrepareQuestionBox(Handle());
    // The add-on list also offers the .zip archives an add-on is downloaded as.
    try {
        AddonFolder().SetSource(AddonFolders());
    } catch (const SystemError&) {
        // The start folder can't be read with its archives: it still shows its folders.
    }
    // The root list shows the root INSTALL will use: the one recorded at an earlier
    // visit while it still exists; at the first visit, the simulator's folder as its
    // setup recorded it; otherwise the folder the list starts at.
    std::optional<std::wstring> start = TheChosenRoots().For(WindowSimulator());
    if (start->empty()) {
        start = FindInstalledSimulator(WindowSimulator());
    }
    if (start) {
        try {
            RootList().SetPath(*start);
        } catch (const SystemError&) {
            // Gone or unreadable since: the list stays at the current folder.
        }
    }
    TheChosenRoots().Remember(WindowSimulator(), RootList().Path());
    TakeDroppedFiles();
    startPaths_ = TakeStartPaths();
    if (!startPaths_.Empty()) {
        PostMessageW(Handle(), kOpenStartPaths, 0, 0);
    }
}

// Each list opens its path as one the user chose would: one that is not there is reported
// and the list stays where it started.
void SimulatorWindow::OpenStartPaths(const StartPaths& paths) {
    if (!paths.root.empty()) {
        RootList().OpenPath(paths.root);
    }
    if (!paths.addon.empty()) {
        OpenInAddonLists(AddonFolder(), AddonDrive(), paths.addon);
    }
}

void SimulatorWindow::OnDroppedFiles(const std::vector<std::wstring>& paths) {
    if (Working()) {
        return;  // the lists take no change while an install runs
    }
    ShowStatus({});
    OpenInAddonLists(AddonFolder(), AddonDrive(), paths.front(), [this, dropped = paths.size()] {
        if (dropped > 1) {
            ShowStatus({.stage = InstallStatus::Stage::OpenedFirstOfSeveral, .file = AddonFolder().Path(), .files = dropped});
        }
    });
}

void SimulatorWindow::OnRootChange() { TheChosenRoots().Remember(WindowSimulator(), RootList().Path()); }

void SimulatorWindow::OnAddonDriveChange() {
    const std::wstring drive = AddonDrive().Drive();
    const auto notReady = [this, drive](const SystemError& error) {
        // Back to the drive the add-on list is still on, so the two lists agree.
        AddonDrive().SelectDrive(DriveLetterOf(AddonFolder().Path()));
        wingdock::ShowWarning(Handle(), DriveNotReadyText(drive, error));
    };
    try {
        if (!AddonFolder().SetDrive(drive, notReady)) {
            AddonDrive().SelectDrive(DriveLetterOf(AddonFolder().Path()));  // the list is still reading
        }
    } catch (const SystemError& error) {
        notReady(error);
    }
}

void SimulatorWindow::OnBannerClick() {
    if (!Working()) {
        RequestWindow(WindowKind::Intro);
    }
}

// A decision or a read of the records is short: the lists only refuse input meanwhile,
// without graying out and back (a repaint each, a frame or two the window would miss). An
// install or a removal grays them, and its progress is redrawn on a timer.
void SimulatorWindow::ShowBusy(SessionBusy busy) {
    if (busy == busy_) {
        return;
    }
    const SessionBusy before = std::exchange(busy_, busy);
    RefuseControlInput(busy == SessionBusy::Reading);
    const HWND lists[] = {RootList().Handle(), InstalledAddonsLink().Handle(), AddonDrive().Handle(),
                          AddonFolder().Handle()};
    if (busy == SessionBusy::Working) {
        focusBefore_ = GetFocus();
        SetFocus(Handle());  // a disabled list must not keep the keyboard
        for (HWND list : lists) {
            EnableWindow(list, FALSE);
        }
        SetTimer(Handle(), kProgressTimer, kProgressInterval, nullptr);
    } else if (before == SessionBusy::Working) {
        KillTimer(Handle(), kProgressTimer);
        for (HWND list : lists) {
            EnableWindow(list, TRUE);
        }
        if (focusBefore_ != nullptr && IsWindow(focusBefore_) && IsChild(Handle(), focusBefore_)) {
            SetFocus(focusBefore_);
        }
    }
}

void SimulatorWindow::ShowStatus(InstallStatus status) {
    if (status == status_) {
        return;
    }
    status_ = std::move(status);
    const RECT area = Scale()(kInstallStatusBounds).AsRECT();
    InvalidateRect(Handle(), &area, FALSE);
    SetStatusText(StatusSpokenText(status_));
}

void SimulatorWindow::PaintOverlay(HDC dc) const { DrawInstallStatus(dc, kInstallStatusBounds, status_, Scale()); }

bool SimulatorWindow::OnWindowMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& result) {
    switch (message) {
    case kTaskEnded:
        session_.OnTaskEnded();
        return true;
    case kOpenStartPaths:
        if (!Working()) {
            OpenStartPaths(std::exchange(startPaths_, {}));
        }
        return true;
    case WM_TIMER:
        if (wParam != kProgressTimer) {
            return false;
        }
        session_.ShowProgress();
        return true;
    case WM_CLOSE:
        if (session_.RequestClose()) {
            return false;
        }
        result = 0;
        return true;
    case WM_SETCURSOR:
        if (busy_ == SessionBusy::Idle) {
            return false;
        }
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        result = TRUE;
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_PARENTNOTIFY:
    case WM_COMMAND:
        // "Installed" (or the note on a drop) stays until the user does something else in the window.
        if (status_.stage == InstallStatus::Stage::Installed || status_.stage == InstallStatus::Stage::Removed ||
            status_.stage == InstallStatus::Stage::OpenedFirstOfSeveral) {
            ShowStatus({});
        }
        return false;
    default:
        return false;
    }
}

}  // namespace wingdock
