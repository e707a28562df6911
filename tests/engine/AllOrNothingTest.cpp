// An install is all or nothing: whatever fails, and whenever the user stops it,
// the simulator's folders end up byte for byte as they were.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "InstallFixture.h"
#include "UnixVolumes.h"
#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "engine/files/ParallelCopy.h"
#include "engine/files/TemporaryName.h"
#include "engine/install/InstallAddon.h"
#include "engine/plan/RunStages.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/UnixPrograms.h"
#include "support/WaitsForStop.h"

namespace wingdock {
namespace {

using fixtures::Mentions;

using fixtures::FileLock;
using fixtures::InstallUndone;
using fixtures::MakeAddon;
using fixtures::MakeSimulatorRoot;
using fixtures::NamesIn;
using fixtures::ReadTextFile;
using fixtures::TempFolder;
using fixtures::TemporariesUnder;
using fixtures::TreeOf;
using fixtures::WaitFor;
using fixtures::WaitsForStop;
using fixtures::WriteTextFile;
using Names = std::vector<std::wstring>;

// An FS2004 root holding an earlier install of "Cessna", and a new version of the
// add-on that replaces some of its files and adds others in every step: the
// shared files of steps 2 to 4 come first in the plan, the aircraft folder last.
struct Reinstall {
    TempFolder temp;
    std::wstring addon = temp / L"Addons\\Cessna";
    std::wstring root = temp / L"FS9";
    std::wstring aircraft = root + L"\\Aircraft\\Cessna";
    static constexpr std::size_t kSharedFiles = 6;

    Reinstall() {
        MakeSimulatorRoot(root, Fs2004Profile);
        WriteTextFile(root + L"\\Effects\\texture\\fx_tex.bmp", "old texture");
        WriteTextFile(root + L"\\Effects\\fx_a.fx", "old effect");
        WriteTextFile(root + L"\\Gauges\\g.gau", "old gauge");
        WriteTextFile(root + L"\\Gauges\\other.gau", "another add-on's gauge");
        WriteTextFile(aircraft + L"\\aircraft.cfg", "old cfg");
        WriteTextFile(aircraft + L"\\model\\plane.mdl", "old model");
        WriteTextFile(aircraft + L"\\texture.user\\t.bmp", "the user's repaint");

        MakeAddon(addon, {{L"Effects\\texture\\fx_tex.bmp", "new texture"},
                          {L"Effects\\texture\\fx_new.bmp", "added texture"},
                          {L"Effects\\fx_a.fx", "new effect"},
                          {L"Effects\\fx_b.fx", "added effect"},
                          {L"Gauges\\g.gau", "new gauge"},
                          {L"Gauges\\h.gau", "added gauge"},
                          {L"aircraft.cfg", "new cfg"},
                          {L"model\\plane.mdl", "new model"},
                          {L"panel\\panel.cfg", "added panel"},
                          {L"sound\\engine.wav", std::string(2500 * 1024, 's')}});
    }

    InstallationPlan Plan() const { return fixtures::PlanFrom(addon, root, InstallSteps(Fs2004Profile)); }

