#pragma once
// The panel an install window shows over its add-on drawing while an install runs
// (a bar with the share of bytes copied and the file being copied) and after one has
// finished ("Installed", the add-on's name and the number of files); also the note that
// only the first of several dropped items was opened. Drawn for the window's DPI.

#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/Geometry.h"

#include <windows.h>

#include <cstddef>
#include <string>

namespace wingdock {

struct InstallStatus {
    // OpenedFirstOfSeveral: several items were dropped on the window, and the add-on list
    // opened the first of them only.
    enum class Stage { Hidden, Copying, Removing, Stopping, Installed, Removed, OpenedFirstOfSeveral };
    Stage stage = Stage::Hidden;
    double fraction = 0.0;     // of the bytes to copy, 0 to 1
    std::wstring file{};       // the file being copied; the item opened of those dropped
    std::wstring addonName{};  // once installed
    std::size_t files = 0;     // once installed (or removed); the number of items dropped
    std::wstring note{};       // once installed: more to say, such as files replaced from another add-on

    bool operator==(const InstallStatus&) const = default;
};

// Over the folder-tree drawing of the add-on panel, clear of the lists below it (at 96 DPI).
inline constexpr Rect kInstallStatusBounds{.left = 346, .top = 164, .width = 280, .height = 110};

// The bar's inner rectangle, where the copied share is filled from the left, for a panel
// at `bounds` (at 96 DPI), in pixels at `scale`'s DPI.
Rect InstallStatusBar(const Rect& bounds, const DpiScale& scale = DpiScale());

// Colours of the panel, so a test can tell the filled bar from the rest.
inline constexpr COLORREF kStatusPanelColour = RGB(255, 255, 255);
inline constexpr COLORREF kStatusBarFill = RGB(186, 186, 186);

// The lines of text the panel shows for `status`, top to bottom.
std::wstring StatusTitle(const InstallStatus& status);
std::wstring StatusDetail(const InstallStatus& status);

// The panel's words for a screen reader: its lines, except that while work runs only the
// stage and the share done, in whole tens of percent, so it is told at each tenth and not
// at every file.
std::wstring StatusSpokenText(const InstallStatus& status);

// Draws the panel for `status` at `bounds` (at 96 DPI), for `scale`'s DPI; draws nothing
// when it is hidden.
void DrawInstallStatus(HDC dc, const Rect& bounds, const InstallStatus& status, const DpiScale& scale = DpiScale());

}  // namespace wingdock
