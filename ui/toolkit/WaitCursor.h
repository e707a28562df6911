#pragma once
// The wait cursor for one scope: the window takes no messages while it works, so
// nothing else would tell the user to wait. The previous cursor comes back at the end.

#include <windows.h>

namespace wingdock {

class WaitCursor {
public:
    WaitCursor() noexcept : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

}  // namespace wingdock
