// The link under the root list opens the dialog of installed add-ons; the dialog works
// from the keyboard alone, and Remove takes the chosen add-on out through the window.
#include "InstallWindowTestSupport.h"

#include "engine/addon/AddonLocation.h"
#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "engine/install/InstallAddon.h"
#include "engine/records/InstallRecord.h"
#include "resources/ResourceIds.h"
#include "support/AddonFixture.h"
#include "support/DialogBoxes.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/UnixPrograms.h"
#include "ui/InstallStatusPanel.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/TextLink.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <functional>
#include <thread>

namespace wingdock {
namespace {

using fixtures::Mentions;
using namespace test;

using InstalledAddonsDialogTest = InstallWindowFixture;

constexpr const wchar_t* kCaption = L"Installed add-ons - FSX";

// What the test's second thread saw of the dialog and did in it with the keyboard.
struct DialogSeen {
    std::vector<std::wstring> rows;       // the Add-on column, top to bottom
    std::vector<std::wstring> installed;  // the Installed column
    std::vector<std::wstring> files;      // the Files column
    std::wstring noneText;                // the text shown when there are none
    bool removeEnabled = false;
};

std::wstring ItemText(HWND list, int row, int column = 0) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// On a thread of its own: waits for the dialog, reads it, then presses `keys` one by one
// with the real keyboard, as the user would, while the window's thread runs the dialog.
class DialogDriver {
public:
    explicit DialogDriver(std::vector<WORD> keys)
        : thread_([this, keys = std::move(keys)] {
              HWND dialog = nullptr;
              // Shown, so filled: it is found by its caption as soon as it is made.
              found_ = fixtures::WaitFor([&] { return (dialog = VisibleDialog(kCaption)) != nullptr; });
              if (!found_) {
                  done_ = true;
                  return;
              }
              const HWND list = GetDlgItem(dialog, IDC_ADDON_LIST);
              if (IsWindowVisible(list)) {
                  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
                  for (int row = 0; row < count; ++row) {
                      seen_.rows.push_back(ItemText(list, row));
                      seen_.installed.push_back(ItemText(list, row, 1));
                      seen_.files.push_back(ItemText(list, row, 2));
                  }
              }
              wchar_t none[512] = {};
              GetWindowTextW(GetDlgItem(dialog, IDC_NONE_FOUND), none, static_cast<int>(std::size(none)));
              seen_.noneText = IsWindowVisible(GetDlgItem(dialog, IDC_NONE_FOUND)) ? none : L"";
              seen_.removeEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_REMOVE)) != FALSE;
              foreground_ = fixtures::WaitFor([&] { return GetForegroundWindow() == dialog; });
              for (const WORD key : keys) {
                  PressKey(key);
              }
              closed_ = fixtures::WaitFor([&] { return !IsWindow(dialog); });
              if (!closed_) {
                  // Ends the dialog's modal loop, so the test reports its failure instead of hanging.
                  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
              }
              done_ = true;
          }) {}
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // True once the thread has done with the dialog; the window's thread pumps meanwhile.
    bool Done() const noexcept { return done_; }

    // Waits for the thread; what it saw, once the dialog has closed.
    const DialogSeen& Finish() {
        thread_.join();
        EXPECT_TRUE(found_) << "the dialog was shown";
        EXPECT_TRUE(foreground_) << "the dialog came to the front for the keys";
        EXPECT_TRUE(closed_) << "the keys closed the dialog";
        return seen_;
    }

private:
    DialogSeen seen_;
    std::atomic<bool> found_{false};
    std::atomic<bool> foreground_{false};
    std::atomic<bool> closed_{false};
    std::atomic<bool> done_{false};
    std::jthread thread_;
};

// An FSX root with two add-ons installed into it, Cub first and then Trainer.
struct TwoInstalls {
    fixtures::TempFolder start;
    std::wstring root = start / L"FSX";
    explicit TwoInstalls(bool install = true) {
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        if (!install) {
            return;
        }
        for (const wchar_t* name : {L"Cub", L"Trainer"}) {
            const std::wstring addon = start / (L"Add-ons\\" + std::wstring(name));
            fixtures::MakeAddon(addon, {{L"aircraft.cfg", "c"}, {L"Gauges\\" + std::wstring(name) + L".gau", "g"}});
            InstallAddon(LocateAddon(addon), root, FsxProfile);
        }
    }
};

// Opens the dialog from the keyboard: Tab from the root list to the link, then `key`.
void OpenWithKeyboard(SimulatorWindow& window, WORD key) {
    SetFocus(window.RootList().Handle());
    PressKey(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == window.InstalledAddonsLink().Handle(); }));
    PressKey(key);
}

// Opens the dialog over `window`'s root list at `root` with Enter on the link and presses
// `keys` in it; `seen` is what it showed, once it has closed.
void UseWithKeys(SimulatorWindow& window, const std::wstring& root, std::vector<WORD> keys, DialogSeen& seen) {
    window.RootList().SetPath(root);
    DialogDriver driver(std::move(keys));
    OpenWithKeyboard(window, VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return driver.Done(); }, 30s));
    seen = driver.Finish();
}

