// How long the real FSX window goes without answering between the INSTALL click and the
// package question, seen from another process, as a user's desktop sees it. Starts
// Wingdock.exe in the simulator's root folder with the package on its command line (so
// the root list opens the root and the add-on list the package), opens the FSX window
// from the intro and clicks INSTALL with the real mouse, while a thread of this process
// sends the window an empty message every 2 ms and times each answer. Answers the
// question No, so nothing is installed, and closes the program.
// Prints, in milliseconds, the longest unanswered time in each stretch:
//   click to question: longest gap <ms> ms over <s> s (<n> probes answered)
//   click to question, gaps of 16 ms or more: <ms> ms ending at +<ms after the click> ms, ...
//   at rest before the click: longest gap <ms> ms over <s> s
//   opening the package in the add-on list: longest gap <ms> ms over <s> s
//   after No: longest gap <ms> ms
// Usage: question_gap_bench <package folder or .zip> <simulator root>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/WindowProber.h"
#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "support/LayoutPoints.h"
#include "support/RealInput.h"
#include "support/RunningProgram.h"
#include "support/Waiting.h"
#include "ui/IntroWindow.h"
#include "ui/SimulatorWindowVariants.h"
#include "ui/toolkit/DpiScale.h"

namespace {

using namespace wingdock;
using namespace wingdock::test;
using bench::Clock;
using bench::Milliseconds;
using bench::WindowProber;
using bench::HighlightedLine;
using bench::ScreenPointOfControl;
using bench::BoundsIn;
using namespace std::chrono_literals;

void Print(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

int Fail(const std::string& what) {
    Print("question_gap_bench: " + what);
    return 1;
}

// The gaps of at least one frame at 60 Hz (16 ms) in `gaps`, each with when it ended.
std::string FrameLongGaps(const std::vector<WindowProber::Gap>& gaps) {
    std::string text;
    for (const WindowProber::Gap& gap : gaps) {
        if (gap.milliseconds < 16.0) {
            break;
        }
        char one[64];
        std::snprintf(one, sizeof one, "%s%.1f ms ending at +%.0f ms", text.empty() ? "" : ", ", gap.milliseconds,
                      gap.endedAfter);
        text += one;
    }
    return text.empty() ? "none" : text;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 3) {
        return Fail("usage: question_gap_bench <package folder or .zip> <simulator root>");
    }
    const std::wstring package = argv[1];
    const std::wstring root = argv[2];
    const RunningProgram program(root, package);
    if (!program.Started()) {
        return Fail("could not start Wingdock.exe");
    }
    const HWND intro = program.WaitForWindow(L"Wingdock");
    if (intro == nullptr) {
        return Fail("the intro window did not appear");
    }
    ClickAt(ScreenPointOfControl(intro, FrmIntro::Layout(), L"CmdFSX"));
    const HWND window = program.WaitForWindow(std::wstring(FsxWindowVariant.caption).c_str());
    if (window == nullptr) {
        return Fail("the FSX window did not appear");
    }
    const SimulatorLayoutTable layout = SimulatorLayout(FsxWindowVariant);
    const HWND rootList = ChildAt(window, BoundsIn(window, layout, FsxWindowVariant.rootListName));
    const HWND addonList = ChildAt(window, BoundsIn(window, layout, L"DirAddon"));

    WindowProber prober(window);
    const Clock::time_point opened = Clock::now();
    // The root list starts at the current folder unless the prefix's registry records FSX
    // elsewhere; the add-on list opens the package the command line named.
    const std::wstring rootName = path::LastName(root);
    const std::wstring packageName = path::LastName(package);
    if (!PumpUntil([&] { return HighlightedLine(rootList) == rootName && HighlightedLine(addonList) == packageName; },
                   120s)) {
        return Fail("the lists did not open the root and the package: they show \"" +
                    ToUtf8(HighlightedLine(rootList)) + "\" and \"" + ToUtf8(HighlightedLine(addonList)) +
                    "\" (a root recorded in the prefix's registry is opened instead of the current folder)");
    }
    const Clock::time_point listed = Clock::now();
    // The window at rest for 100 probes: what the machine's load alone costs each answer.
    if (!PumpUntil([&] { return prober.Answered(listed) >= 100; }, 60s)) {
        return Fail("the window stopped answering at rest");
    }
    const Clock::time_point rested = Clock::now();

    // INSTALL, clicked with the real mouse: the pointer moved there first, then the press.
    const POINT install = ScreenPointOfControl(window, layout, L"CmdInstall");
    MoveMouseTo(install);
    const Clock::time_point clicked = Clock::now();
    SendButton(Button::Left, true, install);
    SendButton(Button::Left, false, install);
    HWND box = nullptr;
    // Looked for every millisecond, so the moment it appears is known closely.
    if (!PumpUntil([&] { return (box = program.WarningBoxOf(window)) != nullptr; }, 300s, 1ms)) {
        return Fail("no question appeared. " + ToUtf8(program.Describe()));
    }
    const Clock::time_point asked = Clock::now();
    const HWND no = GetDlgItem(box, IDNO);
    if (no == nullptr) {
        return Fail("the box is no package question: " + ToUtf8(MessageBoxText(box)));
    }

    // No, as its button sends it: nothing is installed.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), reinterpret_cast<LPARAM>(no));
    if (!PumpUntil([&] { return !IsWindow(box); }, 60s)) {
        return Fail("the question did not close on No");
    }
    const Clock::time_point answered = Clock::now();
    // A few probes answered after the box closed show what the window does once it has.
    if (!PumpUntil([&] { return prober.Answered(answered) >= 10; }, 60s)) {
        return Fail("the window stopped answering after No");
    }
    const Clock::time_point settled = Clock::now();

    const std::vector<WindowProber::Gap> asking = prober.Gaps(clicked, asked);
    char lines[600];
    std::snprintf(lines, sizeof lines,
                  "click to question: longest gap %.1f ms over %.3f s (%zu probes answered)\n"
                  "click to question, gaps of 16 ms or more: %s\n"
                  "at rest before the click: longest gap %.1f ms over %.3f s\n"
                  "opening the package in the add-on list: longest gap %.1f ms over %.3f s\n"
                  "after No: longest gap %.1f ms",
                  prober.LongestGap(clicked, asked), Seconds(clicked, asked), prober.Answered(clicked, asked),
                  FrameLongGaps(asking).c_str(), prober.LongestGap(listed, rested), Seconds(listed, rested),
                  prober.LongestGap(opened, listed), Seconds(opened, listed), prober.LongestGap(answered, settled));
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (program.WaitForExit(30000) != 0) {
        return Fail("Wingdock did not end when its window was closed");
    }
    Print(lines);
    return 0;
}
