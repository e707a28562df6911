#pragma once
// A window picture decoded from a PNG resource into a 32-bit top-down DIB section.

#include "ui/toolkit/Handles.h"

#include <windows.h>

#include <cstdint>
#include <span>

namespace wingdock {

class Picture {
public:
    Picture() = default;
    // Decodes the RCDATA resource `id` of `module` with WIC. Throws SystemError naming the
    // resource and the system's reason if it is missing or cannot be decoded.
    static Picture FromResource(HINSTANCE module, int id);
    // A picture of `width` x `height` pixels, given as BGRA rows top to bottom. Throws
    // SystemError if the bitmap can't be made.
    static Picture FromPixels(int width, int height, std::span<const std::uint32_t> pixels);

    // This picture resized to `width` x `height` with ResamplePixels' smoothing filter.
    Picture Resized(int width, int height) const;

    HBITMAP Bitmap() const noexcept { return bitmap_.Get(); }
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    // The pixel at (x, y) as COLORREF (for checks); (x, y) must lie inside the picture.
    COLORREF PixelAt(int x, int y) const noexcept;
    // Copies the whole picture to `target` at (x, y), unscaled.
    void Draw(HDC target, int x, int y) const;

private:
    // A blank picture of that size, its pixels to be written through bits_.
    static Picture Blank(int width, int height, const wchar_t* what);

    wingdock::Bitmap bitmap_;
    unsigned char* bits_ = nullptr;  // BGRA rows, top-down, owned by bitmap_
    int width_ = 0;
    int height_ = 0;
};

}  // namespace wingdock
