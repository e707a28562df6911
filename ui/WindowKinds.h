#pragma once
// The program's kinds of window and where each is made: the one place that knows
// which class implements which window.

#include "ui/WindowRequest.h"
#include "ui/toolkit/PictureWindow.h"

#include <memory>

namespace wingdock {

// A new, not yet loaded window of that kind.
std::unique_ptr<PictureWindow> CreateProgramWindow(WindowKind kind);

}  // namespace wingdock
