#pragma once
// Resizing a picture's pixels with a filter that keeps it smooth: each new pixel the
// average of the old pixels it covers when the picture gets smaller (no pixel is skipped,
// so thin lines and small text stay), interpolated between its nearest old pixels when it
// gets larger. For display scalings a picture was not drawn for.

#include <cstdint>
#include <span>
#include <vector>

namespace wingdock {

// `pixels`: `width` x `height` 32-bit pixels, rows top to bottom, four 8-bit channels each
// (as a DIB's BGRA). Returns `newWidth` x `newHeight` pixels in the same form. Every
// size must be at least 1, and `pixels` must hold width x height pixels.
std::vector<std::uint32_t> ResamplePixels(std::span<const std::uint32_t> pixels, int width, int height, int newWidth,
                                          int newHeight);

}  // namespace wingdock
