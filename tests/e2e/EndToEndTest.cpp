// The whole program from outside: the real Wingdock.exe, driven with the real mouse and
// keyboard at the positions of its layout, installing add-ons into simulator folders.
#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "engine/records/InstallRecord.h"
#include "support/DialogBoxes.h"
#include "support/RunningProgram.h"
#include "support/ScopedRegistryValue.h"
#include "support/ZipWriter.h"

#include "engine/simulator/SimulatorProfile.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/AddonFolders.h"
#include "ui/CommandLine.h"
#include "ui/IntroWindow.h"
#include "ui/SimulatorWindowVariants.h"
#include "ui/StartArguments.h"
#include "ui/UiTestSupport.h"
#include "ui/toolkit/Drives.h"
#include "ui/toolkit/FolderLines.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/FolderScan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wingdock {
namespace {

using namespace test;

// A folder list of the running program, seen from outside. The test knows which folder
// it shows and works out its lines as the list does; a root list has the Drives line on top.
class OutsideFolderList {
public:
    OutsideFolderList(HWND list, std::wstring shown, bool drivesLine, FolderSource source = DiskFolders())
        : list_(list), shown_(std::move(shown)), drivesLine_(drivesLine), source_(std::move(source)) {}

    HWND Handle() const noexcept { return list_; }

    // Waits until the list shows `folder`: its lines, with the open folder highlighted.
    bool Shows(const std::wstring& folder) {
        const std::vector<FolderLine> entries = EntriesOf(folder);
        const int open = OpenIndex(entries);
        const bool shown = PumpUntil([&] {
            return Count() == static_cast<int>(entries.size()) && Highlighted() == open &&
                   Line(open) == entries[open].label;
        });
        if (shown) {
            shown_ = folder;
        }
        return shown;
    }

    // Opens `folder`, a line of the list, with the arrow keys and Enter (the list has the focus).
    bool OpenWithKeyboard(const std::wstring& folder) {
        const int target = IndexOf(folder);
        if (target < 0) {
            return false;
        }
        while (Highlighted() != target) {
            const int from = Highlighted();
            PressKey(from < target ? VK_DOWN : VK_UP);
            if (!PumpUntil([&] { return Highlighted() != from; })) {
                return false;
            }
        }
        PressKey(VK_RETURN);
        return Shows(folder);
    }

    // Opens `folder`, a line of the list, with a double-click on it.
    bool OpenWithDoubleClick(const std::wstring& folder) {
        const int target = IndexOf(folder);
        const int top = static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0));
        const int height = static_cast<int>(SendMessageW(list_, LB_GETITEMHEIGHT, 0, 0));
        RECT client{};
        GetClientRect(list_, &client);
        const int y = (target - top) * height + height / 2;
        if (target < 0 || y < 0 || y >= client.bottom) {
            ADD_FAILURE() << "the line is not in view";
            return false;
        }
        POINT point{client.right / 2, y};
        ClientToScreen(list_, &point);
        DoubleClickAt(point);
        return Shows(folder);
    }

private:
    std::vector<FolderLine> EntriesOf(const std::wstring& folder) const {
        const FolderListing listing = source_.list(folder);
        std::vector<FolderLine> lines = FolderLines(folder, listing.subfolders, listing.archives);
        return drivesLine_ ? UnderDrivesLine(std::move(lines)) : lines;
    }
    static int OpenIndex(const std::vector<FolderLine>& entries) {
        const auto firstClosed =
            std::find_if(entries.begin(), entries.end(), [](const FolderLine& entry) { return !entry.open; });
        return static_cast<int>(firstClosed - entries.begin()) - 1;
    }
    int IndexOf(const std::wstring& folder) const {
        const std::vector<FolderLine> entries = EntriesOf(shown_);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (CompareStringOrdinal(entries[i].path.c_str(), -1, folder.c_str(), -1, TRUE) == CSTR_EQUAL) {
                return static_cast<int>(i);
            }
        }
        ADD_FAILURE() << ToUtf8(folder) << " is not a line of the list showing " << ToUtf8(shown_);
        return -1;
    }
    int Count() const { return static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0)); }
    int Highlighted() const { return static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)); }
    std::wstring Line(int index) const {
        const LRESULT length = SendMessageW(list_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length < 0) {
            return {};
        }
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        const LRESULT copied =
            SendMessageW(list_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
        return text;
    }

    HWND list_;
    std::wstring shown_;
    bool drivesLine_;
    FolderSource source_;
};

// The drive the program's drive list shows, as the machine's drive text.
std::wstring DriveShown(HWND combo) {
    const int selected = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    const std::vector<std::wstring> drives = MachineDriveTexts();
    return selected >= 0 && selected < static_cast<int>(drives.size()) ? drives[static_cast<size_t>(selected)] : L"";
}