TEST_F(InstalledAddonsDialogTest, FromTheKeyboardRemoveTakesTheChosenAddonOut) {
    for (const WORD openWith : {static_cast<WORD>(VK_RETURN), static_cast<WORD>(VK_SPACE)}) {
        SCOPED_TRACE(openWith == VK_RETURN ? "opened with Enter" : "opened with Space");
        TwoInstalls installs;
        CurrentFolderScope current(installs.start.Path());
        const AnsweredQuestions confirm(true);
        SimulatorWindow& window = Show(WindowKind::FSX);
        window.RootList().SetPath(installs.root);
        // Down to the second line (Cub, the older), then Enter: Remove, the default button.
        DialogDriver driver({VK_DOWN, VK_RETURN});

        OpenWithKeyboard(window, openWith);

        ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Removed; }, 30s));
        const DialogSeen& seen = driver.Finish();
        EXPECT_EQ(seen.rows, (std::vector<std::wstring>{L"Trainer", L"Cub"})) << "newest first";
        EXPECT_TRUE(seen.removeEnabled);
        ASSERT_EQ(confirm.Asked().size(), 1U);
        EXPECT_TRUE(Mentions(confirm.Asked()[0], L"Remove Cub")) << ToUtf8(confirm.Asked()[0]);
        // aircraft.cfg, and the gauge in Gauges and in the aircraft's own folder.
        EXPECT_EQ(StatusDetail(window.Status()), L"Cub (3 files)");
        EXPECT_FALSE(fixtures::PathExists(installs.root + L"\\SimObjects\\Airplanes\\Cub"));
        EXPECT_FALSE(fixtures::PathExists(installs.root + L"\\Gauges\\Cub.gau"));
        EXPECT_TRUE(fixtures::PathExists(installs.root + L"\\SimObjects\\Airplanes\\Trainer"));
        EXPECT_EQ(ReadRecords(installs.root).size(), 1U);
        CloseProgramWindows();
    }
    EXPECT_TRUE(warnings_.Warnings().empty());
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

// After a removal, an INSTALL that is refused is told in an install's words, not the removal's.
TEST_F(InstalledAddonsDialogTest, AnInstallRefusedAfterARemovalIsToldAsAnInstall) {
    TwoInstalls installs;
    CurrentFolderScope current(installs.start.Path());
    const AnsweredQuestions confirm(true);
    SimulatorWindow& window = Show(WindowKind::FSX);
    window.RootList().SetPath(installs.root);
    DialogDriver driver({VK_RETURN});
    OpenWithKeyboard(window, VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Removed; }, 30s));
    driver.Finish();
    // The open add-on folder is gone by the click, so reading it fails before anything is planned.
    const std::wstring gone = installs.start / L"Gone";
    fixtures::MakeFolders(gone);
    window.AddonFolder().SetPath(gone);
    ASSERT_TRUE(RemoveDirectoryW(gone.c_str()));

    ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));

    ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == 1; }));
    const std::wstring& text = warnings_.Warnings().back().text;
    EXPECT_TRUE(text.starts_with(L"The add-on was not installed")) << ToUtf8(text);
    EXPECT_FALSE(Mentions(text, L"remove")) << ToUtf8(text);
    CloseProgramWindows();
}

// The list shows when each add-on was installed in the user's own time: the window tests
// run 5 h 30 min east of UTC (TZ in tests/CMakeLists.txt), where a UTC time would show.
TEST_F(InstalledAddonsDialogTest, EachLineShowsTheAddonWhenItWasInstalledInLocalTimeAndItsFiles) {
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);
    ASSERT_EQ(zone.Bias, -330) << "not run in the test's time zone";
    TwoInstalls root(false);
    struct Written {
        const wchar_t* addon;
        SYSTEMTIME utc;
        std::size_t files;
        std::vector<std::wstring> titles;  // the aircraft's, as the simulator lists them
    };
    // New Year's Eve in UTC is already New Year's Day there.
    const Written written[] = {
        {L"Cub", {2026, 6, 1, 15, 7, 5, 9, 0}, 1, {L"Cub Yellow", L"Cub Red", L"Cub Blue", L"Cub Green"}},
        {L"Trainer", {2026, 12, 4, 31, 20, 0, 0, 0}, 2, {L"Trainer Red", L"Trainer Blue"}}};
    for (const Written& w : written) {
        InstallRecord record;
        record.addon = w.addon;
        record.titles = w.titles;
        record.source = L"C:\\Downloads\\" + record.addon;
        SystemTimeToFileTime(&w.utc, &record.installed);
        record.name = RecordName(record.installed, record.addon);
        for (std::size_t i = 0; i < w.files; ++i) {
            record.files.push_back({L"Gauges\\g" + std::to_wstring(i) + L".gau", false, 1, 0x12345678U, 0, 0});
        }
        const std::string text = FormatRecord(record);
        fixtures::WriteTextFile(path::Display(RecordFileOf(root.root, record.name)), text);
    }
    CurrentFolderScope current(root.start.Path());

    DialogSeen seen;
    ASSERT_NO_FATAL_FAILURE(UseWithKeys(Show(WindowKind::FSX), root.root, {VK_ESCAPE}, seen));

    EXPECT_EQ(seen.rows, (std::vector<std::wstring>{L"Trainer: Trainer Red, Trainer Blue", L"Cub: 4 variations"}))
        << "newest first, each named by its titles or, when it has many, their number";
    EXPECT_EQ(seen.installed, (std::vector<std::wstring>{L"1 Jan 2027 01:30", L"15 Jun 2026 12:35"}));
    EXPECT_EQ(seen.files, (std::vector<std::wstring>{L"2", L"1"}));
    CloseProgramWindows();
}

