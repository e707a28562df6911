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

// Shows the dialog of `found`, the records read from the simulator at `simulatorRoot`, on
// behalf of `owner`. Remove asks for a confirmation; once given, the dialog closes and names
// the install to remove. Nothing when it was closed. The records are read before, off the
// window's thread (ReadRecordsFolder), so the dialog opens with its list whole.
std::optional<InstallRecord> ChooseAddonToRemove(HWND owner, Simulator simulator, const std::wstring& simulatorRoot,
                                                 RecordsFolder found);

}  // namespace wingdock
