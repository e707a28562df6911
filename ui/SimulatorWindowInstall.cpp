// What the window does for the install session: the user's actions passed on (INSTALL, the
// installed add-ons link), and the questions, choices and warnings the session asks for,
// each in a box or dialog owned by the window.
#include "ui/AdministratorRestart.h"
#include "ui/AircraftChooser.h"
#include "ui/InstallProblems.h"
#include "ui/InstalledAddonsDialog.h"
#include "ui/SimulatorWindow.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/PictureWindow.h"
#include "ui/toolkit/QuestionBox.h"
#include "ui/toolkit/WarningBox.h"

namespace wingdock {

void SimulatorWindow::OnInstallClick() {
    if (RootList().Reading() || AddonFolder().Reading()) {
        return;  // none from a folder still being opened: it would install the one open before
    }
    // The highlighted line, when it is not the open folder, is the one the user most likely
    // meant should the open folder hold no aircraft.
    const FolderList& list = AddonFolder();
    std::wstring highlighted;
    const int line = list.Highlighted();
    if (line >= 0 && static_cast<std::size_t>(line) < list.Entries().size() &&
        !list.Entries()[static_cast<std::size_t>(line)].open) {
        highlighted = list.Entries()[static_cast<std::size_t>(line)].path;
    }
    session_.Install(list.Path(), RootList().Path(), highlighted);
}

void SimulatorWindow::OnInstalledAddonsClick() { session_.ShowInstalledAddons(RootList().Path()); }

bool SimulatorWindow::AskYesNo(const std::wstring& question) { return wingdock::AskYesNo(Handle(), question); }

Answer SimulatorWindow::AskYesNoCancel(const std::wstring& question) {
    return wingdock::AskYesNoCancel(Handle(), question);
}

void SimulatorWindow::ShowWarning(const std::wstring& text) { wingdock::ShowWarning(Handle(), text); }

std::optional<std::wstring> SimulatorWindow::ChooseAircraft(const std::wstring& livery,
                                                            const std::vector<const InstalledAircraft*>& candidates) {
    return ChooseLiveryAircraft(Handle(), livery, candidates);
}

std::optional<InstallRecord> SimulatorWindow::ChooseAddonToRemove(const std::wstring& simulatorRoot,
                                                                  RecordsFolder found) {
    return wingdock::ChooseAddonToRemove(Handle(), WindowSimulator(), simulatorRoot, std::move(found));
}

// The new Wingdock opens this simulator's window with both lists where they are here; this
// one closes once it has started. A refused elevation prompt leaves the window as it is.
bool SimulatorWindow::RestartAsAdministrator() {
    const StartArguments here{.simulator = WindowSimulator(), .root = RootList().Path(), .addon = AddonFolder().Path()};
    try {
        return wingdock::RestartAsAdministrator(Handle(), here) == RestartOutcome::Started;
    } catch (const SystemError& error) {
        wingdock::ShowWarning(Handle(), RestartFailedText(error));
        return false;
    }
}

void SimulatorWindow::Close() { Unload(); }

}  // namespace wingdock
