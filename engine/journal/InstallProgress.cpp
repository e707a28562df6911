/*
 * Keeps an install's progress for the window. Counts are relaxed atomics, and the current file's
 * name sits behind a mutex because a wstring cannot be read and written at once.
 * ThrowIfStopRequested turns a stop request into a StopRequested exception at the work's checks.
 */
#include "engine/journal/InstallProgress.h"

namespace wingdock {

std::wstring InstallProgress::CurrentFile() const {
    const std::lock_guard lock(currentMutex_);
    return currentFile_;
}

void InstallProgress::SetTotals(std::size_t files, std::uint64_t bytes) noexcept {
    filesTotal_.store(files, std::memory_order_relaxed);
    bytesTotal_.store(bytes, std::memory_order_relaxed);
}

void InstallProgress::FileStarted(const std::wstring& shownAs) {
    const std::lock_guard lock(currentMutex_);
    currentFile_ = shownAs;
}

void InstallProgress::FileFinished() {
    // fetch_add returns the count before this file, so the observer gets 3 when the third file
    // finishes.
    const std::size_t done = filesDone_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (observer_) {
        observer_(done);
    }
}

void ThrowIfStopRequested(const InstallProgress* progress) {
    if (progress != nullptr && progress->StopRequested()) {
        throw StopRequested{};
    }
}

}  // namespace wingdock
