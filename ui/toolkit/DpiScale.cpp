#include "ui/toolkit/DpiScale.h"

namespace wingdock {

int SystemDpi() noexcept { return static_cast<int>(GetDpiForSystem()); }

int WindowDpi(HWND window) noexcept {
    const UINT dpi = window != nullptr ? GetDpiForWindow(window) : 0;
    return dpi != 0 ? static_cast<int>(dpi) : SystemDpi();
}

}  // namespace wingdock
