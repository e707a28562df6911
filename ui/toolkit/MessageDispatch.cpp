#include "ui/toolkit/MessageDispatch.h"

#include "ui/toolkit/PictureWindow.h"

namespace wingdock {
namespace {

bool IsPictureWindow(HWND window) {
    wchar_t name[64] = {};
    return window != nullptr && GetClassNameW(window, name, 64) > 0 && lstrcmpW(name, PictureWindow::ClassName()) == 0;
}

}  // namespace

void DispatchProgramMessage(MSG& message) {
    if (message.hwnd != nullptr && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        HWND root = GetAncestor(message.hwnd, GA_ROOT);
        if (IsPictureWindow(root) && IsDialogMessageW(root, &message)) {
            return;
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace wingdock
