// The toolkit's sizes for a DPI, the choice of a picture's drawing for a DPI, and the
// resizing filter for the DPIs no drawing was made for.
#include "UiTestSupport.h"

#include "resources/WindowPictures.h"
#include "ui/ProgramResources.h"
#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/Picture.h"
#include "ui/toolkit/PictureForDpi.h"
#include "ui/toolkit/Resample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace wingdock {
namespace {

using namespace test;

TEST(DpiScale, ScalesLengthsToTheNearestPixelWithHalvesAwayFromZero) {
    struct Case {
        int dpi;
        int pixels;
        int expected;
    };
    // A length becomes pixels * dpi / 96: 21 at 168 is 36.75, rounded to 37; -3 at 120 is -3.75,
    // giving -4; 648 at 240 is exactly 1620.
    const Case cases[] = {
        {96, 648, 648},   {120, 648, 810}, {144, 504, 756}, {168, 21, 37},  // 36.75
        {192, 7, 14},     {120, 1, 1},     {144, 1, 2},     {120, 2, 3},    // 1.25, 1.5 and 2.5 round away
        {120, -3, -4},    {144, -1, -2},   {0, 50, 50},     {-5, 50, 50},   // no DPI: 96
        {240, 648, 1620},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DpiScale(c.dpi)(c.pixels), c.expected) << c.pixels << " at " << c.dpi;
    }
    // A DPI of zero, as well as the default scale, is taken as 96.
    EXPECT_EQ(DpiScale(0).Dpi(), kBaseDpi);
    EXPECT_EQ(DpiScale().Dpi(), kBaseDpi);
}

// Rectangles are left, top, width, height: left ends at 56 + 201 = 257, where beside starts, and
// below starts at 176 + 186 = 362. At 168 DPI, left starts at 98 and beside at 449.75, rounded to
// 450, so left's scaled width must be 352.
TEST(DpiScale, RectanglesThatTouchAt96DpiStillTouchAtAnyScale) {
    // Three lists' worth of rectangles side by side and one above the other.
    const Rect left{56, 176, 201, 186};
    const Rect beside{257, 176, 127, 186};
    const Rect below{56, 362, 201, 5};
    for (const int dpi : {96, 108, 120, 144, 168, 192, 250}) {
        SCOPED_TRACE(dpi);
        const DpiScale scale(dpi);
        EXPECT_EQ(scale(left).Right(), scale(beside).left);
        EXPECT_EQ(scale(left).Bottom(), scale(below).top);
        // The whole spans 56 to 384, which is left and beside together, and 191 high, which is
        // left and below together.
        const Rect whole = scale(Rect{56, 176, 328, 191});
        EXPECT_EQ(scale(left).width + scale(beside).width, whole.width);
        EXPECT_EQ(scale(left).height + scale(below).height, whole.height);
    }
}

