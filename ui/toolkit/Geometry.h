#pragma once
// Pure geometry of the windows: rectangles in pixels, the points they hold and placement.

#include <windows.h>

namespace wingdock {

// A rectangle as the layouts give it: left, top, width, height in pixels.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int Right() const noexcept { return left + width; }
    constexpr int Bottom() const noexcept { return top + height; }
    // The same rectangle as Win32 takes it.
    constexpr RECT AsRECT() const noexcept { return RECT{left, top, Right(), Bottom()}; }
    bool operator==(const Rect&) const = default;
};

// True when the point lies inside: the left and top edges belong to the rectangle,
// the right and bottom edges do not (as with Win32 RECTs).
bool Contains(const Rect& rect, POINT point) noexcept;

// Top-left corner that centres a window of `size` on `screen`; an odd spare pixel goes
// to the right or bottom.
POINT CentredOrigin(SIZE size, const RECT& screen) noexcept;

// Outer size of a window with these styles whose client area is `client`, with its caption
// and borders as they are drawn at `dpi` (at the system DPI before Windows 10 1607, which
// draws them no other way). Throws SystemError.
SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD extendedStyle, int dpi);

}  // namespace wingdock
