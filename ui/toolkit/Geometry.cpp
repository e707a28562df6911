#include "ui/toolkit/Geometry.h"

#include "engine/base/SystemError.h"
#include "ui/toolkit/DpiFunctions.h"

namespace wingdock {

bool Contains(const Rect& rect, POINT point) noexcept {
    return point.x >= rect.left && point.x < rect.Right() && point.y >= rect.top && point.y < rect.Bottom();
}

POINT CentredOrigin(SIZE size, const RECT& screen) noexcept {
    const long width = screen.right - screen.left;
    const long height = screen.bottom - screen.top;
    return POINT{screen.left + (width - size.cx) / 2, screen.top + (height - size.cy) / 2};
}

SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD extendedStyle, int dpi) {
    RECT rect{0, 0, client.cx, client.cy};
    // Before Windows 10 1607 the caption and borders are drawn at the system DPI, whatever the window's.
    const auto adjustForDpi = CurrentDpiFunctions().adjustWindowRectExForDpi;
    const BOOL adjusted = adjustForDpi != nullptr
                              ? adjustForDpi(&rect, style, FALSE, extendedStyle, static_cast<UINT>(dpi))
                              : AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
    if (!adjusted) {
        ThrowLastError(L"compute the window size for its client area", {});
    }
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace wingdock
