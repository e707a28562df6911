#include "ui/toolkit/MessageDispatch.h"

#include "ui/toolkit/PictureWindow.h"

#include <utility>

namespace wingdock {

namespace {

BetweenMessagesStep& CurrentStep() {
    static BetweenMessagesStep step;
    return step;
}

// How many of this thread's dispatches are running: more than one inside a handler that
// waits on messages itself.
thread_local int dispatching = 0;

// Counts a dispatch for its scope.
class DispatchScope {
public:
    DispatchScope() noexcept { ++dispatching; }
    ~DispatchScope() { --dispatching; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    bool Outermost() const noexcept { return dispatching == 1; }
};

bool IsKey(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

bool IsMouse(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// Alt keys reach the window through its focused control (Alt+F4 closes it, Alt alone opens
// its menu), so they pass even while the controls take no input.
bool IsSystemKey(UINT message) {
    return message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR || message == WM_SYSDEADCHAR;
}

// Hands one message to its window, with the picture windows' keys and navigation.
void Dispatch(MSG& message) {
    if (message.hwnd != nullptr && (IsKey(message.message) || IsMouse(message.message))) {
        HWND root = GetAncestor(message.hwnd, GA_ROOT);
        if (const PictureWindow* window = PictureWindow::FromHandle(root)) {
            // Keys before the focused list or dialog navigation see them.
            if (IsKey(message.message) && window->TranslateShortcut(message)) {
                return;
            }
            if (message.hwnd != root && window->RefusesControlInput() && !IsSystemKey(message.message)) {
                return;
            }
            if (IsKey(message.message) && IsDialogMessageW(root, &message)) {
                return;
            }
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

void DispatchProgramMessage(MSG& message) {
    const DispatchScope scope;
    Dispatch(message);
    if (scope.Outermost() && CurrentStep()) {
        const BetweenMessagesStep step = CurrentStep();
        step();
    }
}

BetweenMessagesStep SetBetweenMessagesStep(BetweenMessagesStep step) {
    return std::exchange(CurrentStep(), std::move(step));
}

}  // namespace wingdock
