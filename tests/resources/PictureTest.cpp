// The three window pictures, decoded from the built Wingdock.exe as the windows decode them.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/SystemError.h"
#include "resources/WindowPictures.h"
#include "support/Colours.h"
#include "support/ShippedProgram.h"
#include "ui/toolkit/Picture.h"

namespace wingdock::test {
namespace {

// Each picture gets its own bit so a sample can name any set of them: kInstall is 2 | 4 = 6 and
// kAll is 1 | 6 = 7.
constexpr int kIntro = 1;
constexpr int kFs9 = 2;
constexpr int kFsx = 4;
constexpr int kInstall = kFs9 | kFsx;
constexpr int kAll = kIntro | kInstall;

// One expected colour at a pixel of the 648 x 504 picture, with the tolerance handed to Near when
// the decoded pixel is compared.
struct Sample {
    const char* what;
    int pictures;  // which pictures the sample applies to
    int x;
    int y;
    int red;
    int green;
    int blue;
    int tolerance;
};

// Colours at known positions; the layout the windows' controls are placed on depends on them.
constexpr Sample kSamples[] = {
    {"ground at the top", kAll, 0, 0, 217, 217, 217, 3},
    {"ground at mid-height", kAll, 0, 252, 236, 236, 236, 3},
    {"ground at the bottom", kAll, 0, 503, 255, 255, 255, 3},
    {"ground right edge at the top", kAll, 647, 0, 217, 217, 217, 3},
    {"ground between the panels", kAll, 324, 300, 240, 240, 240, 4},
    {"left panel", kAll, 30, 300, 255, 245, 173, 3},
    {"right panel", kAll, 630, 300, 255, 245, 173, 3},
    {"left panel near its foot", kAll, 160, 450, 255, 245, 173, 3},
    {"banner, left end", kAll, 24, 45, 255, 255, 255, 2},
    {"banner, right end", kAll, 623, 45, 255, 255, 255, 2},
    {"banner, top middle", kAll, 324, 18, 255, 255, 255, 2},
    {"disc 1", kInstall, 11, 101, 186, 186, 186, 8},
    {"disc 2", kInstall, 331, 101, 186, 186, 186, 8},
    {"disc 2, lower part", kInstall, 341, 113, 186, 186, 186, 8},
    {"INSTALL button, left", kInstall, 410, 455, 255, 255, 255, 2},
    {"INSTALL button, right", kInstall, 550, 455, 255, 255, 255, 2},
    {"INSTALL button, above the text", kInstall, 478, 440, 255, 255, 255, 2},
    {"folder tree, white patch", kInstall, 540, 220, 255, 255, 255, 3},
    {"folder tree, blue highlight", kInstall, 451, 177, 51, 107, 197, 6},
};

// Ties a picture's bit in kSamples to its resource id; the name labels failures through
// SCOPED_TRACE.
struct PictureCase {
    int flag;
    int id;
    const char* name;
};
constexpr PictureCase kPictures[] = {
    {kIntro, IDP_INTRO, "intro"},
    {kFs9, IDP_INSTALL_FS9, "FS2004 install"},
    {kFsx, IDP_INSTALL_FSX, "FSX install"},
};

// Load calls Picture::FromResource on the shipped module each time, so every call decodes its own
// Picture, and a missing id throws, as the last test checks.
class WindowPictures : public ::testing::Test {
protected:
    Picture Load(int id) { return Picture::FromResource(program_.Module(), id); }
    ShippedProgram program_;
};

// Samples are filtered by bit. For example, "disc 1" carries kInstall = 6, so the intro picture (6
// & 1 = 0) skips it, and the FS2004 picture (6 & 2 = 2) checks it.
TEST_F(WindowPictures, Are648By504WithTheirColoursWhereTheLayoutNeedsThem) {
    ASSERT_NE(program_.Module(), nullptr);
    for (const PictureCase& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const Picture decoded = Load(picture.id);
        // ASSERT ends the test here because every sample coordinate is measured on a 648 x 504
        // picture and would mean nothing on any other size.
        ASSERT_EQ(decoded.Width(), 648);
        ASSERT_EQ(decoded.Height(), 504);
        ASSERT_NE(decoded.Bitmap(), nullptr);
        for (const Sample& sample : kSamples) {
            if ((sample.pictures & picture.flag) == 0) {
                continue;
            }
            const COLORREF actual = decoded.PixelAt(sample.x, sample.y);
            EXPECT_TRUE(Near(actual, RGB(sample.red, sample.green, sample.blue), sample.tolerance))
                << sample.what << " at " << sample.x << ", " << sample.y << " is " << ColourText(actual);
        }
    }
}

// Each column 1-647 of a row is compared with column 0; ASSERT stops at the first mismatch, so a
// bad row reports once rather than hundreds of times.
TEST_F(WindowPictures, GroundIsTheSameInEveryColumn) {
    for (const PictureCase& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const Picture decoded = Load(picture.id);
        // Rows that nothing but the ground crosses: above the banner, between banner and
        // panels, and the last row under the footer.
        for (int y : {2, 8, 79, 81, 503}) {
            for (int x = 1; x < 648; ++x) {
                ASSERT_EQ(decoded.PixelAt(x, y), decoded.PixelAt(0, y)) << "row " << y << ", column " << x;
            }
        }
    }
}

// Banner, panels' frame, footer: one drawing shared by all three pictures.
TEST_F(WindowPictures, BannerAndFooterAreTheSameInAllThree) {
    const Picture intro = Load(IDP_INTRO);
    const Picture fs9 = Load(IDP_INSTALL_FS9);
    const Picture fsx = Load(IDP_INSTALL_FSX);
    struct Band {
        const char* what;
        int top;
        int bottom;
    };
    // Bands are inclusive: the banner is rows 0-82 (83 rows) and the footer rows 486-503, down to
    // the picture's last row.
    for (const Band band : {Band{"banner", 0, 82}, Band{"footer", 486, 503}}) {
        for (int y = band.top; y <= band.bottom; ++y) {
            for (int x = 0; x < 648; ++x) {
                // The intro picture is the reference, and each install picture is compared with it
                // separately, so a failure names which one strayed.
                ASSERT_EQ(fs9.PixelAt(x, y), intro.PixelAt(x, y)) << band.what << " at " << x << ", " << y;
                ASSERT_EQ(fsx.PixelAt(x, y), intro.PixelAt(x, y)) << band.what << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(WindowPictures, BannerAndFooterHoldLettering) {
    const Picture intro = Load(IDP_INTRO);
    // The counts cover the banner rows 20-71 and columns 40-619, leaving out the banner's edges.
    int yellowLetters = 0;
    int greyLetters = 0;
    int footerDark = 0;
    for (int y = 20; y < 72; ++y) {
        for (int x = 40; x < 620; ++x) {
            const COLORREF c = intro.PixelAt(x, y);
            // Yellow means red above 200 and red exceeding blue by more than 60. The BYTE values
            // promote to int, so the difference can go negative without wrapping. White (255, 255,
            // 255) gives 0 and is not counted.
            const bool yellow = GetRValue(c) > 200 && GetRValue(c) - GetBValue(c) > 60;
            // Grey means red below 190 with red and blue within 7 of each other; for example,
            // (186, 186, 186) counts, and white fails the red test.
            const bool grey = GetRValue(c) < 190 && std::abs(GetRValue(c) - GetBValue(c)) < 8;
            (x < 324 ? yellowLetters : greyLetters) += (x < 324 ? yellow : grey) ? 1 : 0;
        }
    }
    // Footer pixels with red below 100 count as the dark line.
    for (int y = 486; y < 504; ++y) {
        for (int x = 0; x < 648; ++x) {
            footerDark += GetRValue(intro.PixelAt(x, y)) < 100 ? 1 : 0;
        }
    }
    // The banner's click region in the install windows (x 48-608) must hold the whole name.
    int left = 648;
    int right = -1;
    for (int y = 18; y < 72; ++y) {
        for (int x = 34; x < 614; ++x) {
            const COLORREF c = intro.PixelAt(x, y);
            // A pixel is marking if any channel is below 215; the plain white banner has all three
            // at 255.
            if (std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) < 215) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Both ends of the lettering must sit inside x 48-608, with the left end no further in than 60
    // and the right end no further in than 598.
    EXPECT_GE(left, 48);
    EXPECT_LE(left, 60);
    EXPECT_GE(right, 598);
    EXPECT_LE(right, 608);
    EXPECT_GT(yellowLetters, 500) << "\"Wing\" in pale yellow";
    EXPECT_GT(greyLetters, 500) << "\"dock\" in grey";
    EXPECT_GT(footerDark, 200) << "footer line";
}

// The program places its lists here; the picture under them is plain panel.
TEST_F(WindowPictures, ListAreasArePlainPanel) {
    struct Area {
        int id;
        const char* what;
        // RECT fields run left, top, right, bottom, so {56, 176, 256, 361} is x 56-256 and y
        // 176-361. Both ends are included, hence the <= loops.
        RECT rect;  // inclusive
    };
    const Area areas[] = {
        {IDP_INSTALL_FS9, "FS2004 root list", {56, 176, 256, 361}},
        {IDP_INSTALL_FSX, "FSX root list", {56, 176, 256, 361}},
        {IDP_INSTALL_FS9, "FS2004 add-on lists", {384, 280, 584, 414}},
        {IDP_INSTALL_FSX, "FSX add-on lists", {384, 288, 584, 422}},
    };
    for (const Area& area : areas) {
        const Picture decoded = Load(area.id);
        for (int y = area.rect.top; y <= area.rect.bottom; ++y) {
            for (int x = area.rect.left; x <= area.rect.right; ++x) {
                const COLORREF actual = decoded.PixelAt(x, y);
                // Same panel colour as the "left panel" samples, with a tighter tolerance of 2.
                ASSERT_TRUE(Near(actual, RGB(255, 245, 173), 2))
                    << area.what << " at " << x << ", " << y << " is " << ColourText(actual);
            }
        }
    }
}

TEST_F(WindowPictures, InstallPicturesDifferOnlyInTheLeftPanelsText) {
    const Picture fs9 = Load(IDP_INSTALL_FS9);
    const Picture fsx = Load(IDP_INSTALL_FSX);
    int differentInside = 0;
    for (int y = 0; y < 504; ++y) {
        for (int x = 0; x < 648; ++x) {
            // The two text lines, y 126-155, with room for ascenders and descenders.
            const bool inside = x >= 142 && x <= 309 && y >= 124 && y <= 157;
            if (inside) {
                differentInside += fs9.PixelAt(x, y) != fsx.PixelAt(x, y) ? 1 : 0;
            } else {
                // Outside the text the two must match exactly; inside they are only counted, and
                // the total is checked below.
                ASSERT_EQ(fs9.PixelAt(x, y), fsx.PixelAt(x, y)) << "at " << x << ", " << y;
            }
        }
    }
    // More than 20 differing pixels are needed, so an identical text region fails even though no
    // inside pixel is asserted.
    EXPECT_GT(differentInside, 20) << "\"FS9\" and \"FSX\", \"9\" and \"X\" differ";
}

TEST_F(WindowPictures, DrawCopiesThePictureUnscaledAtTheGivenPoint) {
    const Picture intro = Load(IDP_INTRO);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The 700 x 560 canvas is larger than the picture drawn at (10, 20), which reaches 658 x 524,
    // so a pixel just past the picture exists to be read.
    HBITMAP canvas = CreateCompatibleBitmap(screen, 700, 560);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(memory, nullptr);
    ASSERT_NE(canvas, nullptr);
    // The previous bitmap is kept so it can be selected back before the canvas is deleted; GDI
    // does not delete a bitmap still selected into a DC.
    HGDIOBJ previous = SelectObject(memory, canvas);
    RECT all{0, 0, 700, 560};
    // The black fill makes any pixel Draw leaves untouched read RGB(0, 0, 0).
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    intro.Draw(memory, 10, 20);

    struct Point {
        int x;
        int y;
    };
    for (const Point p : {Point{0, 0}, Point{30, 300}, Point{24, 45}, Point{160, 250}, Point{647, 503}}) {
        // Each point is shifted by the draw origin; for example, the last pixel (647, 503) must
        // appear at (657, 523).
        EXPECT_EQ(GetPixel(memory, 10 + p.x, 20 + p.y), intro.PixelAt(p.x, p.y)) << "at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(GetPixel(memory, 9, 19), RGB(0, 0, 0)) << "nothing drawn before the given point";
    // (658, 524) is one past the last drawn pixel in both directions.
    EXPECT_EQ(GetPixel(memory, 10 + 648, 20 + 504), RGB(0, 0, 0)) << "nothing drawn beyond the picture's size";
    SelectObject(memory, previous);
    DeleteObject(canvas);
    DeleteDC(memory);
}

TEST_F(WindowPictures, MovedPictureKeepsItsBitmap) {
    Picture first = Load(IDP_INTRO);
    const HBITMAP bitmap = first.Bitmap();
    const COLORREF sample = first.PixelAt(30, 300);
    Picture second = std::move(first);
    EXPECT_EQ(second.Bitmap(), bitmap);
    EXPECT_EQ(second.PixelAt(30, 300), sample);
    EXPECT_EQ(first.Bitmap(), nullptr);  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    second = Load(IDP_INSTALL_FS9);
    // GetObjectType returns 0 for a handle that no longer names a GDI object, so assigning a new
    // Picture must have freed the one moved in.
    EXPECT_EQ(GetObjectType(bitmap), 0u) << "the replaced bitmap is deleted";
}

// Each drawing of the table of window pictures is stored under its id, at the size its DPI
// gives the 648 x 504 picture, and is a drawing of its own picture: in the left panel's
// text, where the three pictures differ, it is nearer its picture's 100% drawing than
// either other's.
TEST_F(WindowPictures, EachDrawingOfTheTableIsItsPictureAtTheSizeOfItsDpi) {
    constexpr RECT kText{142, 124, 310, 158};  // the left panel's two text lines, at 96 DPI
    // insert(...).second is false when an id repeats, which flags two rows stored under one
    // resource.
    std::set<int> ids;
    for (const WindowPictureRendering& row : kWindowPictureRenderings) {
        SCOPED_TRACE(row.file);
        EXPECT_TRUE(ids.insert(row.resourceId).second) << "resource " << row.resourceId << " holds one drawing";
        const Picture drawing = Load(row.resourceId);
        // MulDiv rounds the scaled size; at 144 DPI the drawing must be 648 * 144 / 96 = 972 wide
        // and 504 * 144 / 96 = 756 high.
        ASSERT_EQ(drawing.Width(), MulDiv(648, row.dpi, 96));
        ASSERT_EQ(drawing.Height(), MulDiv(504, row.dpi, 96));
        int nearest = 0;
        long long nearestDistance = -1;
        for (const PictureCase& picture : kPictures) {
            const Picture original = Load(picture.id);
            long long distance = 0;
            for (int y = kText.top; y < kText.bottom; ++y) {
                for (int x = kText.left; x < kText.right; ++x) {
                    // The drawing's pixel that holds the middle of the 96 DPI pixel.
                    const COLORREF drawn =
                        drawing.PixelAt((2 * x + 1) * row.dpi / (2 * 96), (2 * y + 1) * row.dpi / (2 * 96));
                    const COLORREF meant = original.PixelAt(x, y);
                    // The distance sums the absolute channel differences over the whole text
                    // region.
                    distance += std::abs(GetRValue(drawn) - GetRValue(meant)) +
                                std::abs(GetGValue(drawn) - GetGValue(meant)) +
                                std::abs(GetBValue(drawn) - GetBValue(meant));
                }
            }
            // -1 marks "no candidate yet"; the strict < keeps the earlier entry of kPictures on a
            // tie.
            if (nearestDistance < 0 || distance < nearestDistance) {
                nearest = picture.id;
                nearestDistance = distance;
            }
        }
        EXPECT_EQ(nearest, row.picture) << "the drawing looks most like picture " << nearest;
    }
    // Each picture must also have a 96 DPI row whose resource id is the picture's own id, so its
    // 100% drawing is the same resource the other tests load.
    for (const PictureCase& picture : kPictures) {
        EXPECT_TRUE(std::ranges::any_of(kWindowPictureRenderings,
                                        [&](const WindowPictureRendering& row) {
                                            return row.picture == picture.id && row.dpi == 96 &&
                                                   row.resourceId == picture.id;
                                        }))
            << picture.name << ": its 100% drawing under its own id";
    }
}

// Load(999) must throw SystemError. If it returns, FAIL ends the test; another exception type
// escapes the catch and gtest reports it. The message must name 999, and Code must be nonzero.
TEST_F(WindowPictures, MissingResourceIsReportedWithItsNumber) {
    try {
        Load(999);
        FAIL() << "no error for a missing picture";
    } catch (const SystemError& error) {
        EXPECT_NE(std::string(error.what()).find("999"), std::string::npos) << error.what();
        EXPECT_NE(error.Code(), 0u) << "the system's number for the failure, for the error net to report";
    }
}

}  // namespace
}  // namespace wingdock::test
