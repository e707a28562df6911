#pragma once
// Where the program's windows come and go, and nowhere else: the first window, each switch
// a window requests (WindowRequest.h), carried out between messages, and the message loop.
// At most one window of the program is open at any time.

#include "ui/WindowKinds.h"
#include "ui/toolkit/PictureWindow.h"

#include <functional>
#include <memory>

namespace wingdock {

using WindowFactory = std::function<std::unique_ptr<PictureWindow>()>;

// Closes and frees the open window, then creates the target afresh, loads it (running its
// load step) and shows it modeless and centred; a request not yet carried out is dropped.
// Call it between messages (at the start, or in a test), never from a window's handler,
// which asks with RequestWindow instead.
void ShowWindow(WindowKind target);
void ShowWindow(const WindowFactory& createTarget);

// The program's open window, or nullptr when none is open.
PictureWindow* OpenWindow() noexcept;

// Closes and frees the open window, if any, and drops a request not yet carried out. The
// message loop then ends.
void CloseProgramWindow() noexcept;

// How the window of a kind is made: CreateProgramWindow, unless a test has put another maker
// in place to follow a switch with windows of its own.
using WindowMaker = std::function<std::unique_ptr<PictureWindow>(WindowKind kind)>;

// Replaces the maker (an empty one restores CreateProgramWindow) and returns the previous one.
WindowMaker SetWindowMaker(WindowMaker maker);

// Dispatches messages until, after a message, no window of the program is open; returns
// the process's exit code (0, or WM_QUIT's code if one was posted). After each message the
// window it closed is freed and the window requested is shown.
int RunMessageLoop();

}  // namespace wingdock
