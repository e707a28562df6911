/*
 * Runs the work on its own thread and keeps anything it threw for the owner's thread. It then
 * marks the work ended and posts the message. Finish and the destructor join that thread.
 */
#include "ui/toolkit/BackgroundTask.h"

#include <utility>

namespace wingdock {

BackgroundTask::BackgroundTask(HWND notify, UINT message, std::function<void()> work, WPARAM tag)
    : thread_([this, notify, message, tag, work = std::move(work)] {
          try {
              work();
          } catch (...) {
              failure_ = std::current_exception();
          }
          // The release store pairs with Finish's acquire load, so a failure_ written before this
          // point is seen there.
          ended_.store(true, std::memory_order_release);
          PostMessageW(notify, message, tag, 0);
      }) {}

BackgroundTask::~BackgroundTask() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BackgroundTask::Finish() {
    if (!ended_.load(std::memory_order_acquire) && thread_.joinable()) {
        thread_.join();
    }
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

}  // namespace wingdock
