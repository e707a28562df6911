#pragma once
// How far an install or a removal has come, shared between the threads that run it and
// the window that shows it. Every member may be called from any thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace wingdock {

class WorkProgress {
public:
    // Read by the window.
    std::uint64_t BytesDone() const noexcept { return bytesDone_.load(std::memory_order_relaxed); }
    std::uint64_t BytesTotal() const noexcept { return bytesTotal_.load(std::memory_order_relaxed); }
    std::size_t FilesDone() const noexcept { return filesDone_.load(std::memory_order_relaxed); }
    std::size_t FilesTotal() const noexcept { return filesTotal_.load(std::memory_order_relaxed); }
    // True once the work has ended, whether done or undone.
    bool Finished() const noexcept { return finished_.load(std::memory_order_relaxed); }
    // The final path of the file copied last begun, as a user would type it; empty before the first.
    std::wstring CurrentFile() const;

    // Asks the work to stop: it stops at its next check, undoes what it did and throws a
    // WorkError whose Stopped() is true. Past the point where it can still be undone
    // (an install's new files in place), it finishes instead.
    void RequestStop() noexcept { stopRequested_.store(true, std::memory_order_relaxed); }
    bool StopRequested() const noexcept { return stopRequested_.load(std::memory_order_relaxed); }

    // Written by the work.
    void MarkFinished() noexcept { finished_.store(true, std::memory_order_relaxed); }
    void SetTotals(std::size_t files, std::uint64_t bytes) noexcept;
    void FileStarted(const std::wstring& shownAs);
    void AddBytes(std::uint64_t bytes) noexcept { bytesDone_.fetch_add(bytes, std::memory_order_relaxed); }
    void FileFinished();

    // Runs `observer` on the working thread each time a file is finished, with the number
    // done; set before the work starts. For a test that must end a process at an exact
    // point of the work, as a power cut would, rather than race it.
    void WhenFileFinished(std::function<void(std::size_t filesDone)> observer) { observer_ = std::move(observer); }

private:
    std::atomic<std::uint64_t> bytesDone_{0};
    std::atomic<std::uint64_t> bytesTotal_{0};
    std::atomic<std::size_t> filesDone_{0};
    std::atomic<std::size_t> filesTotal_{0};
    std::atomic<bool> finished_{false};
    std::atomic<bool> stopRequested_{false};
    std::function<void(std::size_t)> observer_;
    mutable std::mutex currentMutex_;
    std::wstring currentFile_;
};

// Marks `progress` (when given) finished as it goes out of scope, whichever way the work
// ends, so the window knows it has ended.
class FinishedAtExit {
public:
    explicit FinishedAtExit(WorkProgress* progress) noexcept : progress_(progress) {}
    ~FinishedAtExit() {
        if (progress_ != nullptr) {
            progress_->MarkFinished();
        }
    }
    FinishedAtExit(const FinishedAtExit&) = delete;
    FinishedAtExit& operator=(const FinishedAtExit&) = delete;

private:
    WorkProgress* progress_;
};

// Thrown inside an install or a removal when the user has asked it to stop.
struct StopRequested {};

// Throws StopRequested when `progress` (which may be null) carries a request to stop.
void ThrowIfStopRequested(const WorkProgress* progress);

}  // namespace wingdock
