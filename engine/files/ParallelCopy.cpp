#include "engine/files/ParallelCopy.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace wingdock {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
constexpr unsigned kMostThreads = 4;

class CopyRun {
public:
    CopyRun(std::size_t jobCount, const CopyFileAt& copy) : jobCount_(jobCount), copy_(copy) {}

    // Takes jobs until none are left or one has failed.
    void Work() noexcept {
        try {
            const auto buffer = std::make_unique<char[]>(kBufferSize);
            const std::span<char> data(buffer.get(), kBufferSize);
            while (!failed_.load(std::memory_order_relaxed)) {
                const std::size_t index = next_.fetch_add(1, std::memory_order_relaxed);
                if (index >= jobCount_) {
                    break;
                }
                copy_(index, data);
            }
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!failure_) {
                failure_ = std::current_exception();
            }
            failed_.store(true, std::memory_order_relaxed);
        }
    }

    // Throws the first failure, if any.
    void Finish() const {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

private:
    std::size_t jobCount_;
    const CopyFileAt& copy_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::exception_ptr failure_;
};

}  // namespace

unsigned CopyThreadCount(std::size_t jobCount) {
    const unsigned cores = std::max(2U, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({jobCount, cores, kMostThreads}));
}

void CopyAll(std::size_t jobCount, const CopyFileAt& copy) {
    CopyRun run(jobCount, copy);
    const unsigned threads = CopyThreadCount(jobCount);
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back([&run] { run.Work(); });
        } catch (const std::system_error&) {
            break;  // fewer helpers only means a slower copy
        }
    }
    run.Work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    run.Finish();
}

}  // namespace wingdock
