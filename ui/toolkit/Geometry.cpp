#include "ui/toolkit/Geometry.h"

#include "engine/base/SystemError.h"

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
    if (!AdjustWindowRectExForDpi(&rect, style, FALSE, extendedStyle, static_cast<UINT>(dpi))) {
        ThrowLastError(L"compute the window size for its client area", {});
    }
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace wingdock
