#pragma once
// Finding a dialog box a test waits for, by its caption.

#include <windows.h>

namespace wingdock::test {

// The visible dialog box (class "#32770") captioned `caption`, or null while there is none.
inline HWND VisibleDialog(const wchar_t* caption) {
    const HWND dialog = FindWindowW(L"#32770", caption);
    return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
}

}  // namespace wingdock::test
