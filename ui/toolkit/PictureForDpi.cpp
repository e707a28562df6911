#include "ui/toolkit/PictureForDpi.h"

#include "ui/toolkit/DpiScale.h"

#include <stdexcept>

namespace wingdock {

const PictureRendering& RenderingFor(std::span<const PictureRendering> renderings, int dpi) {
    if (renderings.empty()) {
        throw std::logic_error("a picture needs at least one rendering");
    }
    const PictureRendering* best = nullptr;
    for (const PictureRendering& rendering : renderings) {
        if (rendering.dpi == dpi) {
            return rendering;
        }
        const bool larger = rendering.dpi > dpi;
        if (best == nullptr) {
            best = &rendering;
        } else if (larger && (best->dpi < dpi || rendering.dpi < best->dpi)) {
            best = &rendering;  // the smallest of the larger ones
        } else if (!larger && best->dpi < dpi && rendering.dpi > best->dpi) {
            best = &rendering;  // no larger one so far: the largest
        }
    }
    return *best;
}

Picture PictureForDpi(HINSTANCE module, std::span<const PictureRendering> renderings, int dpi) {
    const PictureRendering& rendering = RenderingFor(renderings, dpi);
    Picture picture = Picture::FromResource(module, rendering.resourceId);
    if (rendering.dpi == dpi) {
        return picture;
    }
    // Its size at 96 DPI, then at the window's.
    const DpiScale scale(dpi);
    const int width = scale(MulDiv(picture.Width(), kBaseDpi, rendering.dpi));
    const int height = scale(MulDiv(picture.Height(), kBaseDpi, rendering.dpi));
    return picture.Resized(width, height);
}

}  // namespace wingdock
