#pragma once
// The message loop of a modal box or dialog the toolkit shows itself: keys go through the
// window's dialog navigation first (Tab, Enter, Escape), everything else is dispatched.

#include <windows.h>

#include <functional>
#include <optional>

namespace wingdock {

// Runs messages while `window` exists and `open` says it still waits for the user. A WM_QUIT
// met meanwhile ends the loop and its exit code is returned, for the caller to post again
// once the window is closed, so the program's own loop ends as asked.
std::optional<WPARAM> RunModalLoop(HWND window, const std::function<bool()>& open);

}  // namespace wingdock
