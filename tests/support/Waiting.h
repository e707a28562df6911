#pragma once
// Waiting for a condition with a deadline while this thread's messages flow, never for a
// fixed time. Plain Win32: shared by the window tests and the screenshot tool.

#include "ui/toolkit/MessageDispatch.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace wingdock::test {

// Dispatches every message already waiting in this thread's queue.
inline void DispatchWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchProgramMessage(message);
    }
}

// Dispatches this thread's messages until `condition` holds or the deadline passes,
// looking at it again at least every `lookEvery` (sooner when a message arrives).
// Returns whether the condition held. Waits on the message queue, never a fixed time.
inline bool PumpUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10),
                      std::chrono::milliseconds lookEvery = std::chrono::milliseconds(25)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        DispatchWaitingMessages();
        if (condition()) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<long long>(left, lookEvery.count())),
                                  QS_ALLINPUT);
    }
}

}  // namespace wingdock::test
