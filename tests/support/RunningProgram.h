#pragma once
// The real Wingdock.exe as a separate process, and what a test can see of it from
// outside: its windows, the keyboard focus, its lists and its message boxes.

#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Handles.h"

#include <windows.h>

#include <string>

namespace wingdock::test {

// What follows the program's name on its command line, exactly as written.
struct CommandLineParameters {
    std::wstring text;
};

class RunningProgram {
public:
    // Starts Wingdock.exe (beside the test programs' folder) in `currentFolder`; with none
    // given, in the test's own current folder. A non-empty `argument` is passed on its
    // command line, quoted, as Explorer passes a file dropped on the program's icon.
    explicit RunningProgram(const std::wstring& currentFolder = L"", const std::wstring& argument = L"");
    // The same, with `parameters` after the program's name.
    RunningProgram(const std::wstring& currentFolder, const CommandLineParameters& parameters);
    // Ends the process if a test left it running.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const noexcept { return process_.Valid(); }
    bool Running() const;
    // Waits for the process to end; its exit code, or -1 if it is still running.
    long WaitForExit(DWORD milliseconds = 30000) const;

    // The program's visible picture window with that caption now, or nullptr.
    HWND Window(const wchar_t* caption) const;
    // The same, waited for; nullptr when none appears in time.
    HWND WaitForWindow(const wchar_t* caption) const;
    // The program's window with the keyboard focus.
    HWND Focus() const;
    // Waits until `window` is the foreground window, so the real keyboard reaches it.
    bool WaitUntilForeground(HWND window) const;
    // The visible message box captioned "Wingdock" owned by `owner`, or nullptr.
    HWND WarningBoxOf(HWND owner) const;
    HWND WaitForWarningBox(HWND owner) const;
    // Whether the program still runs and which top-level windows it has, for failure messages.
    std::wstring Describe() const;

private:
    KernelHandle process_;
    DWORD processId_ = 0;
    DWORD threadId_ = 0;
};

// The child window of `window` whose top-left corner is the layout's.
HWND ChildAt(HWND window, const Rect& bounds);

// The text a message box shows (its static texts, one per line).
std::wstring MessageBoxText(HWND box);

}  // namespace wingdock::test
