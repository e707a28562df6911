// The install session without a window: what it asks, what it runs and what it shows,
// driven through a view that answers from a script. Its tasks run on real threads over
// real folders; the test passes each task's end on, as a window's message would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/install/PreparedInstall.h"
#include "ui/InstallProblems.h"
#include "ui/InstallSession.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using namespace std::chrono_literals;
using fixtures::Mentions;
using fixtures::TempFolder;

// A view that answers questions from a script and keeps everything it was shown.
class ScriptedView final : public SessionView {
public:
    std::deque<bool> yesNo;        // the answers to yes-or-no questions, in turn (then No)
    std::deque<Answer> choices;    // the answers to Yes/No/Cancel questions, in turn (then Cancel)
    std::vector<std::wstring> asked;
    std::vector<std::wstring> warnings;
    std::vector<InstallStatus> statuses;
    std::vector<SessionBusy> busy;
    bool closed = false;

    bool AskYesNo(const std::wstring& question) override {
        asked.push_back(question);
        const bool answer = !yesNo.empty() && yesNo.front();
        if (!yesNo.empty()) {
            yesNo.pop_front();
        }
        return answer;
    }
    Answer AskYesNoCancel(const std::wstring& question) override {
        asked.push_back(question);
        const Answer answer = choices.empty() ? Answer::Cancel : choices.front();
        if (!choices.empty()) {
            choices.pop_front();
        }
        return answer;
    }
    void ShowWarning(const std::wstring& text) override { warnings.push_back(text); }
    std::optional<std::wstring> ChooseAircraft(const std::wstring&, const std::vector<const InstalledAircraft*>&) override {
        return std::nullopt;
    }
    std::optional<InstallRecord> ChooseAddonToRemove(const std::wstring&, RecordsFolder) override { return std::nullopt; }
    bool RestartAsAdministrator() override { return false; }
    void ShowBusy(SessionBusy shown) override { busy.push_back(shown); }
    void ShowStatus(InstallStatus status) override { statuses.push_back(std::move(status)); }
    void Close() override { closed = true; }
};

// Counts the ends of the session's tasks, which come on their own threads.
class TaskEnds {
public:
    std::function<void()> Signal() {
        return [this] {
            const std::lock_guard lock(mutex_);
            ++ended_;
            changed_.notify_all();
        };
    }
    // Waits for the next task's end, at most a minute; false when none came.
    bool WaitForOne() {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, 60s, [this] { return ended_ > taken_; })) {
            return false;
        }
        ++taken_;
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int ended_ = 0;
    int taken_ = 0;
};

// Passes each task's end on to the session, as the window's message does, until it is idle.
void RunUntilIdle(InstallSession& session, TaskEnds& ends) {
    while (session.Busy()) {
        ASSERT_TRUE(ends.WaitForOne()) << "a task of the session never ended";
        session.OnTaskEnded();
    }
}

InstallResult RealInstall(const PreparedInstall& prepared, WorkProgress& progress) {
    return RunInstall(prepared, &progress);
}

// A package of the Comet whose panel needs a gauge that only the package brings, in its
// Gauges folder beside the aircraft, and an FS2004 root to install into.
struct CometPackage {
    TempFolder temp;
    std::wstring root = temp / L"FS9";
    std::wstring package = temp / L"comet";
    std::wstring aircraft = package + L"\\Aircraft\\Comet 4";

    CometPackage() {
        fixtures::MakeSimulatorRoot(root, Fs2004Profile);
        fixtures::MakeAddon(package, {{L"Aircraft\\Comet 4\\aircraft.cfg",
                                       "[fltsim.0]\r\ntitle=DH Comet 4\r\nsim=comet4\r\nmodel=\r\npanel=\r\n"},
                                      {L"Aircraft\\Comet 4\\panel\\panel.cfg",
                                       "[Window00]\r\ngauge00=comet_radio!com, 0, 0, 50, 50\r\n"},
                                      {L"Gauges\\comet_radio.gau", "gauge"}});
    }
};

