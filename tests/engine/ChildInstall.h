#pragma once
// An install run by a child process, so a test can end it part-way as a user's
// power switch or task manager would.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/UniqueHandle.h"

namespace wingdock::fixtures {

// This test program, started with this flag, an add-on folder, an FSX root, the final
// path of a file and the name of an event, installs the add-on with that file's copy
// blocked instead of running tests.
inline constexpr std::string_view kChildInstallFlag = "--install-child";
// Started with this flag, an FSX root and an install record's name, it removes that
// install and ends itself at once, as a kill would, when half its files are done.
inline constexpr std::string_view kChildRemovalFlag = "--remove-child";

// The child's side: runs the install its command line asks for. Returns 0 when the
// add-on was installed, 1 when it was not, 2 for a command line it can't follow.
int RunChildInstall();
// The child's side of a removal: returns 9 when it ended itself half-way, 1 when the
// removal ended before, 2 for a command line it can't follow.
int RunChildRemoval();

class ChildInstall {
public:
    // Installs the add-on at `addonFolder` into the FSX root `simulatorRoot`; the copy of
    // `blockedFile` (its final path) stops once its first chunk is written, and waits there
    // until the process is ended.
    ChildInstall(const std::wstring& addonFolder, const std::wstring& simulatorRoot, const std::wstring& blockedFile);
    // This test program started with `flag` and `arguments`.
    ChildInstall(std::string_view flag, const std::vector<std::wstring>& arguments);
    // Ends the process if it still runs.
    ~ChildInstall();
    ChildInstall(const ChildInstall&) = delete;
    ChildInstall& operator=(const ChildInstall&) = delete;

    bool Started() const noexcept { return process_.Valid(); }
    DWORD ProcessId() const noexcept { return processId_; }
    // Waits until the copy of the blocked file has stopped; false when the child ended
    // first or the deadline passed.
    bool WaitUntilBlocked(DWORD milliseconds = 60000);
    // Ends the process at once and waits until it is gone; false if it had ended already.
    bool Kill();
    // Waits for the process to end; its exit code.
    DWORD Wait();

private:
    void Start(std::wstring commandLine);

    KernelHandle process_;
    DWORD processId_ = 0;
    KernelHandle blocked_;  // set by the child once the blocked file's copy stopped
};

}  // namespace wingdock::fixtures
