#pragma once
// The tooltips of a picture window's click regions: one tooltip control (the common
// controls' TOOLTIPS_CLASS) owned by the window, with one tool per region, its rectangle
// the region's place at the window's DPI. The tooltip shows when the pointer rests on a
// region and is destroyed with its window.

#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Handles.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace wingdock {

class RegionTips {
public:
    RegionTips() = default;
    ~RegionTips();
    RegionTips(const RegionTips&) = delete;
    RegionTips& operator=(const RegionTips&) = delete;

    // Creates the tooltip control for `owner`; SetScale gives its text its size. Throws SystemError.
    void Create(HWND owner);
    // Destroys the tooltip control, if it is still there (its owner's end destroys it too).
    void Destroy() noexcept;
    HWND Handle() const noexcept { return tip_; }

    // A tool with `id` over `placed` (client pixels) that shows `text`.
    void Add(UINT id, const Rect& placed, const std::wstring& text);
    // Tool `id` over `placed` from now on.
    void Move(UINT id, const Rect& placed);
    // The text at the DPI of `scale`.
    void SetScale(const DpiScale& scale);

private:
    TTTOOLINFOW ToolInfo(UINT id, const Rect& placed) const;

    HWND owner_ = nullptr;
    HWND tip_ = nullptr;
    Font font_;
};

}  // namespace wingdock
