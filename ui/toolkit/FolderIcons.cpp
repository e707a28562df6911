#include "ui/toolkit/FolderIcons.h"

#include "ui/toolkit/Handles.h"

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

template <size_t N>
void FillPolygon(HDC dc, int x, int y, const std::array<POINT, N>& shape, COLORREF fill,
                 COLORREF outlineColour = kOutline) {
    std::array<POINT, N> points = shape;
    for (POINT& point : points) {
        point.x += x;
        point.y += y;
    }
    Pen outline(CreatePen(PS_SOLID, 1, outlineColour));
    Brush body(CreateSolidBrush(fill));
    SelectedObject pen(dc, outline.Get());
    SelectedObject brush(dc, body.Get());
    Polygon(dc, points.data(), static_cast<int>(points.size()));
}

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    Pen pen(CreatePen(PS_SOLID, 1, colour));
    SelectedObject selected(dc, pen.Get());
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// The folder's back with its tab, shared by both pictures.
constexpr std::array<POINT, 6> kBackShape{{{0, 1}, {5, 1}, {7, 3}, {14, 3}, {14, 13}, {0, 13}}};

}  // namespace

void DrawClosedFolder(HDC dc, int x, int y) {
    FillPolygon(dc, x, y, kBackShape, kBody);
    Line(dc, x + 1, y + 4, x + 14, y + 4, kHighlight);
    Line(dc, x + 1, y + 2, x + 1, y + 13, kHighlight);
}

void DrawOpenFolder(HDC dc, int x, int y) {
    FillPolygon(dc, x, y, kBackShape, kBack);
    constexpr std::array<POINT, 4> flap{{{3, 6}, {16, 6}, {13, 13}, {0, 13}}};
    FillPolygon(dc, x, y, flap, kFlap);
    Line(dc, x + 4, y + 7, x + 15, y + 7, kHighlight);
}

void DrawArchive(HDC dc, int x, int y) {
    FillPolygon(dc, x, y, kBackShape, kArchiveBody, kArchiveOutline);
    Line(dc, x + 1, y + 4, x + 14, y + 4, kHighlight);
    // The zip: short teeth either side of a line down the middle.
    Line(dc, x + 7, y + 4, x + 7, y + 13, kArchiveOutline);
    for (int tooth = y + 5; tooth < y + 13; tooth += 2) {
        Line(dc, x + 6, tooth, x + 9, tooth, kArchiveOutline);
    }
}

}  // namespace wingdock
