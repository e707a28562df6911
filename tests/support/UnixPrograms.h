#pragma once
// What a test under Wine can do on the Unix side: find the Unix path of a Windows
// path, and start a Unix program (Wine starts one like any other program).

#include <string>

namespace wingdock::fixtures {

// The Unix path Wine keeps a Windows path at; empty when not running under Wine.
std::wstring UnixPathOf(const std::wstring& path);

// Starts a Unix program. Wine gives back a handle that does not wait for a Unix
// program to end, so callers wait for its effect instead. False when it could not start.
bool RunUnixProgram(std::wstring commandLine);

// Waits until `done()` holds, for at most `milliseconds`; true when it came to hold.
template <typename Condition>
bool WaitFor(Condition done, unsigned long milliseconds = 10000);

// "text" in double quotes, for a command line.
std::wstring Quoted(const std::wstring& text);

}  // namespace wingdock::fixtures

#include <windows.h>

template <typename Condition>
bool wingdock::fixtures::WaitFor(Condition done, unsigned long milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!done()) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        Sleep(10);
    }
    return true;
}
