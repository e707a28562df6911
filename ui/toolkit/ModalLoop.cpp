#include "ui/toolkit/ModalLoop.h"

namespace wingdock {

std::optional<WPARAM> RunModalLoop(HWND window, const std::function<bool()>& open) {
    MSG message{};
    while (IsWindow(window) && open()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            return message.wParam;
        }
        if (got == -1) {
            break;
        }
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return std::nullopt;
}

}  // namespace wingdock
