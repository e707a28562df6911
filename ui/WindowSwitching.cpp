#include "ui/WindowSwitching.h"

#include "engine/base/SystemError.h"
#include "ui/toolkit/MessageDispatch.h"

#include <vector>

namespace wingdock {
namespace {

struct Windows {
    std::unique_ptr<PictureWindow> open;
    std::vector<std::unique_ptr<PictureWindow>> unloaded;
};

Windows& TheWindows() {
    static Windows windows;
    return windows;
}

}  // namespace

void ShowWindow(WindowKind target) {
    ShowWindow([target] { return CreateProgramWindow(target); });
}

void ShowWindow(const WindowFactory& createTarget) {
    Windows& windows = TheWindows();
    if (windows.open) {
        windows.open->Unload();
        windows.unloaded.push_back(std::move(windows.open));
    }
    windows.open = createTarget();
    windows.open->Load();
    windows.open->Show();
}

PictureWindow* OpenWindow() noexcept {
    const Windows& windows = TheWindows();
    return windows.open && windows.open->IsLoaded() ? windows.open.get() : nullptr;
}

void ReleaseUnloadedWindows() noexcept {
    Windows& windows = TheWindows();
    if (windows.open && !windows.open->IsLoaded()) {
        windows.unloaded.push_back(std::move(windows.open));
    }
    windows.unloaded.clear();
}

int RunMessageLoop() {
    ReleaseUnloadedWindows();
    MSG message{};
    while (OpenWindow() != nullptr) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) {
            ThrowLastError(L"read the next window message", {});
        }
        if (got == 0) {
            return static_cast<int>(message.wParam);
        }
        DispatchProgramMessage(message);
        ReleaseUnloadedWindows();
    }
    return 0;
}

}  // namespace wingdock
