#include "ui/InstallSession.h"

#include <algorithm>
#include <utility>

#include "engine/addon/AddonTree.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/removal/RemoveAddon.h"
#include "ui/AdministratorRestart.h"
#include "ui/AircraftTexts.h"
#include "ui/InstallProblems.h"
#include "ui/PackageQuestions.h"
#include "ui/RemovalTexts.h"

namespace wingdock {
namespace {

// The folders a hint names, `highlighted` (a line of the add-on list inside `open`) first:
// the one the user most likely meant.
std::vector<std::wstring> LikeliestFirst(std::vector<std::wstring> folders, const std::wstring& open,
                                         const std::wstring& highlighted) {
    const auto meant = std::find_if(folders.begin(), folders.end(), [&](const std::wstring& folder) {
        return !highlighted.empty() && path::SameIgnoringCase(path::Join(open, folder), highlighted);
    });
    if (meant != folders.end()) {
        std::rotate(folders.begin(), meant, meant + 1);
    }
    return folders;
}

}  // namespace

InstallSession::InstallSession(SessionView& view, const SimulatorProfile& profile, Installer installer,
                               std::function<void()> taskEnded)
    : view_(view), profile_(profile), install_(std::move(installer)), taskEnded_(std::move(taskEnded)) {}

InstallSession::~InstallSession() {
    // Stops running work and waits for its undo, so nothing is left half-done.
    const auto stop = [](Working& working) { working.progress->RequestStop(); };
    if (auto* working = std::get_if<Working>(&state_)) {
        stop(*working);
    } else if (auto* closing = std::get_if<Closing>(&state_)) {
        if (auto* waiting = std::get_if<Working>(&closing->waitingFor)) {
            stop(*waiting);
        }
    }
    state_ = Idle{};
}

bool InstallSession::Busy() const noexcept {
    return !std::holds_alternative<Idle>(state_) && !std::holds_alternative<Closed>(state_);
}

void InstallSession::Close() {
    state_ = Closed{};
    view_.Close();
}

void InstallSession::Enter(State state) {
    state_ = std::move(state);
    struct BusyOf {
        std::optional<SessionBusy> operator()(const Idle&) const { return SessionBusy::Idle; }
        std::optional<SessionBusy> operator()(const Asking&) const { return SessionBusy::Idle; }
        std::optional<SessionBusy> operator()(const Deciding&) const { return SessionBusy::Reading; }
        std::optional<SessionBusy> operator()(const ReadingRecords&) const { return SessionBusy::Reading; }
        std::optional<SessionBusy> operator()(const Working&) const { return SessionBusy::Working; }
        // Closing keeps the view as it was until the task has ended; a closed one is gone.
        std::optional<SessionBusy> operator()(const Closing&) const { return std::nullopt; }
        std::optional<SessionBusy> operator()(const Closed&) const { return std::nullopt; }
    };
    if (const std::optional<SessionBusy> busy = std::visit(BusyOf{}, state_)) {
        view_.ShowBusy(*busy);
    }
}

void InstallSession::Install(const std::wstring& addonPath, const std::wstring& simulatorRoot,
                             const std::wstring& highlighted) {
    if (Busy()) {
        return;  // one install at a time; no click is queued behind it
    }
    view_.ShowStatus({});
    const SimulatorProfile& profile = profile_;
    StartDeciding([addonPath, simulatorRoot, &profile] { return DecideInstall(LocateAddon(addonPath), simulatorRoot, profile); },
                  {addonPath, simulatorRoot, highlighted});
}

// Decided on a task of its own: a big download takes a while to read, plan and check.
void InstallSession::StartDeciding(std::function<InstallDecision()> decide, Request request) {
    Enter(Deciding{std::make_unique<ResultTask<InstallDecision>>(std::move(decide), taskEnded_), std::move(request)});
}

void InstallSession::ShowInstalledAddons(const std::wstring& simulatorRoot) {
    if (Busy()) {
        return;
    }
    view_.ShowStatus({});
    // A simulator with many records takes a while to read.
    Enter(ReadingRecords{
        std::make_unique<ResultTask<RecordsFolder>>([simulatorRoot] { return ReadRecordsFolder(simulatorRoot); },
                                                    taskEnded_),
        simulatorRoot});
}

void InstallSession::StartWork(Work work, std::function<WorkDone(WorkProgress&)> job) {
    auto progress = std::make_unique<WorkProgress>();
    WorkProgress& reported = *progress;
    auto task = std::make_unique<ResultTask<WorkDone>>([job = std::move(job), &reported] { return job(reported); },
                                                       taskEnded_);
    Enter(Working{work, std::move(progress), std::move(task)});
    view_.ShowStatus({.stage = work == Work::Install ? InstallStatus::Stage::Copying : InstallStatus::Stage::Removing});
}

void InstallSession::OnTaskEnded() {
    if (auto* deciding = std::get_if<Deciding>(&state_)) {
        Deciding ended = std::move(*deciding);
        Enter(Asking{});
        try {
            Offer(ended.task->Join(), ended.request);
        } catch (const SystemError& error) {
            ReportFailure(error, Work::Install, false);
        }
    } else if (auto* reading = std::get_if<ReadingRecords>(&state_)) {
        ReadingRecords ended = std::move(*reading);
        Enter(Asking{});
        try {
            OnRecordsRead(ended.task->Join(), ended.simulatorRoot);
        } catch (const SystemError& error) {
            ReportFailure(error, Work::Remove, false);
        }
    } else if (auto* working = std::get_if<Working>(&state_)) {
        if (working->askingToStop) {
            working->endedMeanwhile = true;  // taken once the question is answered
            return;
        }
        OnWorkEnded(std::move(*working), false);
    } else if (auto* closing = std::get_if<Closing>(&state_)) {
        std::variant<Deciding, ReadingRecords, Working> waited = std::move(closing->waitingFor);
        if (auto* work = std::get_if<Working>(&waited)) {
            OnWorkEnded(std::move(*work), true);
            return;
        }
        // Only read: its outcome is of no more use.
        Close();
        return;
    }
    if (std::holds_alternative<Asking>(state_)) {
        Enter(Idle{});
    }
}

// An aircraft folder on its own goes in at once; a package after a question that says what
// goes where; an aircraft folder that sits in a package comes with the package's gauges and
// effects only if the user wants them; anything else is refused with a word on what to open.
void InstallSession::Offer(InstallDecision decision, const Request& request) {
    const Simulator simulator = profile_.simulator;
    struct Offering {
        InstallSession& session;
        const InstallDecision& decision;
        const Request& request;
        Simulator simulator;

        void operator()(AircraftOffer& aircraft) const {
            // An aircraft the check found something in is installed only after a Yes.
            if (aircraft.check.findings.empty() ||
                session.view_.AskYesNo(AircraftWithFindingsText(aircraft.check, simulator))) {
                session.RunPrepared(std::move(aircraft.install));
            }
        }
        void operator()(PackageOffer& package) const {
            if (session.view_.AskYesNo(PackageQuestion(package))) {
                session.RunPrepared(std::move(package.install));
            }
        }
        void operator()(PackageOrAircraftOffer& both) const {
            switch (session.view_.AskYesNoCancel(PackageOfferText(both.aircraftName, PackageQuestion(both.package)))) {
            case Answer::Yes:
                session.RunPrepared(std::move(both.package.install));
                return;
            case Answer::No:
                // The folder alone may lack what only the package brings: the user hears it first.
                (*this)(both.aircraft);
                return;
            case Answer::Cancel:
                return;
            }
        }
        void operator()(LiveryOffer& livery) const {
            if (session.view_.AskYesNo(LiveryQuestionText(livery, simulator))) {
                session.RunPrepared(std::move(livery.install));
            }
        }
        void operator()(ChooseAircraftOffer& choice) const {
            session.ChooseLiveryTarget(decision.shown, std::move(choice), request);
        }
        void operator()(const RefusedOffer& refused) const {
            session.view_.ShowWarning(RefusalText(refused.package));
        }

        std::wstring PackageQuestion(const PackageOffer& package) const {
            return PackageSummaryText(package.package, package.install.plan, package.install.owners, simulator) +
                   TitlesLines(package.check.titles) + FindingsText(package.check.findings);
        }
        std::wstring RefusalText(const AddonPackage& package) const {
            switch (package.shape) {
            case PackageShape::MadeForFsx:
                return MadeForFsxText(decision.shown, package);
            case PackageShape::PartOfMissingAircraft:
                return PartOfMissingAircraftText(*package.missing);
            case PackageShape::AircraftFolder:
            case PackageShape::Package:
            case PackageShape::NotRecognised:
                break;
            }
            // Copying a folder that is not an aircraft's would pour, say, a whole Downloads
            // folder into the aircraft folder.
            return NoAircraftConfigText(decision.shown,
                                        LikeliestFirst(package.aircraftFolders, request.addonPath, request.highlighted),
                                        simulator);
        }
    };
    std::visit(Offering{*this, decision, request, simulator}, decision.offer);
}

// The user says which aircraft a livery paints; the livery's decision for it is made on a
// task like the first, and comes back to Offer as a livery (or a refusal).
void InstallSession::ChooseLiveryTarget(const std::wstring& shown, ChooseAircraftOffer offer, const Request& request) {
    const std::optional<std::wstring> chosen = view_.ChooseAircraft(shown, offer.candidates);
    if (!chosen) {
        return;
    }
    auto asked = std::make_shared<const ChooseAircraftOffer>(std::move(offer));
    const SimulatorProfile& profile = profile_;
    StartDeciding(
        [shown, asked, folder = *chosen, root = request.simulatorRoot, &profile] {
            return DecideLiveryFor(shown, *asked, folder, root, profile);
        },
        request);
}

// Runs exactly the install the decision prepared, on a task of its own.
void InstallSession::RunPrepared(PreparedInstall prepared) {
    auto install = std::make_shared<const PreparedInstall>(std::move(prepared));
    StartWork(Work::Install, [run = install_, install](WorkProgress& progress) {
        const InstallResult result = run(*install, progress);
        const std::wstring name =
            AircraftTitlesText(install->name.empty() ? result.addonName : install->name, install->plan.titles);
        return WorkDone{name, result.filesCopied, ReplacedFromNote(result.replacedFrom)};
    });
}

void InstallSession::OnRecordsRead(RecordsFolder found, const std::wstring& simulatorRoot) {
    const std::optional<InstallRecord> chosen = view_.ChooseAddonToRemove(simulatorRoot, std::move(found));
    if (!chosen) {
        return;
    }
    StartWork(Work::Remove, [simulatorRoot, name = chosen->name](WorkProgress& progress) {
        const RemovalResult result = RemoveAddon(simulatorRoot, name, &progress);
        return WorkDone{result.addonName, result.filesRemoved + result.filesRestored, {}, LeftInPlaceText(result)};
    });
}

void InstallSession::ShowProgress() {
    const Working* working = std::get_if<Working>(&state_);
    bool stopping = false;
    if (const auto* closing = std::get_if<Closing>(&state_)) {
        working = std::get_if<Working>(&closing->waitingFor);
        stopping = true;
    }
    if (working == nullptr) {
        return;
    }
    InstallStatus status{.stage = stopping                         ? InstallStatus::Stage::Stopping
                                  : working->work == Work::Install ? InstallStatus::Stage::Copying
                                                                   : InstallStatus::Stage::Removing};
    const std::uint64_t total = working->progress->BytesTotal();
    status.fraction =
        total == 0 ? 0.0 : static_cast<double>(working->progress->BytesDone()) / static_cast<double>(total);
    status.file = working->progress->CurrentFile();
    view_.ShowStatus(std::move(status));
}

void InstallSession::OnWorkEnded(Working working, bool closing) {
    Enter(Asking{});
    std::optional<WorkDone> done;
    try {
        done = working.task->Join();
    } catch (const SystemError& error) {
        view_.ShowStatus({});
        ReportFailure(error, working.work, closing);
    }
    if (closing) {
        Close();
        return;
    }
    if (done) {
        view_.ShowStatus({.stage = working.work == Work::Install ? InstallStatus::Stage::Installed
                                                                 : InstallStatus::Stage::Removed,
                          .addonName = done->name,
                          .files = done->files,
                          .note = done->note});
        if (!done->afterword.empty()) {
            view_.ShowWarning(done->afterword);
        }
    }
    if (std::holds_alternative<Asking>(state_)) {
        Enter(Idle{});
    }
}

bool InstallSession::RequestClose() {
    if (std::holds_alternative<Idle>(state_)) {
        return true;
    }
    if (auto* deciding = std::get_if<Deciding>(&state_)) {
        // The task only reads: the view closes when it is done.
        Enter(Closing{std::move(*deciding)});
    } else if (auto* reading = std::get_if<ReadingRecords>(&state_)) {
        Enter(Closing{std::move(*reading)});
    } else if (auto* working = std::get_if<Working>(&state_); working != nullptr && !working->askingToStop) {
        working->askingToStop = true;
        const bool stop = view_.AskYesNo(StopQuestionText(working->work));
        working->askingToStop = false;
        const bool endedMeanwhile = std::exchange(working->endedMeanwhile, false);
        if (stop) {
            working->progress->RequestStop();
            Enter(Closing{std::move(*working)});
            ShowProgress();
        }
        if (endedMeanwhile) {
            OnTaskEnded();
        }
    }
    // Asking, or closing already: the view closes once everything is put back.
    return false;
}

void InstallSession::ReportFailure(const SystemError& error, Work work, bool closing) {
    // A stop the user asked for while closing needs no word, unless something could not be put back.
    if (closing && WorkWasStoppedCleanly(error)) {
        return;
    }
    // No right to write: offered a restart with an administrator's rights, unless it has them already.
    if (RestartAsAdministratorHelps(error) && !closing && !RunsElevated()) {
        if (view_.AskYesNo(RestartAsAdministratorQuestion(error, work)) && view_.RestartAsAdministrator()) {
            Close();
        }
        return;
    }
    view_.ShowWarning(WorkFailedText(error, work));
}

}  // namespace wingdock
