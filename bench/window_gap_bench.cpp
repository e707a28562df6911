// How long the FSX window's thread goes without answering while it works.
//
// window_gap_bench <add-on folder> <simulator root>
//   Installs one add-on into one FSX root through the FSX window made in this process,
//   while a second thread sends the window an empty message over and over and times each
//   answer. Prints "longest gap: <ms> ms" and the install's own time.
//
// The two below start the real Wingdock.exe at the FSX window (--simulator fsx --root) and
// probe its window from this process every 2 ms, as a user's desktop sees it. Each prints
// the longest unanswered time at rest first, then over what it times:
// window_gap_bench --installed-addons <simulator root> <records>
//   clicks "Installed add-ons" with the real mouse and waits until the dialog lists all
//   <records> records; prints "installed add-ons: longest gap <ms> ms over <s> s", then
//   the same for closing the dialog with Escape.
// window_gap_bench --open-zip <.zip file> <simulator root>
//   starts with the add-on list at the archive's folder, double-clicks the archive's line
//   with the real mouse and waits until the list shows the archive open; prints
//   "opening the zip: longest gap <ms> ms over <s> s".

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <commctrl.h>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <thread>

#include "bench/WindowProber.h"
#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "engine/simulator/Simulator.h"
#include "engine/zip/ArchivePath.h"
#include "resources/ResourceIds.h"
#include "support/DialogBoxes.h"
#include "support/RealInput.h"
#include "support/RunningProgram.h"
#include "support/Waiting.h"
#include "ui/InstallStatusPanel.h"
#include "ui/SimulatorWindowVariants.h"
#include "ui/WindowSwitching.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/WarningBox.h"

