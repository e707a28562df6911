#pragma once
// Starting Wingdock again with an administrator's rights, through Windows' own elevation
// request (the "runas" verb), at the simulator and folders of the window it leaves.

#include "ui/StartArguments.h"

#include <windows.h>

#include <functional>
#include <string>

namespace wingdock {

// Whether this process already has an administrator's full rights (its token is elevated);
// through the current check, by default the process token's TokenElevation.
bool RunsElevated();

using ElevationCheck = std::function<bool()>;

// Replaces the check (an empty one restores the token's) and returns the previous one.
ElevationCheck SetElevationCheck(ElevationCheck check);

// What is handed to ShellExecuteExW.
struct ShellStart {
    std::wstring verb{};
    std::wstring file{};
    std::wstring parameters{};
    std::wstring directory{};

    bool operator==(const ShellStart&) const = default;
};

// Starts `start` on behalf of `owner`; 0 once the program has started, otherwise the
// system's error number (ERROR_CANCELLED when the user refused the elevation prompt).
using ShellStarter = std::function<unsigned long(HWND owner, const ShellStart& start)>;

// Replaces the starter (an empty one restores ShellExecuteExW) and returns the previous one.
ShellStarter SetShellStarter(ShellStarter starter);

enum class RestartOutcome { Started, Refused };

// Starts this program again as administrator, with `arguments` on its command line, in the
// current folder. Refused when the user said no to the elevation prompt; throws SystemError
// when it could not be started for another reason. The caller closes its window once started.
RestartOutcome RestartAsAdministrator(HWND owner, const StartArguments& arguments);

}  // namespace wingdock
