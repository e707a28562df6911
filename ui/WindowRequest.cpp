#include "ui/WindowRequest.h"

#include <windows.h>

#include <utility>

namespace wingdock {
namespace {

// The windows and their messages belong to one thread, and so does its request.
thread_local std::optional<WindowKind> pending;

}  // namespace

void RequestWindow(WindowKind target) noexcept {
    pending = target;
    // A message for the loop to come round on, should the request come from outside any
    // message's handler; inside one, the switch follows that message anyway.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

std::optional<WindowKind> TakeWindowRequest() noexcept { return std::exchange(pending, std::nullopt); }

}  // namespace wingdock
