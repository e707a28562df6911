#pragma once
// Handing one message to its window, with a picture window's keys and keyboard navigation
// between its controls. The program's message loop and the tests' waiting both dispatch
// through it.

#include <windows.h>

namespace wingdock {

// Dispatches one message. Keyboard messages for a picture window or its controls first go
// to the window's click-region keys (a region's key runs its click and goes no further),
// then through dialog navigation (Tab and Shift+Tab move the focus in tab order). While the
// window refuses its controls' input (PictureWindow::RefuseControlInput), the mouse and
// keyboard messages for its controls go nowhere; the window's own, and Alt keys, still do.
void DispatchProgramMessage(MSG& message);

// Handles the messages other threads and programs have sent and are waiting on (a screen
// reader's questions, say); leaves the queue's posted messages and input where they are.
// For the steps of a long piece of work on a window's thread, so none of it leaves them
// unanswered for long.
void AnswerSentMessages();

}  // namespace wingdock
