// Every command from the keyboard, and a name for every click region: the toolkit's keys
// and tooltips on a test window, then the program's own, all by real input.
#include "InstallWindowTestSupport.h"

#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/IntroWindow.h"
#include "ui/toolkit/ClickRegion.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/KeyShortcuts.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>

namespace wingdock {
namespace {

using namespace test;

// A letter or top-row digit is named as itself, Alt is put before the key as "Alt+", and a
// number-pad key is named "Num" plus its digit, so VK_NUMPAD9 reads "Num 9" where '9' reads "9".
TEST(Shortcut, IsNamedAsAUserReadsIt) {
    struct Case {
        Shortcut shortcut;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {{.key = 'X'}, L"X"},
        {{.key = '9'}, L"9"},
        {{.key = 'I', .alt = true}, L"Alt+I"},
        {{.key = 'B', .alt = true}, L"Alt+B"},
        {{.key = VK_NUMPAD9}, L"Num 9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortcutText(c.shortcut), c.expected);
    }
}

TEST(Shortcut, ARegionsTipSaysWhatItDoesAndItsFirstKey) {
    const ControlLayout layout{L"CmdTest", ControlKind::ClickRegion, {0, 0, 10, 10}, 0};
    ClickRegion region(layout);
    EXPECT_EQ(region.TipText(), L"");
    region.SetMeaning(L"Install the add-on", {{.key = 'I', .alt = true}, {.key = VK_F5}});
    EXPECT_EQ(region.TipText(), L"Install the add-on (Alt+I)");
    region.SetMeaning(L"Nothing to press", {});
    EXPECT_EQ(region.TipText(), L"Nothing to press");
}

// The tooltip's tools: the text of each, by the rectangle it covers.
std::map<std::wstring, Rect> ToolsOf(HWND tips) {
    // Each tool's rectangle is turned from edges into origin and size to match the layout's Rect;
    // for example left 300, right 450 gives width 150, as in {300, 20, 150, 100}.
    std::map<std::wstring, Rect> tools;
    const int count = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.lpszText = text;
        // TTM_ENUMTOOLSW fills the i-th tool, copying its text into the 128-character buffer set
        // in lpszText.
        SendMessageW(tips, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool));
        tools[text] =
            Rect{tool.rect.left, tool.rect.top, tool.rect.right - tool.rect.left, tool.rect.bottom - tool.rect.top};
    }
    return tools;
}

// A window with two regions that have keys, a third that has none, and a folder list that
// has the focus and lines starting with those keys' letters.
class RegionKeysTest : public ::testing::Test {
protected:
    // CmdQuiet gets a click handler but no meaning, so it has neither a key nor a tooltip; the
    // list is the control SetUp waits to hold the focus.
    static constexpr ControlLayout kLayout[] = {
        {L"DirTest", ControlKind::FolderList, {20, 200, 200, 150}, 0},
        {L"CmdLeft", ControlKind::ClickRegion, {20, 20, 150, 100}, 1},
        {L"CmdRight", ControlKind::ClickRegion, {300, 20, 150, 100}, 2},
        {L"CmdQuiet", ControlKind::ClickRegion, {300, 200, 150, 100}, 3},
    };

    // Lima and Romeo are made in the current folder before the window shows, so the list has lines
    // starting with the L and R that the regions use as keys.
    void SetUp() override {
        fixtures::MakeFolders(start_ / L"Lima");
        fixtures::MakeFolders(start_ / L"Romeo");
        window_.Show();
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == List().Handle(); }));
    }

    FolderList& List() const { return window_.ControlNamed<FolderList>(L"DirTest"); }
    // Empty when no line is highlighted, which Highlighted reports with a negative index.
    std::wstring HighlightedLine() const {
        const int line = List().Highlighted();
        return line < 0 ? L"" : List().Entries()[static_cast<size_t>(line)].label;
    }

    // Declaration order matters here: start_ exists and is made current by current_, and the
    // counters exist, before window_ is constructed with a setup that captures this to count
    // clicks.
    fixtures::TempFolder start_;
    CurrentFolderScope current_{start_.Path()};
    int left_ = 0;
    int right_ = 0;
    int quiet_ = 0;
    // The left region answers L alone; the right answers Alt+R and F6; the quiet one only counts
    // clicks.
    TestWindow window_{kLayout, [this](TestWindow& self) {
                           auto& left = self.ControlNamed<ClickRegion>(L"CmdLeft");
                           left.OnClick([this] { ++left_; });
                           left.SetMeaning(L"Go left", {{.key = 'L'}});
                           auto& right = self.ControlNamed<ClickRegion>(L"CmdRight");
                           right.OnClick([this] { ++right_; });
                           right.SetMeaning(L"Go right", {{.key = 'R', .alt = true}, {.key = VK_F6}});
                           self.ControlNamed<ClickRegion>(L"CmdQuiet").OnClick([this] { ++quiet_; });
                       }};
};

