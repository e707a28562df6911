#pragma once
// Where FS2004 or FSX is installed, as its setup recorded it in the registry.

#include <optional>
#include <string>

#include "engine/simulator/Simulator.h"

namespace wingdock {

// The simulator's root folder as its setup recorded it in the registry, which is only read.
// Looks in HKLM's 32-bit view first (the simulators are 32-bit programs), then in its 64-bit
// view, then in HKCU; within each, FSX's boxed edition comes before its Steam edition.
// A recorded folder counts only when it is an absolute path and holds the simulator's
// aircraft folder (FS2004: Aircraft, FSX: SimObjects\Airplanes); otherwise the next one is
// tried. Returns the first that counts as a full path without a trailing backslash (a drive
// root keeps its "D:\"), or nothing when none does.
std::optional<std::wstring> FindInstalledSimulator(Simulator simulator);

}  // namespace wingdock