// An install window of the running program and its three lists.
struct InstallWindow {
    HWND window;
    std::span<const ControlLayout> layout;
    OutsideFolderList root;
    HWND drives;
    OutsideFolderList addon;
};

// Waits for the install window of `variant`; its lists start at `startFolder`, or the
// root list at `rootStart` when given.
InstallWindow FindInstallWindow(const RunningProgram& program, const SimulatorVariant& variant,
                                const SimulatorLayoutTable& layout, const std::wstring& startFolder,
                                const std::wstring& rootStartGiven = L"") {
    const std::wstring rootStart = rootStartGiven.empty() ? startFolder : rootStartGiven;
    const HWND window = program.WaitForWindow(std::wstring(variant.caption).c_str());
    EXPECT_NE(window, nullptr) << ToUtf8(std::wstring(variant.caption));
    return InstallWindow{
        window, layout, OutsideFolderList(ChildAt(window, BoundsOf(layout, variant.rootListName)), rootStart, true),
        ChildAt(window, BoundsOf(layout, L"DrivAddon")),
        OutsideFolderList(ChildAt(window, BoundsOf(layout, L"DirAddon")), startFolder, false, AddonFolders())};
}

// Moves the focus with Tab (or Shift+Tab) until `target` has it.
bool FocusWithTab(const RunningProgram& program, HWND target, bool backwards = false) {
    for (int presses = 0; presses < 3 && program.Focus() != target; ++presses) {
        const HWND from = program.Focus();
        PressKey(VK_TAB, backwards);
        PumpUntil([&] { return program.Focus() != from; });
    }
    return program.Focus() == target;
}

// Waits until the window's install or removal has ended (its lists take input again) and
// the window's thread has handled that end, so that whatever it has to say is on screen.
::testing::AssertionResult WorkEnded(const InstallWindow& window) {
    if (!PumpUntil([&] { return IsWindowEnabled(window.root.Handle()) != FALSE; }, 30s)) {
        return ::testing::AssertionFailure() << "the work did not end: the lists take no input";
    }
    // Sent messages are handled between the window's own, or while it shows a box.
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(window.window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &answer) == 0) {
        return ::testing::AssertionFailure() << "the window does not answer";
    }
    return ::testing::AssertionSuccess();
}

// WorkEnded for an install, whose record (its last step) must then name `addonName`.
::testing::AssertionResult InstallEnded(const InstallWindow& window, const std::wstring& root,
                                        const std::wstring& addonName) {
    if (::testing::AssertionResult ended = WorkEnded(window); !ended) {
        return ended;
    }
    const std::vector<InstallRecord> records = ReadRecords(root);
    if (std::none_of(records.begin(), records.end(),
                     [&](const InstallRecord& record) { return record.addon == addonName; })) {
        return ::testing::AssertionFailure() << "no install record of " << ToUtf8(addonName);
    }
    return ::testing::AssertionSuccess();
}

// Waits until the add-on at `addon` stands installed in `root`, then until the install has
// ended with its record (InstallEnded); if either never comes, says what is missing.
::testing::AssertionResult InstalledInTime(const InstallWindow& window, const std::wstring& root,
                                           const SimulatorProfile& profile, const std::wstring& addon) {
    if (!PumpUntil([&] { return fixtures::MissingFromInstall(root, profile, addon).empty(); }, 30s)) {
        return ::testing::AssertionFailure() << ToUtf8(fixtures::MissingFromInstall(root, profile, addon));
    }
    return InstallEnded(window, root, path::LastName(addon));
}

// Closes a message box with the Enter key, as a user would.
bool DismissWithEnter(const RunningProgram& program, HWND owner, HWND box) {
    PressKey(VK_RETURN);
    return PumpUntil([&] { return !IsWindow(box) && program.WarningBoxOf(owner) == nullptr; });
}

class EndToEnd : public ::testing::Test {
protected:
    EndToEnd() {
        fixtures::MakeSimulatorRoot(fsxRoot_, FsxProfile);
        fixtures::MakeSimulatorRoot(fs9Root_, Fs2004Profile);
        fixtures::MakeSampleAddon(addonOnC_);
        fixtures::MakeSampleAddon(addonOnY_);
    }

    fixtures::TempFolder onC_;
    fixtures::TempFolder onY_{L"Y:\\"};
    const std::wstring fsxRoot_ = onC_ / L"Microsoft Flight Simulator X";
    const std::wstring fs9Root_ = onC_ / L"Flight Simulator 9";
    const std::wstring addonOnC_ = onC_ / L"Add-ons\\Wingdock Trainer";
    const std::wstring addonOnY_ = onY_ / L"Downloads\\Wingdock Trainer";
    const SimulatorLayoutTable fsxLayout_ = SimulatorLayout(FsxWindowVariant);
    const SimulatorLayoutTable fs9Layout_ = SimulatorLayout(Fs9WindowVariant);

