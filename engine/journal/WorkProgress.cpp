/*
 * Keeps the progress of an install or a removal for the window. Counts are relaxed atomics, and
 * the current file's name sits behind a mutex because a wstring cannot be read and written at
 * once.
 */
#include "engine/journal/WorkProgress.h"

namespace wingdock {

std::wstring WorkProgress::CurrentFile() const {
    const std::lock_guard lock(currentMutex_);
    return currentFile_;
}

void WorkProgress::SetTotals(std::size_t files, std::uint64_t bytes) noexcept {
    filesTotal_.store(files, std::memory_order_relaxed);
    bytesTotal_.store(bytes, std::memory_order_relaxed);
}

void WorkProgress::FileStarted(const std::wstring& shownAs) {
    const std::lock_guard lock(currentMutex_);
    currentFile_ = shownAs;
}

void WorkProgress::FileFinished() {
    // fetch_add returns the earlier count, so the fifth finished file reports 5.
    const std::size_t done = filesDone_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (observer_) {
        observer_(done);
    }
}

void ThrowIfStopRequested(const WorkProgress* progress) {
    // A null progress never stops the work.
    if (progress != nullptr && progress->StopRequested()) {
        throw StopRequested{};
    }
}

}  // namespace wingdock