TEST_F(InstalledAddonsDialogTest, EscapeAndNoChangeNothing) {
    struct Case {
        const char* what;
        std::vector<WORD> keys;
        bool confirmation;  // the answer to Remove's question
        std::size_t asked;
    };
    const Case cases[] = {
        {"Escape closes the dialog", {VK_ESCAPE}, true, 0},
        {"No to Remove's question, then Escape", {VK_RETURN, VK_ESCAPE}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoInstalls installs;
        CurrentFolderScope current(installs.start.Path());
        const AnsweredQuestions confirm(c.confirmation);
        SimulatorWindow& window = Show(WindowKind::FSX);
        const auto before = fixtures::TreeOf(installs.root);

        DialogSeen seen;
        ASSERT_NO_FATAL_FAILURE(UseWithKeys(window, installs.root, c.keys, seen));

        EXPECT_EQ(confirm.Asked().size(), c.asked);
        EXPECT_FALSE(window.Working());
        EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(installs.root)), "");
        CloseProgramWindows();
    }
}

// A record that names a place outside the simulator is listed as damaged, with its first bad
// line, and Remove on it explains instead of removing anything.
TEST_F(InstalledAddonsDialogTest, ADamagedRecordIsListedButNeverRemoved) {
    TwoInstalls installs;
    fixtures::WriteTextFile(installs.start / L"victim.txt", "the user's own file");
    InstallRecord planted = ReadRecords(installs.root).front();
    planted.name = L"2026-12-13 090000 Planted";
    planted.files.push_back({L"..\\victim.txt", false, 19, 0x1234, 0, 0});
    fixtures::WriteTextFile(installs.root + L"\\Wingdock\\" + planted.name + L".txt", FormatRecord(planted));
    CurrentFolderScope current(installs.start.Path());
    const AnsweredQuestions confirm(true);
    SimulatorWindow& window = Show(WindowKind::FSX);
    window.RootList().SetPath(installs.root);
    const auto before = fixtures::TreeOf(installs.start.Path());
    // To the last line (the damaged record), Remove, then close.
    DialogDriver driver({VK_END, VK_RETURN, VK_ESCAPE});

    OpenWithKeyboard(window, VK_RETURN);

    ASSERT_TRUE(PumpUntil([&] { return driver.Done(); }, 30s));
    const DialogSeen& seen = driver.Finish();
    const RecordsFolder folder = ReadRecordsFolder(installs.root);
    ASSERT_EQ(folder.damaged.size(), 1U);
    const std::wstring damagedLine = L"Damaged record \"" + planted.name + L"\" (can't be removed, line " +
                                     std::to_wstring(folder.damaged[0].damage.line) + L")";
    EXPECT_EQ(seen.rows, (std::vector<std::wstring>{L"Trainer", L"Cub", damagedLine}));
    EXPECT_TRUE(confirm.Asked().empty()) << "no removal was offered";
    ASSERT_EQ(warnings_.Warnings().size(), 1U);
    const std::wstring& told = warnings_.Warnings()[0].text;
    EXPECT_TRUE(Mentions(told, L"is damaged")) << ToUtf8(told);
    EXPECT_TRUE(Mentions(told, L"\"..\\victim.txt\" climbs out")) << ToUtf8(told);
    EXPECT_FALSE(window.Working());
    EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(installs.start.Path())), "");
    CloseProgramWindows();
}

TEST_F(InstalledAddonsDialogTest, WithNoRecordItSaysSoAndEnterCloses) {
    TwoInstalls root(false);
    CurrentFolderScope current(root.start.Path());

    DialogSeen seen;
    ASSERT_NO_FATAL_FAILURE(UseWithKeys(Show(WindowKind::FSX), root.root, {VK_RETURN}, seen));

    EXPECT_TRUE(seen.rows.empty());
    EXPECT_TRUE(Mentions(seen.noneText, L"No add-on installed by Wingdock was found in \"" + root.root + L"\""))
        << ToUtf8(seen.noneText);
    EXPECT_FALSE(seen.removeEnabled);
}

}  // namespace
}  // namespace wingdock
