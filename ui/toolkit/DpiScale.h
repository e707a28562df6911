#pragma once
// Sizes for a window's DPI. Layouts, pictures, fonts and drawings are given at 96 dots per
// inch (100% display scaling); a window draws everything at the DPI of its monitor, so it
// is as sharp at 125%, 150% or 200% as at 100%, and no larger or smaller to the eye.

#include "ui/toolkit/Geometry.h"

#include <windows.h>

namespace wingdock {

// The DPI that layouts and drawings are given in.
inline constexpr int kBaseDpi = 96;

class DpiScale {
public:
    constexpr DpiScale() noexcept = default;
    // A DPI of 0 or less (none known) counts as the base DPI.
    constexpr explicit DpiScale(int dpi) noexcept : dpi_(dpi > 0 ? dpi : kBaseDpi) {}

    constexpr int Dpi() const noexcept { return dpi_; }

    // A length or coordinate given at 96 DPI, at this DPI, rounded to the nearest pixel
    // (halves away from zero, as MulDiv rounds).
    constexpr int operator()(int pixels) const noexcept {
        const long long scaled = 2LL * pixels * dpi_;
        const long long base = 2LL * kBaseDpi;
        return static_cast<int>(scaled >= 0 ? (scaled + kBaseDpi) / base : -((-scaled + kBaseDpi) / base));
    }
    // A rectangle by its edges, so rectangles that touch at 96 DPI still touch.
    constexpr Rect operator()(const Rect& rect) const noexcept {
        const int left = (*this)(rect.left);
        const int top = (*this)(rect.top);
        return Rect{
            .left = left, .top = top, .width = (*this)(rect.Right()) - left, .height = (*this)(rect.Bottom()) - top};
    }
    constexpr POINT operator()(POINT point) const noexcept { return POINT{(*this)(point.x), (*this)(point.y)}; }
    constexpr SIZE operator()(SIZE size) const noexcept { return SIZE{(*this)(size.cx), (*this)(size.cy)}; }

    constexpr bool operator==(const DpiScale&) const noexcept = default;

private:
    int dpi_ = kBaseDpi;
};

// The DPI the system draws at (the primary monitor's when the program started).
int SystemDpi() noexcept;

// The DPI `window` is drawn at: its monitor's for a program aware of each monitor's DPI
// (Windows 8.1 on), else the system's.
int WindowDpi(HWND window) noexcept;

// System metric `index` (SM_CXICON, ...) at `dpi`.
int SystemMetricForDpi(int index, int dpi) noexcept;

}  // namespace wingdock