    // The index in the plan of the file copied to `destination` (a path under the root).
    static std::size_t FileIndex(const InstallationPlan& plan, const std::wstring& destination) {
        for (std::size_t i = 0; i < plan.files.size(); ++i) {
            if (path::Display(plan.files[i].destination) == destination) {
                return i;
            }
        }
        ADD_FAILURE() << "not in the plan: " << ToUtf8(destination);
        return 0;
    }
};

TEST(AllOrNothing, TheAircraftStepFailingAfterTheSharedStepsCopiedLeavesTheSimulatorAsItWas) {
    struct Case {
        const char* what;
        bool brokenSource;             // a link to /proc/self/mem among the add-on's sounds
        std::wstring heldOpen;         // inside the test folder: held open by "another program" during the install
        std::wstring named;            // inside the test folder: the path the error names
        bool failsWhenPuttingInPlace;  // after every file was copied
    };
    const Case cases[] = {
        {"a file of the earlier aircraft copy held open by another program", false,
         L"FS9\\Aircraft\\Cessna\\aircraft.cfg", L"FS9\\Aircraft\\Cessna\\aircraft.cfg", true},
        {"an add-on file of the aircraft folder held open by another program", false,
         L"Addons\\Cessna\\sound\\engine.wav", L"Addons\\Cessna\\sound\\engine.wav", false},
        {"an add-on file of the aircraft folder that fails to read (a link to /proc/self/mem)", true, L"",
         L"Addons\\Cessna\\sound\\zz_broken.wav", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reinstall r;
        std::optional<fixtures::UnixFileLink> broken;
        if (c.brokenSource) {
            broken.emplace(r.addon + L"\\sound\\zz_broken.wav", L"/proc/self/mem");
            ASSERT_TRUE(broken->Made());
        }
        const auto rootBefore = TreeOf(r.root);
        WorkProgress progress;
        std::optional<WorkError> error;
        {
            std::optional<FileLock> held;
            if (!c.heldOpen.empty()) {
                held.emplace(r.temp / c.heldOpen);
            }
            error = InstallUndone(Fs2004Profile, r.addon, r.root, &progress);
        }

        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(Mentions(*error, r.temp / c.named)) << ToUtf8(error->Message());
        EXPECT_FALSE(error->Stopped());
        EXPECT_TRUE(error->UndoFailures().empty()) << ToUtf8(error->Message());
        EXPECT_GE(progress.FilesDone(), Reinstall::kSharedFiles) << "the shared steps had copied";
        if (c.failsWhenPuttingInPlace) {
            EXPECT_EQ(progress.FilesDone(), progress.FilesTotal()) << "every file had been copied";
        }
        EXPECT_TRUE(progress.Finished());
        EXPECT_EQ(fixtures::TreeChanges(rootBefore, TreeOf(r.root)), "") << "every copy undone, every original back";
    }
}

// A source that delivers the first chunk of a real file, then fails as a failing
// disk does: the destination is half written when the failure comes.
class FailsAfterFirstChunk final : public FileSource {
public:
    explicit FailsAfterFirstChunk(std::shared_ptr<const FileSource> real) : real_(std::move(real)) {}
    std::wstring Display() const override { return real_->Display(); }
    void Deliver(std::span<char> buffer, const ByteWriter& write) const override {
        bool first = true;
        real_->Deliver(buffer, [&](std::span<const char> bytes) {
            if (!first) {
                throw SystemError(L"read the file", {Display()}, SystemReason(ERROR_NOT_READY), ERROR_NOT_READY);
            }
            first = false;
            write(bytes);
        });
    }

private:
    std::shared_ptr<const FileSource> real_;
};

TEST(AllOrNothing, AFileFailingHalfWayLeavesTheOldFileIntactAndNoTemporary) {
    struct Case {
        const char* what;
        bool replacing;        // an older panel.gau is in the simulator's Gauges folder
        bool afterFirstChunk;  // else the read fails at once (a link to /proc/self/mem)
    };
    const Case cases[] = {
        {"new file, read fails after the first chunk", false, true},
        {"replacing a file, read fails after the first chunk", true, true},
        {"new file, read fails at once", false, false},
        {"replacing a file, read fails at once", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring addon = temp / L"Cessna";
        const std::wstring root = temp / L"FSX";
        const std::wstring gauges = root + L"\\Gauges";
        MakeSimulatorRoot(root, FsxProfile);
        WriteTextFile(gauges + L"\\other.gau", "another add-on's");
        if (c.replacing) {
            WriteTextFile(gauges + L"\\panel.gau", "old panel");
        }
        MakeAddon(addon, {{L"aircraft.cfg", "c"}, {L"Gauges\\a.gau", "a"}});
        if (c.afterFirstChunk) {
            std::string big(3 * 1024 * 1024 + 5, '\0');
            for (std::size_t i = 0; i < big.size(); ++i) {
                big[i] = static_cast<char>(i % 253);
            }
            WriteTextFile(addon + L"\\Gauges\\panel.gau", big);
        }
        std::optional<fixtures::UnixFileLink> broken;
        if (!c.afterFirstChunk) {
            broken.emplace(addon + L"\\Gauges\\panel.gau", L"/proc/self/mem");
            ASSERT_TRUE(broken->Made());
        }
        const auto before = TreeOf(root);
        InstallationPlan plan = fixtures::PlanFrom(addon, root, {{CopyKind::FilesInFolder, L"Gauges", L"Gauges"}});
        PlannedFile& panel = plan.files[Reinstall::FileIndex(plan, gauges + L"\\panel.gau")];
        ASSERT_EQ(panel.Replaces(), c.replacing);
        if (c.afterFirstChunk) {
            panel.source = std::make_shared<FailsAfterFirstChunk>(panel.source);
        }
        CheckPlan(plan);

        std::optional<WorkError> error;
        try {
            RunPlan(plan);
        } catch (const WorkError& thrown) {
            error = thrown;
        }

        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(Mentions(*error, L"\"" + addon + L"\\Gauges\\panel.gau\"")) << ToUtf8(error->Message());
        EXPECT_TRUE(error->UndoFailures().empty());
        EXPECT_EQ(ReadTextFile(gauges + L"\\panel.gau"),
                  c.replacing ? std::optional<std::string>("old panel") : std::nullopt);
        EXPECT_EQ(NamesIn(gauges), c.replacing ? (Names{L"other.gau", L"panel.gau"}) : Names{L"other.gau"})
            << "no temporary file, no new file left";
        EXPECT_EQ(fixtures::TreeChanges(before, TreeOf(root)), "");
    }
}

// RunPlan on a thread of its own, as the window runs it, so the test's thread can stop it.
class ThreadedRun {
public:
    ThreadedRun(const InstallationPlan& plan, WorkProgress& progress)
        : thread_([this, &plan, &progress] {
              try {
                  RunPlan(plan, &progress);
              } catch (const WorkError& thrown) {
                  error_ = thrown;
              }
          }) {}
    ThreadedRun(const ThreadedRun&) = delete;
    ThreadedRun& operator=(const ThreadedRun&) = delete;

    // Waits for the run to end; what it threw, if anything.
    std::optional<WorkError> Join() {
        thread_.join();
        return error_;
    }

private:
    std::optional<WorkError> error_;  // before the thread, which may set it as soon as it starts
    std::jthread thread_;
};

// Waits until the waiting file has begun and every other file is copied.
bool AllButTheWaitingFileCopied(const WaitsForStop& waiting, const WorkProgress& progress) {
    return WaitFor([&] { return waiting.Waiting() && progress.FilesDone() + 1 == progress.FilesTotal(); }, 30000);
}

TEST(AllOrNothing, AStopRequestedDuringTheRunLeavesTheSimulatorAsItWas) {
    Reinstall r;
    const auto before = TreeOf(r.root);
    InstallationPlan plan = r.Plan();
    CheckPlan(plan);
    WorkProgress progress;
    // A file of several chunks, so the stop comes with the next one.
    PlannedFile& engine = plan.files[Reinstall::FileIndex(plan, r.aircraft + L"\\sound\\engine.wav")];
    const auto waiting = std::make_shared<WaitsForStop>(engine.source, progress);
    engine.source = waiting;

    ThreadedRun run(plan, progress);
    // As the window would: from another thread, here once every other file is copied.
    const bool underWay = AllButTheWaitingFileCopied(*waiting, progress);
    progress.RequestStop();
    const std::optional<WorkError> error = run.Join();

    ASSERT_TRUE(underWay);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->Stopped());
    EXPECT_EQ(error->Code(), static_cast<unsigned long>(ERROR_CANCELLED));
    EXPECT_TRUE(error->UndoFailures().empty()) << ToUtf8(error->Message());
    EXPECT_EQ(progress.FilesDone() + 1, progress.FilesTotal()) << "all but one file had been copied";
    EXPECT_EQ(fixtures::TreeChanges(before, TreeOf(r.root)), "");
}

// Another program opens a file the install has just made, and keeps it open while
// the install is stopped: the undo cannot remove that file and says so.
TEST(AllOrNothing, WhatTheUndoCannotRemoveIsNamedAndEverythingElseIsUndone) {
    Reinstall r;
    const auto before = TreeOf(r.root);
    InstallationPlan plan = r.Plan();
    CheckPlan(plan);
    WorkProgress progress;
    PlannedFile& engine = plan.files[Reinstall::FileIndex(plan, r.aircraft + L"\\sound\\engine.wav")];
    const auto waiting = std::make_shared<WaitsForStop>(engine.source, progress);
    engine.source = waiting;
    const std::wstring added = r.root + L"\\Gauges\\h.gau";

    ThreadedRun run(plan, progress);
    const bool underWay = AllButTheWaitingFileCopied(*waiting, progress);
    std::optional<WorkError> error;
    {
        const FileLock otherProgram(added);
        progress.RequestStop();
        error = run.Join();
    }

    ASSERT_TRUE(underWay);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->Stopped());
    ASSERT_EQ(error->UndoFailures().size(), 1U) << ToUtf8(error->Message());
    EXPECT_EQ(error->UndoFailures()[0].path, added);
    EXPECT_EQ(error->UndoFailures()[0].original, L"") << "a new file has no original";
    EXPECT_TRUE(Mentions(*error, L"\"" + added + L"\", which the install had made, could not be removed"))
        << ToUtf8(error->Message());
    EXPECT_EQ(fixtures::TreeChanges(before, TreeOf(r.root)), "appeared: Gauges\\h.gau\n") << "all else is as it was";
}

// A source that counts how often it was read.
class CountsReads final : public FileSource {
public:
    explicit CountsReads(std::shared_ptr<const FileSource> real) : real_(std::move(real)) {}
    std::wstring Display() const override { return real_->Display(); }
    void Deliver(std::span<char> buffer, const ByteWriter& write) const override {
        ++reads_;
        real_->Deliver(buffer, write);
    }
    int Reads() const noexcept { return reads_; }

private:
    std::shared_ptr<const FileSource> real_;
    mutable std::atomic<int> reads_{0};
};

TEST(AllOrNothing, AStopBetweenFilesEndsTheRunBeforeTheNextFileIsRead) {
    Reinstall r;
    const auto before = TreeOf(r.root);
    InstallationPlan plan = r.Plan();
    CheckPlan(plan);
    WorkProgress progress;
    // Each copying thread takes one of the first files, copies it whole and waits for the
    // stop: after it, each thread is between files. No other file may then be read.
    const std::size_t threads = CopyThreadCount(plan.files.size());
    ASSERT_LT(threads, plan.files.size());
    std::vector<std::shared_ptr<WaitsForStop>> waiting;
    std::vector<std::shared_ptr<CountsReads>> later;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        if (i < threads) {
            waiting.push_back(
                std::make_shared<WaitsForStop>(plan.files[i].source, progress, WaitsForStop::After::AllData));
            plan.files[i].source = waiting.back();
        } else {
            later.push_back(std::make_shared<CountsReads>(plan.files[i].source));
            plan.files[i].source = later.back();
        }
    }

