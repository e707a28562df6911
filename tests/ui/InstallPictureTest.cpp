// The install windows as shown on the screen, read back: their pictures at sample points,
// the lists over them, and the two windows differing only in the left panel's text.
#include "InstallWindowTestSupport.h"

#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using namespace test;

constexpr COLORREF kPanelYellow = RGB(255, 245, 173);
// Where the left panel's two lines of text differ between the two windows.
constexpr RECT kTextThatDiffers{142, 124, 310, 158};

// Shows the window of that kind and reads back what the screen shows of its client area.
Pixels ShownWindow(WindowKind kind) {
    ShowWindow(kind);
    const HWND window = OpenWindow()->Handle();
    // The screen shows the picture once the window has painted: wait for the panel.
    EXPECT_TRUE(PumpUntil([&] { return Near(ScreenOfClient(window).At(30, 300), kPanelYellow, 3); }));
    return ScreenOfClient(window);
}

// Under one of the lists of either window, where the picture does not show.
bool UnderAList(int x, int y) {
    for (const SimulatorVariant* variant : {&Fs9WindowVariant, &FsxWindowVariant}) {
        for (const ControlLayout& control : SimulatorLayout(*variant)) {
            if (control.kind != ControlKind::ClickRegion && Contains(control.bounds, POINT{x, y})) {
                return true;
            }
        }
    }
    return false;
}

TEST(InstallPicture, DiscsInstallButtonPanelsAndTreeHaveTheirColoursWithTheListsOverThem) {
    struct Sample {
        POINT at;
        COLORREF expected;
        int tolerance;
        const char* what;
    };
    const Sample samples[] = {
        {{11, 101}, RGB(186, 186, 186), 8, "disc 1"},
        {{331, 101}, RGB(186, 186, 186), 8, "disc 2"},
        {{341, 113}, RGB(186, 186, 186), 8, "disc 2, lower part"},
        {{410, 455}, RGB(255, 255, 255), 2, "INSTALL button, left"},
        {{550, 455}, RGB(255, 255, 255), 2, "INSTALL button, right"},
        {{30, 300}, kPanelYellow, 3, "left panel beside the root list"},
        {{160, 420}, kPanelYellow, 3, "left panel under the root list"},
        {{630, 300}, kPanelYellow, 3, "right panel beside the add-on lists"},
        {{24, 45}, RGB(255, 255, 255), 2, "banner, left end"},
        {{451, 177}, RGB(51, 107, 197), 6, "folder tree, blue highlight"},
        {{150, 340}, GetSysColor(COLOR_WINDOW), 2, "inside the root list"},
        {{560, 400}, GetSysColor(COLOR_WINDOW), 2, "inside the add-on list"},
    };
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        const Pixels shown = ShownWindow(c.kind);
        for (const Sample& sample : samples) {
            const COLORREF actual = shown.At(sample.at.x, sample.at.y);
            EXPECT_TRUE(Near(actual, sample.expected, sample.tolerance))
                << sample.what << " at " << sample.at.x << "," << sample.at.y << ": " << ColourText(actual)
                << ", expected " << ColourText(sample.expected);
        }
        // Grey capitals on the INSTALL button.
        int letterPixels = 0;
        for (int y = 448; y < 466; ++y) {
            for (int x = 430; x < 527; ++x) {
                letterPixels += GetRValue(shown.At(x, y)) < 160 ? 1 : 0;
            }
        }
        EXPECT_GT(letterPixels, 200) << "the word INSTALL";
    }
    CloseProgramWindows();
}

TEST(InstallPicture, TheTwoWindowsDifferOnlyInTheLeftPanelsText) {
    const Pixels fs9 = ShownWindow(WindowKind::FS9);
    const Pixels fsx = ShownWindow(WindowKind::FSX);
    CloseProgramWindows();
    ASSERT_EQ(fs9.Width(), fsx.Width());
    ASSERT_EQ(fs9.Height(), fsx.Height());

    int differentInText = 0;
    int differentElsewhere = 0;
    POINT firstElsewhere{-1, -1};
    for (int y = 0; y < fs9.Height(); ++y) {
        for (int x = 0; x < fs9.Width(); ++x) {
            if (UnderAList(x, y)) {
                continue;
            }
            const bool same = Near(fs9.At(x, y), fsx.At(x, y), 2);
            if (PtInRect(&kTextThatDiffers, POINT{x, y})) {
                differentInText += same ? 0 : 1;
            } else if (!same && differentElsewhere++ == 0) {
                firstElsewhere = POINT{x, y};
            }
        }
    }
    EXPECT_GT(differentInText, 100) << "the lines name FS9 and FSX";
    EXPECT_EQ(differentElsewhere, 0) << "first at " << firstElsewhere.x << "," << firstElsewhere.y;
}

}  // namespace
}  // namespace wingdock
