#include "engine/ParallelCopy.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/FileError.h"

namespace wingdock {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
constexpr unsigned kMostThreads = 4;

class CopyRun {
public:
    explicit CopyRun(const std::vector<FileCopyJob>& jobs) : jobs_(jobs) {}

    // Takes jobs until none are left or one has failed.
    void Work() noexcept {
        try {
            const auto buffer = std::make_unique<char[]>(kBufferSize);
            const std::span<char> data(buffer.get(), kBufferSize);
            while (!failed_.load(std::memory_order_relaxed)) {
                const std::size_t index = next_.fetch_add(1, std::memory_order_relaxed);
                if (index >= jobs_.size()) {
                    break;
                }
                CopyOneFile(jobs_[index], data);
                copied_.fetch_add(1, std::memory_order_relaxed);
            }
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!failure_) {
                failure_ = std::current_exception();
            }
            failed_.store(true, std::memory_order_relaxed);
        }
    }

    // Throws the first failure, if any; otherwise returns the number of files copied.
    std::size_t Finish() {
        if (failure_) {
            try {
                std::rethrow_exception(failure_);
            } catch (FileError& error) {
                if (copied_.load() > 0) {
                    error.SetCopiesMadeBefore(true);
                }
                throw;
            }
        }
        return copied_.load();
    }

private:
    const std::vector<FileCopyJob>& jobs_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> copied_{0};
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::exception_ptr failure_;
};

}  // namespace

unsigned CopyThreadCount(std::size_t jobCount) {
    const unsigned cores = std::max(2U, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({jobCount, cores, kMostThreads}));
}

std::size_t CopyAll(const std::vector<FileCopyJob>& jobs) {
    CopyRun run(jobs);
    const unsigned threads = CopyThreadCount(jobs.size());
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
    return run.Finish();
}

}  // namespace wingdock
