#pragma once
// The dialog of the add-ons Wingdock installed into a simulator: a standard dialog with
// the records found in the simulator's root, newest first (Add-on, Installed, Files), and
// the buttons Remove and Close. It works from the keyboard alone; Escape closes it.

#include <windows.h>

#include <optional>
#include <string>

#include "engine/records/InstallRecord.h"
#include "engine/simulator/Simulator.h"

namespace wingdock {

// Shows the dialog for the simulator at `simulatorRoot` on behalf of `owner`. Remove asks
// for a confirmation; once given, the dialog closes and names the install to remove.
// Nothing when it was closed. Throws SystemError when the records can't be read.
std::optional<InstallRecord> ChooseAddonToRemove(HWND owner, Simulator simulator, const std::wstring& simulatorRoot);

}  // namespace wingdock
