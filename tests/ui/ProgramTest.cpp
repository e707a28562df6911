// The real Wingdock.exe, started as a process and driven with real input.
#include "UiTestSupport.h"

#include "support/RunningProgram.h"
#include "ui/IntroWindow.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using namespace test;

void ExpectCentredWithClientSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 648);
    EXPECT_EQ(client.bottom, 504);
}

TEST(Program, StartsWithTheIntroWindowOnlyAndEndsWhenItIsClosed) {
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND intro = program.WaitForWindow(L"Wingdock");
    ASSERT_NE(intro, nullptr);
    ExpectCentredWithClientSize(intro);
    EXPECT_EQ(program.Window(L"Wingdock - FSX"), nullptr);
    EXPECT_EQ(program.Window(L"Wingdock - FS2004"), nullptr);

    PostMessageW(intro, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST(Program, SwitchesFromTheIntroToAnInstallWindowWithoutEndingAndEndsWhenThatCloses) {
    struct Case {
        const wchar_t* region;
        const wchar_t* caption;
    };
    const Case cases[] = {{L"CmdFSX", L"Wingdock - FSX"}, {L"Label1", L"Wingdock - FS2004"}};
    for (const Case& c : cases) {
        RunningProgram program;
        HWND intro = program.WaitForWindow(L"Wingdock");
        ASSERT_NE(intro, nullptr);
        // Moved by the user: the next window opens centred all the same.
        SetWindowPos(intro, nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(PumpUntil([&] {
            RECT rect{};
            GetWindowRect(intro, &rect);
            return rect.left == 20 && rect.top == 30;
        }));
        ClickControl(intro, FrmIntro::Layout(), c.region);
        HWND next = program.WaitForWindow(c.caption);
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(IsWindow(intro)) << "the intro window was unloaded";
        EXPECT_TRUE(program.Running());
        ExpectCentredWithClientSize(next);

        PostMessageW(next, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(), 0);
    }
}

TEST(Program, ShowsTheIntroPicture) {
    RunningProgram program;
    HWND intro = program.WaitForWindow(L"Wingdock");
    ASSERT_NE(intro, nullptr);
    // The screen shows the picture once the program has painted: wait for the panel's yellow.
    const POINT panel{160, 100};
    const COLORREF yellow = RGB(255, 245, 173);
    EXPECT_TRUE(PumpUntil([&] { return Near(ScreenOfClient(intro).At(panel.x, panel.y), yellow, 4); }));
    const Pixels shown = ScreenOfClient(intro);
    EXPECT_TRUE(Near(shown.At(600, 300), yellow, 4)) << ColourText(shown.At(600, 300));
    EXPECT_TRUE(Near(shown.At(323, 5), RGB(217, 217, 217), 4)) << ColourText(shown.At(323, 5));
    EXPECT_TRUE(Near(shown.At(30, 45), RGB(255, 255, 255), 4)) << ColourText(shown.At(30, 45));
    PostMessageW(intro, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

}  // namespace
}  // namespace wingdock
