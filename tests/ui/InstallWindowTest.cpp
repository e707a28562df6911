// The events of the two install windows, as a table over the two variants.
#include "InstallWindowTestSupport.h"
#include "engine/base/Utf8.h"

#include "ui/ChosenRoots.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/InstallStatusPanel.h"
#include "ui/SimulatorControls.h"
#include "ui/toolkit/ClickRegion.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/TextLink.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using namespace test;

// Adds to the shared fixture a way to measure where a control's child window really sits.
class InstallWindowTest : public InstallWindowFixture {
protected:
    // The rectangle of a control's child window in its parent's client area.
    static Rect ChildRect(HWND child) {
        // Zeroed so that a failed GetWindowRect leaves an empty rectangle rather than garbage.
        RECT rect{};
        GetWindowRect(child, &rect);
        // GetWindowRect gives screen coordinates; MapWindowPoints with a null source maps both
        // corners, read as two POINTs, into the parent's client area.
        MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
        // Corners become left, top, width and height; corners (56,176) and (257,362), for example,
        // give {56, 176, 201, 186}.
        return Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    }
};

TEST_F(InstallWindowTest, EachVariantHasItsCaptionAndItsControlsAtTheirPlacesInTabOrder) {
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        SimulatorWindow& window = Show(c.kind);
        wchar_t caption[64] = {};
        // The 64-character buffer holds either caption in the table; a longer caption would be cut
        // and fail the comparison.
        GetWindowTextW(window.Handle(), caption, 64);
        EXPECT_STREQ(caption, c.caption);

        struct Expected {
            const wchar_t* name;
            ControlKind kind;
            Rect bounds;
            int tabIndex;
        };
        // The add-on lists' top comes from the case because it differs by variant: 280 or 288 for
        // DrivAddon, with DirAddon 24 below.
        const Expected controls[] = {
            {c.rootList, ControlKind::FolderListWithDrives, {56, 176, 201, 186}, 0},
            {L"LnkInstalled", ControlKind::TextLink, {56, 376, 201, 20}, 1},
            {L"DrivAddon", ControlKind::DriveList, {384, c.addonListsTop, 201, 21}, 2},
            {L"DirAddon", ControlKind::FolderList, {384, c.addonListsTop + 24, 201, 111}, 3},
            {L"CmdInstall", ControlKind::ClickRegion, {400, 432, 161, 49}, 4},
            {L"CmdIntro", ControlKind::ClickRegion, {48, 24, 561, 49}, 5},
        };
        for (const Expected& expected : controls) {
            SCOPED_TRACE(ToUtf8(expected.name));
            const Control& control = window.ControlNamed<Control>(expected.name);
            EXPECT_EQ(control.Kind(), expected.kind);
            EXPECT_EQ(control.Bounds(), expected.bounds);
            EXPECT_EQ(control.TabIndex(), expected.tabIndex);
            // Click regions are checked by their Bounds only; the other kinds have child windows,
            // whose real places must match the table too.
            if (expected.kind != ControlKind::ClickRegion) {
                EXPECT_EQ(ChildRect(control.Handle()), expected.bounds) << "where the list really is";
            }
        }
        // Each variant has only its own root list; asking for the other variant's list name throws
        // std::logic_error.
        EXPECT_THROW(window.ControlNamed<FolderList>(c.otherRootList), std::logic_error);

        // From the keyboard: root list, the link to the installed add-ons, drive list, add-on
        // list, and round again.
        const HWND order[] = {window.RootList().Handle(), window.InstalledAddonsLink().Handle(),
                              window.AddonDrive().Handle(), window.AddonFolder().Handle(), window.RootList().Handle()};
        // The root list has focus once the window is shown. Each Tab moves one stop, and the fifth
        // entry checks that the order wraps back to the root list without stopping on either click
        // region.
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == order[0]; }));
        for (size_t i = 1; i < std::size(order); ++i) {
            PressKey(VK_TAB);
            EXPECT_TRUE(PumpUntil([&] { return GetFocus() == order[i]; })) << "tab stop " << i;
        }
    }
}

// What a slot of the install window names in a variant's layout table.
struct SlotInTable {
    std::wstring_view name;  // of the entry at the slot's place; empty when the table has none there
    bool madeAsItsClass;     // the entry's kind is made as the slot's class
};

template <typename ControlType>
SlotInTable InTable(const SimulatorLayoutTable& layout, ControlSlot<ControlType> slot) {
    // A slot whose index is past the end of the table gives an empty name and false, so both
    // checks fail instead of reading beyond the table.
    if (slot.index >= layout.size()) {
        return {.name = {}, .madeAsItsClass = false};
    }
    // MakesControl tells whether the entry's kind is made as the slot's control class.
    return {.name = layout[slot.index].name, .madeAsItsClass = MakesControl<ControlType>(layout[slot.index].kind)};
}

