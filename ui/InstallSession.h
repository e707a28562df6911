#pragma once
// One simulator window's install session: INSTALL's decision, the questions it calls for,
// the install a Yes runs, the reading of the records for the installed add-ons dialog and
// the removal chosen there, the offer to start again as administrator, and a close that
// waits for running work to stop and be undone. It holds no window: it asks the user and
// shows what happens through a SessionView, which the window implements and a test can too.
//
// Deciding, reading the records, installing and removing each run on a task of their own;
// the session takes a task's result when the task has ended and the view has passed that on
// (OnTaskEnded), so everything the session does happens on the view's thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/SystemError.h"
#include "engine/install/InstallDecision.h"
#include "engine/journal/Work.h"
#include "engine/journal/WorkProgress.h"
#include "engine/plan/RunPlan.h"
#include "engine/records/InstallRecord.h"
#include "engine/simulator/SimulatorProfile.h"
#include "ui/InstallStatusPanel.h"
#include "ui/toolkit/ResultTask.h"
#include "ui/toolkit/WarningBox.h"

namespace wingdock {

// How much of the view the session holds while it works.
enum class SessionBusy {
    Idle,     // the view takes the user's input
    Reading,  // deciding or reading the records: the view refuses input, with the wait cursor
    Working,  // installing or removing: the view refuses input and shows the progress
};

// What the session asks of its window. Called on the window's thread only.
class SessionView {
public:
    virtual ~SessionView() = default;

    virtual bool AskYesNo(const std::wstring& question) = 0;
    virtual Answer AskYesNoCancel(const std::wstring& question) = 0;
    virtual void ShowWarning(const std::wstring& text) = 0;
    // The folder (relative to the root) of the aircraft a livery paints, chosen among
    // `candidates`; nothing when the user cancelled.
    virtual std::optional<std::wstring> ChooseAircraft(const std::wstring& livery,
                                                       const std::vector<const InstalledAircraft*>& candidates) = 0;
    // The installed add-on the user chose to remove among `found`; nothing when none was.
    // Throws SystemError when the records can't be shown.
    virtual std::optional<InstallRecord> ChooseAddonToRemove(const std::wstring& simulatorRoot,
                                                             RecordsFolder found) = 0;
    // Starts Wingdock again as administrator at the view's folders; true once it started.
    virtual bool RestartAsAdministrator() = 0;
    virtual void ShowBusy(SessionBusy busy) = 0;
    // What the panel over the add-on drawing shows: progress, the result, or nothing.
    virtual void ShowStatus(InstallStatus status) = 0;
    // The session has ended for good (closed, or restarted elsewhere): the window closes.
    virtual void Close() = 0;
};

class InstallSession {
public:
    // What INSTALL runs once the user has said Yes, on the install's own task: the install
    // the decision prepared, reporting to `progress` and stopping when it asks.
    using Installer = std::function<InstallResult(const PreparedInstall& prepared, WorkProgress& progress)>;

    // `taskEnded` is called on a task's thread when the task has ended; it must make the
    // view call OnTaskEnded on its own thread (a posted message, say).
    InstallSession(SessionView& view, const SimulatorProfile& profile, Installer installer,
                   std::function<void()> taskEnded);
    // A session ended while work runs (the program ending) stops it and waits for its undo.
    ~InstallSession();
    InstallSession(const InstallSession&) = delete;
    InstallSession& operator=(const InstallSession&) = delete;

    // True from INSTALL (or the installed add-ons link) until everything it led to is over
    // (or the session closed).
    bool Busy() const noexcept;

    // INSTALL on the add-on folder `addonPath` for the simulator at `simulatorRoot`.
    // `highlighted` is the line the add-on list highlights, if not the open folder: the
    // folder the user most likely meant when the open one holds no aircraft.
    void Install(const std::wstring& addonPath, const std::wstring& simulatorRoot,
                 const std::wstring& highlighted = {});
    // The installed add-ons link: reads the records, shows them, removes the one chosen.
    void ShowInstalledAddons(const std::wstring& simulatorRoot);

    // A task has ended (see taskEnded): takes its result and goes on.
    void OnTaskEnded();
    // Shows the running work's progress (for a timer of the view's).
    void ShowProgress();
    // The user asked to close the view: true when it may close now. While work runs the
    // user is asked whether to stop it; the view is closed (Close) once it has stopped.
    bool RequestClose();

private:
    struct Idle {};
    // A question or a chooser is open.
    struct Asking {};
    // What INSTALL was asked for: the add-on list's open folder and highlighted line, and
    // the simulator's root.
    struct Request {
        std::wstring addonPath;
        std::wstring simulatorRoot;
        std::wstring highlighted;
    };
    struct Deciding {
        std::unique_ptr<ResultTask<InstallDecision>> task;
        Request request;
    };
    struct ReadingRecords {
        std::unique_ptr<ResultTask<RecordsFolder>> task;
        std::wstring simulatorRoot;
    };
    // What an install or a removal leaves to show once it has finished.
    struct WorkDone {
        std::wstring name;         // the add-on installed or removed
        std::size_t files = 0;     // the files it wrote or took away
        std::wstring note{};       // more for the status line
        std::wstring afterword{};  // a message to show once it is done; empty for none
    };
    struct Working {
        Work work = Work::Install;
        std::unique_ptr<WorkProgress> progress;
        std::unique_ptr<ResultTask<WorkDone>> task;
        bool askingToStop = false;   // the stop question is open
        bool endedMeanwhile = false;  // the task ended while it was
    };
    // A close was asked for while a task runs: the view closes once it has ended.
    struct Closing {
        std::variant<Deciding, ReadingRecords, Working> waitingFor;
    };
    // The view was closed: nothing more happens.
    struct Closed {};
    using State = std::variant<Idle, Asking, Deciding, ReadingRecords, Working, Closing, Closed>;

    void StartDeciding(std::function<InstallDecision()> decide, Request request);
    void StartWork(Work work, std::function<WorkDone(WorkProgress&)> job);
    // Asks what `decision` calls for, and runs what the user said yes to.
    void Offer(InstallDecision decision, const Request& request);
    void ChooseLiveryTarget(const std::wstring& shown, ChooseAircraftOffer offer, const Request& request);
    void OnRecordsRead(RecordsFolder found, const std::wstring& simulatorRoot);
    void OnWorkEnded(Working working, bool closing);
    void RunPrepared(PreparedInstall prepared);
    // Tells the user why `work` failed or was refused, and offers a restart as administrator
    // where that would help. `closing`: the user asked to close meanwhile.
    void ReportFailure(const SystemError& error, Work work, bool closing);
    void Enter(State state);
    // Ends the session and closes the view.
    void Close();

    SessionView& view_;
    const SimulatorProfile& profile_;
    Installer install_;
    std::function<void()> taskEnded_;
    State state_;
};

}  // namespace wingdock
