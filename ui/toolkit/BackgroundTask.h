#pragma once
// Work run on a thread of its own, so the window that started it keeps painting and
// answering. When the work is done, `message` is posted to the window (with `tag` as its
// wParam, so a window can tell its tasks apart); the window then takes the outcome on its
// own thread.

#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace wingdock {

class BackgroundTask {
public:
    // Starts `work` at once. Throws std::system_error if no thread can be started.
    BackgroundTask(HWND notify, UINT message, std::function<void()> work, WPARAM tag = 0);
    // Waits for the work to end; the owner asks it to stop first.
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Rethrows what the work threw. Once the message has arrived the work has ended and its
    // thread has only to exit, which is not waited for here (under load that can take a
    // frame or two); the destructor waits for it. Before then, waits for the work to end.
    void Finish();

private:
    std::exception_ptr failure_;     // before the thread, which may set it as soon as it starts
    std::atomic<bool> ended_{false};  // the work has ended and failure_ holds what it threw
    std::thread thread_;
};

}  // namespace wingdock