    // Picks `variant`'s simulator on the intro with a click and waits for its window.
    InstallWindow PickOnIntro(const RunningProgram& program, const SimulatorVariant& variant,
                              const std::wstring& startFolder, const std::wstring& rootStart = L"") const {
        const bool fsx = &variant == &FsxWindowVariant;
        const HWND intro = program.WaitForWindow(L"Wingdock");
        EXPECT_NE(intro, nullptr) << "the intro window";
        if (intro != nullptr) {
            ClickControl(intro, FrmIntro::Layout(), fsx ? L"CmdFSX" : L"Label1");
        }
        return FindInstallWindow(program, variant, fsx ? fsxLayout_ : fs9Layout_, startFolder, rootStart);
    }

    // Opens `item` of Y:\Downloads in the add-on list: Tab to it, a double-click on
    // Downloads, then the arrow keys and Enter.
    bool OpenDownload(const RunningProgram& program, InstallWindow& window, const std::wstring& item) const {
        return FocusWithTab(program, window.addon.Handle()) && window.addon.OpenWithDoubleClick(onY_ / L"Downloads") &&
               window.addon.OpenWithKeyboard(item);
    }

    // After PickOnIntro: the window came, its root list shows `root`, and `item` of
    // Y:\Downloads opened in its add-on list; otherwise which of these failed.
    ::testing::AssertionResult ReadyWithDownload(const RunningProgram& program, InstallWindow& window,
                                                 const std::wstring& root, const std::wstring& item) const {
        if (window.window == nullptr) {
            return ::testing::AssertionFailure() << "no simulator window";
        }
        if (!window.root.Shows(root)) {
            return ::testing::AssertionFailure() << "the root list does not show " << ToUtf8(root);
        }
        if (!OpenDownload(program, window, item)) {
            return ::testing::AssertionFailure() << "could not open " << ToUtf8(item) << " in the add-on list";
        }
        return ::testing::AssertionSuccess();
    }
};

// Both simulators as their setups install them, where a Windows machine has them, and
// recorded in the registry as their setups record them; all removed again afterwards.
class InstalledSimulators {
public:
    InstalledSimulators() {
        fixtures::RemoveTree(fsxRoot);
        fixtures::RemoveTree(fs9Root);
        fixtures::MakeSimulatorRoot(fsxRoot, FsxProfile);
        fixtures::MakeSimulatorRoot(fs9Root, Fs2004Profile);
        // 32-bit programs: their keys are in the 32-bit view; FSX's setup writes a trailing backslash.
        registry_.Value(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, kFsxKey, L"SetupPath").SetText(REG_SZ, fsxRoot + L"\\");
        registry_.Value(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, kFs2004Key, L"EXE Path").SetText(REG_SZ, fs9Root);
    }
    ~InstalledSimulators() {
        fixtures::RemoveTree(fsxRoot);
        fixtures::RemoveTree(fs9Root);
    }
    InstalledSimulators(const InstalledSimulators&) = delete;
    InstalledSimulators& operator=(const InstalledSimulators&) = delete;

    static constexpr const wchar_t* kFsxKey = L"Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
    static constexpr const wchar_t* kFs2004Key = L"Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0";
    const std::wstring games = L"C:\\Program Files (x86)\\Microsoft Games";
    const std::wstring fsxRoot = games + L"\\Microsoft Flight Simulator X";
    const std::wstring fs9Root = games + L"\\Flight Simulator 9";

private:
    fixtures::RegistryChanges registry_;
};

TEST_F(EndToEnd, StartedFromAnotherDriveItFindsBothSimulatorsAndInstallsIntoEach) {
    InstalledSimulators simulators;
    RunningProgram program(onY_.Path());
    ASSERT_TRUE(program.Started());
    InstallWindow fsx = PickOnIntro(program, FsxWindowVariant, onY_.Path(), simulators.fsxRoot);
    ASSERT_NE(fsx.window, nullptr);
    ASSERT_TRUE(fsx.root.Shows(simulators.fsxRoot)) << "the root list opens at the simulator, untouched";
    ASSERT_TRUE(fsx.addon.Shows(onY_.Path())) << "the add-on list starts at the current folder";
    ASSERT_TRUE(OpenDownload(program, fsx, addonOnY_));

    ClickControl(fsx.window, fsx.layout, L"CmdInstall");
    EXPECT_TRUE(InstalledInTime(fsx, simulators.fsxRoot, FsxProfile, addonOnY_));
    EXPECT_TRUE(fixtures::NamesIn(simulators.fs9Root + L"\\Aircraft").empty());
    EXPECT_EQ(program.WarningBoxOf(fsx.window), nullptr) << "success is silent";

    // The banner leads back to the intro, and on to the FS2004 window.
    ClickControl(fsx.window, fsx.layout, L"CmdIntro");
    InstallWindow fs9 = PickOnIntro(program, Fs9WindowVariant, onY_.Path(), simulators.fs9Root);
    EXPECT_FALSE(IsWindow(fsx.window));
    ASSERT_NE(fs9.window, nullptr);
    ASSERT_TRUE(fs9.root.Shows(simulators.fs9Root)) << "the root list opens at the simulator, untouched";
    ASSERT_TRUE(OpenDownload(program, fs9, addonOnY_));

    ClickControl(fs9.window, fs9.layout, L"CmdInstall");
    EXPECT_TRUE(InstalledInTime(fs9, simulators.fs9Root, Fs2004Profile, addonOnY_));

    PostMessageW(fs9.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0) << "closing the window ends the program";
}

