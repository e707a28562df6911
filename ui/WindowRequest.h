#pragma once
// How a window asks for another in its place: it names the kind of window it wants, and
// the program's switching (WindowSwitching.h), above every window, carries the request out
// between messages, once the handler that asked has returned. So no handler destroys the
// window it runs in, and no window knows how the others are made.

#include <optional>

namespace wingdock {

enum class WindowKind { Intro, FSX, FS9 };

// Asks for a new window of `target` in place of the open one. Of the requests made before
// the switching comes round, the last is carried out.
void RequestWindow(WindowKind target) noexcept;

// The request made since the last call, if any; it is forgotten as it is taken.
std::optional<WindowKind> TakeWindowRequest() noexcept;

}  // namespace wingdock