// A region's key is taken before the focused list handles it: L clicks CmdLeft and leaves the
// highlight where it was, while plain R, no region's key, reaches the list.
TEST_F(RegionKeysTest, ARegionsKeysClickItBeforeTheListWithTheFocusSeesThem) {
    const std::wstring before = HighlightedLine();
    PressKey('L');
    ASSERT_TRUE(PumpUntil([&] { return left_ == 1; }));
    EXPECT_EQ(HighlightedLine(), before) << "the list never saw the L";
    PressAltKey('R');
    ASSERT_TRUE(PumpUntil([&] { return right_ == 1; }));
    PressKey(VK_F6);
    ASSERT_TRUE(PumpUntil([&] { return right_ == 2; }));
    // R without Alt is no key of a region: the list takes it and moves to "Romeo".
    PressKey('R');
    ASSERT_TRUE(PumpUntil([&] { return HighlightedLine() == L"Romeo"; }));
    EXPECT_EQ(right_, 2);
    EXPECT_EQ(left_, 1);
    EXPECT_EQ(quiet_, 0);
    EXPECT_EQ(GetFocus(), List().Handle()) << "a key's click does not move the focus";
}

// The tooltip is owned by the window, and only the two regions with a meaning have a tool, each
// over its layout rectangle; CmdQuiet has none.
TEST_F(RegionKeysTest, EachRegionWithAMeaningHasATooltipOverItThatShowsUnderThePointer) {
    const HWND tips = window_.RegionTipsHandle();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(GetWindow(tips, GW_OWNER), window_.Handle());
    const std::map<std::wstring, Rect> expected{{L"Go left (L)", Rect{20, 20, 150, 100}},
                                                {L"Go right (Alt+R)", Rect{300, 20, 150, 100}}};
    EXPECT_EQ(ToolsOf(tips), expected);

    // The real pointer resting on a region shows its tooltip; elsewhere it goes.
    ASSERT_TRUE(MoveMouseTo(ScreenPointOf(window_.Handle(), 370, 70)));
    // The point 370,70 lies inside CmdRight, which spans 300 to 450 across and 20 to 120 down; the
    // 10 s wait covers the tooltip's delay before it shows.
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tips) != FALSE; }, 10s)) << "the tooltip did not show";
    wchar_t shown[128] = {};
    TTTOOLINFOW current{};
    current.cbSize = sizeof current;
    current.lpszText = shown;
    // TTM_GETCURRENTTOOLW returns nonzero only while a tool is current, and copies that tool's
    // text into shown.
    ASSERT_TRUE(SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_STREQ(shown, L"Go right (Alt+R)");
    // The point 600,450 lies outside all three regions and outside the list, which spans 20 to 220
    // across and 200 to 350 down.
    ASSERT_TRUE(MoveMouseTo(ScreenPointOf(window_.Handle(), 600, 450)));
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(tips) == FALSE; })) << "away from the regions, no tooltip";
}

using ProgramKeysTest = InstallWindowFixture;

