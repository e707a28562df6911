// The parallel copy stops at its first failure: no copy starts after it, and that failure
// is the one reported, whatever the copies still running do.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/files/ParallelCopy.h"
#include "support/UnixPrograms.h"

namespace wingdock {
namespace {

using fixtures::WaitFor;

TEST(ParallelCopy, AfterTheFirstFailureNoCopyStartsAndThatFailureIsTheOneReported) {
    struct Case {
        const char* what;
        bool runningCopyFailsToo;  // else it finishes
    };
    const Case cases[] = {
        {"a copy still running when the first fails finishes", false},
        {"a copy still running when the first fails fails later", true},
    };
    constexpr std::size_t kJobs = 40;
    ASSERT_GE(CopyThreadCount(kJobs), 2U);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::atomic<bool>> started(kJobs);
        std::vector<std::atomic<bool>> startedAfterTheFailure(kJobs);
        std::atomic<bool> sawTheFailure{false};
        ParallelCopy* run = nullptr;
        // Job 0 fails once job 1 runs beside it, on another thread; job 1 carries on only once
        // the run has taken the failure in. The jobs the other threads (if any) took meanwhile
        // wait for the failure too, so no thread is free before it: no timing decides what happens.
        ParallelCopy copy(kJobs, [&](std::size_t index, std::span<char>) {
            startedAfterTheFailure[index] = run->Failed();
            started[index] = true;
            if (index >= 2) {
                WaitFor([&] { return run->Failed(); }, 30000);
            }
            if (index == 0) {
                WaitFor([&] { return started[1].load(); }, 30000);
                throw SystemError(L"copy", {L"C:\\first.gau"}, L"the first failure");
            }
            if (index == 1) {
                sawTheFailure = WaitFor([&] { return run->Failed(); }, 30000);
                if (c.runningCopyFailsToo) {
                    throw SystemError(L"copy", {L"C:\\later.gau"}, L"a later failure");
                }
            }
        });
        run = &copy;

        std::optional<SystemError> error;
        try {
            copy.Run();
        } catch (const SystemError& thrown) {
            error = thrown;
        }

        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Reason(), L"the first failure") << ToUtf8(error->Message());
        EXPECT_EQ(error->Paths(), std::vector<std::wstring>{L"C:\\first.gau"});
        EXPECT_TRUE(started[1]) << "job 1 never ran beside job 0";
        EXPECT_TRUE(sawTheFailure) << "job 1 waited for the failure in vain";
        for (std::size_t i = 2; i < kJobs; ++i) {
            EXPECT_FALSE(startedAfterTheFailure[i]) << "job " << i << " started after the first failure";
            // Each thread holds one job until the failure, so none takes a job beyond them.
            if (i >= CopyThreadCount(kJobs)) {
                EXPECT_FALSE(started[i]) << "job " << i << " started after the first failure";
            }
        }
    }
}

TEST(ParallelCopy, EveryJobRunsOnceWhenNoneFails) {
    constexpr std::size_t kJobs = 300;
    std::vector<std::atomic<int>> runs(kJobs);
    ParallelCopy copy(kJobs, [&](std::size_t index, std::span<char> buffer) {
        EXPECT_FALSE(buffer.empty());
        ++runs[index];
    });
    copy.Run();
    EXPECT_FALSE(copy.Failed());
    for (std::size_t i = 0; i < kJobs; ++i) {
        EXPECT_EQ(runs[i], 1) << "job " << i;
    }
}

}  // namespace
}  // namespace wingdock
