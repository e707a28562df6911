#pragma once
// Copying many files at once: each file costs far more in system calls than
// in data, so a few threads copying side by side finish sooner. Under Wine the
// gain is modest (about an eighth with two threads): its one server process
// handles every open and close, and a process's threads take turns fetching
// file descriptors and closing handles.

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <span>

namespace wingdock {

// How many threads copy `jobCount` files.
unsigned CopyThreadCount(std::size_t jobCount);

// Copies file number `index` of a list, with a buffer of the calling thread's own.
using CopyFileAt = std::function<void(std::size_t index, std::span<char> buffer)>;

// One run of copies over a list of files.
class ParallelCopy {
public:
    ParallelCopy(std::size_t jobCount, CopyFileAt copy) : jobCount_(jobCount), copy_(std::move(copy)) {}
    ParallelCopy(const ParallelCopy&) = delete;
    ParallelCopy& operator=(const ParallelCopy&) = delete;

    // Runs the copy for every index below the job count on CopyThreadCount threads, in
    // order of index. The first exception stops the handing out of jobs; jobs already
    // running finish, then that exception is thrown (not any that came after it).
    void Run();

    // True once a copy has failed: from then on no copy starts.
    bool Failed() const noexcept { return failed_.load(std::memory_order_acquire); }

private:
    // Takes jobs until none are left or one has failed.
    void Work() noexcept;

    std::size_t jobCount_;
    CopyFileAt copy_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::exception_ptr failure_;  // the first
};

// ParallelCopy(jobCount, copy).Run().
void CopyAll(std::size_t jobCount, const CopyFileAt& copy);

}  // namespace wingdock
