#include "ui/toolkit/BackgroundTask.h"

#include <utility>

namespace wingdock {

BackgroundTask::BackgroundTask(HWND notify, UINT message, std::function<void()> work)
    : thread_([this, notify, message, work = std::move(work)] {
          try {
              work();
          } catch (...) {
              failure_ = std::current_exception();
          }
          PostMessageW(notify, message, 0, 0);
      }) {}

BackgroundTask::~BackgroundTask() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BackgroundTask::Finish() {
    if (thread_.joinable()) {
        thread_.join();
    }
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

}  // namespace wingdock
