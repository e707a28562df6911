/*
 * Keeps the progress of one install for readers on other threads. The totals are relaxed atomics,
 * and the name of the current file is guarded by a mutex, so a reader always gets a whole copy.
 */
#include "engine/install/InstallProgress.h"

namespace wingdock {

std::wstring InstallProgress::CurrentFile() const {
    const std::lock_guard lock(currentMutex_);
    return currentFile_;
}

void InstallProgress::SetTotals(std::size_t files, std::uint64_t bytes) noexcept {
    // The two totals are stored one after the other, so a reader may briefly see the new file
    // count with the old byte count.
    filesTotal_.store(files, std::memory_order_relaxed);
    bytesTotal_.store(bytes, std::memory_order_relaxed);
}

void InstallProgress::FileStarted(const std::wstring& shownAs) {
    const std::lock_guard lock(currentMutex_);
    currentFile_ = shownAs;
}

}  // namespace wingdock
