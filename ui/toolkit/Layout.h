#pragma once
// A window's layout: a table of its controls, each with a name, kind, rectangle and tab index.

#include "ui/toolkit/Geometry.h"

#include <span>
#include <string_view>
#include <vector>

namespace wingdock {

enum class ControlKind {
    ClickRegion,
    DriveList,
    FolderList,
    FolderListWithDrives,  // a FolderList whose first line, Drives, leads to every drive
    TextLink,              // a line of text that works like a link
};

struct ControlLayout {
    std::wstring_view name;
    ControlKind kind;
    Rect bounds;  // pixels in the window's client area
    int tabIndex;
};

// The entries sorted by ascending tab index; entries with equal indexes keep their order.
std::vector<ControlLayout> InTabOrder(std::span<const ControlLayout> layout);

}  // namespace wingdock
