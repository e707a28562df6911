#pragma once
// Handing messages to the program's windows, with keyboard navigation between controls.

#include <windows.h>

namespace wingdock {

// Dispatches one message. Keyboard messages for a picture window or its controls first
// go through dialog navigation (Tab and Shift+Tab move the focus in tab order).
void DispatchProgramMessage(MSG& message);

}  // namespace wingdock