// The slots the window reaches its controls by fit the layout table of both variants: each
// is at the entry of its control, made as the slot's class.
TEST(SimulatorControls, EachSlotIsAtItsControlInTheLayoutOfBothVariants) {
    // Reads each variant's layout table directly; no window is shown.
    for (const SimulatorVariant* variant : {&Fs9WindowVariant, &FsxWindowVariant}) {
        const SimulatorLayoutTable layout = SimulatorLayout(*variant);
        SCOPED_TRACE(ToUtf8(std::wstring(variant->caption)));
        struct Case {
            SlotInTable found;
            std::wstring_view name;
        };
        const Case cases[] = {
            {InTable(layout, kSimulatorControls.rootList), variant->rootListName},
            {InTable(layout, kSimulatorControls.installedAddonsLink), L"LnkInstalled"},
            {InTable(layout, kSimulatorControls.addonDrive), L"DrivAddon"},
            {InTable(layout, kSimulatorControls.addonFolder), L"DirAddon"},
            {InTable(layout, kSimulatorControls.install), L"CmdInstall"},
            {InTable(layout, kSimulatorControls.banner), L"CmdIntro"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(ToUtf8(std::wstring(c.name)));
            EXPECT_EQ(c.found.name, c.name);
            EXPECT_TRUE(c.found.madeAsItsClass);
        }
    }
}

TEST_F(InstallWindowTest, LoadingRemembersTheRootTheListShowsForThatSimulatorOnly) {
    fixtures::TempFolder start;
    CurrentFolderScope current(start.Path());
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        ChosenRoots& roots = TheChosenRoots();
        // What an earlier window of the other simulator left behind.
        roots = ChosenRoots{};
        // Only the other simulator has a recorded root, so loading must neither use nor overwrite
        // it.
        roots.Remember(c.other, L"C:\\the other simulator");

        SimulatorWindow& window = Show(c.kind);
        // With nothing recorded for this simulator, the root list opens at the current folder, and
        // loading records that folder for this simulator only.
        EXPECT_TRUE(SamePath(window.RootList().Path(), start.Path())) << ToUtf8(window.RootList().Path());
        EXPECT_EQ(roots.For(c.profile->simulator), window.RootList().Path());
        EXPECT_EQ(roots.For(c.other), L"C:\\the other simulator");
        // Both lists start at the same folder.
        EXPECT_EQ(window.AddonFolder().Path(), window.RootList().Path());
    }
}

TEST_F(InstallWindowTest, OpeningAFolderInTheRootListRecordsItForThatSimulatorOnly) {
    fixtures::TempFolder start;
    // Gives the current folder exactly one subfolder, so Down then Return opens it.
    fixtures::MakeFolders(start / L"Microsoft Games");
    CurrentFolderScope current(start.Path());
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        TheChosenRoots() = ChosenRoots{};
        TheChosenRoots().Remember(c.other, L"C:\\the other simulator");
        SimulatorWindow& window = Show(c.kind);
        const std::wstring addonFolder = window.AddonFolder().Path();
        // The keys below go to the root list, so the test first waits until the list has focus.
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == window.RootList().Handle(); }));

        // The open folder is highlighted; its only subfolder is the next line.
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
        // Opening happens through the message loop, so the test waits for the path to change
        // before checking it.
        ASSERT_TRUE(PumpUntil([&] { return window.RootList().Path() != addonFolder; }));
        EXPECT_TRUE(SamePath(window.RootList().Path(), start / L"Microsoft Games"));
        EXPECT_EQ(TheChosenRoots().For(c.profile->simulator), window.RootList().Path());
        EXPECT_EQ(TheChosenRoots().For(c.other), L"C:\\the other simulator");
        EXPECT_EQ(window.AddonFolder().Path(), addonFolder) << "the add-on list stays";

        // Going up again records the folder above (line 0 is Drives, line 1 the drive root).
        window.RootList().Open(1);
        // Reading() stays true while the list loads the folder; the path is checked only after
        // that.
        EXPECT_TRUE(PumpUntil([&] { return !window.RootList().Reading(); }));
        // The first three characters of the start path are its drive root, such as "C:\".
        EXPECT_EQ(window.RootList().Path(), start.Path().substr(0, 3));
        EXPECT_EQ(TheChosenRoots().For(c.profile->simulator), window.RootList().Path());
    }
}