// No to the package installs the aircraft folder alone, which lacks the package's gauge:
// the user is told so first, and only a Yes to that installs it.
TEST(InstallSession, AnAircraftAloneIsInstalledOnlyAfterItsOwnFindingsAreShown) {
    struct Case {
        const char* what;
        bool yesToFindings;
    };
    for (const Case& c : {Case{"Yes to the findings", true}, Case{"No to the findings", false}}) {
        SCOPED_TRACE(c.what);
        CometPackage comet;
        ScriptedView view;
        view.choices = {Answer::No};
        view.yesNo = {c.yesToFindings};
        TaskEnds ends;
        InstallSession session(view, Fs2004Profile, RealInstall, ends.Signal());

        session.Install(comet.aircraft, comet.root);
        RunUntilIdle(session, ends);

        ASSERT_EQ(view.asked.size(), 2U);
        EXPECT_TRUE(Mentions(view.asked[0], L"\"Comet 4\" is part of a package")) << ToUtf8(view.asked[0]);
        EXPECT_FALSE(Mentions(view.asked[0], L"comet_radio")) << "the package brings the gauge";
        EXPECT_TRUE(view.asked[1].starts_with(L"Install this aircraft into FS2004?")) << ToUtf8(view.asked[1]);
        EXPECT_TRUE(Mentions(view.asked[1], L"comet_radio")) << ToUtf8(view.asked[1]);
        EXPECT_EQ(fixtures::PathExists(comet.root + L"\\Aircraft\\Comet 4\\aircraft.cfg"), c.yesToFindings);
        EXPECT_FALSE(fixtures::PathExists(comet.root + L"\\Gauges\\comet_radio.gau")) << "the package's gauge stays out";
        ASSERT_FALSE(view.statuses.empty());
        EXPECT_EQ(view.statuses.back().stage == InstallStatus::Stage::Installed, c.yesToFindings);
        EXPECT_TRUE(view.warnings.empty());
        EXPECT_EQ(view.busy.back(), SessionBusy::Idle);
    }
}

// Closing while an install runs asks whether to stop it. Yes stops it, undoes it and closes
// the view once the install has ended; No lets it finish and the view stays.
TEST(InstallSession, AClosedViewAsksToStopTheInstallAndClosesOnceItIsUndone) {
    struct Case {
        const char* what;
        bool stop;
    };
    for (const Case& c : {Case{"Yes: stopped and undone", true}, Case{"No: it goes on", false}}) {
        SCOPED_TRACE(c.what);
        CometPackage comet;
        const auto before = fixtures::TreeOf(comet.root);
        ScriptedView view;
        view.choices = {Answer::Yes};
        view.yesNo = {c.stop};
        TaskEnds ends;
        // The install waits until the test has asked to close, so the close always meets it running.
        std::mutex mutex;
        std::condition_variable released;
        bool closeAsked = false;
        const InstallSession::Installer held = [&](const PreparedInstall& prepared, WorkProgress& progress) {
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return closeAsked; });
            lock.unlock();
            return RunInstall(prepared, &progress);
        };
        InstallSession session(view, Fs2004Profile, held, ends.Signal());

        session.Install(comet.aircraft, comet.root);
        ASSERT_TRUE(ends.WaitForOne());
        session.OnTaskEnded();  // the package question, answered Yes: the install starts
        ASSERT_TRUE(session.Busy());
        EXPECT_FALSE(session.RequestClose()) << "closed with the install running";
        {
            const std::lock_guard lock(mutex);
            closeAsked = true;
        }
        released.notify_all();
        RunUntilIdle(session, ends);

        ASSERT_EQ(view.asked.size(), 2U);
        EXPECT_EQ(view.asked[1], StopQuestionText(Work::Install));
        EXPECT_EQ(view.closed, c.stop);
        EXPECT_TRUE(view.warnings.empty()) << "a stop the user asked for needs no word";
        if (c.stop) {
            EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(comet.root)), "") << "undone";
            EXPECT_TRUE(std::any_of(view.statuses.begin(), view.statuses.end(), [](const InstallStatus& status) {
                return status.stage == InstallStatus::Stage::Stopping;
            })) << "the stop was never shown";
        } else {
            EXPECT_EQ(fixtures::ReadTextFile(comet.root + L"\\Gauges\\comet_radio.gau"), "gauge");
            EXPECT_EQ(view.statuses.back().stage, InstallStatus::Stage::Installed);
            EXPECT_TRUE(session.RequestClose()) << "nothing runs any more";
        }
    }
}

}  // namespace
}  // namespace wingdock
