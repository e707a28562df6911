#pragma once
// A file source that holds its copy part-way until the work is asked to stop, so a test
// can stop an install (or let it go on) at a point it chose rather than race the copy.

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/files/FileSource.h"
#include "engine/journal/WorkProgress.h"
#include "support/UnixPrograms.h"

namespace wingdock::fixtures {

// Hands on the real file and waits for the stop the test asks for (through `progress`),
// after its first chunk (so the stop always comes while the install is copying) or after
// all its data (so its thread's next step after the stop is the check between files).
// Release() lets it go on without a stop. Either way it waits 30 s at most, so a test that
// fails never hangs.
class WaitsForStop final : public FileSource {
public:
    enum class After { FirstChunk, AllData };
    WaitsForStop(std::shared_ptr<const FileSource> real, const WorkProgress& progress, After after = After::FirstChunk)
        : real_(std::move(real)), progress_(progress), after_(after) {}
    std::wstring Display() const override { return real_->Display(); }
    void Deliver(std::span<char> buffer, const ByteWriter& write) const override {
        real_->Deliver(buffer, [&](std::span<const char> bytes) {
            write(bytes);
            if (after_ == After::FirstChunk) {
                Wait();
            }
        });
        if (after_ == After::AllData) {
            Wait();
        }
    }
    // True once the copy has come to where it waits.
    bool Waiting() const noexcept { return waiting_; }
    // Lets the copy go on as if nothing held it.
    void Release() noexcept { released_ = true; }

private:
    void Wait() const {
        waiting_ = true;
        WaitFor([this] { return released_ || progress_.StopRequested(); }, 30000);
    }

    std::shared_ptr<const FileSource> real_;
    const WorkProgress& progress_;
    After after_;
    mutable std::atomic<bool> waiting_{false};
    std::atomic<bool> released_{false};
};

}  // namespace wingdock::fixtures
