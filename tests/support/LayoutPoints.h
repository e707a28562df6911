#pragma once
// Where a window's layout puts its controls, as client and screen points.
// Plain Win32: shared by the window tests and the screenshot tool.

#include "ui/toolkit/Layout.h"

#include <windows.h>

#include <span>
#include <string_view>

namespace wingdock::test {

inline POINT ClientToScreenPoint(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

// The screen position of a point of a window's client area.
inline POINT ScreenPointOf(HWND window, int x, int y) { return ClientToScreenPoint(window, POINT{x, y}); }

// The middle of a rectangle of the layout, as a client point.
inline POINT MiddleOf(const Rect& rect) { return POINT{rect.left + rect.width / 2, rect.top + rect.height / 2}; }

// The control `name` of a layout, or nullptr when the layout has none.
inline const ControlLayout* FindControl(std::span<const ControlLayout> layout, std::wstring_view name) {
    for (const ControlLayout& control : layout) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

}  // namespace wingdock::test
