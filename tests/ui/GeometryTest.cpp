#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace wingdock {
namespace {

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

TEST(Layout, ClickRegionAtFindsTheFirstRegionUnderThePointAtTheDpiWithRightAndBottomEdgesOutside) {
    // The two click regions of the intro window, a list over part of the first (not a
    // region: the region under it answers), and a region over the top of the second,
    // later in the table.
    const ControlLayout layout[] = {
        {L"DirOver", ControlKind::FolderList, {16, 128, 100, 100}, 0},
        {L"CmdFSX", ControlKind::ClickRegion, {16, 128, 289, 313}, 1},
        {L"Label1", ControlKind::ClickRegion, {344, 128, 289, 313}, 2},
        {L"CmdCorner", ControlKind::ClickRegion, {560, 100, 40, 40}, 3},
    };
    struct Case {
        int dpi;
        POINT point;
        int expected;
    };
    const Case cases[] = {
        {96, {16, 128}, 1},
        {96, {304, 440}, 1},
        {96, {305, 200}, -1},
        {96, {200, 441}, -1},
        {96, {15, 200}, -1},
        {96, {200, 127}, -1},
        {96, {344, 128}, 2},
        {96, {632, 440}, 2},
        {96, {633, 440}, -1},
        {96, {320, 300}, -1},
        {96, {580, 130}, 2},
        {96, {580, 110}, 3},
        {96, {600, 110}, -1},
        {96, {400, 600}, -1},
        {96, {429, 300}, 2},
        // At 150% the regions' places are scaled by their edges: 24 to 458 and 192 to 662.
        {144, {24, 192}, 1},
        {144, {23, 192}, -1},
        {144, {457, 661}, 1},
        {144, {458, 300}, -1},
        {144, {457, 662}, -1},
        {144, {400, 600}, 1},
        // At 125% the second region starts at 430.
        {120, {429, 300}, -1},
        {120, {430, 300}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClickRegionAt(layout, DpiScale(c.dpi), c.point), c.expected)
            << c.point.x << "," << c.point.y << " at " << c.dpi << " DPI";
    }
    EXPECT_EQ(ClickRegionAt({}, DpiScale(), POINT{1, 1}), -1);
}

}  // namespace
}  // namespace wingdock
