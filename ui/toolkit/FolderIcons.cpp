#include "ui/toolkit/FolderIcons.h"

#include "ui/toolkit/Handles.h"

#include <algorithm>
#include <array>

namespace wingdock {
namespace {

constexpr COLORREF kOutline = RGB(128, 96, 0);
constexpr COLORREF kBody = RGB(250, 214, 90);
constexpr COLORREF kBack = RGB(222, 178, 60);
constexpr COLORREF kFlap = RGB(255, 234, 140);
constexpr COLORREF kHighlight = RGB(255, 246, 200);
constexpr COLORREF kArchiveBody = RGB(176, 196, 222);
constexpr COLORREF kArchiveOutline = RGB(64, 80, 112);

// The pictures are drawn on a 17 x 14 grid at 96 DPI; at a larger DPI every point moves
// out with the scale and lines get thicker with it.
class Canvas {
public:
    Canvas(HDC dc, int x, int y, const DpiScale& scale) : dc_(dc), x_(x), y_(y), scale_(scale) {}

    POINT At(POINT grid) const { return POINT{x_ + scale_(grid.x), y_ + scale_(grid.y)}; }
    int LineWidth() const { return std::max(1, scale_(1)); }

    template <size_t N>
    void FillPolygon(const std::array<POINT, N>& shape, COLORREF fill, COLORREF outlineColour = kOutline) const {
        std::array<POINT, N> points{};
        std::transform(shape.begin(), shape.end(), points.begin(), [this](POINT point) { return At(point); });
        Pen outline(CreatePen(PS_SOLID, LineWidth(), outlineColour));
        Brush body(CreateSolidBrush(fill));
        SelectedObject pen(dc_, outline.Get());
        SelectedObject brush(dc_, body.Get());
        Polygon(dc_, points.data(), static_cast<int>(points.size()));
    }

    void Line(POINT from, POINT to, COLORREF colour) const {
        Pen pen(CreatePen(PS_SOLID, LineWidth(), colour));
        SelectedObject selected(dc_, pen.Get());
        const POINT start = At(from);
        const POINT end = At(to);
        MoveToEx(dc_, start.x, start.y, nullptr);
        LineTo(dc_, end.x, end.y);
    }

private:
    HDC dc_;
    int x_;
    int y_;
    DpiScale scale_;
};

// The folder's back with its tab, shared by both pictures.
constexpr std::array<POINT, 6> kBackShape{{{0, 1}, {5, 1}, {7, 3}, {14, 3}, {14, 13}, {0, 13}}};

}  // namespace

void DrawClosedFolder(HDC dc, int x, int y, const DpiScale& scale) {
    const Canvas canvas(dc, x, y, scale);
    canvas.FillPolygon(kBackShape, kBody);
    canvas.Line({1, 4}, {14, 4}, kHighlight);
    canvas.Line({1, 2}, {1, 13}, kHighlight);
}

void DrawOpenFolder(HDC dc, int x, int y, const DpiScale& scale) {
    const Canvas canvas(dc, x, y, scale);
    canvas.FillPolygon(kBackShape, kBack);
    constexpr std::array<POINT, 4> flap{{{3, 6}, {16, 6}, {13, 13}, {0, 13}}};
    canvas.FillPolygon(flap, kFlap);
    canvas.Line({4, 7}, {15, 7}, kHighlight);
}

void DrawArchive(HDC dc, int x, int y, const DpiScale& scale) {
    const Canvas canvas(dc, x, y, scale);
    canvas.FillPolygon(kBackShape, kArchiveBody, kArchiveOutline);
    canvas.Line({1, 4}, {14, 4}, kHighlight);
    // The zip: short teeth either side of a line down the middle.
    canvas.Line({7, 4}, {7, 13}, kArchiveOutline);
    for (int tooth = 5; tooth < 13; tooth += 2) {
        canvas.Line({6, tooth}, {9, tooth}, kArchiveOutline);
    }
}

}  // namespace wingdock
