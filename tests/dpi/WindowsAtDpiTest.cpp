// The windows at the display scaling Wine runs at. CTest runs these tests four times, with
// Wine at 96, 120, 144 and 192 DPI (Dpi96.*, Dpi120.*, ...), each time in the test prefix's
// scaled twin; WINGDOCK_TEST_DPI says which. Everything is checked against the layout, the
// pictures and the 96 DPI sizes, scaled.
#include "support/DialogBoxes.h"
#include "support/DroppedFilesFixture.h"
#include "support/RealInput.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/UnixPrograms.h"
#include "ui/InstallStatusPanel.h"
#include "ui/InstallWindowTestSupport.h"
#include "ui/IntroWindow.h"
#include "ui/toolkit/ClickRegion.h"
#include "ui/toolkit/DpiFunctions.h"
#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/WarningBox.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace wingdock {
namespace {

using namespace test;

// The DPI CTest set Wine to for this run.
int AskedDpi() {
    const char* asked = std::getenv("WINGDOCK_TEST_DPI");
    return asked != nullptr ? std::atoi(asked) : kBaseDpi;
}

// The pixel at `scale` that holds the middle of the 96 DPI pixel `point`.
POINT PixelOf(const DpiScale& scale, POINT point) {
    return POINT{(2 * point.x + 1) * scale.Dpi() / (2 * kBaseDpi), (2 * point.y + 1) * scale.Dpi() / (2 * kBaseDpi)};
}

// A child window's rectangle in its parent's client area.
Rect ChildRect(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

// The width of a (square) icon or cursor in pixels.
int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) {
        return 0;
    }
    const Bitmap colour(info.hbmColor);
    const Bitmap mask(info.hbmMask);
    BITMAP bitmap{};
    GetObjectW(mask.Get(), sizeof bitmap, &bitmap);
    return bitmap.bmWidth;
}

// A font as its LOGFONT says it: face, height, width, weight and underline.
std::string FontText(HFONT font) {
    LOGFONTW shape{};
    if (GetObjectW(font, sizeof shape, &shape) == 0) {
        return "no font";
    }
    return ToUtf8(shape.lfFaceName) + " " + std::to_string(shape.lfHeight) + " " + std::to_string(shape.lfWidth) + " " +
           std::to_string(shape.lfWeight) + (shape.lfUnderline != 0 ? " underlined" : "");
}

std::string RectText(const Rect& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height);
}

// The text of a window's icon at `which` size: its width.
std::string IconText(HWND window, WPARAM which) {
    return std::to_string(IconWidth(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0))));
}

// What `window` is drawn with at its DPI, one fact a line, each named: its client size and
// icons; each control's place, font and line height; each tooltip's place, the tooltips'
// font and width. Every one of them depends on the DPI.
std::vector<std::string> DrawnFacts(const PictureWindow& window, std::span<const ControlLayout> layout) {
    const SIZE client = ClientSize(window.Handle());
    std::vector<std::string> facts{"client " + std::to_string(client.cx) + "x" + std::to_string(client.cy),
                                   "small icon " + IconText(window.Handle(), ICON_SMALL),
                                   "big icon " + IconText(window.Handle(), ICON_BIG)};
    for (const ControlLayout& control : layout) {
        const HWND child = window.ControlNamed<Control>(control.name).Handle();
        if (child == nullptr) {
            continue;  // a click region: its tooltip's place stands for it
        }
        const std::string name = ToUtf8(std::wstring(control.name));
        facts.push_back(name + " at " + RectText(ChildRect(child)));
        facts.push_back(name + " in " + FontText(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0))));
        if (control.kind == ControlKind::DriveList) {
            facts.push_back(name + " line " +
                            std::to_string(SendMessageW(child, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)));
        } else if (control.kind != ControlKind::TextLink) {
            facts.push_back(name + " line " + std::to_string(SendMessageW(child, LB_GETITEMHEIGHT, 0, 0)));
        }
    }
    const HWND tips = window.RegionTipsHandle();
    const int count = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        SendMessageW(tips, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool));
        facts.push_back("tooltip " + std::to_string(tool.uId) + " at " +
                        RectText(Rect{tool.rect.left, tool.rect.top, tool.rect.right - tool.rect.left,
                                      tool.rect.bottom - tool.rect.top}));
    }
    facts.push_back("tooltips in " + FontText(reinterpret_cast<HFONT>(SendMessageW(tips, WM_GETFONT, 0, 0))));
    facts.push_back("tooltips at most " + std::to_string(SendMessageW(tips, TTM_GETMAXTIPWIDTH, 0, 0)) + " wide");
    return facts;
}

