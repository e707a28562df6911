// Installs one add-on into one FSX root through the real FSX window, and measures how
// long the window's thread went without answering while the install ran: a second
// thread sends the window an empty message over and over and times each answer.
// Prints "longest gap: <ms> ms" and the install's own time.
// Usage: window_gap_bench <add-on folder> <simulator root>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/base/Utf8.h"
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

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    using namespace wingdock;
    if (argc != 3) {
        Print("Usage: window_gap_bench <add-on folder> <simulator root>");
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
