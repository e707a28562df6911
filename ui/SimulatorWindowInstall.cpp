// What INSTALL does with the open add-on folder: the engine's decision, made on a thread of
// its own, then the question or the refusal it calls for, and the install a Yes runs.
#include "engine/base/PathText.h"
#include "engine/removal/RemoveAddon.h"
#include "engine/simulator/Variables.h"
#include "ui/AircraftChooser.h"
#include "ui/AircraftTexts.h"
#include "ui/InstallProblems.h"
#include "ui/InstalledAddonsDialog.h"
#include "ui/PackageQuestions.h"
#include "ui/RemovalTexts.h"
#include "ui/SimulatorWindow.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/WarningBox.h"

#include <algorithm>

namespace wingdock {

void SimulatorWindow::OnInstallClick() {
    if (Working() || RootList().Reading() || AddonFolder().Reading()) {
        return;  // one install at a time, and none from a folder still being opened; no click is queued
    }
    SetStatus({});
    const std::wstring addonPath = AddonFolder().Path();
    StartDeciding([addonPath](const std::wstring& simulatorRoot, const SimulatorProfile& profile) {
        return DecideInstall(LocateAddon(addonPath), simulatorRoot, profile);
    });
}

// Decided on a thread of its own: a big download takes a while to read, plan and check,
// and the window keeps answering meanwhile, with the wait cursor.
void SimulatorWindow::StartDeciding(
    std::function<InstallDecision(const std::wstring&, const SimulatorProfile&)> decide) {
    const std::wstring simulatorRoot = RecordedRoot(TheVariables(), WindowSimulator());
    const SimulatorProfile* profile = variant_.profile;
    work_ = Work::Install;
    StartTask(Task::Decide, [this, decide = std::move(decide), simulatorRoot, profile] {
        decision_ = decide(simulatorRoot, *profile);
    });
}

// An aircraft folder on its own goes in at once; a package after a question that says what
// goes where; an aircraft folder that sits in a package comes with the package's gauges and
// effects only if the user wants them; anything else is refused with a word on what to open.
void SimulatorWindow::OnDecided(InstallDecision decision) {
    switch (decision.offer) {
    case InstallOffer::AtOnce:
        // An aircraft the check found something in is installed only after a Yes.
        if (decision.findings.empty() || AskYesNo(Handle(), AircraftWithFindingsText(decision, WindowSimulator()))) {
            RunPrepared(std::move(*decision.aircraft));
        }
        return;
    case InstallOffer::Package:
        if (AskYesNo(Handle(), PackageSummaryText(decision.package, decision.whole->plan, decision.whole->owners,
                                                  WindowSimulator()) +
                                   TitlesLines(decision.titles) + FindingsText(decision.findings))) {
            RunPrepared(std::move(*decision.whole));
        }
        return;
    case InstallOffer::Livery:
        if (AskYesNo(Handle(), LiveryQuestionText(*decision.livery, WindowSimulator()))) {
            RunPrepared(std::move(*decision.whole));
        }
        return;
    case InstallOffer::ChooseAircraft:
        ChooseLiveryTarget(std::move(decision));
        return;
    case InstallOffer::PackageOrAircraft: {
        const std::wstring summary =
            PackageSummaryText(decision.package, decision.whole->plan, decision.whole->owners, WindowSimulator()) +
            TitlesLines(decision.titles) + FindingsText(decision.findings);
        switch (AskYesNoCancel(Handle(), PackageOfferText(decision.aircraftName, summary))) {
        case Answer::Yes:
            RunPrepared(std::move(*decision.whole));
            return;
        case Answer::No:
            RunPrepared(std::move(*decision.aircraft));
            return;
        case Answer::Cancel:
            return;
        }
        return;
    }
    case InstallOffer::Refused:
        ShowRefusal(decision);
        return;
    }
}

// The user says which aircraft a livery paints; the livery's decision for it is made on the
// worker like the first, and comes back to OnDecided as a Livery offer (or a refusal).
void SimulatorWindow::ChooseLiveryTarget(InstallDecision decision) {
    const std::optional<std::wstring> chosen = ChooseLiveryAircraft(Handle(), decision.shown, decision.candidates);
    if (!chosen) {
        return;
    }
    auto asked = std::make_shared<const InstallDecision>(std::move(decision));
    StartDeciding([asked, folder = *chosen](const std::wstring& simulatorRoot, const SimulatorProfile& profile) {
        return DecideLiveryFor(*asked, folder, simulatorRoot, profile);
    });
}

void SimulatorWindow::ShowRefusal(const InstallDecision& decision) {
    switch (decision.package.shape) {
    case PackageShape::MadeForFsx:
        ShowWarning(Handle(), MadeForFsxText(decision.shown, decision.package));
        return;
    case PackageShape::PartOfMissingAircraft:
        ShowWarning(Handle(), PartOfMissingAircraftText(*decision.package.missing));
        return;
    case PackageShape::AircraftFolder:
    case PackageShape::Package:
    case PackageShape::NotRecognised:
        // Copying a folder that is not an aircraft's would pour, say, a whole Downloads
        // folder into the aircraft folder.
        ShowWarning(Handle(), NoAircraftConfigText(decision.shown, LikeliestFirst(decision.package.aircraftFolders),
                                                   WindowSimulator()));
        return;
    }
}

// Runs exactly the install the decision prepared, on a thread of its own.
void SimulatorWindow::RunPrepared(PreparedInstall prepared) {
    auto install = std::make_shared<const PreparedInstall>(std::move(prepared));
    StartWork(Work::Install, [run = install_, install](WorkProgress& progress) {
        const InstallResult result = run(*install, progress);
        const std::wstring name =
            AircraftTitlesText(install->name.empty() ? result.addonName : install->name, install->plan.titles);
        return WorkDone{name, result.filesCopied, ReplacedFromNote(result.replacedFrom)};
    });
}

// The folders the hint names, the highlighted one first: the one the user most likely meant.
std::vector<std::wstring> SimulatorWindow::LikeliestFirst(std::vector<std::wstring> folders) const {
    const FolderList& list = AddonFolder();
    const int highlighted = list.Highlighted();
    if (highlighted < 0 || static_cast<std::size_t>(highlighted) >= list.Entries().size()) {
        return folders;
    }
    const FolderLine& line = list.Entries()[static_cast<std::size_t>(highlighted)];
    const auto meant = std::find_if(folders.begin(), folders.end(), [&](const std::wstring& folder) {
        return !line.open && path::SameIgnoringCase(path::Join(list.Path(), folder), line.path);
    });
    if (meant != folders.end()) {
        std::rotate(folders.begin(), meant, meant + 1);
    }
    return folders;
}

void SimulatorWindow::OnInstalledAddonsClick() {
    if (Working()) {
        return;
    }
    SetStatus({});
    const std::wstring simulatorRoot = RecordedRoot(TheVariables(), WindowSimulator());
    // A simulator with many records takes a while to read; the window keeps answering.
    records_.reset();
    work_ = Work::Remove;
    StartTask(Task::ReadRecords, [this, simulatorRoot] { records_ = ReadRecordsFolder(simulatorRoot); });
}

void SimulatorWindow::OnRecordsRead(RecordsFolder found) {
    const std::wstring simulatorRoot = RecordedRoot(TheVariables(), WindowSimulator());
    try {
        const std::optional<InstallRecord> chosen =
            ChooseAddonToRemove(Handle(), WindowSimulator(), simulatorRoot, std::move(found));
        if (!chosen) {
            return;
        }
        StartWork(Work::Remove, [simulatorRoot, name = chosen->name](WorkProgress& progress) {
            const RemovalResult result = RemoveAddon(simulatorRoot, name, &progress);
            return WorkDone{result.addonName, result.filesRemoved + result.filesRestored, {}, LeftInPlaceText(result)};
        });
    } catch (const SystemError& error) {
        ReportFailure(error, Work::Remove);
    }
}

}  // namespace wingdock