// Tells `window` it now lies on a monitor of `dpi`, as Windows does when it is moved
// there (Wine never does), with a place 10 pixels right of and below its own; returns that place.
RECT MoveToMonitorOf(HWND window, int dpi) {
    RECT suggested{};
    GetWindowRect(window, &suggested);
    OffsetRect(&suggested, 10, 10);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
}

struct WindowCase {
    const char* name;
    WindowKind kind;
    std::span<const ControlLayout> layout;
};

const SimulatorLayoutTable kFs9Layout = SimulatorLayout(Fs9WindowVariant);
const SimulatorLayoutTable kFsxLayout = SimulatorLayout(FsxWindowVariant);
const WindowCase kWindows[] = {
    {"intro", WindowKind::Intro, FrmIntro::Layout()},
    {"FS2004", WindowKind::FS9, kFs9Layout},
    {"FSX", WindowKind::FSX, kFsxLayout},
};

// A colour at a point of the 96 DPI picture, for the windows it holds for.
struct Sample {
    POINT at;
    COLORREF expected;
    int tolerance;
    bool intro;
    bool install;
    const char* what;
};

constexpr COLORREF kPanelYellow = RGB(255, 245, 173);
const Sample kSamples[] = {
    {{160, 100}, kPanelYellow, 4, true, false, "left panel above the FSX region"},
    {{600, 300}, kPanelYellow, 4, true, false, "right panel beside the FS9 region"},
    {{30, 300}, kPanelYellow, 4, true, true, "left panel beside the root list"},
    {{630, 300}, kPanelYellow, 4, false, true, "right panel beside the add-on lists"},
    {{30, 45}, RGB(255, 255, 255), 3, true, true, "banner, left end"},
    {{620, 60}, RGB(255, 255, 255), 3, true, true, "banner, right end"},
    {{323, 5}, RGB(217, 217, 217), 4, true, true, "ground at the top"},
    {{11, 101}, RGB(186, 186, 186), 8, false, true, "disc 1"},
    {{410, 455}, RGB(255, 255, 255), 3, false, true, "INSTALL button, left"},
    {{550, 455}, RGB(255, 255, 255), 3, false, true, "INSTALL button, right"},
    {{451, 177}, RGB(51, 107, 197), 8, false, true, "folder tree, blue highlight"},
};

// An edge of a drawing on the layout's 4-pixel grid: at 125%, 150% and 200% it falls
// between two whole pixels. In a picture drawn for the DPI the pixels either side of it
// are the two colours, unmixed; a 100% picture stretched to the size blends them.
struct SharpEdge {
    bool intro;
    POINT at;              // the first pixel right of the edge, at 96 DPI
    COLORREF left;         // the colour just left of the edge
    int rightFromFurther;  // the colour right of the edge is this many pixels further right's
    COLORREF right;        // or, when that is 0, this colour
    const char* what;
};

const SharpEdge kEdges[] = {
    {true, {408, 250}, RGB(58, 58, 58), 3, 0, "the FS9 cover's outline and the sky inside it"},
    {false, {400, 455}, RGB(160, 160, 160), 0, RGB(255, 255, 255), "the INSTALL button's outline and its white"},
};

class AtDpi : public InstallWindowFixture {
protected:
    const int dpi_ = AskedDpi();
    const DpiScale scale_{dpi_};
};

TEST_F(AtDpi, WineRunsAtTheAskedDpi) {
    EXPECT_EQ(SystemDpi(), dpi_);
    const WindowDc screen(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen.Get(), LOGPIXELSX), dpi_);
}

TEST_F(AtDpi, EachWindowsClientAreaIs648By504Scaled) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        ShowWindow(c.kind);
        const HWND window = OpenWindow()->Handle();
        EXPECT_EQ(OpenWindow()->Scale().Dpi(), dpi_);
        const SIZE client = ClientSize(window);
        EXPECT_EQ(client.cx, scale_(648));
        EXPECT_EQ(client.cy, scale_(504));
    }
}