TEST(PictureForDpi, TakesTheDrawingForTheDpiElseTheNearestLargerElseTheLargest) {
    const PictureRendering renderings[] = {{96, 1}, {120, 2}, {144, 3}, {168, 4}, {192, 5}};
    struct Case {
        int dpi;
        int expectedId;
    };
    // 72 takes 96, the nearest larger drawing; 100 takes 120 and 150 takes 168; 240 and 288 are
    // above every drawing and take the largest, 192.
    const Case cases[] = {{96, 1}, {120, 2}, {192, 5}, {72, 1}, {100, 2}, {150, 4}, {180, 5}, {240, 5}, {288, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(RenderingFor(renderings, c.dpi).resourceId, c.expectedId) << c.dpi;
    }
    // In any order.
    const PictureRendering shuffled[] = {{192, 5}, {96, 1}, {144, 3}};
    // With 120 absent, 100 takes 144, the nearest larger one in the list.
    EXPECT_EQ(RenderingFor(shuffled, 100).resourceId, 3);
    EXPECT_EQ(RenderingFor(shuffled, 200).resourceId, 5);
    // With no drawings at all there is nothing to take, and the choice throws logic_error.
    EXPECT_THROW(RenderingFor({}, 96), std::logic_error);
}

// A DPI no drawing was made for (110%, 250%): the nearest drawing resized to the size
// that DPI gives, its colours where the picture has them.
TEST(PictureForDpi, ADpiWithoutADrawingGetsTheNearestResizedToItsSize) {
    for (const int dpi : {106, 240}) {
        SCOPED_TRACE(dpi);
        // At 240 the picture must be 1620 by 1260, the 648 by 504 window scaled by 2.5.
        const Picture& picture = ProgramPicture(IDP_INSTALL_FSX, dpi);
        const DpiScale scale(dpi);
        EXPECT_EQ(picture.Width(), scale(648));
        EXPECT_EQ(picture.Height(), scale(504));
        struct Sample {
            POINT at;
            COLORREF expected;
        };
        for (const Sample& sample : {Sample{{30, 300}, RGB(255, 245, 173)}, Sample{{480, 440}, RGB(255, 255, 255)},
                                     Sample{{323, 5}, RGB(217, 217, 217)}}) {
            // Sample points are given at 96 DPI and scaled like the picture; a tolerance of 4 per
            // channel allows for the resized drawing's blending.
            const POINT at = scale(sample.at);
            EXPECT_TRUE(Near(picture.PixelAt(at.x, at.y), sample.expected, 4))
                << at.x << "," << at.y << ": " << ColourText(picture.PixelAt(at.x, at.y));
        }
    }
}

// An opaque grey: alpha 0xFF and the same level in all three colour channels.
constexpr std::uint32_t Grey(std::uint32_t level) { return 0xFF000000u | level << 16 | level << 8 | level; }

TEST(ResamplePixels, KeepsTheSameSizeAsItIsAndAUniformColourUniform) {
    const std::vector<std::uint32_t> pixels{Grey(10), Grey(200), 0x80402010u, Grey(0), Grey(255), 0x01020304u};
    // Resizing to the same size gives back the same pixels, including those whose alpha is not
    // 0xFF.
    EXPECT_EQ(ResamplePixels(pixels, 3, 2, 3, 2), pixels);
    struct Size {
        int width;
        int height;
    };
    for (const Size to : {Size{1, 1}, Size{2, 5}, Size{11, 3}, Size{17, 13}}) {
        // 35 is 7 by 5, the source size passed below.
        const std::vector<std::uint32_t> uniform(35, 0x7F336699u);
        const std::vector<std::uint32_t> resized = ResamplePixels(uniform, 7, 5, to.width, to.height);
        ASSERT_EQ(resized.size(), static_cast<size_t>(to.width * to.height));
        for (const std::uint32_t pixel : resized) {
            EXPECT_EQ(pixel, 0x7F336699u) << to.width << " x " << to.height;
        }
    }
}

TEST(ResamplePixels, SmallerAveragesEveryPixelItCovers) {
    // 4 x 2 to 2 x 1: each new pixel the mean of a 2 x 2 block; a thin line is not lost.
    const std::vector<std::uint32_t> pixels{Grey(0),  Grey(100), Grey(255), Grey(255),
                                            Grey(40), Grey(60),  Grey(255), Grey(0)};
    // The left block is (0 + 100 + 40 + 60) / 4 = 50; the right is (255 + 255 + 255 + 0) / 4 =
    // 191.25, kept as 191.
    EXPECT_EQ(ResamplePixels(pixels, 4, 2, 2, 1), (std::vector<std::uint32_t>{Grey(50), Grey(191)}));
    // 3 to 2 in a row: a third of the middle pixel to each side.
    const std::vector<std::uint32_t> row{Grey(0), Grey(90), Grey(180)};
    // Each new pixel covers 1.5 old ones: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150.
    EXPECT_EQ(ResamplePixels(row, 3, 1, 2, 1), (std::vector<std::uint32_t>{Grey(30), Grey(150)}));
}

TEST(ResamplePixels, LargerBlendsBetweenNeighboursAndKeepsTheEnds) {
    const std::vector<std::uint32_t> step{Grey(0), Grey(200)};
    // Two pixels stretched to eight: the ends keep their colours and the inner pixels step between
    // them.
    const std::vector<std::uint32_t> wide = ResamplePixels(step, 2, 1, 8, 1);
    ASSERT_EQ(wide.size(), 8u);
    EXPECT_EQ(wide.front(), Grey(0));
    EXPECT_EQ(wide.back(), Grey(200));
    for (size_t i = 1; i < wide.size(); ++i) {
        EXPECT_GE(wide[i] & 0xFF, wide[i - 1] & 0xFF) << "rises from one end to the other";
    }
    EXPECT_GT(wide[4] & 0xFF, 0u);
    EXPECT_LT(wide[3] & 0xFF, 200u);
    // A single pixel grown to 3 by 2 fills every new pixel with its colour.
    EXPECT_EQ(ResamplePixels({&step[1], 1}, 1, 1, 3, 2), std::vector<std::uint32_t>(6, Grey(200)));
}

TEST(ResamplePixels, RefusesSizesThatDoNotMatchThePixels) {
    const std::vector<std::uint32_t> pixels(6, Grey(1));
    // 2 by 2 is 4 pixels, not the 6 given; the next call asks for a width of zero.
    EXPECT_THROW(ResamplePixels(pixels, 2, 2, 1, 1), std::invalid_argument);
    EXPECT_THROW(ResamplePixels(pixels, 3, 2, 0, 1), std::invalid_argument);
}

}  // namespace
}  // namespace wingdock
