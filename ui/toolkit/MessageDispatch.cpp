#include "ui/toolkit/MessageDispatch.h"

#include "ui/toolkit/PictureWindow.h"

namespace wingdock {

void DispatchProgramMessage(MSG& message) {
    if (message.hwnd != nullptr && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        HWND root = GetAncestor(message.hwnd, GA_ROOT);
        if (const PictureWindow* window = PictureWindow::FromHandle(root)) {
            // Keys before the focused list or dialog navigation see them.
            if (window->TranslateShortcut(message) || IsDialogMessageW(root, &message)) {
                return;
            }
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace wingdock
