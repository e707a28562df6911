#include "ui/SimulatorWindow.h"

#include "engine/AircraftConfig.h"
#include "engine/FileError.h"
#include "engine/InstalledSimulator.h"
#include "engine/Variables.h"
#include "ui/ClickRegion.h"
#include "ui/DriveList.h"
#include "ui/Drives.h"
#include "ui/FolderList.h"
#include "ui/InstallProblems.h"
#include "ui/WaitCursor.h"
#include "ui/WarningBox.h"
#include "ui/WindowSwitching.h"

#include <optional>

namespace wingdock {

std::array<ControlLayout, 5> SimulatorLayout(const SimulatorVariant& variant) {
    const int lower = variant.addonListsOffset;
    return {{
        {.name = variant.rootListName, .kind = ControlKind::FolderListWithDrives,
         .bounds = {.left = 56, .top = 176, .width = 201, .height = 186}, .tabIndex = 0},
        {.name = L"DrivAddon", .kind = ControlKind::DriveList,
         .bounds = {.left = 384, .top = 280 + lower, .width = 201, .height = 21}, .tabIndex = 1},
        {.name = L"DirAddon", .kind = ControlKind::FolderList,
         .bounds = {.left = 384, .top = 304 + lower, .width = 201, .height = 111}, .tabIndex = 2},
        {.name = L"CmdInstall", .kind = ControlKind::ClickRegion,
         .bounds = {.left = 400, .top = 432, .width = 161, .height = 49}, .tabIndex = 3},
        {.name = L"CmdIntro", .kind = ControlKind::ClickRegion,
         .bounds = {.left = 48, .top = 24, .width = 561, .height = 49}, .tabIndex = 4},
    }};
}

SimulatorWindow::SimulatorWindow(const SimulatorVariant& variant, Installer installer)
    : PictureWindow(std::wstring(variant.caption), variant.pictureId, SimulatorLayout(variant)),
      variant_(variant),
      install_(std::move(installer)) {}

FolderList& SimulatorWindow::RootList() const { return ControlNamed<FolderList>(variant_.rootListName); }
DriveList& SimulatorWindow::AddonDrive() const { return ControlNamed<DriveList>(L"DrivAddon"); }
FolderList& SimulatorWindow::AddonFolder() const { return ControlNamed<FolderList>(L"DirAddon"); }

void SimulatorWindow::ConnectEvents() {
    RootList().OnChange([this] { OnRootChange(); });
    AddonDrive().OnChange([this] { OnAddonDriveChange(); });
    ControlNamed<ClickRegion>(L"CmdInstall").OnClick([this] { OnInstallClick(); });
    ControlNamed<ClickRegion>(L"CmdIntro").OnClick([] { ShowWindow(WindowKind::Intro); });
}

void SimulatorWindow::OnLoad() {
    Variables& variables = TheVariables();
    LoadProfile(variables, *variant_.profile);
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
        } catch (const FileError&) {
            // Gone or unreadable since: the list stays at the current folder.
        }
    }
    RecordRoot(variables, WindowSimulator(), RootList().Path());
}

void SimulatorWindow::OnRootChange() { RecordRoot(TheVariables(), WindowSimulator(), RootList().Path()); }

void SimulatorWindow::OnAddonDriveChange() {
    const std::wstring drive = AddonDrive().Drive();
    try {
        AddonFolder().SetDrive(drive);
    } catch (const FileError& error) {
        // Back to the drive the add-on list is still on, so the two lists agree.
        AddonDrive().SelectDrive(DriveLetterOf(AddonFolder().Path()));
        ShowWarning(Handle(), DriveNotReadyText(drive, error));
    }
}

// The folder the user most likely meant when the open one is not an aircraft's folder:
// the highlighted subfolder if it holds a configuration file, otherwise the only one that does.
std::wstring SimulatorWindow::MeantAddonFolder() const {
    const FolderList& list = AddonFolder();
    const std::vector<std::wstring> candidates =
        SubfoldersHoldingAircraftConfig(list.Path(), WindowSimulator());
    const int highlighted = list.Highlighted();
    if (highlighted >= 0 && static_cast<size_t>(highlighted) < list.Entries().size()) {
        const FolderLine& line = list.Entries()[static_cast<size_t>(highlighted)];
        for (const std::wstring& candidate : candidates) {
            if (!line.open && line.path == candidate) {
                return candidate;
            }
        }
    }
    return candidates.size() == 1 ? candidates.front() : std::wstring();
}

void SimulatorWindow::OnInstallClick() {
    const std::wstring addonFolder = AddonFolder().Path();
    const std::wstring simulatorRoot = RecordedRoot(TheVariables(), WindowSimulator());
    // Copying a folder that is not an aircraft's would pour, say, a whole Downloads
    // folder into the aircraft folder.
    if (!HoldsAircraftConfig(addonFolder, WindowSimulator())) {
        ShowWarning(Handle(), NoAircraftConfigText(addonFolder, MeantAddonFolder(), WindowSimulator()));
        return;
    }
    try {
        WaitCursor waiting;
        install_(addonFolder, simulatorRoot);
    } catch (const FileError& error) {
        // The user can correct the folders and try again; other errors go to the error net.
        ShowWarning(Handle(), InstallFailedText(error));
    }
}

}  // namespace wingdock