    ThreadedRun run(plan, progress);
    const bool allWaiting = WaitFor(
        [&] { return std::all_of(waiting.begin(), waiting.end(), [](const auto& file) { return file->Waiting(); }); },
        30000);
    progress.RequestStop();
    const std::optional<WorkError> error = run.Join();

    ASSERT_TRUE(allWaiting) << "the first files were not all being copied at once";
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->Stopped());
    EXPECT_TRUE(error->UndoFailures().empty()) << ToUtf8(error->Message());
    for (std::size_t i = 0; i < later.size(); ++i) {
        EXPECT_EQ(later[i]->Reads(), 0) << ToUtf8(later[i]->Display()) << " was read after the stop";
    }
    EXPECT_EQ(progress.FilesDone(), threads);
    EXPECT_EQ(fixtures::TreeChanges(before, TreeOf(r.root)), "");
}

// The stop is checked before each replacement is put in place: asked for once every copy
// is written, it replaces nothing, and the undo removes the copies.
TEST(AllOrNothing, AStopBeforeTheReplacementsArePutInPlaceReplacesNothing) {
    Reinstall r;
    const auto before = TreeOf(r.root);
    const InstallationPlan plan = r.Plan();
    CheckPlan(plan);
    const std::size_t replacements = static_cast<std::size_t>(
        std::count_if(plan.files.begin(), plan.files.end(), [](const PlannedFile& file) { return file.Replaces(); }));
    ASSERT_GE(replacements, 2U);
    WorkProgress progress;
    RunState run(plan, &progress);
    CreateFolders(run);
    CopyFiles(run);

    progress.RequestStop();
    bool stopped = false;
    try {
        PutInPlace(run);
    } catch (const StopRequested&) {
        stopped = true;
    }

    EXPECT_TRUE(stopped);
    // Nothing was put in place: every file the install replaces holds its old content, and
    // no original was kept aside.
    for (const PlannedFile& file : plan.files) {
        const std::wstring destination = path::Display(file.destination);
        if (file.Replaces()) {
            EXPECT_EQ(ReadTextFile(destination), before.at(destination.substr(r.root.size() + 1)))
                << ToUtf8(destination);
        }
    }
    for (const std::wstring& temporary : TemporariesUnder(r.root)) {
        EXPECT_EQ(ParseTemporaryName(path::LastName(temporary))->kind, TemporaryKind::Work) << ToUtf8(temporary);
    }
    EXPECT_TRUE(run.journal.Undo().empty());
    EXPECT_EQ(fixtures::TreeChanges(before, TreeOf(r.root)), "");
}