TEST_F(AtDpi, TheListsSitAtTheLayoutsPlacesScaledAndWriteInAFontForTheDpi) {
    const int expectedFontHeight = MulDiv(11, dpi_, kBaseDpi);  // 8 points
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        SimulatorWindow& window = Show(c.kind);
        for (const ControlLayout& control : SimulatorLayout(window.Variant())) {
            if (control.kind == ControlKind::ClickRegion) {
                continue;
            }
            const HWND child = window.ControlNamed<Control>(control.name).Handle();
            SCOPED_TRACE(ToUtf8(std::wstring(control.name)));
            EXPECT_EQ(ChildRect(child), scale_(control.bounds)) << "where the list really is";
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)), sizeof font, &font);
            EXPECT_NEAR(std::abs(font.lfHeight), expectedFontHeight, 1);
        }
        // A folder list's line holds the folder picture and the name, both scaled.
        const int line = static_cast<int>(SendMessageW(window.AddonFolder().Handle(), LB_GETITEMHEIGHT, 0, 0));
        EXPECT_GE(line, scale_(16));
        EXPECT_LE(line, scale_(16) + 2);
    }
}

TEST_F(AtDpi, ThePicturesShowTheirColoursAtTheLayoutsSamplePointsScaled) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        ShowWindow(c.kind);
        const Pixels shown = PrintClient(OpenWindow()->Handle());
        for (const Sample& sample : kSamples) {
            if (!(c.kind == WindowKind::Intro ? sample.intro : sample.install)) {
                continue;
            }
            const POINT at = PixelOf(scale_, sample.at);
            const COLORREF actual = shown.At(at.x, at.y);
            EXPECT_TRUE(Near(actual, sample.expected, sample.tolerance))
                << sample.what << " at " << at.x << "," << at.y << ": " << ColourText(actual) << ", expected "
                << ColourText(sample.expected);
        }
    }
}

TEST_F(AtDpi, ThePicturesAreDrawnForTheDpiNotStretched) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        ShowWindow(c.kind);
        const Pixels shown = PrintClient(OpenWindow()->Handle());
        for (const SharpEdge& edge : kEdges) {
            if (edge.intro != (c.kind == WindowKind::Intro)) {
                continue;
            }
            SCOPED_TRACE(edge.what);
            const int x = scale_(edge.at.x);
            const int y = PixelOf(scale_, edge.at).y;
            const COLORREF right = edge.rightFromFurther != 0 ? shown.At(x + edge.rightFromFurther, y) : edge.right;
            EXPECT_TRUE(Near(shown.At(x - 1, y), edge.left, 6))
                << "left of the edge, at " << x - 1 << "," << y << ": " << ColourText(shown.At(x - 1, y));
            EXPECT_TRUE(Near(shown.At(x, y), right, 3))
                << "right of the edge, at " << x << "," << y << ": " << ColourText(shown.At(x, y)) << ", expected "
                << ColourText(right);
        }
    }
}

TEST_F(AtDpi, TheRegionsTooltipsIconsAndHandCursorAreForTheDpi) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        ShowWindow(c.kind);
        PictureWindow& window = *OpenWindow();
        const HWND tips = window.RegionTipsHandle();
        ASSERT_NE(tips, nullptr);
        int regions = 0;
        for (const ControlLayout& control : c.layout) {
            if (control.kind != ControlKind::ClickRegion) {
                continue;
            }
            ++regions;
            // The tools are the regions, in tab order; find this one by its rectangle.
            bool found = false;
            const int count = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
            for (int i = 0; i < count && !found; ++i) {
                TTTOOLINFOW listed{};
                listed.cbSize = sizeof listed;
                SendMessageW(tips, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&listed));
                found = Rect{listed.rect.left, listed.rect.top, listed.rect.right - listed.rect.left,
                             listed.rect.bottom - listed.rect.top} == scale_(control.bounds);
            }
            EXPECT_TRUE(found) << "a tooltip over " << ToUtf8(std::wstring(control.name)) << ", scaled";
        }
        EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), regions);

        const auto small = reinterpret_cast<HICON>(SendMessageW(window.Handle(), WM_GETICON, ICON_SMALL, 0));
        const auto big = reinterpret_cast<HICON>(SendMessageW(window.Handle(), WM_GETICON, ICON_BIG, 0));
        EXPECT_EQ(IconWidth(small), GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi_)));
        EXPECT_EQ(IconWidth(big), GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi_)));

        // Over a region, the pointer is the hand drawn for the DPI.
        const ControlLayout& first = *std::ranges::find(c.layout, ControlKind::ClickRegion, &ControlLayout::kind);
        const POINT middle = scale_(MiddleOf(first.bounds));
        ASSERT_TRUE(MoveMouseTo(ScreenPointOf(window.Handle(), middle.x, middle.y)));
        EXPECT_TRUE(PumpUntil([&] { return GetCursor() == HandCursor(dpi_); }));
        EXPECT_EQ(IconWidth(HandCursor(dpi_)), scale_(32));
    }
}

