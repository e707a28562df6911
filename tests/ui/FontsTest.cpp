// The fonts the windows write with, each made for a DPI in the look asked for.
#include "ui/toolkit/Fonts.h"

#include "engine/base/Utf8.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>

namespace wingdock {
namespace {

TEST(Fonts, AreMadeForTheDpiInTheLookAskedFor) {
    // The dialog font as the system holds it, for the system's DPI.
    LOGFONTW stock{};
    ASSERT_NE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock), 0);
    auto dialogAt = [&](int dpi) { return MulDiv(stock.lfHeight, dpi, SystemDpi()); };
    // The message boxes' font, likewise.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const LOGFONTW& message = metrics.lfMessageFont;
    auto messageAt = [&](int dpi) { return MulDiv(message.lfHeight, dpi, SystemDpi()); };
    struct Case {
        FontLook look;
        int dpi;
        int height;  // the LOGFONT's
        const wchar_t* face;
        int weight;
    };
    const Case cases[] = {
        {{}, SystemDpi(), stock.lfHeight, stock.lfFaceName, stock.lfWeight},
        {{}, 144, dialogAt(144), stock.lfFaceName, stock.lfWeight},
        {{.underlined = true}, 120, dialogAt(120), stock.lfFaceName, stock.lfWeight},
        {{.underlined = true}, 192, dialogAt(192), stock.lfFaceName, stock.lfWeight},
        {{.message = true}, SystemDpi(), message.lfHeight, message.lfFaceName, message.lfWeight},
        {{.message = true}, 144, messageAt(144), message.lfFaceName, message.lfWeight},
        // A face's height is its characters' (negative), given at 96 DPI and rounded as sizes are.
        {{.face = L"Tahoma", .height = 16, .weight = FW_BOLD}, 96, -16, L"Tahoma", FW_BOLD},
        {{.face = L"Tahoma", .height = 16, .weight = FW_BOLD}, 168, -28, L"Tahoma", FW_BOLD},
        {{.face = L"Tahoma", .height = 12}, 120, -15, L"Tahoma", FW_NORMAL},
        {{.face = L"Tahoma", .height = 6, .underlined = true}, 120, -8, L"Tahoma", FW_NORMAL},  // 7.5 rounds away
        {{.face = L"Tahoma", .height = 7}, 120, -9, L"Tahoma", FW_NORMAL},                      // 8.75
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.face) + " at " + std::to_string(c.dpi) + " DPI" +
                     (c.look.underlined ? ", underlined" : ""));
        const Font font = MakeFont(c.look, DpiScale(c.dpi));
        ASSERT_TRUE(font);
        LOGFONTW made{};
        ASSERT_NE(GetObjectW(font.Get(), sizeof made, &made), 0);
        EXPECT_EQ(made.lfHeight, c.height);
        EXPECT_STREQ(made.lfFaceName, c.face);
        EXPECT_EQ(made.lfWeight, c.weight);
        EXPECT_EQ(made.lfUnderline != 0, c.look.underlined);
    }
}

TEST(Fonts, TheMessageFontIsTheOneTheSystemSets) {
    // Here the system's message font and the dialog font are alike; another is set for the
    // test (and put back), so a message font taken from anywhere else shows.
    NONCLIENTMETRICSW before{};
    before.cbSize = sizeof before;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof before, &before, 0));
    NONCLIENTMETRICSW changed = before;
    lstrcpynW(changed.lfMessageFont.lfFaceName, L"Courier New", LF_FACESIZE);
    changed.lfMessageFont.lfHeight = -15;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof changed, &changed, 0));
    struct PutBack {
        NONCLIENTMETRICSW& metrics;
        ~PutBack() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0); }
    } putBack{before};

    const Font font = MakeFont({.message = true}, DpiScale(SystemDpi()));
    LOGFONTW made{};
    ASSERT_NE(GetObjectW(font.Get(), sizeof made, &made), 0);
    EXPECT_STREQ(made.lfFaceName, L"Courier New");
    EXPECT_EQ(made.lfHeight, -15);
}

}  // namespace
}  // namespace wingdock