TEST_F(InstallWindowTest, ADriveChosenInDrivAddonMovesOnlyDirAddonToThatDrive) {
    fixtures::TempFolder start;  // on drive C:
    CurrentFolderScope current(start.Path());
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        SimulatorWindow& window = Show(c.kind);
        const std::wstring root = window.RootList().Path();
        SetFocus(window.AddonDrive().Handle());
        // Typing Y in the focused drive list chooses drive Y:, which the add-on list must then
        // open at its root.
        PressKey('Y');
        ASSERT_TRUE(PumpUntil([&] { return window.AddonFolder().Path() == L"Y:\\"; }))
            << ToUtf8(window.AddonFolder().Path());
        // The drive list shows the letter in lower case, so only its first two characters are
        // compared.
        EXPECT_EQ(window.AddonDrive().Drive().substr(0, 2), L"y:");
        // The root list, and the root recorded for this simulator, stay as they were.
        EXPECT_EQ(window.RootList().Path(), root);
        EXPECT_EQ(TheChosenRoots().For(c.profile->simulator), root);
        EXPECT_TRUE(warnings_.Warnings().empty());
    }
}

TEST_F(InstallWindowTest, InstallRunsWithTheAddonFolderShownAtTheClickAndTheChosenRootUnderTheWaitCursor) {
    fixtures::TempFolder start;
    MakeBothSimulatorRoots(start / L"Simulator");
    fixtures::MakeAddon(start / L"Add-ons\\First", {{L"aircraft.cfg", "[fltsim.0]\ntitle=First\n"}});
    fixtures::MakeAddon(start / L"Add-ons\\Second", {{L"aircraft.cfg", "[fltsim.0]\ntitle=Second\n"}});
    CurrentFolderScope current(start.Path());
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        struct Call {
            std::wstring addonFolder;
            std::wstring simulatorRoot;
        };
        // Written by the install's thread; read once the window has taken its end.
        std::vector<Call> calls;
        // Loaded once and compared by handle with GetCursor, which returns the cursor the window
        // currently shows.
        const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
        ShowWindow([&] {
            return c.make([&](const PreparedInstall& prepared, WorkProgress&) {
                // Records the add-on path as shown and the root, which the test compares after
                // each install ends.
                calls.push_back({prepared.plan.addon.Shown(), prepared.plan.simulatorRoot});
                return InstallResult{};
            });
        });
        SimulatorWindow& window = *OpenInstallWindow();
        window.RootList().SetPath(start / L"Simulator");
        window.AddonFolder().SetPath(start / L"Add-ons\\First");
        // Both installs below use the same client point.
        const POINT install = ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y);

        ClickAt(install);
        ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }));
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_TRUE(SamePath(calls[0].addonFolder, start / L"Add-ons\\First"));
        EXPECT_TRUE(SamePath(calls[0].simulatorRoot, start / L"Simulator"));
        // Moving the mouse makes the window set its cursor again, so GetCursor reports the cursor
        // in use after the install.
        MoveMouseTo(ScreenPointOf(window.Handle(), 100, 100));
        EXPECT_TRUE(PumpUntil([&] { return GetCursor() != wait; })) << "no wait cursor once it is done";

        // The add-on folder is read at the click, not when the list changed.
        window.AddonFolder().SetPath(start / L"Add-ons\\Second");
        // A right click on the region also starts an install, and it reads the add-on list as it
        // is at that moment.
        ClickAt(install, Button::Right);
        ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }));
        ASSERT_EQ(calls.size(), 2U);
        EXPECT_TRUE(SamePath(calls[1].addonFolder, start / L"Add-ons\\Second"));
        EXPECT_TRUE(SamePath(calls[1].simulatorRoot, start / L"Simulator"));

        // Neither install raised a warning, and the window stayed open.
        EXPECT_TRUE(warnings_.Warnings().empty()) << "success is silent";
        EXPECT_EQ(OpenWindow(), &window);
    }
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

TEST_F(InstallWindowTest, TheBannerShowsTheIntro) {
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        SimulatorWindow& window = Show(c.kind);
        const HWND installWindow = window.Handle();
        // A click on the banner region leaves the install window.
        ClickAt(ScreenPointOf(installWindow, kBannerPoint.x, kBannerPoint.y));
        // Waits until a different window is the open one.
        ASSERT_TRUE(PumpUntil([&] { return OpenWindow() != nullptr && OpenWindow()->Handle() != installWindow; }));
        EXPECT_EQ(OpenWindow()->Caption(), L"Wingdock");
        // The install window is destroyed, not merely hidden.
        EXPECT_FALSE(IsWindow(installWindow));
    }
}

}  // namespace
}  // namespace wingdock