TEST_F(AtDpi, TheStatusPanelIsDrawnAtItsPlaceScaled) {
    fixtures::TempFolder dropped;
    fixtures::MakeFolders(dropped / L"First");
    fixtures::MakeFolders(dropped / L"Second");
    SimulatorWindow& window = Show(WindowKind::FSX);
    const std::vector<std::wstring> paths{dropped / L"First", dropped / L"Second"};
    ASSERT_TRUE(PostDrop(window.Handle(), paths));
    ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::OpenedFirstOfSeveral; }));
    const Pixels shown = PrintClient(window.Handle());
    const Rect panel = scale_(kInstallStatusBounds);
    const int middle = panel.top + panel.height / 2;
    // White inside, near each side; the picture's yellow panel just outside its left side.
    EXPECT_EQ(shown.At(panel.left + scale_(4), middle), kStatusPanelColour);
    EXPECT_EQ(shown.At(panel.Right() - scale_(4), middle), kStatusPanelColour);
    EXPECT_TRUE(Near(shown.At(panel.left - scale_(2), middle), kPanelYellow, 4))
        << ColourText(shown.At(panel.left - scale_(2), middle));
    // The title's letters, in the title's line.
    int letters = 0;
    for (int y = panel.top + scale_(10); y < panel.top + scale_(36); ++y) {
        for (int x = panel.left; x < panel.Right(); ++x) {
            letters += GetRValue(shown.At(x, y)) < 160 ? 1 : 0;
        }
    }
    EXPECT_GT(letters, 40 * dpi_ / kBaseDpi * dpi_ / kBaseDpi) << "the title, in letters of the DPI's size";
}

// A move to a monitor of another scaling: Windows sends WM_DPICHANGED with the new DPI and
// a suggested place. Wine never does, so the test sends it as Windows would.
TEST_F(AtDpi, MovedToAMonitorOfAnotherScalingTheWindowIsDrawnAgainAtTheNewSize) {
    const int other = dpi_ == 144 ? 96 : 144;
    const DpiScale otherScale(other);
    SimulatorWindow& window = Show(WindowKind::FS9);
    for (const DpiScale& target : {otherScale, scale_}) {
        SCOPED_TRACE("to " + std::to_string(target.Dpi()) + " DPI");
        const RECT suggested = MoveToMonitorOf(window.Handle(), target.Dpi());
        EXPECT_EQ(window.Scale(), target);
        const SIZE client = ClientSize(window.Handle());
        EXPECT_EQ(client.cx, target(648));
        EXPECT_EQ(client.cy, target(504));
        RECT placed{};
        GetWindowRect(window.Handle(), &placed);
        EXPECT_EQ(placed.left, suggested.left);
        EXPECT_EQ(placed.top, suggested.top);
        for (const ControlLayout& control : SimulatorLayout(window.Variant())) {
            if (control.kind != ControlKind::ClickRegion) {
                EXPECT_EQ(ChildRect(window.ControlNamed<Control>(control.name).Handle()), target(control.bounds))
                    << ToUtf8(std::wstring(control.name));
            }
        }
        const auto small = reinterpret_cast<HICON>(SendMessageW(window.Handle(), WM_GETICON, ICON_SMALL, 0));
        EXPECT_EQ(IconWidth(small), GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(target.Dpi())));
        // The picture drawn for the new DPI: the INSTALL button's edge unblended.
        const Pixels shown = PrintClient(window.Handle());
        const int y = PixelOf(target, POINT{400, 455}).y;
        EXPECT_TRUE(Near(shown.At(target(400) - 1, y), RGB(160, 160, 160), 6));
        EXPECT_TRUE(Near(shown.At(target(400), y), RGB(255, 255, 255), 3));
        // INSTALL answers at its new place.
        const POINT install = target(MiddleOf(BoundsOf(SimulatorLayout(window.Variant()), L"CmdInstall")));
        const size_t warned = warnings_.Warnings().size();
        ClickAt(ScreenPointOf(window.Handle(), install.x, install.y));
        EXPECT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() > warned; }))
            << "INSTALL ran, and found no aircraft in the add-on list's folder";
    }
}

