#pragma once
// Move-only owners for the Win32 handles and GDI objects the windows use.

#include <windows.h>

#include "engine/base/UniqueHandle.h"

namespace wingdock {

using Pen = UniqueHandle<NullHandleTraits<HPEN, DeleteObject>>;
using Brush = UniqueHandle<NullHandleTraits<HBRUSH, DeleteObject>>;
using Bitmap = UniqueHandle<NullHandleTraits<HBITMAP, DeleteObject>>;
using MemoryDc = UniqueHandle<NullHandleTraits<HDC, DeleteDC>>;
using Font = UniqueHandle<NullHandleTraits<HFONT, DeleteObject>>;
// A window of the program's own making that goes when its owner does (a modeless dialog).
using OwnedWindow = UniqueHandle<NullHandleTraits<HWND, DestroyWindow>>;

// Selects a GDI object into a device context and puts the previous one back.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) {
            SelectObject(dc_, previous_);
        }
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// BeginPaint ... EndPaint for one WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND window) noexcept : window_(window) { dc_ = BeginPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window_, &paint_); }
    HDC Dc() const noexcept { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

// A window's (or the screen's, for nullptr) device context from GetDC.
class WindowDc {
public:
    explicit WindowDc(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_ != nullptr) {
            ReleaseDC(window_, dc_);
        }
    }
    HDC Get() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Keeps a device context's state (text colour, background mode, ...) for one scope.
class SavedDcState {
public:
    explicit SavedDcState(HDC dc) noexcept : dc_(dc), saved_(SaveDC(dc)) {}
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;
    ~SavedDcState() {
        if (saved_ != 0) {
            RestoreDC(dc_, saved_);
        }
    }

private:
    HDC dc_;
    int saved_;
};

}  // namespace wingdock
