#pragma once
// Reading back pixels: what a window paints, or what the screen shows of it.
// Plain Win32: shared by the window tests and the screenshot tool.

#include "support/LayoutPoints.h"
#include "ui/toolkit/Handles.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace wingdock::test {

// The pixels of a rectangle, read back once: 32-bit BGRA, top row first.
class Pixels {
public:
    Pixels(int width, int height) : width_(width), height_(height), bits_(static_cast<size_t>(width) * height) {}
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    COLORREF At(int x, int y) const {
        const DWORD bgra = bits_.at(static_cast<size_t>(y) * width_ + x);
        return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
    }
    DWORD* Data() noexcept { return bits_.data(); }
    const DWORD* Data() const noexcept { return bits_.data(); }

private:
    int width_;
    int height_;
    std::vector<DWORD> bits_;
};

// Copies `width` x `height` pixels through `draw(memoryDc)` into a 32-bit top-down bitmap.
inline Pixels ReadBack(int width, int height, const std::function<void(HDC)>& draw) {
    Pixels pixels(width, height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const WindowDc screen(nullptr);
    const MemoryDc memory(CreateCompatibleDC(screen.Get()));
    const Bitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || bits == nullptr) {
        return pixels;
    }
    const SelectedObject selected(memory.Get(), bitmap.Get());
    draw(memory.Get());
    GdiFlush();
    std::copy_n(static_cast<const DWORD*>(bits), static_cast<size_t>(width) * height, pixels.Data());
    return pixels;
}

// What a window paints in its client area, asked for with PrintWindow.
inline Pixels PrintClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return ReadBack(client.right, client.bottom, [&](HDC dc) { PrintWindow(window, dc, PW_CLIENTONLY); });
}

// What the screen shows in a window's client area (the window must be uncovered).
inline Pixels ScreenOfClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const POINT origin = ClientToScreenPoint(window, POINT{0, 0});
    return ReadBack(client.right, client.bottom, [&](HDC dc) {
        const WindowDc screen(nullptr);
        BitBlt(dc, 0, 0, client.right, client.bottom, screen.Get(), origin.x, origin.y, SRCCOPY);
    });
}

}  // namespace wingdock::test
