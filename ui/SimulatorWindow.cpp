#include "ui/SimulatorWindow.h"

#include "engine/addon/AddonTree.h"
#include "engine/base/SystemError.h"
#include "engine/simulator/InstalledSimulator.h"
#include "engine/simulator/Variables.h"
#include "ui/AddonFolders.h"
#include "ui/AddonPathOpening.h"
#include "ui/AdministratorRestart.h"
#include "ui/InstallProblems.h"
#include "ui/InstallStatusPanel.h"
#include "ui/ProgramResources.h"
#include "ui/RemovalTexts.h"
#include "ui/StartPaths.h"
#include "ui/WindowSwitching.h"
#include "ui/toolkit/BackgroundTask.h"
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

// Posted by the install's thread when it has ended.
constexpr UINT kWorkFinished = WM_APP + 1;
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
      install_(std::move(installer)) {}

// A window destroyed while an install runs (the program ending) stops it and waits for
// its undo, so nothing is left half-done.
SimulatorWindow::~SimulatorWindow() {
    if (progress_) {
        progress_->RequestStop();
    }
    task_.reset();
}

FolderList& SimulatorWindow::RootList() const { return ControlNamed<FolderList>(variant_.rootListName); }
DriveList& SimulatorWindow::AddonDrive() const { return ControlNamed<DriveList>(L"DrivAddon"); }
TextLink& SimulatorWindow::InstalledAddonsLink() const { return ControlNamed<TextLink>(L"LnkInstalled"); }
FolderList& SimulatorWindow::AddonFolder() const { return ControlNamed<FolderList>(L"DirAddon"); }

void SimulatorWindow::ConnectEvents() {
    RootList().OnChange([this] { OnRootChange(); });
    AddonDrive().OnChange([this] { OnAddonDriveChange(); });
    ControlNamed<ClickRegion>(L"CmdInstall").OnClick([this] { OnInstallClick(); });
    ControlNamed<ClickRegion>(L"CmdIntro").OnClick([this] { OnBannerClick(); });
    ControlNamed<ClickRegion>(L"CmdInstall").SetMeaning(L"Install the add-on", {{.key = 'I', .alt = true}});
    ControlNamed<ClickRegion>(L"CmdIntro").SetMeaning(L"Back to the choice of simulator", {{.key = 'B', .alt = true}});
    InstalledAddonsLink().SetText(L"Installed add-ons");
    InstalledAddonsLink().OnClick([this] { OnInstalledAddonsClick(); });
    // What a screen reader calls them; the link goes by its text.
    RootList().SetAccessibleName(L"Simulator folder");
    AddonDrive().SetAccessibleName(L"Add-on drive");
    AddonFolder().SetAccessibleName(L"Add-on folder");
    ControlNamed<ClickRegion>(L"CmdInstall").SetAccessibleName(L"Install");
    ControlNamed<ClickRegion>(L"CmdIntro").SetAccessibleName(L"Back to the start");
    AddStatusText(kInstallStatusBounds);
}

void SimulatorWindow::OnLoad() {
    // Made now, so the question after a decision only has to be shown.
    PrepareQuestionBox(Handle());
    Variables& variables = TheVariables();
    LoadProfile(variables, *variant_.profile);
    // The add-on list also offers the .zip archives an add-on is downloaded as.
    try {
        AddonFolder().SetSource(AddonFolders());
    } catch (const SystemError&) {
        // The start folder can't be read with its archives: it still shows its folders.
    }
    // The root list shows the root INSTALL will use: the one recorded at an earlier
    // visit while it still exists; at the first visit, the simulator's folder as its
    // setup recorded it; otherwise the folder the list starts at.
    std::optional<std::wstring> start = RecordedRoot(variables, WindowSimulator());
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
    RecordRoot(variables, WindowSimulator(), RootList().Path());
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
    SetStatus({});
    OpenInAddonLists(AddonFolder(), AddonDrive(), paths.front(), [this, dropped = paths.size()] {
        if (dropped > 1) {
            SetStatus({.stage = InstallStatus::Stage::OpenedFirstOfSeveral, .file = AddonFolder().Path(), .files = dropped});
        }
    });
}

void SimulatorWindow::OnRootChange() { RecordRoot(TheVariables(), WindowSimulator(), RootList().Path()); }

void SimulatorWindow::OnAddonDriveChange() {
    const std::wstring drive = AddonDrive().Drive();
    const auto notReady = [this, drive](const SystemError& error) {
        // Back to the drive the add-on list is still on, so the two lists agree.
        AddonDrive().SelectDrive(DriveLetterOf(AddonFolder().Path()));
        ShowWarning(Handle(), DriveNotReadyText(drive, error));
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
        ShowWindow(WindowKind::Intro);
    }
}

void SimulatorWindow::StartTask(Task kind, std::function<void()> work) {
    taskKind_ = kind;
    closeWhenFinished_ = false;
    finishedMeanwhile_ = false;
    task_ = std::make_unique<BackgroundTask>(Handle(), kWorkFinished, std::move(work));
    if (kind == Task::Work) {
        EnableLists(Input::Refused);
    } else {
        // A decision or a read of the records is short: the lists only refuse input meanwhile,
        // without graying out and back (a repaint each, a frame or two the window would miss).
        RefuseControlInput(true);
    }
}

void SimulatorWindow::StartWork(Work work, Job job) {
    progress_ = std::make_unique<WorkProgress>();
    done_.reset();
    work_ = work;
    WorkProgress& progress = *progress_;
    StartTask(Task::Work, [this, job = std::move(job), &progress] { done_ = job(progress); });
    SetTimer(Handle(), kProgressTimer, kProgressInterval, nullptr);
    SetStatus({.stage = work == Work::Install ? InstallStatus::Stage::Copying : InstallStatus::Stage::Removing});
}

