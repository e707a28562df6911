#include "ui/toolkit/ControlHost.h"

namespace wingdock {
namespace {

constexpr wchar_t kHostProperty[] = L"Wingdock.ControlHost";

}  // namespace

const ControlHost* ControlHost::FromHandle(HWND window) noexcept {
    if (window == nullptr) {
        return nullptr;
    }
    // A property's value is only a number in another process: never take one from there.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) {
        return nullptr;
    }
    return static_cast<const ControlHost*>(GetPropW(window, kHostProperty));
}

bool ControlHost::AttachTo(HWND window) const noexcept {
    return SetPropW(window, kHostProperty, const_cast<ControlHost*>(this)) != FALSE;
}

void ControlHost::DetachFrom(HWND window) noexcept { RemovePropW(window, kHostProperty); }

bool ControlTakesInput(HWND control) noexcept {
    if (!IsWindowEnabled(control)) {
        return false;
    }
    const ControlHost* host = ControlHost::FromHandle(GetAncestor(control, GA_ROOT));
    return host == nullptr || !host->RefusesControlInput();
}

}  // namespace wingdock
