#pragma once
// Whether a folder is an aircraft's own folder: the simulators load an aircraft only
// from a folder that holds its configuration file.

#include <string>
#include <string_view>
#include <vector>

#include "engine/addon/AddonTree.h"
#include "engine/simulator/Simulator.h"

namespace wingdock {

// True when the folder at `relative` in `addon` (the add-on folder itself when empty)
// directly holds one of the simulator's configuration files. Throws SystemError when the
// folder can't be read.
bool HoldsAircraftConfig(const AddonTree& addon, Simulator simulator, std::wstring_view relative = {});

// The same for a folder listed already: `entries` are what lies directly in it.
bool HoldsAircraftConfig(const std::vector<TreeEntry>& entries, Simulator simulator);

}  // namespace wingdock
