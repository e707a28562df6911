/*
 * Checks the click region control on a test window holding two regions and a folder list: a press
 * and release of either mouse button on the same region calls its OnClick handler, the keyboard
 * focus stays on the folder list, and the pointer is the hand over a region and the arrow
 * elsewhere. Before each test the fixture shows the window and waits until the folder list has the
 * focus. The regions' handlers count clicks into two fixture fields, which the tests poll while
 * pumping messages.
 */
#include "UiTestSupport.h"

#include "ui/ProgramResources.h"
#include "ui/toolkit/ClickRegion.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using namespace test;

// Bounds are x, y, width, height, so the left region covers x 20 to 169 and y 20 to 119, the edges
// the pointer cases probe.
constexpr ControlLayout kLayout[] = {
    {L"CmdLeft", ControlKind::ClickRegion, {20, 20, 150, 100}, 1},
    {L"CmdRight", ControlKind::ClickRegion, {300, 20, 150, 100}, 2},
    {L"DirTest", ControlKind::FolderList, {20, 200, 200, 150}, 0},
};

class ClickRegionTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.Show();
        // Waiting for the focus first gives the focus check at the end a settled starting point.
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == List(); }));
    }

    HWND List() const { return window_.ControlNamed<FolderList>(L"DirTest").Handle(); }
    POINT ScreenMiddle(const wchar_t* name) const {
        return ClientToScreenPoint(window_.Handle(), MiddleOf(window_.ControlNamed<ClickRegion>(name).Bounds()));
    }

    int leftClicks_ = 0;
    int rightClicks_ = 0;
    // Declared after the counters, so they exist before the handlers that increment them are
    // attached.
    TestWindow window_{kLayout, [this](TestWindow& self) {
                           self.ControlNamed<ClickRegion>(L"CmdLeft").OnClick([this] { ++leftClicks_; });
                           self.ControlNamed<ClickRegion>(L"CmdRight").OnClick([this] { ++rightClicks_; });
                       }};
};

TEST_F(ClickRegionTest, LeftAndRightButtonsBothReportAClickAndTheFocusStaysPut) {
    ClickAt(ScreenMiddle(L"CmdLeft"), Button::Left);
    ASSERT_TRUE(PumpUntil([&] { return leftClicks_ == 1; }));
    // A right click on the left region is still its click, so the left count goes to 2.
    ClickAt(ScreenMiddle(L"CmdLeft"), Button::Right);
    ASSERT_TRUE(PumpUntil([&] { return leftClicks_ == 2; }));
    ClickAt(ScreenMiddle(L"CmdRight"), Button::Right);
    ASSERT_TRUE(PumpUntil([&] { return rightClicks_ == 1; }));
    EXPECT_EQ(leftClicks_, 2);
    EXPECT_EQ(GetFocus(), List()) << "a click region never takes the keyboard focus";
}

TEST_F(ClickRegionTest, AClickNeedsPressAndReleaseOnTheSameRegion) {
    // Pressed on one region, released on the other: no click.
    MoveMouseTo(ScreenMiddle(L"CmdLeft"));
    SendButton(Button::Left, true, ScreenMiddle(L"CmdLeft"));
    MoveMouseTo(ScreenMiddle(L"CmdRight"));
    SendButton(Button::Left, false, ScreenMiddle(L"CmdRight"));
    // Pressed on the picture beside the regions, released on one: no click either.
    const POINT beside = ScreenPointOf(window_.Handle(), 250, 150);
    MoveMouseTo(beside);
    SendButton(Button::Left, true, beside);
    MoveMouseTo(ScreenMiddle(L"CmdLeft"));
    SendButton(Button::Left, false, ScreenMiddle(L"CmdLeft"));
    // A real click after them: once it is reported, the input before it was handled.
    ClickAt(ScreenMiddle(L"CmdRight"));
    ASSERT_TRUE(PumpUntil([&] { return rightClicks_ == 1; }));
    EXPECT_EQ(leftClicks_, 0);
    EXPECT_EQ(rightClicks_, 1);
}

TEST_F(ClickRegionTest, ThePointerIsTheHandOverARegionAndTheArrowElsewhere) {
    // The hand cursor is taken at the window's DPI, the one the region shows.
    const HCURSOR hand = HandCursor(window_.Scale().Dpi());
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(hand, arrow);
    struct Case {
        POINT client;
        HCURSOR expected;
        const char* where;
    };
    // Each case flips the expected pointer, so a pointer left over from the case before never passes.
    const Case cases[] = {
        {{95, 70}, hand, "middle of the left region"},
        {{250, 70}, arrow, "picture between the regions"},
        {{20, 20}, hand, "top-left pixel of the left region"},
        {{170, 119}, arrow, "just right of the left region"},
        {{169, 119}, hand, "bottom-right pixel of the left region"},
        {{600, 450}, arrow, "lower right of the picture"},
        {{449, 20}, hand, "top-right pixel of the right region"},
        {{100, 250}, arrow, "over the folder list"},
    };
    // 170 is 20 + 150, one pixel past the left region's right edge, while 169 is its last column.
    for (const Case& c : cases) {
        ASSERT_TRUE(MoveMouseTo(ScreenPointOf(window_.Handle(), c.client.x, c.client.y)));
        // Polled while pumping, because the pointer changes only once the window has handled the
        // move.
        EXPECT_TRUE(PumpUntil([&] { return GetCursor() == c.expected; })) << c.where;
    }
}

}  // namespace
}  // namespace wingdock