void SimulatorWindow::OnProgressTimer() {
    if (!progress_) {
        return;
    }
    InstallStatus status = status_;
    const std::uint64_t total = progress_->BytesTotal();
    status.fraction = total == 0 ? 0.0 : static_cast<double>(progress_->BytesDone()) / static_cast<double>(total);
    status.file = progress_->CurrentFile();
    SetStatus(std::move(status));
}

void SimulatorWindow::OnWorkFinished() {
    if (askingToStop_) {
        finishedMeanwhile_ = true;  // taken once the question is answered
        return;
    }
    if (!task_) {
        return;
    }
    KillTimer(Handle(), kProgressTimer);
    const std::unique_ptr<BackgroundTask> task = std::move(task_);
    if (taskKind_ != Task::Work) {
        RefuseControlInput(false);
        OnReadingFinished(std::exchange(taskKind_, Task::Work), *task);
        return;
    }
    EnableLists(Input::Taken);
    try {
        task->Finish();
    } catch (const SystemError& error) {
        SetStatus({});
        progress_.reset();
        ReportFailure(error, work_);
        if (closeWhenFinished_) {
            Unload();
        }
        return;
    }
    progress_.reset();
    if (closeWhenFinished_) {
        Unload();
        return;
    }
    InstallStatus finished{.stage = work_ == Work::Install ? InstallStatus::Stage::Installed
                                                           : InstallStatus::Stage::Removed};
    if (done_) {
        finished.addonName = done_->name;
        finished.files = done_->files;
        finished.note = done_->note;
    }
    SetStatus(std::move(finished));
    if (done_ && !done_->afterword.empty()) {
        ShowWarning(Handle(), done_->afterword);
    }
}

void SimulatorWindow::OnReadingFinished(Task kind, BackgroundTask& task) {
    std::optional<InstallDecision> decision = std::exchange(decision_, std::nullopt);
    std::optional<RecordsFolder> records = std::exchange(records_, std::nullopt);
    try {
        task.Finish();
    } catch (const SystemError& error) {
        if (!closeWhenFinished_) {
            ReportFailure(error, kind == Task::Decide ? Work::Install : Work::Remove);
        }
        decision.reset();
        records.reset();
    }
    if (closeWhenFinished_) {
        Unload();
    } else if (decision) {
        OnDecided(std::move(*decision));
    } else if (records) {
        OnRecordsRead(std::move(*records));
    }
}

void SimulatorWindow::ReportFailure(const SystemError& error, Work work) {
    // A stop the user asked for while closing needs no word, unless something could not be put back.
    if (closeWhenFinished_ && WorkWasStoppedCleanly(error)) {
        return;
    }
    // No right to write: offered a restart with an administrator's rights, unless it has them already.
    if (RestartAsAdministratorHelps(error) && !closeWhenFinished_ && !RunsElevated()) {
        if (AskYesNo(Handle(), RestartAsAdministratorQuestion(error, work))) {
            RestartHere();
        }
        return;
    }
    ShowWarning(Handle(), WorkFailedText(error, work));
}

// The new Wingdock opens this simulator's window with both lists where they are here; this
// one closes once it has started. A refused elevation prompt leaves the window as it is.
void SimulatorWindow::RestartHere() {
    const StartArguments here{.simulator = WindowSimulator(), .root = RootList().Path(), .addon = AddonFolder().Path()};
    try {
        if (RestartAsAdministrator(Handle(), here) == RestartOutcome::Started) {
            Unload();
        }
    } catch (const SystemError& error) {
        ShowWarning(Handle(), RestartFailedText(error));
    }
}

bool SimulatorWindow::OnCloseRequest() {
    if (!Working()) {
        return true;
    }
    if (closeWhenFinished_) {
        return false;  // stopping already; the window closes once everything is put back
    }
    if (taskKind_ != Task::Work) {
        closeWhenFinished_ = true;  // the task only reads: the window closes when it is done
        return false;
    }
    askingToStop_ = true;
    const bool stop = AskYesNo(Handle(), StopQuestionText(work_));
    askingToStop_ = false;
    if (stop) {
        closeWhenFinished_ = true;
        progress_->RequestStop();
        InstallStatus stopping = status_;
        stopping.stage = InstallStatus::Stage::Stopping;
        SetStatus(std::move(stopping));
    }
    if (finishedMeanwhile_) {
        finishedMeanwhile_ = false;
        OnWorkFinished();
    }
    return false;
}

void SimulatorWindow::EnableLists(Input input) {
    const bool enabled = input == Input::Taken;
    if (!enabled) {
        focusBefore_ = GetFocus();
        SetFocus(Handle());  // a disabled list must not keep the keyboard
    }
    for (HWND list :
         {RootList().Handle(), InstalledAddonsLink().Handle(), AddonDrive().Handle(), AddonFolder().Handle()}) {
        EnableWindow(list, enabled ? TRUE : FALSE);
    }
    if (enabled && focusBefore_ != nullptr && IsWindow(focusBefore_) && IsChild(Handle(), focusBefore_)) {
        SetFocus(focusBefore_);
    }
}

void SimulatorWindow::SetStatus(InstallStatus status) {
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
    case kWorkFinished:
        OnWorkFinished();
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
        OnProgressTimer();
        return true;
    case WM_CLOSE:
        if (OnCloseRequest()) {
            return false;
        }
        result = 0;
        return true;
    case WM_SETCURSOR:
        if (!Working()) {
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
            SetStatus({});
        }
        return false;
    default:
        return false;
    }
}

}  // namespace wingdock
