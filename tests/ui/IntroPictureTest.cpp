// The intro window as shown, read back and checked at sample points.
#include "UiTestSupport.h"

#include "ui/IntroWindow.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using namespace test;

TEST(IntroPicture, GroundPanelsAndBannerHaveTheirColours) {
    FrmIntro intro;
    intro.Show();
    // PrintClient's picture of the intro's client area is what every sample below reads, so each
    // check is against the window's own painting.
    const Pixels shown = PrintClient(intro.Handle());
    struct Sample {
        POINT at;
        COLORREF expected;
        const char* what;
    };
    // The ground is sampled at three heights with three different expected colours, lighter
    // towards the bottom; the right panel's foot sits at x 330 + 160 = 490, y 450.
    const Sample samples[] = {
        {{2, 1}, RGB(217, 217, 217), "ground at the top edge"},
        {{323, 5}, RGB(217, 217, 217), "ground at the top, between banner and edge"},
        {{323, 252}, RGB(236, 236, 236), "ground at mid-height, between the panels"},
        {{2, 252}, RGB(236, 236, 236), "ground at mid-height, left edge"},
        {{3, 503}, RGB(255, 255, 255), "ground at the bottom edge"},
        {{160, 100}, RGB(255, 245, 173), "left panel"},
        {{600, 300}, RGB(255, 245, 173), "right panel"},
        {{330 + 160, 450}, RGB(255, 245, 173), "right panel near its foot"},
        {{30, 45}, RGB(255, 255, 255), "banner, left end"},
        {{620, 60}, RGB(255, 255, 255), "banner, right end"},
    };
    for (const Sample& sample : samples) {
        const COLORREF actual = shown.At(sample.at.x, sample.at.y);
        // Near with a tolerance of 4 allows a small difference from the expected colour; the
        // message names the sample, its point and both colours, so a failure shows which area went
        // wrong.
        EXPECT_TRUE(Near(actual, sample.expected, 4))
            << sample.what << " at " << sample.at.x << "," << sample.at.y << ": " << ColourText(actual) << ", expected "
            << ColourText(sample.expected);
    }
}

}  // namespace
}  // namespace wingdock