// The program's regions: what each tooltip says.
TEST_F(ProgramKeysTest, EveryRegionOfTheProgramSaysWhatItDoesAndItsKey) {
    // Each expected rectangle is read from the region itself, so the check proves the tool's text
    // and that it sits over its own region, with no fixed coordinates.
    struct Case {
        WindowKind kind;
        std::map<std::wstring, std::wstring> tips;  // region name -> tooltip
    };
    const Case cases[] = {
        {WindowKind::Intro,
         {{L"CmdFSX", L"Install add-ons into FSX (X)"}, {L"Label1", L"Install add-ons into FS2004 (9)"}}},
        {WindowKind::FS9,
         {{L"CmdInstall", L"Install the add-on (Alt+I)"}, {L"CmdIntro", L"Back to the choice of simulator (Alt+B)"}}},
        {WindowKind::FSX,
         {{L"CmdInstall", L"Install the add-on (Alt+I)"}, {L"CmdIntro", L"Back to the choice of simulator (Alt+B)"}}},
    };
    for (const Case& c : cases) {
        ShowWindow(c.kind);
        PictureWindow& window = *OpenWindow();
        SCOPED_TRACE(ToUtf8(window.Caption()));
        std::map<std::wstring, Rect> expected;
        for (const auto& [name, tip] : c.tips) {
            expected[tip] = window.ControlNamed<ClickRegion>(name).Bounds();
        }
        EXPECT_EQ(ToolsOf(window.RegionTipsHandle()), expected);
    }
}

// X opens FSX and 9 (or 9 on the number pad) FS2004, as the intro's pictures say.
TEST_F(ProgramKeysTest, TheIntroOpensFsxOnXAndFs2004On9) {
    struct Case {
        WORD key;
        const wchar_t* caption;
    };
    // Both the top-row 9 and the number pad's 9 open FS2004.
    for (const Case& c :
         {Case{'X', L"Wingdock - FSX"}, Case{'9', L"Wingdock - FS2004"}, Case{VK_NUMPAD9, L"Wingdock - FS2004"}}) {
        ShowWindow(WindowKind::Intro);
        const HWND intro = OpenWindow()->Handle();
        // The key is real input and goes to the foreground window, so the intro must be in front
        // before it is pressed.
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == intro; }));
        PressKey(c.key);
        // Success needs an open window other than the intro, since the intro itself already counts
        // as an open window.
        ASSERT_TRUE(PumpUntil([&] { return OpenWindow() != nullptr && OpenWindow()->Handle() != intro; }))
            << "key " << c.key;
        EXPECT_EQ(OpenWindow()->Caption(), c.caption);
    }
}

// Alt+B is the banner and Alt+I INSTALL, wherever the focus is; neither acts while an
// install runs.
TEST_F(ProgramKeysTest, AltBGoesBackAndAltIInstallsButNotWhileAnInstallRuns) {
    // For each install window, HeldInstall keeps the install running until held.Release(), so keys
    // can be pressed while the window is Working.
    const TrainerAndRoot trainer;
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        HeldInstall held(InstallResult{L"Trainer", 1, 10});
        ShowWindow([&] { return c.make(held.Installer()); });
        SimulatorWindow& window = *OpenInstallWindow();
        trainer.OpenIn(window);
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == window.RootList().Handle(); }));

        PressAltKey('I');
        ASSERT_TRUE(PumpUntil([&] { return window.Working() && held.Calls() == 1; }));
        // During the install: Alt+I and Alt+B, then Alt+F4, whose stop question shows
        // that the keys before it were handled.
        const AnsweredQuestions no(false);
        PressAltKey('I');
        PressAltKey('B');
        PressKeyHolding(VK_MENU, VK_F4);
        ASSERT_TRUE(PumpUntil([&] { return no.Asked().size() == 1; }));
        // Alt+B was ignored during the install, so the install window is still the open one after
        // No to the stop question.
        EXPECT_EQ(OpenWindow(), &window) << "Alt+B did not leave";
        held.Release();
        ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }));
        EXPECT_EQ(held.Calls(), 1) << "Alt+I started no second install";

        // Once the install has finished, Alt+B leaves for the intro, whose caption is the
        // program's name alone.
        const HWND installWindow = window.Handle();
        PressAltKey('B');
        ASSERT_TRUE(PumpUntil([&] { return OpenWindow() != nullptr && OpenWindow()->Handle() != installWindow; }));
        EXPECT_EQ(OpenWindow()->Caption(), L"Wingdock");
    }
    // No case, on any window, raised a warning.
    EXPECT_TRUE(warnings_.Warnings().empty());
}

}  // namespace
}  // namespace wingdock
