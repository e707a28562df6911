// The DPI functions found at run time, and the toolkit's DPI helpers where Windows lacks
// them: Windows 7 has none, Windows 8.1 only GetDpiForMonitor. The helpers then draw at
// the system DPI (96 here), as the Windows 10 functions that Wine has do at 96.
#include "UiTestSupport.h"

#include "ui/toolkit/DpiFunctions.h"
#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/Geometry.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using namespace test;

// Shared by the plain window and the reference size below, so both compute the same frame.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// A plain top-level window of the system's, for the functions that take one.
class PlainWindow {
public:
    // A window of the built-in STATIC class with no owner; creation can fail, so tests check the
    // handle and the destructor skips a null one.
    PlainWindow()
        : window_(CreateWindowExW(0, L"STATIC", L"DPI test", kStyle, 10, 10, 200, 100, nullptr, nullptr, nullptr,
                                  nullptr)) {}
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;
    ~PlainWindow() {
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
    }
    HWND Handle() const noexcept { return window_; }

private:
    HWND window_;
};

using ReplacedDpiFunctions = ReplacedHandler<DpiFunctions, SetDpiFunctions>;

// Reference size from the real Windows 10 function: the client rectangle grown by the frame of
// kStyle at that DPI, with no menu and no extended style.
SIZE Windows10SizeForClient(SIZE client, int dpi) {
    RECT rect{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&rect, kStyle, FALSE, 0, static_cast<UINT>(dpi));
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

TEST(DpiFunctions, AreFoundInUser32AndShcoreAndAnswerAsTheImportedOnes) {
    const PlainWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    // Looked up at run time; on this system all five functions are present.
    const DpiFunctions found = FindDpiFunctions();
    ASSERT_NE(found.getDpiForSystem, nullptr);
    ASSERT_NE(found.getDpiForWindow, nullptr);
    ASSERT_NE(found.getSystemMetricsForDpi, nullptr);
    ASSERT_NE(found.adjustWindowRectExForDpi, nullptr);
    ASSERT_NE(found.getDpiForMonitor, nullptr);

    EXPECT_EQ(found.getDpiForSystem(), GetDpiForSystem());
    EXPECT_EQ(found.getDpiForWindow(window.Handle()), GetDpiForWindow(window.Handle()));
    // 144 rather than 96, so a function that ignored its DPI argument would give a different icon
    // width.
    EXPECT_EQ(found.getSystemMetricsForDpi(SM_CXICON, 144), GetSystemMetricsForDpi(SM_CXICON, 144));
    RECT rect{0, 0, 648, 504};
    ASSERT_TRUE(found.adjustWindowRectExForDpi(&rect, kStyle, FALSE, 0, 144));
    EXPECT_EQ(rect.right - rect.left, Windows10SizeForClient(SIZE{648, 504}, 144).cx);
    EXPECT_EQ(rect.bottom - rect.top, Windows10SizeForClient(SIZE{648, 504}, 144).cy);
    UINT dpiX = 0;
    UINT dpiY = 0;
    ASSERT_EQ(found.getDpiForMonitor(MonitorFromWindow(window.Handle(), MONITOR_DEFAULTTONEAREST), MDT_EFFECTIVE_DPI,
                                     &dpiX, &dpiY),
              S_OK);
    // The monitor's effective DPI must equal the window's.
    EXPECT_EQ(dpiX, GetDpiForWindow(window.Handle()));
}

// Stand-ins with answers no real function gives here: each helper asks the function in place.
TEST(DpiFunctions, TheHelpersCallTheFunctionsInPlace) {
    DpiFunctions standIns;
    standIns.getDpiForSystem = []() -> UINT { return 168; };
    standIns.getDpiForWindow = [](HWND) -> UINT { return 144; };
    standIns.getSystemMetricsForDpi = [](int index, UINT dpi) {
        return index == SM_CXICON ? static_cast<int>(dpi) : 0;
    };
    standIns.adjustWindowRectExForDpi = [](RECT* rect, DWORD, BOOL, DWORD, UINT dpi) -> BOOL {
        rect->right += static_cast<LONG>(dpi);
        return TRUE;
    };
    const PlainWindow window;
    const ReplacedDpiFunctions replaced(standIns);
    EXPECT_EQ(SystemDpi(), 168);
    EXPECT_EQ(WindowDpi(window.Handle()), 144);
    EXPECT_EQ(WindowDpi(nullptr), 168);
    EXPECT_EQ(SystemMetricForDpi(SM_CXICON, 120), 120);
    EXPECT_EQ(WindowSizeForClient(SIZE{648, 504}, kStyle, 0, 192).cx, 648 + 192);
}

TEST(DpiFunctions, WithoutTheWindows10OnesTheHelpersGiveTheSystemDpisSizes) {
    DpiFunctions windows81;
    // Only GetDpiForMonitor is set; the Windows 10 functions stay null.
    windows81.getDpiForMonitor = FindDpiFunctions().getDpiForMonitor;
    struct Case {
        const char* name;
        DpiFunctions functions;
    };
    // A default DpiFunctions has every function null, as on Windows 7.
    const Case cases[] = {{"Windows 7", DpiFunctions{}}, {"Windows 8.1", windows81}};

    const PlainWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    // The expected sizes assume the system DPI is 96.
    ASSERT_EQ(GetDpiForSystem(), static_cast<UINT>(kBaseDpi)) << "the test prefix runs at 96 DPI";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplacedDpiFunctions replaced(c.functions);
        EXPECT_EQ(SystemDpi(), kBaseDpi);
        EXPECT_EQ(WindowDpi(window.Handle()), kBaseDpi);
        EXPECT_EQ(WindowDpi(nullptr), kBaseDpi);
        // The icons the windows take, at any DPI, scaled from the system DPI's.
        for (const int dpi : {96, 120, 144, 192}) {
            for (const int index : {SM_CXICON, SM_CXSMICON}) {
                // Compared with the real function, which the helper must match without it.
                EXPECT_EQ(SystemMetricForDpi(index, dpi), GetSystemMetricsForDpi(index, static_cast<UINT>(dpi)))
                    << "metric " << index << " at " << dpi;
            }
        }
        // At 96 the helper's frame must equal the one the Windows 10 function gives.
        const SIZE size = WindowSizeForClient(SIZE{648, 504}, kStyle, 0, kBaseDpi);
        const SIZE expected = Windows10SizeForClient(SIZE{648, 504}, kBaseDpi);
        EXPECT_EQ(size.cx, expected.cx);
        EXPECT_EQ(size.cy, expected.cy);
    }
}

}  // namespace
}  // namespace wingdock
