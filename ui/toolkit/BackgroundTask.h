#pragma once
// Work run on a thread of its own, so the window that started it keeps painting and
// answering. When the work is done, `message` is posted to the window; the window then
// takes the outcome on its own thread.

#include <windows.h>

#include <exception>
#include <functional>
#include <thread>

namespace wingdock {

class BackgroundTask {
public:
    // Starts `work` at once. Throws std::system_error if no thread can be started.
    BackgroundTask(HWND notify, UINT message, std::function<void()> work);
    // Waits for the work to end; the owner asks it to stop first.
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Waits for the work to end (it has when the message arrives) and rethrows what it threw.
    void Finish();

private:
    std::exception_ptr failure_;  // before the thread, which may set it as soon as it starts
    std::thread thread_;
};

}  // namespace wingdock
