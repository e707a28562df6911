#include "UiTestSupport.h"

#include "ui/IntroWindow.h"
#include "ui/WindowSwitching.h"
#include "ui/toolkit/ClickRegion.h"

#include <gtest/gtest.h>

#include <string>

namespace wingdock {
namespace {

using namespace test;

constexpr ControlLayout kOneRegion[] = {
    {L"CmdNext", ControlKind::ClickRegion, {16, 128, 289, 313}, 0},
};

// The picture windows of this thread that exist (visible or not).
std::vector<HWND> ProgramWindows() {
    std::vector<HWND> windows;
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
    LoggedWindow(std::string name, std::vector<std::string>& log, Step connect = {}, Step load = {})
        : TestWindow(kOneRegion, std::move(connect), std::move(load)), name_(std::move(name)), log_(log) {}
    ~LoggedWindow() override { log_.push_back(name_ + " deleted"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(WindowSwitching, UnloadsTheCurrentWindowBeforeTheTargetLoadsAndFreesItAfterTheHandler) {
    std::vector<std::string> log;
    HWND first = nullptr;
    ShowWindow([&] {
        return std::make_unique<LoggedWindow>("first", log, [&](TestWindow& self) {
            self.ControlNamed<ClickRegion>(L"CmdNext").OnClick([&, &self = self] {
                log.push_back("first clicked");
                ShowWindow([&] {
                    return std::make_unique<LoggedWindow>("second", log, TestWindow::Step{}, [&](TestWindow&) {
                        log.push_back("second loads; first window exists: " + std::to_string(IsWindow(first)) +
                                      "; program windows: " + std::to_string(ProgramWindows().size()));
                    });
                });
                // The handler goes on after the switch; its window object is still there.
                log.push_back("first handler ends, caption " +
                              std::string(self.Caption().begin(), self.Caption().end()).substr(0, 8));
            });
        });
    });
    first = OpenWindow()->Handle();
    ASSERT_TRUE(IsWindowVisible(first));

    ClickAt(ScreenPointOf(first, 100, 200));
    ASSERT_TRUE(PumpUntil([&] { return OpenWindow() != nullptr && OpenWindow()->Handle() != first; }));
    EXPECT_EQ(log,
              (std::vector<std::string>{"first clicked", "second loads; first window exists: 0; program windows: 1",
                                        "first handler ends, caption Wingdock"}));
    EXPECT_TRUE(IsWindowVisible(OpenWindow()->Handle()));
    EXPECT_EQ(ProgramWindows().size(), 1u);

    ReleaseUnloadedWindows();
    EXPECT_EQ(log.back(), "first deleted");
    OpenWindow()->Unload();
    ReleaseUnloadedWindows();
    EXPECT_EQ(log.back(), "second deleted");
    EXPECT_EQ(OpenWindow(), nullptr);
}

TEST(WindowSwitching, TheMessageLoopEndsAfterTheLastWindowClosesAndNotDuringASwitch) {
    std::vector<std::string> log;
    auto postClickOnRegion = [](TestWindow& self) {
        const LPARAM at = MAKELPARAM(100, 200);
        PostMessageW(self.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(self.Handle(), WM_LBUTTONUP, 0, at);
    };
    ShowWindow([&] {
        return std::make_unique<LoggedWindow>(
            "first", log,
            [&](TestWindow& self) {
                self.ControlNamed<ClickRegion>(L"CmdNext").OnClick([&] {
                    ShowWindow([&] {
                        return std::make_unique<LoggedWindow>("second", log, TestWindow::Step{}, [&](TestWindow& next) {
                            log.push_back("second loaded");
                            PostMessageW(next.Handle(), WM_CLOSE, 0, 0);
                        });
                    });
                });
            },
            postClickOnRegion);
    });
    const int exitCode = RunMessageLoop();
    log.push_back("loop ended");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"second loaded", "first deleted", "second deleted", "loop ended"}));
    EXPECT_TRUE(ProgramWindows().empty());
}

TEST(WindowSwitching, EachArrivalCreatesTheWindowAfresh) {
    ShowWindow(WindowKind::FSX);
    HWND firstVisit = OpenWindow()->Handle();
    EXPECT_EQ(CaptionOf(firstVisit), L"Wingdock - FSX");
    ShowWindow(WindowKind::Intro);
    EXPECT_EQ(CaptionOf(OpenWindow()->Handle()), L"Wingdock");
    ShowWindow(WindowKind::FSX);
    EXPECT_NE(OpenWindow()->Handle(), firstVisit);
    EXPECT_FALSE(IsWindow(firstVisit));
    EXPECT_EQ(ProgramWindows().size(), 1u);
    OpenWindow()->Unload();
    ReleaseUnloadedWindows();
}

TEST(WindowSwitching, TheIntroRegionsShowTheFsxAndFs2004Windows) {
    struct Case {
        const wchar_t* region;
        Button button;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {L"CmdFSX", Button::Left, L"Wingdock - FSX"},
        {L"Label1", Button::Left, L"Wingdock - FS2004"},
        {L"CmdFSX", Button::Right, L"Wingdock - FSX"},
    };
    for (const Case& c : cases) {
        ShowWindow(WindowKind::Intro);
        HWND intro = OpenWindow()->Handle();
        const Rect& bounds = OpenWindow()->ControlNamed<ClickRegion>(c.region).Bounds();
        ClickAt(ScreenPointOf(intro, bounds.left + 5, bounds.Bottom() - 5), c.button);
        ASSERT_TRUE(PumpUntil([&] { return OpenWindow() != nullptr && OpenWindow()->Handle() != intro; }));
        EXPECT_EQ(CaptionOf(OpenWindow()->Handle()), c.caption);
        EXPECT_FALSE(IsWindow(intro));
        EXPECT_TRUE(IsWindowVisible(OpenWindow()->Handle()));
        ReleaseUnloadedWindows();
    }
    OpenWindow()->Unload();
    ReleaseUnloadedWindows();
}

}  // namespace
}  // namespace wingdock
