#pragma once
// Handing one message to its window, with a picture window's keys and keyboard navigation
// between its controls. The program's message loop and the tests' waiting both dispatch
// through it. After a message, once its handler has returned, it runs the program's step
// between messages.

#include <windows.h>

#include <functional>

namespace wingdock {

// Dispatches one message. Keyboard messages for a picture window or its controls first go
// to the window's click-region keys (a region's key runs its click and goes no further),
// then through dialog navigation (Tab and Shift+Tab move the focus in tab order). While the
// window refuses its controls' input (PictureWindow::RefuseControlInput), the mouse and
// keyboard messages for its controls go nowhere; the window's own, and Alt keys, still do.
//
// Then, unless this dispatch runs inside the handler of another message (a handler that
// waits on messages itself), runs the step between messages.
void DispatchProgramMessage(MSG& message);

// What runs after each message, when no handler of the thread's windows is running: the
// place for what a handler may not do itself, such as destroying its own window.
using BetweenMessagesStep = std::function<void()>;

// Replaces the step between messages (an empty one runs none) and returns the previous one.
BetweenMessagesStep SetBetweenMessagesStep(BetweenMessagesStep step);
}  // namespace wingdock
