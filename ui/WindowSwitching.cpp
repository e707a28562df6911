#include "ui/WindowSwitching.h"

#include "engine/base/SystemError.h"
#include "ui/toolkit/ErrorNet.h"
#include "ui/toolkit/MessageDispatch.h"

#include <utility>

namespace wingdock {
namespace {

std::unique_ptr<PictureWindow>& TheOpenWindow() {
    static std::unique_ptr<PictureWindow> open;
    return open;
}

WindowMaker& CurrentMaker() {
    static WindowMaker maker;
    return maker;
}

std::unique_ptr<PictureWindow> MakeWindow(WindowKind kind) {
    if (CurrentMaker()) {
        const WindowMaker maker = CurrentMaker();
        return maker(kind);
    }
    return CreateProgramWindow(kind);
}

// Frees the open window once the user has closed it: between messages, when no handler of
// its own can be running.
void FreeClosedWindow() noexcept {
    std::unique_ptr<PictureWindow>& open = TheOpenWindow();
    if (open && !open->IsLoaded()) {
        open.reset();
    }
}

// The step between messages: frees a closed window and shows the window requested, with
// the error net under it as under a handler.
void BetweenMessages() {
    FreeClosedWindow();
    if (const std::optional<WindowKind> target = TakeWindowRequest()) {
        Guarded([&] {
            ShowWindow(*target);
            return LRESULT{0};
        });
    }
}

// The dispatch of every message runs the step, in the program's loop and in the tests' waits.
void TakeTheStepBetweenMessages() {
    static const bool taken = [] {
        SetBetweenMessagesStep(BetweenMessages);
        return true;
    }();
    static_cast<void>(taken);
}

}  // namespace

void ShowWindow(WindowKind target) {
    ShowWindow([target] { return MakeWindow(target); });
}

void ShowWindow(const WindowFactory& createTarget) {
    TakeTheStepBetweenMessages();
    CloseProgramWindow();
    // Open only once loaded and shown: a target whose load fails is freed, not left half open.
    std::unique_ptr<PictureWindow> target = createTarget();
    target->Load();
    target->Show();
    TheOpenWindow() = std::move(target);
}

PictureWindow* OpenWindow() noexcept {
    const std::unique_ptr<PictureWindow>& open = TheOpenWindow();
    return open && open->IsLoaded() ? open.get() : nullptr;
}

void CloseProgramWindow() noexcept {
    TakeWindowRequest();
    if (std::unique_ptr<PictureWindow> open = std::move(TheOpenWindow())) {
        open->Unload();
    }
}

WindowMaker SetWindowMaker(WindowMaker maker) { return std::exchange(CurrentMaker(), std::move(maker)); }

int RunMessageLoop() {
    TakeTheStepBetweenMessages();
    FreeClosedWindow();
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
    }
    FreeClosedWindow();
    return 0;
}

}  // namespace wingdock
