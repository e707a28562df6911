#pragma once
// One of the things a screen reader finds in a picture window, as the window's accessible
// object lists them: a control, or a text the window draws over its picture.

#include "ui/toolkit/Geometry.h"

#include <windows.h>

#include <string>

namespace wingdock {

struct AccessibleItem {
    std::wstring name;
    long role = 0;          // a ROLE_SYSTEM_ value
    HWND window = nullptr;  // the item's own window, whose object answers for it; null when drawn
    Rect placed{};          // in the window's client pixels
    std::wstring description{};
    std::wstring shortcut{};       // the key that does what its default action does ("Alt+I")
    std::wstring defaultAction{};  // its name ("Press"); empty when it has none
    bool shown = true;
};

}  // namespace wingdock