// A window made at this DPI, and the same window moved to a monitor of another scaling
// and back, are drawn alike: in places, sizes, fonts, line heights, tooltips and icons. At
// the other scaling, every one of them is drawn for it.
TEST_F(AtDpi, AWindowMovedBackToTheDpiIsDrawnAsOneMadeThere) {
    const int other = dpi_ == 144 ? 96 : 144;
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        ShowWindow(c.kind);
        const PictureWindow& window = *OpenWindow();
        const std::vector<std::string> made = DrawnFacts(window, c.layout);
        MoveToMonitorOf(window.Handle(), other);
        const std::vector<std::string> moved = DrawnFacts(window, c.layout);
        ASSERT_EQ(moved.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_NE(moved[i], made[i]) << "at " << other << " DPI as at " << dpi_;
        }
        MoveToMonitorOf(window.Handle(), dpi_);
        EXPECT_EQ(DrawnFacts(window, c.layout), made);
    }
}

// Windows 7 lacks the Windows 10 DPI functions, and Windows 8.1 has only GetDpiForMonitor:
// there the program draws at the system DPI, the one Wine runs at here. Each window made
// without them is drawn as one made with them, and is as large.
TEST_F(AtDpi, WithoutTheWindows10DpiFunctionsEachWindowIsDrawnAsWithThem) {
    DpiFunctions windows81;
    windows81.getDpiForMonitor = FindDpiFunctions().getDpiForMonitor;
    struct Older {
        const char* name;
        DpiFunctions functions;
    };
    const Older olders[] = {{"Windows 7", DpiFunctions{}}, {"Windows 8.1", windows81}};
    auto outerSize = [](HWND window) {
        RECT outer{};
        GetWindowRect(window, &outer);
        return std::to_string(outer.right - outer.left) + "x" + std::to_string(outer.bottom - outer.top);
    };
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        ShowWindow(c.kind);
        const std::vector<std::string> drawn = DrawnFacts(*OpenWindow(), c.layout);
        const std::string outer = outerSize(OpenWindow()->Handle());
        for (const Older& older : olders) {
            SCOPED_TRACE(older.name);
            const ReplacedHandler<DpiFunctions, SetDpiFunctions> replaced(older.functions);
            ShowWindow(c.kind);
            EXPECT_EQ(OpenWindow()->Scale().Dpi(), dpi_);
            EXPECT_EQ(DrawnFacts(*OpenWindow(), c.layout), drawn);
            EXPECT_EQ(outerSize(OpenWindow()->Handle()), outer);
        }
    }
}

