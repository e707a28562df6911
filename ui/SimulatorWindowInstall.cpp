// What INSTALL does with the open add-on folder: an aircraft folder goes in by the four
// steps (or, when it sits in a package, as the user chooses), a package after a question
// that says what goes where, and anything else is refused with a word on what to open.
#include "engine/base/PathText.h"
#include "engine/removal/RemoveAddon.h"
#include "engine/simulator/Variables.h"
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
    if (Installing()) {
        return;  // one install at a time; no click is queued behind it
    }
    SetStatus({});
    const std::wstring simulatorRoot = RecordedRoot(TheVariables(), WindowSimulator());
    try {
        // Where the add-on is, found once: everything below walks this.
        const AddonLocation addonFolder = LocateAddon(AddonFolder().Path());
        const AddonPackage package = RecognisePackage(*OpenAddonTree(addonFolder), *variant_.profile, simulatorRoot);
        const AddonLocation start = addonFolder.Inside(package.dataRoot);
        switch (package.shape) {
        case PackageShape::AircraftFolder:
            InstallAircraftFolder(start, simulatorRoot);
            return;
        case PackageShape::Package:
            InstallPackage(start, package, simulatorRoot, true);
            return;
        case PackageShape::MadeForFsx:
            ShowWarning(Handle(), MadeForFsxText(addonFolder.Shown()));
            return;
        case PackageShape::PartOfMissingAircraft:
            ShowWarning(Handle(), PartOfMissingAircraftText(*package.missing));
            return;
        case PackageShape::NotRecognised:
            // Copying a folder that is not an aircraft's would pour, say, a whole Downloads
            // folder into the aircraft folder.
            ShowWarning(Handle(), NoAircraftConfigText(addonFolder.Shown(), LikeliestFirst(package.aircraftFolders),
                                                       WindowSimulator()));
            return;
        }
    } catch (const SystemError& error) {
        ReportFailure(error, Work::Install);
    }
}

// An aircraft folder that sits in a package comes with the package's gauges and effects
// only if the user wants them; alone, it goes in as it always has.
void SimulatorWindow::InstallAircraftFolder(const AddonLocation& aircraft, const std::wstring& simulatorRoot) {
    if (const std::optional<SurroundingPackage> around = PackageAround(aircraft, *variant_.profile, simulatorRoot)) {
        const std::unique_ptr<AddonTree> tree = OpenAddonTree(around->top);
        InstallationPlan plan = PlanInstallation(*tree, simulatorRoot, around->package.steps);
        CheckPlan(plan);
        const std::wstring summary = PackageSummaryText(around->package, plan, RecordedOwners(plan), WindowSimulator());
        switch (AskYesNoCancel(Handle(), PackageOfferText(aircraft.CopyName(), summary))) {
        case Answer::Yes:
            InstallPackage(around->top, around->package, simulatorRoot, false);
            return;
        case Answer::No:
            break;
        case Answer::Cancel:
            return;
        }
    }
    StartWork(Work::Install, [install = install_, aircraft, simulatorRoot](InstallProgress& progress) {
        const InstallResult result = install(aircraft, simulatorRoot, progress);
        return WorkDone{result.addonName, result.filesCopied, ReplacedFromNote(result.replacedFrom)};
    });
}

// Planned and checked first, so the question can say what goes where and nothing is
// asked about an install that would be refused; the install plans again when it runs.
void SimulatorWindow::InstallPackage(const AddonLocation& top, const AddonPackage& package,
                                     const std::wstring& simulatorRoot, bool askFirst) {
    if (askFirst) {
        const std::unique_ptr<AddonTree> tree = OpenAddonTree(top);
        const InstallationPlan plan = PlanInstallation(*tree, simulatorRoot, package.steps);
        CheckPlan(plan);
        if (!AskYesNo(Handle(), PackageSummaryText(package, plan, RecordedOwners(plan), WindowSimulator()))) {
            return;
        }
    }
    const std::wstring name = InstalledPackageName(package, top.CopyName());
    StartWork(Work::Install, [top, steps = package.steps, simulatorRoot, name](InstallProgress& progress) {
        const InstallResult result = InstallAddon(top, simulatorRoot, steps, &progress, name);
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
    if (Installing()) {
        return;
    }
    SetStatus({});
    const std::wstring simulatorRoot = RecordedRoot(TheVariables(), WindowSimulator());
    try {
        const std::optional<InstallRecord> chosen = ChooseAddonToRemove(Handle(), WindowSimulator(), simulatorRoot);
        if (!chosen) {
            return;
        }
        StartWork(Work::Remove, [simulatorRoot, name = chosen->name](InstallProgress& progress) {
            const RemovalResult result = RemoveAddon(simulatorRoot, name, &progress);
            return WorkDone{result.addonName, result.filesRemoved + result.filesRestored, {}, LeftInPlaceText(result)};
        });
    } catch (const SystemError& error) {
        ReportFailure(error, Work::Remove);
    }
}

}  // namespace wingdock
