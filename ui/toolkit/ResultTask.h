#pragma once
// Work run on a thread of its own that hands back its result when it is joined, so the one
// who started it keeps answering meanwhile and takes the outcome on its own thread. When the
// work has ended, `ended` is called on the work's thread (to post a message, say); Join then
// returns at once.

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace wingdock {

template <class Result>
class ResultTask {
public:
    // Starts `work` at once. Throws std::system_error if no thread can be started.
    ResultTask(std::function<Result()> work, std::function<void()> ended)
        : thread_([this, work = std::move(work), ended = std::move(ended)] {
              try {
                  result_.emplace(work());
              } catch (...) {
                  failure_ = std::current_exception();
              }
              ended_.store(true, std::memory_order_release);
              if (ended) {
                  ended();
              }
          }) {}
    // Waits for the work to end; the owner asks it to stop first.
    ~ResultTask() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    ResultTask(const ResultTask&) = delete;
    ResultTask& operator=(const ResultTask&) = delete;

    // Returns the work's result, or rethrows what it threw; waits for the work to end first.
    // Once the work has ended its thread has only to exit, which is not waited for here
    // (under load that can take a frame or two); the destructor waits for it. Once only.
    Result Join() {
        if (!ended_.load(std::memory_order_acquire) && thread_.joinable()) {
            thread_.join();
        }
        if (failure_) {
            std::rethrow_exception(std::exchange(failure_, nullptr));
        }
        return std::move(*result_);
    }

private:
    // Before the thread, which may set them as soon as it starts.
    std::optional<Result> result_;
    std::exception_ptr failure_;
    std::atomic<bool> ended_{false};  // the work has ended: result_ or failure_ holds its outcome
    std::thread thread_;
};

}  // namespace wingdock
