#pragma once
// A window's layout: a table of its controls, each with a name, kind, rectangle and tab index.

#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/Geometry.h"

#include <cstddef>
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

// A control of a window's layout table by its place in the table, as the class it is made
// as: the window's typed way to it (PictureWindow::ControlAt), which needs no name.
template <typename ControlType>
struct ControlSlot {
    size_t index;  // in the table the window was given, not in tab order
};

// The entries sorted by ascending tab index; entries with equal indexes keep their order.
std::vector<ControlLayout> InTabOrder(std::span<const ControlLayout> layout);
// The same order as the entries' indexes in `layout`.
std::vector<size_t> TabOrder(std::span<const ControlLayout> layout);

// The index in `layout` of the click region under `point` (client pixels of a window at
// `scale`'s DPI): the first in the table whose place there holds it, or -1 when none does.
// Each region's left and top edges belong to it, its right and bottom edges do not.
int ClickRegionAt(std::span<const ControlLayout> layout, const DpiScale& scale, POINT point) noexcept;

}  // namespace wingdock
