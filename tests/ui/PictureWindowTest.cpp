#include "UiTestSupport.h"

#include "ui/IntroWindow.h"
#include "ui/ProgramResources.h"
#include "ui/toolkit/ClickRegion.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/Picture.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using namespace test;

RECT ScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Whether the window's outer rectangle is centred on the screen (to the pixel).
void ExpectCentred(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const RECT screen = ScreenRect();
    const long width = rect.right - rect.left;
    const long height = rect.bottom - rect.top;
    EXPECT_EQ(rect.left, (screen.right - width) / 2);
    EXPECT_EQ(rect.top, (screen.bottom - height) / 2);
}

TEST(PictureWindow, HasAFixedSingleBorderCaptionCloseBoxAndIconButNoMenuOrSizeButtons) {
    FrmIntro intro;
    intro.Show();
    HWND window = intro.Handle();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));

    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD | WS_POPUP), 0);
    EXPECT_NE(extended & WS_EX_APPWINDOW, 0);  // shown in the taskbar
    EXPECT_EQ(extended & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(GetMenu(window), nullptr);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);

    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 648);
    EXPECT_EQ(client.bottom, 504);

    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Wingdock");

    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON)), ProgramIcon(GetSystemMetrics(SM_CXICON)));
}

TEST(PictureWindow, IsCentredEachTimeItIsShownEvenAfterBeingMoved) {
    FrmIntro intro;
    intro.Show();
    ExpectCentred(intro.Handle());

    SetWindowPos(intro.Handle(), nullptr, 12, 34, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT moved{};
    GetWindowRect(intro.Handle(), &moved);
    ASSERT_EQ(moved.left, 12);
    intro.Show();
    ExpectCentred(intro.Handle());

    // Unloaded and shown again: a new window, centred again.
    SetWindowPos(intro.Handle(), nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    intro.Unload();
    intro.Show();
    ExpectCentred(intro.Handle());
}

TEST(PictureWindow, LoadCreatesTheControlsAndRunsTheLoadStepBeforeTheWindowIsVisible) {
    const ControlLayout layout[] = {{L"DirTest", ControlKind::FolderList, {20, 20, 200, 150}, 0}};
    std::vector<std::string> steps;
    bool visibleAtLoad = true;
    HWND listAtLoad = nullptr;
    TestWindow window(
        layout, [&](TestWindow&) { steps.push_back("connect"); },
        [&](TestWindow& self) {
            steps.push_back("load");
            visibleAtLoad = IsWindowVisible(self.Handle()) != FALSE;
            listAtLoad = self.ControlNamed<FolderList>(L"DirTest").Handle();
        });
    window.Load();
    EXPECT_EQ(steps, (std::vector<std::string>{"connect", "load"}));
    EXPECT_FALSE(visibleAtLoad);
    EXPECT_TRUE(IsWindow(listAtLoad));
    EXPECT_FALSE(IsWindowVisible(window.Handle()));

    window.Show();
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    EXPECT_EQ(steps.size(), 2u) << "showing a loaded window does not load it again";
}

TEST(PictureWindow, UnloadDestroysTheWindowAndItsControlsButKeepsTheObject) {
    const ControlLayout layout[] = {{L"DirTest", ControlKind::FolderList, {20, 20, 200, 150}, 0}};
    TestWindow window(layout);
    window.Show();
    HWND handle = window.Handle();
    HWND list = window.ControlNamed<FolderList>(L"DirTest").Handle();
    ASSERT_TRUE(IsWindow(list));

    window.Unload();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(window.ControlNamed<FolderList>(L"DirTest").Handle(), nullptr);

    // The close box unloads the same way.
    window.Show();
    handle = window.Handle();
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_FALSE(IsWindow(handle));
}

TEST(PictureWindow, PaintsItsPictureUnscaledAtTheClientTopLeft) {
    FrmIntro intro;
    intro.Show();
    const Picture picture = Picture::FromResource(GetModuleHandleW(nullptr), IDP_INTRO);
    ASSERT_EQ(picture.Width(), 648);
    ASSERT_EQ(picture.Height(), 504);
    const Pixels painted = PrintClient(intro.Handle());
    int checked = 0;
    for (int y = 0; y < 504; y += 23) {
        for (int x = 0; x < 648; x += 29) {
            ASSERT_TRUE(Near(painted.At(x, y), picture.PixelAt(x, y), 2))
                << "at " << x << "," << y << ": painted " << ColourText(painted.At(x, y)) << ", picture "
                << ColourText(picture.PixelAt(x, y));
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
}

TEST(PictureWindow, ControlNamedRejectsUnknownNamesAndWrongKinds) {
    const ControlLayout layout[] = {{L"DirTest", ControlKind::FolderList, {20, 20, 200, 150}, 0}};
    TestWindow window(layout);
    window.Load();
    EXPECT_NO_THROW(window.ControlNamed<FolderList>(L"DirTest"));
    EXPECT_THROW(window.ControlNamed<FolderList>(L"DirOther"), std::logic_error);
    EXPECT_THROW(window.ControlNamed<ClickRegion>(L"DirTest"), std::logic_error);
}

// A table out of tab order, with a kind made as a class it shares with another kind.
constexpr ControlLayout kSlotTable[] = {
    {L"CmdLast", ControlKind::ClickRegion, {20, 400, 100, 40}, 3},
    {L"DirRoot", ControlKind::FolderListWithDrives, {20, 20, 200, 150}, 1},
    {L"CmdFirst", ControlKind::ClickRegion, {300, 400, 100, 40}, 0},
    {L"DirAddon", ControlKind::FolderList, {300, 20, 200, 150}, 1},
};
static_assert(SlotOf<ClickRegion>(kSlotTable, L"CmdLast").index == 0);
static_assert(SlotOf<FolderList>(kSlotTable, L"DirRoot").index == 1);
static_assert(SlotOf<ClickRegion>(kSlotTable, L"CmdFirst").index == 2);
static_assert(SlotOf<FolderList>(kSlotTable, L"DirAddon").index == 3);

// Each slot reaches the control of its table entry, whatever the tab order made of the table.
TEST(PictureWindow, ControlAtReachesEachSlotsControlAsItsClass) {
    TestWindow window(kSlotTable);
    window.Load();
    struct Case {
        const wchar_t* name;
        Control& (*reach)(const PictureWindow&);
    };
    const Case cases[] = {
        {L"CmdLast",
         [](const PictureWindow& w) -> Control& { return w.ControlAt(SlotOf<ClickRegion>(kSlotTable, L"CmdLast")); }},
        {L"DirRoot",
         [](const PictureWindow& w) -> Control& { return w.ControlAt(SlotOf<FolderList>(kSlotTable, L"DirRoot")); }},
        {L"CmdFirst",
         [](const PictureWindow& w) -> Control& { return w.ControlAt(SlotOf<ClickRegion>(kSlotTable, L"CmdFirst")); }},
        {L"DirAddon",
         [](const PictureWindow& w) -> Control& { return w.ControlAt(SlotOf<FolderList>(kSlotTable, L"DirAddon")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        Control& reached = c.reach(window);
        EXPECT_EQ(reached.Name(), c.name);
        EXPECT_EQ(&reached, &window.ControlNamed<Control>(c.name));
    }
}

// A slot made by hand that does not fit the table is refused, not cast: out of the table,
// another class's control, or a window not loaded.
TEST(PictureWindow, ControlAtRejectsSlotsThatDoNotFitTheTable) {
    TestWindow window(kSlotTable);
    EXPECT_THROW(window.ControlAt(ControlSlot<ClickRegion>{0}), std::logic_error) << "not loaded";
    window.Load();
    EXPECT_NO_THROW(window.ControlAt(ControlSlot<ClickRegion>{0}));
    EXPECT_THROW(window.ControlAt(ControlSlot<ClickRegion>{4}), std::logic_error);
    EXPECT_THROW(window.ControlAt(ControlSlot<FolderList>{0}), std::logic_error);
    EXPECT_THROW(window.ControlAt(ControlSlot<ClickRegion>{1}), std::logic_error);
}

}  // namespace
}  // namespace wingdock