namespace {

using Clock = std::chrono::steady_clock;

void Print(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

int Fail(const std::string& what) {
    Print("window_gap_bench: " + what);
    return 1;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

using namespace std::chrono_literals;
using namespace wingdock;

// "<what>: longest gap <ms> ms over <s> s".
std::string GapLine(const char* what, const bench::WindowProber& prober, Clock::time_point from,
                    Clock::time_point to) {
    char line[160];
    std::snprintf(line, sizeof line, "%s: longest gap %.1f ms over %.3f s", what, prober.LongestGap(from, to),
                  Seconds(from, to));
    return line;
}

// The real program at the FSX window, and its window probed from this process.
class ProbedProgram {
public:
    ProbedProgram(const std::wstring& root, const std::wstring& addon)
        : program_(root, test::CommandLineParameters{L"--simulator fsx --root \"" + root + L"\"" +
                                                     (addon.empty() ? L"" : L" --addon \"" + addon + L"\"")}) {}

    // Waits for the window and starts probing it; what went wrong, or nothing.
    std::optional<std::string> Start() {
        if (!program_.Started()) {
            return "could not start Wingdock.exe";
        }
        window_ = program_.WaitForWindow(std::wstring(FsxWindowVariant.caption).c_str());
        if (window_ == nullptr) {
            return "the FSX window did not appear. " + ToUtf8(program_.Describe());
        }
        prober_.emplace(window_);
        return std::nullopt;
    }

    // Waits for `count` more probes answered from now on.
    bool Settle(std::size_t count) {
        const Clock::time_point from = Clock::now();
        return test::PumpUntil([&] { return prober_->Answered(from) >= count; }, 60s);
    }

    HWND Window() const noexcept { return window_; }
    HWND Control(std::wstring_view name) const {
        return test::ChildAt(window_, bench::BoundsIn(window_, SimulatorLayout(FsxWindowVariant), name));
    }
    const bench::WindowProber& Prober() const { return *prober_; }
    const test::RunningProgram& Program() const noexcept { return program_; }

    bool Close() {
        prober_.reset();
        PostMessageW(window_, WM_CLOSE, 0, 0);
        return program_.WaitForExit(30000) == 0;
    }

private:
    test::RunningProgram program_;
    HWND window_ = nullptr;
    std::optional<bench::WindowProber> prober_;
};

// The window while its dialog of installed add-ons opens over `records` records, and closes.
int TimeInstalledAddons(const std::wstring& root, long records) {
    ProbedProgram program(root, L"");
    if (const std::optional<std::string> failed = program.Start()) {
        return Fail(*failed);
    }
    const Clock::time_point shown = Clock::now();
    if (!program.Settle(100)) {
        return Fail("the window stopped answering at rest");
    }
    const Clock::time_point rested = Clock::now();
    const std::wstring caption = L"Installed add-ons - " + std::wstring(SimulatorName(Simulator::FSX));
    test::ClickAt(bench::ScreenPointOfControl(program.Window(), SimulatorLayout(FsxWindowVariant), L"LnkInstalled"));
    const Clock::time_point clicked = Clock::now();
    HWND dialog = nullptr;
    const auto listed = [&] {
        dialog = test::VisibleDialog(caption.c_str());
        return dialog != nullptr &&
               SendMessageW(GetDlgItem(dialog, IDC_ADDON_LIST), LVM_GETITEMCOUNT, 0, 0) == records;
    };
    if (!test::PumpUntil(listed, 120s, 1ms)) {
        return Fail("the dialog did not list " + std::to_string(records) + " records. " +
                    ToUtf8(program.Program().Describe()));
    }
    // A gap still open when the list is whole ends within these probes.
    if (!program.Settle(20)) {
        return Fail("the window stopped answering with the dialog open");
    }
    const Clock::time_point opened = Clock::now();
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    if (!test::PumpUntil([&] { return !IsWindow(dialog); }, 60s)) {
        return Fail("the dialog did not close");
    }
    if (!program.Settle(20)) {
        return Fail("the window stopped answering after the dialog closed");
    }
    const Clock::time_point closed = Clock::now();
    const std::string lines = GapLine("at rest", program.Prober(), shown, rested) + "\n" +
                              GapLine("installed add-ons", program.Prober(), clicked, opened) + "\n" +
                              GapLine("closing the dialog", program.Prober(), opened, closed);
    if (!program.Close()) {
        return Fail("Wingdock did not end when its window was closed");
    }
    Print(lines);
    return 0;
}

// The window while its add-on list opens the archive `zip`, double-clicked in its folder.
int TimeOpeningZip(const std::wstring& zip, const std::wstring& root) {
    const std::wstring folder = path::Parent(zip);
    const std::wstring name = path::LastName(zip);
    ProbedProgram program(root, folder);
    if (const std::optional<std::string> failed = program.Start()) {
        return Fail(*failed);
    }
    const HWND list = program.Control(L"DirAddon");
    if (!test::PumpUntil([&] { return bench::HighlightedLine(list) == path::LastName(folder); }, 60s)) {
        return Fail("the add-on list did not open " + ToUtf8(folder));
    }
    const Clock::time_point shown = Clock::now();
    if (!program.Settle(100)) {
        return Fail("the window stopped answering at rest");
    }
    const Clock::time_point rested = Clock::now();
    // The archive's line, scrolled into view, double-clicked as the user would.
    const LRESULT index = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(name.c_str()));
    if (index < 0) {
        return Fail("the add-on list shows no line " + ToUtf8(name));
    }
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    const POINT line = test::ClientToScreenPoint(list, POINT{40, static_cast<LONG>((index - top) * height + height / 2)});
    test::DoubleClickAt(line);
    const Clock::time_point clicked = Clock::now();
    // Open, not only highlighted (the double-click's first press highlights it): the line
    // below it is the archive's first folder, not the next archive beside it.
    const auto open = [&] {
        const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
        const std::wstring below = bench::LineText(list, at + 1);
        return bench::HighlightedLine(list) == name && !below.empty() && !HasArchiveName(below);
    };
    if (!test::PumpUntil(open, 120s, 1ms)) {
        return Fail("the add-on list did not open " + ToUtf8(name) + "; it shows " +
                    ToUtf8(bench::HighlightedLine(list)));
    }
    if (!program.Settle(20)) {
        return Fail("the window stopped answering after the archive opened");
    }
    const Clock::time_point opened = Clock::now();
    const std::string lines = GapLine("at rest", program.Prober(), shown, rested) + "\n" +
                              GapLine("opening the zip", program.Prober(), clicked, opened);
    if (!program.Close()) {
        return Fail("Wingdock did not end when its window was closed");
    }
    Print(lines);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc == 4 && std::wstring(argv[1]) == L"--installed-addons") {
        return TimeInstalledAddons(argv[2], std::wcstol(argv[3], nullptr, 10));
    }
    if (argc == 4 && std::wstring(argv[1]) == L"--open-zip") {
        return TimeOpeningZip(argv[2], argv[3]);
    }
    if (argc != 3) {
        Print("Usage: window_gap_bench <add-on folder> <simulator root>\n"
              "       window_gap_bench --installed-addons <simulator root> <records>\n"
              "       window_gap_bench --open-zip <.zip file> <simulator root>");
        return 2;
    }
    std::wstring failure;
    SetWarningPresenter([&failure](HWND, const std::wstring& text) { failure = text; });
    ShowWindow([] { return std::make_unique<FrmFSX>(); });
    auto* window = dynamic_cast<SimulatorWindow*>(OpenWindow());
    window->RootList().SetPath(argv[2]);
    window->AddonFolder().SetPath(argv[1]);
    const HWND handle = window->Handle();

    // INSTALL, clicked as the mouse would: a press and a release over its drawing.
    const LPARAM install = MAKELPARAM(480, 456);
    PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, install);
    PostMessageW(handle, WM_LBUTTONUP, 0, install);

    std::atomic<bool> done{false};
    std::atomic<bool> echoEnded{false};
    std::atomic<long long> longest{0};
    std::thread echo([&] {
        while (!done.load()) {
            const auto sent = Clock::now();
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(handle, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
            const long long waited = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count();
            longest.store(std::max(longest.load(), waited));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        echoEnded = true;
    });

    const auto started = Clock::now();
    bool began = false;
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        began = began || window->Working();
        if (began && !window->Working()) {
            break;
        }
        if (!failure.empty()) {
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    // The window keeps answering until the echo has stopped, so its last message is not left waiting.
    done = true;
    while (!echoEnded.load()) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    echo.join();
    if (!failure.empty() || window->Status().stage != InstallStatus::Stage::Installed) {
        Print("The install through the window failed: " + ToUtf8(failure));
        return 1;
    }
    char line[128];
    std::snprintf(line, sizeof line, "longest gap: %.1f ms (install through the window: %.3f s)",
                  static_cast<double>(longest.load()) / 1000.0, seconds);
    Print(line);
    return 0;
}
