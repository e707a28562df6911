#pragma once
// The design both install windows share: a root folder list for the simulator, a drive
// list and a folder list for the add-on, INSTALL over its drawing and the title banner
// back to the intro. A variant gives what differs between the simulators.
//
// INSTALL's decision (what the add-on is, planned and checked), the install or removal it
// leads to, and the reading of the records for the installed add-ons dialog each run on a
// thread of their own: the window keeps painting and answering, shows the wait cursor (and
// an install's or removal's progress over the add-on drawing), and takes no other action
// until they have finished. The window only asks the user and shows the answer.
//
// A folder or .zip dropped on the window opens in the add-on list; so does the path the
// program was started with, in the first install window opened (with the root folder it
// was started with in the root list). Alt+I is INSTALL and Alt+B the banner.
//
// Where Windows refuses the right to write into the simulator's folders, the window offers
// to start Wingdock again as administrator, at this simulator with the same two folders.

#include "engine/addon/AddonTree.h"
#include "engine/install/InstallAddon.h"
#include "engine/install/InstallDecision.h"
#include "engine/package/AddonPackage.h"
#include "engine/simulator/SimulatorProfile.h"
#include "ui/InstallProblems.h"
#include "ui/InstallStatusPanel.h"
#include "ui/StartPaths.h"
#include "ui/toolkit/PictureWindow.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wingdock {

class BackgroundTask;
class DriveList;
class SystemError;
class FolderList;
class TextLink;

struct SimulatorVariant {
    std::wstring_view caption;
    std::wstring_view rootListName;   // the simulator root folder list
    const SimulatorProfile* profile;  // the simulator's folders; names the simulator
    int pictureId;
    int addonListsOffset;  // pixels the add-on lists sit below their FS2004 place
};

// The window's controls for a variant, as a layout table.
using SimulatorLayoutTable = std::array<ControlLayout, 6>;
SimulatorLayoutTable SimulatorLayout(const SimulatorVariant& variant);

class SimulatorWindow : public PictureWindow {
public:
    // What INSTALL runs once the user has said Yes, on the install's own thread: the install
    // the decision prepared, reporting to `progress` and stopping when it asks.
    using Installer = std::function<InstallResult(const PreparedInstall& prepared, WorkProgress& progress)>;

    explicit SimulatorWindow(const SimulatorVariant& variant, Installer installer);
    ~SimulatorWindow() override;

    const SimulatorVariant& Variant() const noexcept { return variant_; }
    Simulator WindowSimulator() const noexcept { return variant_.profile->simulator; }

    FolderList& RootList() const;
    DriveList& AddonDrive() const;
    FolderList& AddonFolder() const;
    // The link under the root list to the dialog of installed add-ons.
    TextLink& InstalledAddonsLink() const;

    // True from INSTALL (or Remove) until the work has finished (or been undone), also while
    // INSTALL's decision is made.
    bool Working() const noexcept { return task_ != nullptr; }
    // What the panel over the add-on drawing shows.
    const InstallStatus& Status() const noexcept { return status_; }

protected:
    void ConnectEvents() override;
    void OnLoad() override;
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void PaintOverlay(HDC dc) const override;
    void OnDroppedFiles(const std::vector<std::wstring>& paths) override;

private:
    // What the task under way reads or does: an install's or removal's work, INSTALL's
    // decision, or the records the dialog of installed add-ons lists.
    enum class Task { Work, Decide, ReadRecords };

    void OnRootChange();
    void OnAddonDriveChange();
    void OnInstallClick();
    void OnBannerClick();
    // INSTALL (SimulatorWindowInstall.cpp): the engine decides on a thread of its own; the
    // window then asks or refuses, and a Yes runs the install the decision prepared.
    void OnDecided(InstallDecision decision);
    void ChooseLiveryTarget(InstallDecision decision);
    // Runs `decide` on the decision's thread with the window's simulator root and profile.
    void StartDeciding(
        std::function<InstallDecision(const std::wstring& root, const SimulatorProfile& profile)> decide);
    void RunPrepared(PreparedInstall prepared);
    void ShowRefusal(const InstallDecision& decision);
    std::vector<std::wstring> LikeliestFirst(std::vector<std::wstring> folders) const;

    // What the window's background work leaves to show once it has finished.
    struct WorkDone {
        std::wstring name;         // the add-on installed or removed
        std::size_t files = 0;     // the files it wrote or took away
        std::wstring note{};       // more for the status line
        std::wstring afterword{};  // a message to show once it is done; empty for none
    };
    // What the work's own thread runs.
    using Job = std::function<WorkDone(WorkProgress& progress)>;
    // Runs `job` (an install or a removal) on a thread of its own, with the lists, INSTALL,
    // the link and the banner taking no action until it has finished.
    void StartWork(Work work, Job job);
    // Runs `work` on a thread of its own the same way, with no progress shown.
    void StartTask(Task kind, std::function<void()> work);
    // The end of a task that only read: INSTALL's decision, or the records for the dialog.
    void OnReadingFinished(Task kind, BackgroundTask& task);
    void OnRecordsRead(RecordsFolder found);
    // The link's click: the records are read on a thread of its own, then the dialog of
    // installed add-ons shows them, and a removal runs when one is chosen.
    void OnInstalledAddonsClick();
    void OnProgressTimer();
    void OnWorkFinished();
    // Tells the user why `work` failed or was refused, and offers a restart as administrator
    // where that would help.
    void ReportFailure(const SystemError& error, Work work);
    void RestartHere();
    void OpenStartPaths(const StartPaths& paths);
    bool OnCloseRequest();
    // The lists, the link, INSTALL and the banner take the user's input, or none while work runs.
    enum class Input { Taken, Refused };
    void EnableLists(Input input);
    void SetStatus(InstallStatus status);

    SimulatorVariant variant_;
    Installer install_;
    InstallStatus status_;
    std::unique_ptr<WorkProgress> progress_;
    Work work_ = Work::Install;     // what runs, or ran last
    std::optional<WorkDone> done_;  // written by the work's thread before it ends
    Task taskKind_ = Task::Work;
    std::optional<InstallDecision> decision_;  // written by the decision's thread before it ends
    std::optional<RecordsFolder> records_;     // written by the records' thread before it ends
    StartPaths startPaths_;                    // the program's start paths, opened once the window shows
    std::unique_ptr<BackgroundTask> task_;
    bool askingToStop_ = false;  // the stop question is open
    bool finishedMeanwhile_ = false;
    bool closeWhenFinished_ = false;
    HWND focusBefore_ = nullptr;
};

}  // namespace wingdock
