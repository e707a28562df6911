#pragma once
// A window picture decoded from a PNG resource into a 32-bit top-down DIB section.

#include "ui/toolkit/Handles.h"

#include <windows.h>

namespace wingdock {

class Picture {
public:
    Picture() = default;
    // Decodes the RCDATA resource `id` of `module` with WIC. Throws SystemError naming the
    // resource and the system's reason if it is missing or cannot be decoded.
    static Picture FromResource(HINSTANCE module, int id);

    HBITMAP Bitmap() const noexcept { return bitmap_.Get(); }
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    // The pixel at (x, y) as COLORREF (for checks); (x, y) must lie inside the picture.
    COLORREF PixelAt(int x, int y) const noexcept;
    // Copies the whole picture to `target` at (x, y), unscaled.
    void Draw(HDC target, int x, int y) const;

private:
    wingdock::Bitmap bitmap_;
    const unsigned char* bits_ = nullptr;  // BGRA rows, top-down, owned by bitmap_
    int width_ = 0;
    int height_ = 0;
};

}  // namespace wingdock