TEST_F(EndToEnd, InstallsStraightFromTheDownloadedZip) {
    InstalledSimulators simulators;
    // The download: the add-on inside a folder of its own name in the archive.
    const std::wstring archive = onY_ / L"Downloads\\Wingdock Trainer.zip";
    fixtures::WriteZipOf(addonOnY_, archive, "Wingdock Trainer/");
    fixtures::RemoveTree(addonOnY_);
    fixtures::TempFolder unpacked;  // the same add-on, to compare with
    fixtures::MakeSampleAddon(unpacked / L"Wingdock Trainer");
    RunningProgram program(onY_.Path());
    ASSERT_TRUE(program.Started());
    InstallWindow fsx = PickOnIntro(program, FsxWindowVariant, onY_.Path(), simulators.fsxRoot);
    ASSERT_NE(fsx.window, nullptr);
    ASSERT_TRUE(fsx.root.Shows(simulators.fsxRoot));
    ASSERT_TRUE(fsx.addon.Shows(onY_.Path()));
    ASSERT_TRUE(OpenDownload(program, fsx, archive));
    ASSERT_TRUE(fsx.addon.OpenWithKeyboard(archive + L"\\Wingdock Trainer"));

    ClickControl(fsx.window, fsx.layout, L"CmdInstall");
    const std::wstring aircraft = simulators.fsxRoot + L"\\SimObjects\\Airplanes\\Wingdock Trainer";
    EXPECT_TRUE(InstalledInTime(fsx, simulators.fsxRoot, FsxProfile, unpacked / L"Wingdock Trainer"));
    EXPECT_EQ(program.WarningBoxOf(fsx.window), nullptr) << "success shows no box";

    PostMessageW(fsx.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

// A download laid out as the simulator's own folders, packed as it arrives.
std::wstring PackedDownload(const std::wstring& archive, const std::vector<fixtures::AddonFile>& files) {
    fixtures::TempFolder unpacked;
    fixtures::MakeAddon(unpacked / L"download", files);
    fixtures::WriteZipOf(unpacked / L"download", archive, "");
    return archive;
}

TEST_F(EndToEnd, ASimulatorShapedZipInstallsFromItsTopOnceTheQuestionIsAnsweredYes) {
    InstalledSimulators simulators;
    const std::wstring archive =
        PackedDownload(onY_ / L"Downloads\\comet4.zip", {{L"Aircraft\\Comet 4\\aircraft.cfg", "[fltsim.0]"},
                                                         {L"Aircraft\\Comet 4\\model\\comet.mdl", "model"},
                                                         {L"Effects\\fx_comet.fx", "effect"},
                                                         {L"Gauges\\comet.gau", "gauge"},
                                                         {L"readme.txt", "read me"}});
    RunningProgram program(onY_.Path());
    ASSERT_TRUE(program.Started());
    InstallWindow fs9 = PickOnIntro(program, Fs9WindowVariant, onY_.Path(), simulators.fs9Root);
    ASSERT_TRUE(ReadyWithDownload(program, fs9, simulators.fs9Root, archive));

    ClickControl(fs9.window, fs9.layout, L"CmdInstall");
    const HWND question = program.WaitForWarningBox(fs9.window);
    ASSERT_NE(question, nullptr) << "the package's question";
    const std::wstring text = MessageBoxText(question);
    EXPECT_NE(text.find(L"Aircraft: Comet 4, into Aircraft"), std::wstring::npos) << ToUtf8(text);
    EXPECT_NE(text.find(L"Gauges: 1 file"), std::wstring::npos) << ToUtf8(text);
    EXPECT_NE(text.find(L"Left out: readme.txt"), std::wstring::npos) << ToUtf8(text);
    EXPECT_TRUE(fixtures::NamesIn(simulators.fs9Root + L"\\Aircraft").empty()) << "nothing before the answer";
    PressKey('Y');

    const std::wstring root = simulators.fs9Root;
    EXPECT_TRUE(PumpUntil(
        [&] {
            return fixtures::ReadTextFile(root + L"\\Aircraft\\Comet 4\\model\\comet.mdl") == "model" &&
                   fixtures::ReadTextFile(root + L"\\Gauges\\comet.gau") == "gauge" &&
                   fixtures::ReadTextFile(root + L"\\Effects\\fx_comet.fx") == "effect";
        },
        30s));
    EXPECT_TRUE(InstallEnded(fs9, root, L"Comet 4"));
    EXPECT_FALSE(fixtures::PathExists(root + L"\\readme.txt"));
    EXPECT_EQ(program.WarningBoxOf(fs9.window), nullptr) << "success shows no box";

    PostMessageW(fs9.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(EndToEnd, APartOfAnAircraftThatIsNotInstalledIsRefused) {
    InstalledSimulators simulators;
    const std::wstring archive = PackedDownload(onY_ / L"Downloads\\comet-panel.zip",
                                                {{L"SimObjects\\Airplanes\\Comet 4\\panel\\panel.cfg", "panel"}});
    RunningProgram program(onY_.Path());
    ASSERT_TRUE(program.Started());
    InstallWindow fsx = PickOnIntro(program, FsxWindowVariant, onY_.Path(), simulators.fsxRoot);
    ASSERT_TRUE(ReadyWithDownload(program, fsx, simulators.fsxRoot, archive));
    const auto before = fixtures::TreeOf(simulators.fsxRoot);

    ClickControl(fsx.window, fsx.layout, L"CmdInstall");
    const HWND box = program.WaitForWarningBox(fsx.window);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(MessageBoxText(box).find(L"This is a part of the aircraft Comet 4 (its panel), which is not installed in "
                                       L"this simulator. Install the aircraft first."),
              std::wstring::npos)
        << ToUtf8(MessageBoxText(box));
    ASSERT_TRUE(DismissWithEnter(program, fsx.window, box));
    EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(simulators.fsxRoot)), "") << "nothing written";
    EXPECT_TRUE(program.Running());

    PostMessageW(fsx.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(EndToEnd, InstalledThenListedAndRemovedLeavesTheSimulatorAsItWas) {
    InstalledSimulators simulators;
    const auto before = fixtures::TreeOf(simulators.fsxRoot);
    RunningProgram program(onY_.Path());
    ASSERT_TRUE(program.Started());
    InstallWindow fsx = PickOnIntro(program, FsxWindowVariant, onY_.Path(), simulators.fsxRoot);
    ASSERT_TRUE(ReadyWithDownload(program, fsx, simulators.fsxRoot, addonOnY_));
    ClickControl(fsx.window, fsx.layout, L"CmdInstall");
    // Installed, recorded, and the window ready for the next click.
    ASSERT_TRUE(InstalledInTime(fsx, simulators.fsxRoot, FsxProfile, addonOnY_));

    // The link under the root list, the dialog, Remove (its default button), Yes.
    ClickControl(fsx.window, fsx.layout, L"LnkInstalled");
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = VisibleDialog(L"Installed add-ons - FSX")) != nullptr; }))
        << ToUtf8(program.Describe());
    PressKey(VK_RETURN);
    const HWND question = program.WaitForWarningBox(dialog);
    ASSERT_NE(question, nullptr) << "Remove asks first";
    EXPECT_NE(MessageBoxText(question).find(L"Remove Wingdock Trainer"), std::wstring::npos)
        << ToUtf8(MessageBoxText(question));
    PressKey('Y');

    // The records folder goes last. Looked for by its attributes alone: listing the folders
    // while the removal moves them would hold them against the move.
    EXPECT_TRUE(PumpUntil([&] { return !fixtures::PathExists(simulators.fsxRoot + L"\\Wingdock"); }, 30s));
    EXPECT_TRUE(WorkEnded(fsx));
    EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(simulators.fsxRoot)), "");
    EXPECT_FALSE(IsWindow(dialog));
    const HWND box = program.WarningBoxOf(fsx.window);
    EXPECT_EQ(box, nullptr) << "nothing was left to name: " << ToUtf8(box != nullptr ? MessageBoxText(box) : L"");

    PostMessageW(fsx.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

// A livery from its zip, by real input: the question names the aircraft and the new
// variation, Yes adds the section to the aircraft's aircraft.cfg, and Remove in the
// installed add-ons dialog takes it out again, leaving the file byte for byte as it was.
TEST_F(EndToEnd, ALiveryFromAZipIsAddedToItsAircraftAndRemovedAgain) {
    InstalledSimulators simulators;
    const std::string cometCfg =
        "[fltsim.0]\r\ntitle=DH Comet 4 BOAC\r\nsim=comet4\r\nmodel=\r\ntexture=BOAC\r\n\r\n[General]\r\n"
        "atc_type=DEHAVILLAND\r\n";
    const std::wstring comet = simulators.fsxRoot + L"\\SimObjects\\Airplanes\\Comet 4";
    fixtures::MakeAddon(comet, {{L"aircraft.cfg", cometCfg},
                                {L"comet4.air", "air"},
                                {L"model\\comet4.mdl", "mdl"},
                                {L"texture.BOAC\\body.bmp", "boac"}});
    const auto before = fixtures::TreeOf(simulators.fsxRoot);
    const std::wstring archive =
        PackedDownload(onY_ / L"Downloads\\comet-eaa.zip",
                       {{L"texture.EAA\\body.bmp", "eaa"},
                        {L"readme.txt",
                         "Paste into aircraft.cfg:\r\n\r\n[fltsim.X]\r\ntitle=DH Comet 4 East African\r\n"
                         "sim=comet4\r\nmodel=\r\ntexture=EAA\r\n"}});
    RunningProgram program(onY_.Path());
    ASSERT_TRUE(program.Started());
    InstallWindow fsx = PickOnIntro(program, FsxWindowVariant, onY_.Path(), simulators.fsxRoot);
    ASSERT_TRUE(ReadyWithDownload(program, fsx, simulators.fsxRoot, archive));

    ClickControl(fsx.window, fsx.layout, L"CmdInstall");
    const HWND question = program.WaitForWarningBox(fsx.window);
    ASSERT_NE(question, nullptr) << "the livery's question";
    const std::wstring text = MessageBoxText(question);
    EXPECT_NE(text.find(L"Add this livery to the aircraft Comet 4 in FSX?"), std::wstring::npos) << ToUtf8(text);
    EXPECT_NE(text.find(L"New variation [fltsim.1]: DH Comet 4 East African"), std::wstring::npos) << ToUtf8(text);
    EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(simulators.fsxRoot)), "") << "nothing before the answer";
    PressKey('Y');

    const std::string added = cometCfg +
                              "\r\n[fltsim.1]\r\ntitle=DH Comet 4 East African\r\nsim=comet4\r\nmodel=\r\n"
                              "texture=EAA\r\n";
    EXPECT_TRUE(PumpUntil([&] { return fixtures::ReadTextFile(comet + L"\\aircraft.cfg") == added; }, 30s))
        << fixtures::ReadTextFile(comet + L"\\aircraft.cfg").value_or("(none)");
    ASSERT_TRUE(InstallEnded(fsx, simulators.fsxRoot, L"Comet 4"));
    EXPECT_EQ(fixtures::ReadTextFile(comet + L"\\texture.EAA\\body.bmp"), "eaa");
    EXPECT_EQ(ReadRecords(simulators.fsxRoot).at(0).titles, std::vector<std::wstring>{L"DH Comet 4 East African"});

    ClickControl(fsx.window, fsx.layout, L"LnkInstalled");
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = VisibleDialog(L"Installed add-ons - FSX")) != nullptr; }))
        << ToUtf8(program.Describe());
    PressKey(VK_RETURN);
    const HWND confirm = program.WaitForWarningBox(dialog);
    ASSERT_NE(confirm, nullptr) << "Remove asks first";
    PressKey('Y');

    EXPECT_TRUE(PumpUntil([&] { return !fixtures::PathExists(simulators.fsxRoot + L"\\Wingdock"); }, 30s));
    EXPECT_TRUE(WorkEnded(fsx));
    EXPECT_EQ(fixtures::ReadTextFile(comet + L"\\aircraft.cfg"), cometCfg) << "byte for byte as it was";
    EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(simulators.fsxRoot)), "");

    PostMessageW(fsx.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(EndToEnd, AWrongRootAndADriveThatIsNotReadyAreReportedAndTheWindowStaysOpenForARetry) {
    RunningProgram program(onC_.Path());
    ASSERT_TRUE(program.Started());
    InstallWindow fs9 = PickOnIntro(program, Fs9WindowVariant, onC_.Path());
    ASSERT_NE(fs9.window, nullptr);
    ASSERT_TRUE(fs9.root.Shows(onC_.Path()));
    // The root list stays at the folder above the simulator's root: the wrong root.
    ASSERT_TRUE(FocusWithTab(program, fs9.addon.Handle()));
    ASSERT_TRUE(fs9.addon.OpenWithKeyboard(onC_ / L"Add-ons"));
    ASSERT_TRUE(fs9.addon.OpenWithKeyboard(addonOnC_));
    const auto treeBefore = fixtures::TreeOf(onC_.Path());

    ClickControl(fs9.window, fs9.layout, L"CmdInstall");
    HWND box = program.WaitForWarningBox(fs9.window);
    ASSERT_NE(box, nullptr) << "a message box owned by the window";
    const std::wstring text = MessageBoxText(box);
    EXPECT_NE(text.find(L"The add-on was not installed, and the simulator's folders are as they were."),
              std::wstring::npos)
        << ToUtf8(text);
    EXPECT_NE(text.find(onC_.Path()), std::wstring::npos) << "names the root used: " << ToUtf8(text);
    ASSERT_TRUE(DismissWithEnter(program, fs9.window, box));
    EXPECT_EQ(fixtures::TreeOf(onC_.Path()), treeBefore) << "nothing was copied";
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(IsWindowVisible(fs9.window));

    // An empty disc drive in the drive list: reported, and the list goes back to C:.
    ASSERT_TRUE(FocusWithTab(program, fs9.drives, true));
    PressKey('X');
    box = program.WaitForWarningBox(fs9.window);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(MessageBoxText(box).find(L"The drive x: is not ready."), std::wstring::npos)
        << ToUtf8(MessageBoxText(box));
    ASSERT_TRUE(DismissWithEnter(program, fs9.window, box));
    EXPECT_TRUE(PumpUntil([&] { return DriveShown(fs9.drives).substr(0, 2) == L"c:"; }))
        << ToUtf8(DriveShown(fs9.drives));
    EXPECT_TRUE(fs9.addon.Shows(addonOnC_)) << "the add-on list did not move";
    EXPECT_TRUE(program.Running());

    // The user corrects the root and installs.
    ASSERT_TRUE(FocusWithTab(program, fs9.root.Handle(), true));
    ASSERT_TRUE(fs9.root.OpenWithKeyboard(fs9Root_));
    ClickControl(fs9.window, fs9.layout, L"CmdInstall");
    EXPECT_TRUE(InstalledInTime(fs9, fs9Root_, Fs2004Profile, addonOnC_));
    EXPECT_EQ(program.WarningBoxOf(fs9.window), nullptr);

    PostMessageW(fs9.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

// Started with an add-on on its command line, as dropping it on the program's icon or "Open
// with" starts it, and driven by the keyboard alone: X opens FSX, whose add-on list starts
// at the add-on; Alt+I installs it; Alt+B goes back; 9 opens FS2004, whose list starts at
// the current folder again.
TEST_F(EndToEnd, StartedWithAnAddonOnItsCommandLineItInstallsItByKeysAlone) {
    struct Case {
        const char* what;
        std::wstring argument;  // made by the case's step below
        bool zip;
    };
    const std::wstring archive = onY_ / L"Downloads\\Wingdock Trainer.zip";
    const Case cases[] = {{"the add-on's folder", addonOnY_, false},
                          {"its .zip, aircraft.cfg at the top", archive, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstalledSimulators simulators;
        if (c.zip) {
            fixtures::WriteZipOf(addonOnY_, archive, "");
        }
        RunningProgram program(onY_.Path(), c.argument);
        ASSERT_TRUE(program.Started());
        HWND intro = program.WaitForWindow(L"Wingdock");
        ASSERT_NE(intro, nullptr);
        ASSERT_TRUE(program.WaitUntilForeground(intro));
        PressKey('X');

        InstallWindow fsx = FindInstallWindow(program, FsxWindowVariant, fsxLayout_, onY_.Path(), simulators.fsxRoot);
        ASSERT_NE(fsx.window, nullptr);
        ASSERT_TRUE(fsx.root.Shows(simulators.fsxRoot));
        ASSERT_TRUE(fsx.addon.Shows(c.argument)) << "the add-on list starts at the add-on";
        EXPECT_EQ(DriveShown(fsx.drives).substr(0, 2), L"y:") << "and the drive list with it";

        ASSERT_TRUE(program.WaitUntilForeground(fsx.window));
        PressAltKey('I');
        EXPECT_TRUE(InstalledInTime(fsx, simulators.fsxRoot, FsxProfile, addonOnY_));
        EXPECT_EQ(program.WarningBoxOf(fsx.window), nullptr) << "success is silent";

        PressAltKey('B');
        intro = program.WaitForWindow(L"Wingdock");
        ASSERT_NE(intro, nullptr);
        ASSERT_TRUE(program.WaitUntilForeground(intro));
        PressKey('9');
        InstallWindow fs9 = FindInstallWindow(program, Fs9WindowVariant, fs9Layout_, onY_.Path(), simulators.fs9Root);
        ASSERT_NE(fs9.window, nullptr);
        EXPECT_TRUE(fs9.addon.Shows(onY_.Path())) << "the start path is for the first window only";

        PostMessageW(fs9.window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(), 0);
        fixtures::RemoveTree(archive);
    }
}

// A path on the command line that is not there: the first install window shows the folder
// list's warning over it, and the add-on list stays at the current folder.
TEST_F(EndToEnd, StartedWithAPathThatIsNotThereItSaysSoAndTheListStays) {
    const std::wstring gone = onY_ / L"Downloads\\Gone.zip";
    RunningProgram program(onC_.Path(), gone);
    ASSERT_TRUE(program.Started());
    const HWND intro = program.WaitForWindow(L"Wingdock");
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(program.WaitUntilForeground(intro));
    PressKey('9');
    InstallWindow fs9 = FindInstallWindow(program, Fs9WindowVariant, fs9Layout_, onC_.Path());
    ASSERT_NE(fs9.window, nullptr);
    const HWND box = program.WaitForWarningBox(fs9.window);
    ASSERT_NE(box, nullptr) << program.Describe();
    const std::wstring text = MessageBoxText(box);
    EXPECT_NE(text.find(gone), std::wstring::npos) << ToUtf8(text);
    EXPECT_NE(text.find(L"The list still shows \"" + onC_.Path() + L"\""), std::wstring::npos) << ToUtf8(text);
    ASSERT_TRUE(DismissWithEnter(program, fs9.window, box));
    EXPECT_TRUE(fs9.addon.Shows(onC_.Path()));
    EXPECT_EQ(DriveShown(fs9.drives).substr(0, 2), L"c:");
    PostMessageW(fs9.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

// A restart as administrator starts Wingdock with the simulator and both folders on its
// command line, written as the restart writes them: that simulator's window opens at once,
// with no intro, its root list at the root and its add-on list at the add-on, and INSTALL
// installs into that root.
TEST_F(EndToEnd, StartedAsARestartStartsItTheSimulatorsWindowOpensWithBothListsSet) {
    const std::wstring archive = onY_ / L"Downloads\\Wingdock Trainer.zip";
    fixtures::WriteZipOf(addonOnY_, archive, "Wingdock Trainer/");
    struct Case {
        const SimulatorVariant* variant;
        Simulator simulator;
        const SimulatorLayoutTable* layout;
        const SimulatorProfile* profile;
        std::wstring root;
        std::wstring addon;
    };
    const Case cases[] = {
        {&FsxWindowVariant, Simulator::FSX, &fsxLayout_, &FsxProfile, fsxRoot_, addonOnY_},
        {&Fs9WindowVariant, Simulator::FS2004, &fs9Layout_, &Fs2004Profile, fs9Root_, archive + L"\\Wingdock Trainer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(std::wstring(c.variant->caption)));
        const std::wstring parameters = StartParameters({.simulator = c.simulator, .root = c.root, .addon = c.addon});
        RunningProgram program(onC_.Path(), CommandLineParameters{parameters});
        ASSERT_TRUE(program.Started());
        InstallWindow window = FindInstallWindow(program, *c.variant, *c.layout, c.addon, c.root);
        ASSERT_NE(window.window, nullptr) << ToUtf8(parameters);
        EXPECT_EQ(program.Window(L"Wingdock"), nullptr) << "no intro";
        ASSERT_TRUE(window.root.Shows(c.root)) << "the root list at the root";
        ASSERT_TRUE(window.addon.Shows(c.addon)) << "the add-on list at the add-on";
        EXPECT_EQ(DriveShown(window.drives).substr(0, 2), L"y:") << "and the drive list with it";
        EXPECT_EQ(program.WarningBoxOf(window.window), nullptr);

        ClickControl(window.window, window.layout, L"CmdInstall");
        EXPECT_TRUE(InstalledInTime(window, c.root, *c.profile, addonOnY_));
        EXPECT_EQ(program.WarningBoxOf(window.window), nullptr) << "success is silent";
        PostMessageW(window.window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(), 0);
    }
}

// Arguments it does not understand: a message over the intro says what is wrong and what
// it understands, and the program goes on as if it had none.
TEST_F(EndToEnd, StartedWithArgumentsItDoesNotUnderstandItSaysSoAndStartsAsWithNone) {
    RunningProgram program(onC_.Path(), CommandLineParameters{L"--simulator fs2020 --root " + QuoteArgument(fsxRoot_)});
    ASSERT_TRUE(program.Started());
    const HWND intro = program.WaitForWindow(L"Wingdock");
    ASSERT_NE(intro, nullptr) << "the intro, as without arguments";
    const HWND box = program.WaitForWarningBox(intro);
    ASSERT_NE(box, nullptr) << ToUtf8(program.Describe());
    EXPECT_EQ(MessageBoxText(box), StartProblemText(L"\"fs2020\" is no simulator Wingdock knows: give fsx or fs2004."));
    ASSERT_TRUE(DismissWithEnter(program, intro, box));
    ASSERT_TRUE(program.WaitUntilForeground(intro));
    PressKey('X');
    InstallWindow fsx = FindInstallWindow(program, FsxWindowVariant, fsxLayout_, onC_.Path());
    ASSERT_NE(fsx.window, nullptr);
    EXPECT_TRUE(fsx.root.Shows(onC_.Path())) << "the root given was not taken";
    EXPECT_TRUE(fsx.addon.Shows(onC_.Path()));
    PostMessageW(fsx.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

}  // namespace
}  // namespace wingdock
