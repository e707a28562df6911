#pragma once
// An install run by a child process, so a test can end it part-way as a user's
// power switch or task manager would.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace wingdock::fixtures {

// This test program, started with this flag, an add-on folder and an FSX root,
// installs the add-on instead of running tests.
inline constexpr std::string_view kChildInstallFlag = "--install-child";
// Started with this flag, an FSX root and an install record's name, it removes that
// install and ends itself at once, as a kill would, when half its files are done.
inline constexpr std::string_view kChildRemovalFlag = "--remove-child";

class ChildInstall {
public:
    ChildInstall(const std::wstring& addonFolder, const std::wstring& simulatorRoot);
    // This test program started with `flag` and `arguments`.
    ChildInstall(std::string_view flag, const std::vector<std::wstring>& arguments);
    // Ends the process if it still runs.
    ~ChildInstall();
    ChildInstall(const ChildInstall&) = delete;
    ChildInstall& operator=(const ChildInstall&) = delete;

    bool Started() const noexcept { return process_ != nullptr; }
    DWORD ProcessId() const noexcept { return processId_; }
    // Ends the process at once and waits until it is gone; false if it had ended already.
    bool Kill();
    // Waits for the process to end; its exit code.
    DWORD Wait();

private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
};

}  // namespace wingdock::fixtures
