/*
 * Hands out file indexes from one shared atomic counter to the calling thread and up to three
 * helper threads, each with its own 1 MiB buffer. The first exception is kept under the mutex, and
 * the failed flag it sets stops every worker from taking another index. Run rethrows that
 * exception after joining all helpers.
 */
#include "engine/files/ParallelCopy.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace wingdock {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
constexpr unsigned kMostThreads = 4;

}  // namespace

unsigned CopyThreadCount(std::size_t jobCount) {
    // At least 2 cores are assumed when the count is unknown (0); there are never more threads
    // than jobs.
    const unsigned cores = std::max(2U, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({jobCount, cores, kMostThreads}));
}

void ParallelCopy::Work() noexcept {
    try {
        const auto buffer = std::make_unique<char[]>(kBufferSize);
        const std::span<char> data(buffer.get(), kBufferSize);
        while (!Failed()) {
            // Relaxed order is enough: the counter only has to give each index to a single thread.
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
        failed_.store(true, std::memory_order_release);
    }
}

void ParallelCopy::Run() {
    const unsigned threads = CopyThreadCount(jobCount_);
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread is itself a worker.
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // fewer helpers only means a slower copy
        }
    }
    Work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

void CopyAll(std::size_t jobCount, const CopyFileAt& copy) { ParallelCopy(jobCount, copy).Run(); }

}  // namespace wingdock