// The record is written last: the originals of the replaced files are read and moved one by
// one into its folder, and a failure there (here another program holding one of them, so
// it can't be read) puts every original back where it was, those moved already too.
TEST(AllOrNothing, AFailureWhileTheRecordIsWrittenPutsEveryOriginalBack) {
    struct Case {
        const char* what;
        bool last;  // the original held is the last one to move; else the second
    };
    const Case cases[] = {
        {"the second original held, the first moved already", false},
        {"the last original held, all others moved already", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reinstall r;
        const auto before = TreeOf(r.root);
        const InstallationPlan plan = r.Plan();
        CheckPlan(plan);
        RunState run(plan, nullptr);
        CreateFolders(run);
        CopyFiles(run);
        PutInPlace(run);
        std::vector<std::size_t> replaced;
        for (std::size_t i = 0; i < plan.files.size(); ++i) {
            if (plan.files[i].Replaces()) {
                replaced.push_back(i);
            }
        }
        ASSERT_GE(replaced.size(), 3U);
        const std::size_t held = c.last ? replaced.back() : replaced[1];

        std::optional<fixtures::CaughtError> error;
        {
            const FileLock otherProgram(path::Display(run.originals[held]));
            try {
                RecordInstall(run, L"");
            } catch (const SystemError& thrown) {
                error = fixtures::CaughtError(thrown);
            }
        }
        const std::vector<UndoFailure> failures = run.journal.Undo();

        ASSERT_TRUE(error.has_value()) << "the record was written";
        EXPECT_EQ(error->Cause(), InstallCause::FileInUse) << ToUtf8(error->Message());
        EXPECT_TRUE(Mentions(*error, path::Display(run.originals[held]))) << ToUtf8(error->Message());
        EXPECT_TRUE(failures.empty()) << ToUtf8(failures.front().path) << ": " << ToUtf8(failures.front().reason);
        EXPECT_EQ(fixtures::TreeChanges(before, TreeOf(r.root)), "") << "every original back byte for byte, no record";
    }
}

TEST(AllOrNothing, AStopRequestedBeforeTheRunWritesNothing) {
    Reinstall r;
    const auto before = TreeOf(r.root);
    WorkProgress progress;
    progress.RequestStop();

    const auto error = InstallUndone(Fs2004Profile, r.addon, r.root, &progress);

    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->Stopped());
    EXPECT_EQ(progress.FilesDone(), 0U);
    EXPECT_EQ(fixtures::TreeChanges(before, TreeOf(r.root)), "");
}

TEST(AllOrNothing, ASuccessfulReinstallLeavesNoOriginalOrTemporaryBehind) {
    Reinstall r;
    ASSERT_FALSE(fixtures::Install(Fs2004Profile, r.addon, r.root).has_value());
    EXPECT_EQ(ReadTextFile(r.root + L"\\Gauges\\g.gau"), "new gauge");
    EXPECT_EQ(ReadTextFile(r.aircraft + L"\\aircraft.cfg"), "new cfg");
    EXPECT_EQ(ReadTextFile(r.aircraft + L"\\texture.user\\t.bmp"), "the user's repaint");
    EXPECT_EQ(ReadTextFile(r.aircraft + L"\\panel\\panel.cfg"), "added panel");
    EXPECT_TRUE(TemporariesUnder(r.root).empty());
}

}  // namespace
}  // namespace wingdock
