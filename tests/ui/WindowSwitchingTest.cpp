/*
 * Tests how the open program window is replaced. A RequestWindow call from a click handler is
 * carried out only after the outermost handler has returned, and the old window is deleted before
 * the window maker builds the new one. ShowWindow replaces the window at once and drops a pending
 * request, and RunMessageLoop ends only after the last window closes. LoggedWindow and
 * LoggedTargets write deletions, creations and loads into one shared log, which each test compares
 * in order. LoggedTargets swaps the window maker for the test's scope.
 */
#include "UiTestSupport.h"

#include "ui/IntroWindow.h"
#include "ui/WindowSwitching.h"
#include "ui/toolkit/ClickRegion.h"

#include <gtest/gtest.h>

#include <string>

namespace wingdock {
namespace {

using namespace test;

// The single click region the handlers look up as "CmdNext"; the clicks at client point (100, 200)
// below are meant to land in it.
constexpr ControlLayout kOneRegion[] = {
    {L"CmdNext", ControlKind::ClickRegion, {16, 128, 289, 313}, 0},
};

// The picture windows of this thread that exist (visible or not).
std::vector<HWND> ProgramWindows() {
    std::vector<HWND> windows;
    // The lambda captures nothing, so it converts to the plain callback EnumThreadWindows needs;
    // the vector reaches it through the LPARAM. Returning TRUE keeps the enumeration going, and
    // only windows of the picture window's class are counted.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (lstrcmpW(name, PictureWindow::ClassName()) == 0) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::wstring CaptionOf(HWND window) {
    wchar_t caption[128] = {};
    GetWindowTextW(window, caption, 128);
    return caption;
}

// A window that records its life in a shared log.
class LoggedWindow : public TestWindow {
public:
    // `log` is held by reference, so it must outlive the window, whose destructor writes to it.
    LoggedWindow(std::string name, std::vector<std::string>& log, Step connect = {}, Step load = {})
        : TestWindow(kOneRegion, std::move(connect), std::move(load)), name_(std::move(name)), log_(log) {}
    // Logging on deletion makes the order of deleting the old window and making the new one
    // visible in the log.
    ~LoggedWindow() override { log_.push_back(name_ + " deleted"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

std::string KindName(WindowKind kind) {
    switch (kind) {
    case WindowKind::Intro:
        return "intro";
    case WindowKind::FSX:
        return "FSX";
    case WindowKind::FS9:
        return "FS2004";
    }
    // Reached only for a value outside the three kinds.
    return "?";
}

// The window's click region posts a click to itself.
void PostClickOnRegion(TestWindow& self) {
    // The click is posted rather than sent, so it is handled by the message loop after OnLoad
    // returns, with no real mouse involved.
    const LPARAM at = MAKELPARAM(100, 200);
    PostMessageW(self.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(self.Handle(), WM_LBUTTONUP, 0, at);
}

// The requested windows, made as logged windows named after their kind for one scope.
class LoggedTargets {
public:
    // "make <kind>" is logged before the window is built, and `load` becomes each made window's
    // load step.
    explicit LoggedTargets(std::vector<std::string>& log, TestWindow::Step load = {})
        : maker_([&log, load](WindowKind kind) -> std::unique_ptr<PictureWindow> {
              log.push_back("make " + KindName(kind));
              return std::make_unique<LoggedWindow>(KindName(kind), log, TestWindow::Step{}, load);
          }) {}

private:
    ReplacedHandler<WindowMaker, SetWindowMaker> maker_;
};

TEST(WindowSwitching, ARequestIsCarriedOutOnceTheHandlerHasReturnedAndFreesTheWindowAtOnce) {
    std::vector<std::string> log;
    HWND first = nullptr;
    // Records, at the moment the target loads, whether the first window still exists and how many
    // picture windows there are.
    const LoggedTargets targets(log, [&](TestWindow&) {
        log.push_back("target loads; first window exists: " + std::to_string(IsWindow(first)) +
                      "; program windows: " + std::to_string(ProgramWindows().size()));
    });
    ShowWindow([&] {
        return std::make_unique<LoggedWindow>("first", log, [&](TestWindow& self) {
            self.ControlNamed<ClickRegion>(L"CmdNext").OnClick([&] {
                log.push_back("first clicked");
                RequestWindow(WindowKind::FSX);
                log.push_back("first handler ends; its window exists: " + std::to_string(IsWindow(first)));
            });
        });
    });
    // `first` is set only after ShowWindow returns; the handler and the load step read it later.
    first = OpenWindow()->Handle();
    ASSERT_TRUE(IsWindowVisible(first));

    ClickAt(ScreenPointOf(first, 100, 200));
    ASSERT_TRUE(PumpUntil([&] { return OpenWindow() != nullptr && OpenWindow()->Handle() != first; }));
    // The handler ends with its window still alive (1), and the first window is deleted before the
    // FSX window is made. When the FSX window loads, it is the only picture window.
    EXPECT_EQ(log,
              (std::vector<std::string>{"first clicked", "first handler ends; its window exists: 1", "first deleted",
                                        "make FSX", "target loads; first window exists: 0; program windows: 1"}));
    EXPECT_TRUE(IsWindowVisible(OpenWindow()->Handle()));
    EXPECT_EQ(ProgramWindows().size(), 1u);

    CloseProgramWindow();
    EXPECT_EQ(log.back(), "FSX deleted");
    EXPECT_EQ(OpenWindow(), nullptr);
    EXPECT_TRUE(ProgramWindows().empty());
}

// A handler that waits on messages itself (as a modal box does) runs a dispatch inside
// another: a request it made waits for the outer handler to return, so its window is never
// destroyed under it.
TEST(WindowSwitching, ARequestWaitsForTheOutermostHandlerEvenWhenMessagesFlowInsideIt) {
    std::vector<std::string> log;
    const LoggedTargets targets(log);
    ShowWindow([&] {
        return std::make_unique<LoggedWindow>(
            "first", log,
            [&](TestWindow& self) {
                self.ControlNamed<ClickRegion>(L"CmdNext").OnClick([&] {
                    // The request is made, then a message is posted so that the inner dispatch has
                    // something to handle. The switch must still not happen inside that dispatch.
                    RequestWindow(WindowKind::Intro);
                    PostMessageW(self.Handle(), WM_NULL, 0, 0);
                    DispatchWaitingMessages();
                    log.push_back("messages handled inside; its window exists: " +
                                  std::to_string(IsWindow(self.Handle())));
                });
            },
            PostClickOnRegion);
    });
    const HWND first = OpenWindow()->Handle();
    ASSERT_TRUE(PumpUntil([&] { return OpenWindow() != nullptr && OpenWindow()->Handle() != first; }));
    EXPECT_EQ(log, (std::vector<std::string>{"messages handled inside; its window exists: 1", "first deleted",
                                             "make intro"}));
    CloseProgramWindow();
}

TEST(WindowSwitching, TheMessageLoopEndsAfterTheLastWindowClosesAndNotDuringASwitch) {
    std::vector<std::string> log;
    const LoggedTargets targets(log, [&](TestWindow& next) {
        log.push_back("target loaded");
        // The target closes itself once loaded. The loop must survive the gap during the switch,
        // when no window exists, and end only after FS2004 closes.
        PostMessageW(next.Handle(), WM_CLOSE, 0, 0);
    });
    ShowWindow([&] {
        return std::make_unique<LoggedWindow>(
            "first", log,
            [&](TestWindow& self) {
                self.ControlNamed<ClickRegion>(L"CmdNext").OnClick([] { RequestWindow(WindowKind::FS9); });
            },
            PostClickOnRegion);
    });
    const int exitCode = RunMessageLoop();
    log.push_back("loop ended");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first deleted", "make FS2004", "target loaded", "FS2004 deleted",
                                             "loop ended"}));
    EXPECT_TRUE(ProgramWindows().empty());
}

// A window shown directly (at the start, or by a test) replaces a request not yet carried out.
TEST(WindowSwitching, AWindowShownDirectlyDropsARequestNotYetCarriedOut) {
    // Intro, then a request for FSX, then FS9 shown directly; the dispatch below must leave FS2004
    // open, not FSX.
    ShowWindow(WindowKind::Intro);
    RequestWindow(WindowKind::FSX);
    ShowWindow(WindowKind::FS9);
    // The request's own wake-up message is among these, so the step between messages runs.
    DispatchWaitingMessages();
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_EQ(CaptionOf(OpenWindow()->Handle()), L"Wingdock - FS2004");
    CloseProgramWindow();
}

TEST(WindowSwitching, EachArrivalCreatesTheWindowAfresh) {
    ShowWindow(WindowKind::FSX);
    HWND firstVisit = OpenWindow()->Handle();
    EXPECT_EQ(CaptionOf(firstVisit), L"Wingdock - FSX");
    ShowWindow(WindowKind::Intro);
    EXPECT_EQ(CaptionOf(OpenWindow()->Handle()), L"Wingdock");
    ShowWindow(WindowKind::FSX);
    EXPECT_NE(OpenWindow()->Handle(), firstVisit);
    // The first FSX window is destroyed, not kept for the second visit.
    EXPECT_FALSE(IsWindow(firstVisit));
    EXPECT_EQ(ProgramWindows().size(), 1u);
    CloseProgramWindow();
}

TEST(WindowSwitching, TheIntroRegionsShowTheFsxAndFs2004Windows) {
    struct Case {
        const wchar_t* region;
        Button button;
        const wchar_t* caption;
    };
    // "Label1" is the region that leads to FS2004, and the right button also works on "CmdFSX".
    const Case cases[] = {
        {L"CmdFSX", Button::Left, L"Wingdock - FSX"},
        {L"Label1", Button::Left, L"Wingdock - FS2004"},
        {L"CmdFSX", Button::Right, L"Wingdock - FSX"},
    };
    for (const Case& c : cases) {
        ShowWindow(WindowKind::Intro);
        HWND intro = OpenWindow()->Handle();
        const Rect& bounds = OpenWindow()->ControlNamed<ClickRegion>(c.region).Bounds();
        // Clicks 5 points in from the region's left and bottom edges, so the click lands inside
        // the region but off its middle.
        ClickAt(ScreenPointOf(intro, bounds.left + 5, bounds.Bottom() - 5), c.button);
        ASSERT_TRUE(PumpUntil([&] { return OpenWindow() != nullptr && OpenWindow()->Handle() != intro; }));
        EXPECT_EQ(CaptionOf(OpenWindow()->Handle()), c.caption);
        EXPECT_FALSE(IsWindow(intro));
        EXPECT_TRUE(IsWindowVisible(OpenWindow()->Handle()));
    }
    CloseProgramWindow();
}

}  // namespace
}  // namespace wingdock
