#pragma once
// The design both install windows share: a root folder list for the simulator, a drive
// list and a folder list for the add-on, INSTALL over its drawing and the title banner
// back to the intro. A variant gives what differs between the simulators.
//
// What INSTALL and the installed add-ons link lead to is the install session's
// (InstallSession): the window passes the user's actions on, asks what the session asks,
// and shows what it is told: the wait cursor while the session reads, an install's or
// removal's progress over the add-on drawing, and no other action taken meanwhile.
//
// A folder or .zip dropped on the window opens in the add-on list; so does the path the
// program was started with, in the first install window opened (with the root folder it
// was started with in the root list). Alt+I is INSTALL and Alt+B the banner.
//
// Where Windows refuses the right to write into the simulator's folders, the window offers
// to start Wingdock again as administrator, at this simulator with the same two folders.

#include "engine/simulator/SimulatorProfile.h"
#include "ui/InstallSession.h"
#include "ui/InstallStatusPanel.h"
#include "ui/StartPaths.h"
#include "ui/toolkit/PictureWindow.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wingdock {

class DriveList;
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

class SimulatorWindow : public PictureWindow, private SessionView {
public:
    using Installer = InstallSession::Installer;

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
    // INSTALL's decision is made and while its questions are open.
    bool Working() const noexcept { return session_.Busy(); }
    // What the panel over the add-on drawing shows.
    const InstallStatus& Status() const noexcept { return status_; }

protected:
    void ConnectEvents() override;
    void OnLoad() override;
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void PaintOverlay(HDC dc) const override;
    void OnDroppedFiles(const std::vector<std::wstring>& paths) override;

private:
    void OnRootChange();
    void OnAddonDriveChange();
    void OnInstallClick();
    void OnBannerClick();
    void OnInstalledAddonsClick();
    void OpenStartPaths(const StartPaths& paths);

    // What the install session asks of the window (SimulatorWindowInstall.cpp).
    bool AskYesNo(const std::wstring& question) override;
    Answer AskYesNoCancel(const std::wstring& question) override;
    void ShowWarning(const std::wstring& text) override;
    std::optional<std::wstring> ChooseAircraft(const std::wstring& livery,
                                               const std::vector<const InstalledAircraft*>& candidates) override;
    std::optional<InstallRecord> ChooseAddonToRemove(const std::wstring& simulatorRoot, RecordsFolder found) override;
    bool RestartAsAdministrator() override;
    void ShowBusy(SessionBusy busy) override;
    void ShowStatus(InstallStatus status) override;
    void Close() override;

    SimulatorVariant variant_;
    InstallStatus status_;
    SessionBusy busy_ = SessionBusy::Idle;  // as shown: which input the lists refuse
    HWND focusBefore_ = nullptr;            // the control that had the keyboard before work grayed the lists
    StartPaths startPaths_;                 // the program's start paths, opened once the window shows
    InstallSession session_;                // last: its tasks end before the rest of the window goes
};

}  // namespace wingdock
