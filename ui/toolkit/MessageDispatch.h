#pragma once
// Handing one message to its window, with keyboard navigation between a picture window's
// controls. The program's message loop and the tests' waiting both dispatch through it.

#include <windows.h>

namespace wingdock {

// Dispatches one message. Keyboard messages for a picture window or its controls first
// go through dialog navigation (Tab and Shift+Tab move the focus in tab order).
void DispatchProgramMessage(MSG& message);

}  // namespace wingdock
