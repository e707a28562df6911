/*
 * Checks the error net: how a caught exception becomes an error number and description, that a
 * throw from a click handler is caught at the window and reported, that a window whose load step
 * throws is not left open, and that by default the net shows a message box and ends the process.
 * Because that last check ends its process, it runs in a child copy of this test program started
 * with kErrorNetChildFlag, which main recognises before GoogleTest starts. The other tests use
 * CaughtFatalErrors so the reports are collected instead.
 */
#include "UiTestSupport.h"

#include "engine/base/SystemError.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "ui/WindowSwitching.h"
#include "ui/toolkit/ClickRegion.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/Handles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace wingdock {
namespace {

using namespace test;

// The CmdThrow region covers x 16 to 304 and y 128 to 440, so the clicks at client point 100, 200
// land on it.
constexpr ControlLayout kLayout[] = {
    {L"CmdThrow", ControlKind::ClickRegion, {16, 128, 289, 313}, 1},
    {L"DirTest", ControlKind::FolderList, {344, 128, 201, 186}, 0},
};

// This test program, started with this flag, runs the error net's child instead of its tests.
constexpr std::string_view kErrorNetChildFlag = "--error-net-child";

// The child process of the test below: a handler throws, and the default net must show its
// box and end the process. Returns only if the net did not end it.
int RunErrorNetChild() {
    // The last step posts a press and a release at 100, 200, a click on CmdThrow that needs no
    // real input or foreground window in the child.
    ShowWindow([] {
        return std::make_unique<TestWindow>(
            kLayout,
            [](TestWindow& self) {
                self.ControlNamed<ClickRegion>(L"CmdThrow").OnClick([] {
                    throw SystemError(L"copy the file", {L"Y:\\child.txt"}, SystemReason(ERROR_ACCESS_DENIED),
                                      ERROR_ACCESS_DENIED);
                });
            },
            [](TestWindow& self) {
                PostMessageW(self.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
                PostMessageW(self.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(100, 200));
            });
    });
    // The loop handles the posted click; the handler throws, and the net should end the process
    // there, so getting past this line means it did not.
    RunMessageLoop();
    std::fputs("the process should have ended in the error net\n", stderr);
    return 1;
}

TEST(ErrorNet, DescribesSystemErrorsByTheirSystemNumberAndOthersByTheGenericOne) {
    const SystemError denied(L"copy the file", {L"Y:\\a.txt", L"C:\\FS\\a.txt"}, SystemReason(ERROR_ACCESS_DENIED),
                             ERROR_ACCESS_DENIED);
    struct Case {
        std::exception_ptr error;
        unsigned long number;
        std::wstring description;
    };
    // A SystemError keeps its own number, one with number 0 gets the generic one; another
    // std::exception gives its what() text, and a thrown value that is no exception gives a fixed
    // text.
    const Case cases[] = {
        {std::make_exception_ptr(denied), ERROR_ACCESS_DENIED, denied.Message()},
        {std::make_exception_ptr(SystemError(L"start", {}, L"no reason", 0)), kGenericErrorNumber,
         L"Could not start: no reason."},
        {std::make_exception_ptr(std::runtime_error("Picture 10 is missing")), kGenericErrorNumber,
         L"Picture 10 is missing"},
        {std::make_exception_ptr(42), kGenericErrorNumber, L"An unknown error occurred."},
    };
    for (const Case& c : cases) {
        const ErrorReport report = DescribeException(c.error);
        EXPECT_EQ(report.number, c.number);
        EXPECT_EQ(report.description, c.description);
    }
    const std::wstring text = ErrorBoxText({5, L"Could not copy."});
    // The box text holds "Error <number>: <description>".
    EXPECT_NE(text.find(L"Error 5: Could not copy."), std::wstring::npos);
}

TEST(ErrorNet, AnExceptionFromAClickHandlerIsCaughtAtTheWindowAndReported) {
    CaughtFatalErrors caught;
    TestWindow window(kLayout, [](TestWindow& self) {
        self.ControlNamed<ClickRegion>(L"CmdThrow").OnClick([] {
            throw SystemError(L"copy the file", {L"Y:\\a.txt"}, SystemReason(ERROR_ACCESS_DENIED), ERROR_ACCESS_DENIED);
        });
    });
    window.Show();
    ClickAt(ScreenPointOf(window.Handle(), 100, 200));
    ASSERT_TRUE(PumpUntil([&] { return caught.Reports().size() == 1; }));
    // The report carries the thrown error's number, and its description names the file.
    EXPECT_EQ(caught.Reports()[0].number, static_cast<unsigned long>(ERROR_ACCESS_DENIED));
    EXPECT_NE(caught.Reports()[0].description.find(L"Y:\\a.txt"), std::wstring::npos);
}

TEST(ErrorNet, ATargetWhoseLoadFailsIsNotLeftHalfOpen) {
    CaughtFatalErrors caught;
    HWND failed = nullptr;
    // Every requested window is made by this maker; its load step records the handle and then
    // throws.
    const ReplacedHandler<WindowMaker, SetWindowMaker> failingTarget{[&](WindowKind) -> std::unique_ptr<PictureWindow> {
        return std::make_unique<TestWindow>(std::span<const ControlLayout>{}, TestWindow::Step{},
                                            [&](TestWindow& target) {
                                                failed = target.Handle();
                                                throw std::runtime_error("load step failed");
                                            });
    }};
    ShowWindow([&] {
        return std::make_unique<TestWindow>(kLayout, [&](TestWindow& self) {
            // The click asks for the FSX window, which the failing maker above then makes.
            self.ControlNamed<ClickRegion>(L"CmdThrow").OnClick([] { RequestWindow(WindowKind::FSX); });
        });
    });
    ClickAt(ScreenPointOf(OpenWindow()->Handle(), 100, 200));
    ASSERT_TRUE(PumpUntil([&] { return !caught.Reports().empty(); }));
    EXPECT_EQ(caught.Reports()[0].description, L"load step failed");
    EXPECT_NE(failed, nullptr);
    // The failed window has been destroyed, and no window is left open.
    EXPECT_FALSE(IsWindow(failed));
    EXPECT_EQ(OpenWindow(), nullptr);
}

// Carries the child's process id into the EnumWindows callback and the box it finds back out.
struct BoxSearch {
    DWORD process;
    HWND box;
};

TEST(ErrorNet, ByDefaultShowsTheNumberAndDescriptionInAMessageBoxThenEndsTheProcess) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The program's path is quoted so spaces in it do not split the command line.
    std::wstring commandLine =
        L"\"" + std::wstring(self) + L"\" " + std::wstring(kErrorNetChildFlag.begin(), kErrorNetChildFlag.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    // Both handles from CreateProcessW are held so they are closed when the test ends.
    KernelHandle process(info.hProcess);
    KernelHandle thread(info.hThread);

    BoxSearch search{info.dwProcessId, nullptr};
    const bool boxShown = PumpUntil(
        [&] {
            EnumWindows(
                [](HWND window, LPARAM data) {
                    auto* found = reinterpret_cast<BoxSearch*>(data);
                    DWORD owner = 0;
                    GetWindowThreadProcessId(window, &owner);
                    wchar_t name[64] = {};
                    GetClassNameW(window, name, 64);
                    // #32770 is the system dialog class that message boxes use; returning FALSE
                    // stops the enumeration at the first visible one of the child's.
                    if (owner == found->process && lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window)) {
                        found->box = window;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
            return search.box != nullptr;
        },
        60s);
    if (!boxShown) {
        // Without a box the child is killed, so a failing test does not leave it running.
        TerminateProcess(process.Get(), 1);
    }
    ASSERT_TRUE(boxShown);
    // A zero wait that times out means the child is still running while its box is up.
    EXPECT_TRUE(WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT) << "the process waits for the user";

    wchar_t caption[64] = {};
    GetWindowTextW(search.box, caption, 64);
    EXPECT_STREQ(caption, L"Wingdock");
    const std::wstring text = MessageBoxText(search.box);
    EXPECT_NE(text.find(L"Error 5: Could not copy the file \"Y:\\child.txt\""), std::wstring::npos)
        << std::string(text.begin(), text.end());

    // Pressing OK on the box lets the net end the child.
    PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(WaitForSingleObject(process.Get(), 30000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.Get(), &exitCode);
    // The child's exit code is the error's number.
    EXPECT_EQ(exitCode, static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace
}  // namespace wingdock

// The ui test program's entry: the error net's child when asked for, GoogleTest otherwise.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // argv[i] is compared by content with the string_view, so only the exact flag selects the
        // child.
        if (argv[i] == wingdock::kErrorNetChildFlag) {
            return wingdock::RunErrorNetChild();
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