// A question of 300 lines at this scaling: its box, made at the owner's DPI, lies inside the
// owner's monitor's work area with its buttons at their scaled size below the words, which
// are in the message font for the DPI and scroll from the first line to the last.
TEST_F(AtDpi, AQuestionTallerThanTheScreenFitsTheOwnersMonitorAndScrolls) {
    const HWND owner = Show(WindowKind::FSX).Handle();
    std::wstring question = L"Install this download into FSX? The check found:\n";
    for (int i = 1; i <= 300; ++i) {
        question += L"\nFinding " + std::to_wstring(i) + L": the gauge Comet!Clock is in no Gauges folder.";
    }
    struct Seen {
        bool inWorkArea = false;
        Rect yes;
        bool buttonsBelowWords = false;
        std::string font;
        int lines = 0;
        int rangeLines = 0;
        bool reachedLastLine = false;
    } seen;
    std::atomic<bool> closed{false};
    std::jthread driver([&] {
        HWND box = nullptr;
        if (!fixtures::WaitFor(
                [&] { return (box = VisibleDialog(L"Wingdock")) != nullptr && GetForegroundWindow() == box; })) {
            return;
        }
        const HWND words = GetDlgItem(box, 21);  // the scrolling area
        RECT frame{};
        GetWindowRect(box, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
        seen.inWorkArea = frame.left >= monitor.rcWork.left && frame.top >= monitor.rcWork.top &&
                          frame.right <= monitor.rcWork.right && frame.bottom <= monitor.rcWork.bottom;
        RECT client{};
        GetClientRect(box, &client);
        seen.yes = ChildRect(GetDlgItem(box, IDYES));
        const Rect no = ChildRect(GetDlgItem(box, IDNO));
        seen.buttonsBelowWords = IsWindowVisible(words) && seen.yes.top >= ChildRect(words).Bottom() &&
                                 no.Bottom() <= client.bottom && no.Right() <= client.right;
        seen.font = FontText(reinterpret_cast<HFONT>(SendMessageW(words, WM_GETFONT, 0, 0)));
        SCROLLINFO range{};
        range.cbSize = sizeof range;
        range.fMask = SIF_ALL;
        GetScrollInfo(words, SB_VERT, &range);
        seen.lines = static_cast<int>(SendMessageW(words, EM_GETLINECOUNT, 0, 0));
        seen.rangeLines = range.nMax - range.nMin + 1;
        PressKey(VK_TAB);  // from the preselected No to the words
        PressKeyHolding(VK_CONTROL, VK_END);
        seen.reachedLastLine = fixtures::WaitFor([&] {
            GetScrollInfo(words, SB_VERT, &range);
            return range.nPos > 0 &&
                   SendMessageW(words, EM_GETFIRSTVISIBLELINE, 0, 0) + static_cast<int>(range.nPage) >= seen.lines;
        });
        PressKey('Y');
        closed = fixtures::WaitFor([&] { return !IsWindow(box); });
        if (!closed) {
            PostMessageW(box, WM_COMMAND, IDNO, 0);  // so the test fails instead of hanging
        }
    });
    const bool answer = AskYesNo(owner, question);
    driver.join();
    ASSERT_TRUE(closed) << "the box showed and Y closed it";
    EXPECT_TRUE(answer);
    EXPECT_TRUE(seen.inWorkArea);
    EXPECT_EQ(seen.yes.width, scale_(75));
    EXPECT_EQ(seen.yes.height, scale_(23));
    EXPECT_TRUE(seen.buttonsBelowWords);
    EXPECT_EQ(seen.font, FontText(MakeFont({.message = true}, scale_).Get()));
    EXPECT_GT(seen.lines, 300);
    EXPECT_GE(seen.rangeLines, seen.lines) << "the scroll range covers every line";
    EXPECT_TRUE(seen.reachedLastLine) << "Ctrl+End scrolled to the last line";
}

// The real program, started at this scaling and driven with the real mouse and keyboard.
TEST(AtDpiProgram, StartsAtTheDpiAndItsRegionsAndKeysAnswerAtTheirPlacesScaled) {
    const DpiScale scale(AskedDpi());
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND intro = program.WaitForWindow(L"Wingdock");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(ClientSize(intro).cx, scale(648));
    EXPECT_EQ(ClientSize(intro).cy, scale(504));

    const POINT fsx = scale(MiddleOf(BoundsOf(FrmIntro::Layout(), L"CmdFSX")));
    ClickAt(ScreenPointOf(intro, fsx.x, fsx.y));
    const HWND window = program.WaitForWindow(L"Wingdock - FSX");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ClientSize(window).cx, scale(648));
    EXPECT_EQ(ClientSize(window).cy, scale(504));
    for (const ControlLayout& control : SimulatorLayout(FsxWindowVariant)) {
        if (control.kind != ControlKind::ClickRegion) {
            EXPECT_NE(ChildAt(window, scale(control.bounds)), nullptr) << ToUtf8(std::wstring(control.name));
        }
    }
    ASSERT_TRUE(program.WaitUntilForeground(window));
    PressAltKey('B');
    intro = program.WaitForWindow(L"Wingdock");
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(program.WaitUntilForeground(intro));
    PressKey('9');
    const HWND fs9 = program.WaitForWindow(L"Wingdock - FS2004");
    ASSERT_NE(fs9, nullptr);
    PostMessageW(fs9, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

}  // namespace
}  // namespace wingdock
