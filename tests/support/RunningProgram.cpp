#include "support/RunningProgram.h"

#include "support/ShippedProgram.h"
#include "support/Waiting.h"
#include "ui/toolkit/PictureWindow.h"

#include <cstdio>
#include <vector>

namespace wingdock::test {
namespace {

using namespace std::chrono_literals;

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace

RunningProgram::RunningProgram(const std::wstring& currentFolder, const std::wstring& argument)
    : RunningProgram(currentFolder, CommandLineParameters{argument.empty() ? L"" : L"\"" + argument + L"\""}) {}

RunningProgram::RunningProgram(const std::wstring& currentFolder, const CommandLineParameters& parameters) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::wstring commandLine = L"\"" + ShippedProgramPath() + L"\"";
    if (!parameters.text.empty()) {
        commandLine += L" " + parameters.text;
    }
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup, &info)) {
        process_.Reset(info.hProcess);
        CloseHandle(info.hThread);
        processId_ = info.dwProcessId;
        threadId_ = info.dwThreadId;
    }
}

RunningProgram::~RunningProgram() {
    if (Running()) {
        TerminateProcess(process_.Get(), 99);
        WaitForSingleObject(process_.Get(), 10000);
    }
}

bool RunningProgram::Running() const {
    return process_.Valid() && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

long RunningProgram::WaitForExit(DWORD milliseconds) const {
    if (WaitForSingleObject(process_.Get(), milliseconds) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return static_cast<long>(code);
}

HWND RunningProgram::Window(const wchar_t* caption) const {
    HWND found = FindWindowW(PictureWindow::ClassName(), caption);
    DWORD owner = 0;
    GetWindowThreadProcessId(found, &owner);
    return found != nullptr && owner == processId_ && IsWindowVisible(found) ? found : nullptr;
}

HWND RunningProgram::WaitForWindow(const wchar_t* caption) const {
    HWND found = nullptr;
    if (!PumpUntil([&] { return (found = Window(caption)) != nullptr; }, 30s)) {
        std::fwprintf(stderr, L"No window \"%ls\" appeared. %ls\n", caption, Describe().c_str());
    }
    return found;
}

std::wstring RunningProgram::Describe() const {
    std::wstring text =
        Running() ? L"The program is running" : L"The program has ended with code " + std::to_wstring(WaitForExit(0));
    text += L"; its top-level windows:";
    for (HWND window : TopLevelWindows()) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == processId_) {
            text += L"\n  [" + ClassOf(window) + L"] \"" + TextOf(window) + L"\"" +
                    (IsWindowVisible(window) ? L" visible" : L" hidden");
        }
    }
    return text;
}

HWND RunningProgram::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(threadId_, &info) ? info.hwndFocus : nullptr;
}

bool RunningProgram::WaitUntilForeground(HWND window) const {
    return PumpUntil([&] { return GetForegroundWindow() == window; }, 30s);
}

HWND RunningProgram::WarningBoxOf(HWND owner) const {
    for (HWND window : TopLevelWindows()) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == processId_ && ClassOf(window) == L"#32770" && TextOf(window) == L"Wingdock" &&
            GetWindow(window, GW_OWNER) == owner && IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

HWND RunningProgram::WaitForWarningBox(HWND owner) const {
    HWND box = nullptr;
    PumpUntil([&] { return (box = WarningBoxOf(owner)) != nullptr; }, 30s);
    return box;
}

HWND ChildAt(HWND window, const Rect& bounds) {
    for (HWND child : ChildrenOf(window)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        if (GetParent(child) == window && rect.left == bounds.left && rect.top == bounds.top) {
            return child;
        }
    }
    return nullptr;
}

std::wstring MessageBoxText(HWND box) {
    std::wstring text;
    for (HWND child : ChildrenOf(box)) {
        if (ClassOf(child) == L"Static") {
            const std::wstring line = TextOf(child);
            if (!line.empty()) {
                text += (text.empty() ? L"" : L"\n") + line;
            }
        }
    }
    return text;
}

}  // namespace wingdock::test
