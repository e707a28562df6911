#include "UiTestSupport.h"

#include "ui/IntroWindow.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using namespace test;

// Listed out of tab order on purpose; the click region is never in the cycle.
constexpr ControlLayout kLayout[] = {
    {L"DirThird", ControlKind::FolderList, {384, 304, 201, 111}, 2},
    {L"CmdRegion", ControlKind::ClickRegion, {400, 432, 161, 49}, 3},
    {L"DrivSecond", ControlKind::DriveList, {384, 280, 201, 21}, 1},
    {L"DirFirst", ControlKind::FolderList, {56, 176, 201, 186}, 0},
};

TEST(Focus, TheListsTakeTheFocusInTabOrderForwardsAndBackwards) {
    TestWindow window(kLayout);
    window.Show();
    const HWND first = window.ControlNamed<FolderList>(L"DirFirst").Handle();
    const HWND second = window.ControlNamed<DriveList>(L"DrivSecond").Handle();
    const HWND third = window.ControlNamed<FolderList>(L"DirThird").Handle();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == first; })) << "the lowest tab index has the focus when shown";

    struct Step {
        bool shift;
        HWND expected;
        const char* what;
    };
    const Step steps[] = {
        {false, second, "Tab to the drive list"},       {false, third, "Tab to the second folder list"},
        {false, first, "Tab wraps round to the first"}, {true, third, "Shift+Tab wraps back to the last"},
        {true, second, "Shift+Tab to the drive list"},  {true, first, "Shift+Tab to the first"},
    };
    for (const Step& step : steps) {
        PressKey(VK_TAB, step.shift);
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == step.expected; })) << step.what;
    }
}

TEST(Focus, TheFocusComesBackToTheSameListWhenTheWindowIsActivatedAgain) {
    TestWindow window(kLayout);
    window.Show();
    const HWND third = window.ControlNamed<FolderList>(L"DirThird").Handle();
    SetFocus(third);
    TestWindow other(std::span<const ControlLayout>{}, {}, {}, L"Wingdock other window");
    other.Show();
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == other.Handle(); }));
    SetActiveWindow(window.Handle());
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == third; }));
}

TEST(Focus, TheIntroWindowHasNoControlThatTakesTheFocus) {
    FrmIntro intro;
    intro.Show();
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == intro.Handle(); }));
    PressKey(VK_TAB);
    PressKey(VK_TAB, true);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == intro.Handle(); }));
    EXPECT_EQ(GetWindow(intro.Handle(), GW_CHILD), nullptr) << "the click regions are not windows";
}

TEST(Focus, ControlsRefusingInputDropTheirKeysAndClicksAndKeepTheirLook) {
    TestWindow window(kLayout);
    window.Show();
    const FolderList& list = window.ControlNamed<FolderList>(L"DirFirst");
    const HWND handle = list.Handle();
    const int lines = static_cast<int>(SendMessageW(handle, LB_GETCOUNT, 0, 0));
    const int open = list.Highlighted();
    ASSERT_GE(lines, 2) << "the current folder's chain and subfolders";
    ASSERT_NE(open, lines - 1);
    RECT first{};
    SendMessageW(handle, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const LPARAM onFirst = MAKELPARAM(first.left + 4, (first.top + first.bottom) / 2);
    // End highlights the last line, a click the first, each only highlighting.
    const auto end = [&] { PostMessageW(handle, WM_KEYDOWN, VK_END, 0); };
    const auto clickFirst = [&] {
        PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, onFirst);
        PostMessageW(handle, WM_LBUTTONUP, 0, onFirst);
    };

    window.RefuseControlInput(true);
    end();
    clickFirst();
    DispatchWaitingMessages();
    EXPECT_EQ(list.Highlighted(), open) << "neither the key nor the click reached the list";
    EXPECT_TRUE(IsWindowEnabled(handle)) << "the list keeps its look";

    window.RefuseControlInput(false);
    end();
    EXPECT_TRUE(PumpUntil([&] { return list.Highlighted() == lines - 1; })) << "the key reaches it again";
    clickFirst();
    EXPECT_TRUE(PumpUntil([&] { return list.Highlighted() == 0; })) << "and so does the click";
}

}  // namespace
}  // namespace wingdock
