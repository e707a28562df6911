#pragma once
// Finding a dialog box a test waits for, by its caption.

#include <windows.h>

namespace wingdock::test {

// The visible dialog box (class "#32770") captioned `caption`, or null while there is none.
// A window's question box stands hidden with the same caption until it asks, so each box
// of that caption is looked at, not only the first.
inline HWND VisibleDialog(const wchar_t* caption) {
    for (HWND dialog = FindWindowExW(nullptr, nullptr, L"#32770", caption); dialog != nullptr;
         dialog = FindWindowExW(nullptr, dialog, L"#32770", caption)) {
        if (IsWindowVisible(dialog)) {
            return dialog;
        }
    }
    return nullptr;
}

}  // namespace wingdock::test
