#include "ui/toolkit/DpiScale.h"

#include "ui/toolkit/DpiFunctions.h"
#include "ui/toolkit/Handles.h"

namespace wingdock {

int SystemDpi() noexcept {
    const DpiFunctions& functions = CurrentDpiFunctions();
    if (functions.getDpiForSystem != nullptr) {
        return static_cast<int>(functions.getDpiForSystem());
    }
    // Before Windows 10 1607: the screen's DPI, which is the system's for every program.
    const WindowDc screen(nullptr);
    const int dpi = screen.Get() != nullptr ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : kBaseDpi;
}

int WindowDpi(HWND window) noexcept {
    if (window == nullptr) {
        return SystemDpi();
    }
    const DpiFunctions& functions = CurrentDpiFunctions();
    if (functions.getDpiForWindow != nullptr) {
        const UINT dpi = functions.getDpiForWindow(window);
        return dpi != 0 ? static_cast<int>(dpi) : SystemDpi();
    }
    // Windows 8.1 and Windows 10 before 1607: the DPI of the window's monitor.
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (functions.getDpiForMonitor != nullptr &&
        SUCCEEDED(functions.getDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), MDT_EFFECTIVE_DPI,
                                             &dpiX, &dpiY)) &&
        dpiX != 0) {
        return static_cast<int>(dpiX);
    }
    return SystemDpi();
}

int SystemMetricForDpi(int index, int dpi) noexcept {
    const DpiFunctions& functions = CurrentDpiFunctions();
    if (functions.getSystemMetricsForDpi != nullptr) {
        return functions.getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
    }
    // Before Windows 10 1607 the metrics are the system DPI's: scaled to `dpi`.
    return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

}  // namespace wingdock
