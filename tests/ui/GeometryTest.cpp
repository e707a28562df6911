#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace wingdock {
namespace {

TEST(Geometry, HitTestFindsTheRegionUnderThePointWithRightAndBottomEdgesOutside) {
    // The two click regions of the intro window.
    const std::vector<Rect> regions{{16, 128, 289, 313}, {344, 128, 289, 313}};
    struct Case {
        POINT point;
        int expected;
    };
    const Case cases[] = {
        {{16, 128}, 0},   {{304, 440}, 0}, {{305, 200}, -1}, {{200, 441}, -1}, {{15, 200}, -1},
        {{200, 127}, -1}, {{344, 128}, 1}, {{632, 440}, 1},  {{633, 440}, -1}, {{320, 300}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTest(regions, c.point), c.expected) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(HitTest({}, POINT{1, 1}), -1);
}

TEST(Geometry, CentredOriginSplitsTheSpareRoomEvenly) {
    struct Case {
        SIZE size;
        RECT screen;
        POINT expected;
    };
    const Case cases[] = {
        {{654, 533}, {0, 0, 1280, 1024}, {313, 245}},
        {{648, 504}, {0, 0, 648, 504}, {0, 0}},
        {{101, 51}, {0, 0, 200, 100}, {49, 24}},
        {{100, 100}, {1920, 0, 3840, 1080}, {2830, 490}},  // a screen that does not start at 0
    };
    for (const Case& c : cases) {
        const POINT origin = CentredOrigin(c.size, c.screen);
        EXPECT_EQ(origin.x, c.expected.x);
        EXPECT_EQ(origin.y, c.expected.y);
    }
}

TEST(Layout, InTabOrderSortsByTabIndexAndKeepsTiesInTableOrder) {
    const ControlLayout table[] = {
        {L"DirAddon", ControlKind::FolderList, {384, 304, 201, 111}, 2},
        {L"CmdIntro", ControlKind::ClickRegion, {48, 24, 561, 49}, 4},
        {L"DirFS9", ControlKind::FolderList, {56, 176, 201, 186}, 0},
        {L"First3", ControlKind::ClickRegion, {0, 0, 1, 1}, 3},
        {L"DrivAddon", ControlKind::DriveList, {384, 280, 201, 21}, 1},
        {L"Second3", ControlKind::ClickRegion, {0, 0, 1, 1}, 3},
    };
    std::vector<std::wstring_view> names;
    for (const ControlLayout& entry : InTabOrder(table)) {
        names.push_back(entry.name);
    }
    EXPECT_EQ(names, (std::vector<std::wstring_view>{L"DirFS9", L"DrivAddon", L"DirAddon", L"First3", L"Second3",
                                                     L"CmdIntro"}));
}

}  // namespace
}  // namespace wingdock
