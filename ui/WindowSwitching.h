#pragma once
// The one way of moving between windows, and the program's message loop. At most one
// window of the program is open at any time.

#include "ui/WindowKinds.h"
#include "ui/toolkit/PictureWindow.h"

#include <functional>
#include <memory>

namespace wingdock {

using WindowFactory = std::function<std::unique_ptr<PictureWindow>()>;

// Unloads the open window (the one whose event is being handled), then creates the
// target afresh, loads it (running its load step) and shows it modeless and centred.
// The unloaded window's object lives on until the running handler has returned.
void ShowWindow(WindowKind target);
void ShowWindow(const WindowFactory& createTarget);

// The program's open window, or nullptr when none is open.
PictureWindow* OpenWindow() noexcept;

// Frees the objects of windows that were unloaded or closed. Runs between messages,
// when no handler of theirs can be running.
void ReleaseUnloadedWindows() noexcept;

// Dispatches messages until, after a message, no window of the program is open; returns
// the process's exit code (0, or WM_QUIT's code if one was posted).
int RunMessageLoop();

}  // namespace wingdock
