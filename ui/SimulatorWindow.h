#pragma once
// The design both install windows share: a root folder list for the simulator, a drive
// list and a folder list for the add-on, INSTALL over its drawing and the title banner
// back to the intro. A variant gives what differs between the simulators.

#include "engine/SimulatorProfile.h"
#include "ui/PictureWindow.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace wingdock {

class DriveList;
class FolderList;

struct SimulatorVariant {
    std::wstring_view caption;
    std::wstring_view rootListName;    // the simulator root folder list
    const SimulatorProfile* profile;   // written into Variables on load; names the simulator
    int pictureId;
    int addonListsOffset;              // pixels the add-on lists sit below their FS2004 place
};

// The window's controls for a variant, as a layout table.
std::array<ControlLayout, 5> SimulatorLayout(const SimulatorVariant& variant);

class SimulatorWindow : public PictureWindow {
public:
    // What INSTALL runs: the add-on folder shown at the click and the recorded root.
    using Installer = std::function<void(const std::wstring& addonFolder, const std::wstring& simulatorRoot)>;

    explicit SimulatorWindow(const SimulatorVariant& variant, Installer installer);

    const SimulatorVariant& Variant() const noexcept { return variant_; }
    Simulator WindowSimulator() const noexcept { return variant_.profile->simulator; }

    FolderList& RootList() const;
    DriveList& AddonDrive() const;
    FolderList& AddonFolder() const;

protected:
    void ConnectEvents() override;
    void OnLoad() override;

private:
    void OnRootChange();
    void OnAddonDriveChange();
    void OnInstallClick();
    std::wstring MeantAddonFolder() const;

    SimulatorVariant variant_;
    Installer install_;
};

}  // namespace wingdock
