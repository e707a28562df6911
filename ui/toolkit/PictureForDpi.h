#pragma once
// A window picture drawn for several display scalings, and the one a window at a given
// DPI shows. The picture's size at 96 DPI, scaled, is the window's client size.

#include "ui/toolkit/Picture.h"

#include <windows.h>

#include <span>

namespace wingdock {

// One drawing of a picture: the DPI it was drawn for and the RCDATA resource holding it.
struct PictureRendering {
    int dpi;
    int resourceId;
};

// The drawing a window at `dpi` starts from: the one drawn for that DPI; else the
// smallest drawn for a larger DPI (made smaller, which keeps it sharp); else the largest.
// `renderings` must not be empty.
const PictureRendering& RenderingFor(std::span<const PictureRendering> renderings, int dpi);

// The picture for a window at `dpi`, decoded from `module`'s resources: the drawing made
// for that DPI as it is, or the nearest one resized smoothly to the size `dpi` gives.
// Throws SystemError as Picture::FromResource does.
Picture PictureForDpi(HINSTANCE module, std::span<const PictureRendering> renderings, int dpi);

}  // namespace wingdock
