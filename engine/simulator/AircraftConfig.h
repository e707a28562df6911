#pragma once
// Whether a folder is an aircraft's own folder: the simulators load an aircraft only
// from a folder that holds its configuration file.

#include <string>
#include <vector>

#include "engine/simulator/Simulator.h"

namespace wingdock {

// The configuration file names `simulator` accepts: aircraft.cfg, and for FSX sim.cfg too.
std::vector<std::wstring> AircraftConfigNames(Simulator simulator);

// True when `folder` directly holds one of the simulator's configuration files.
// `folder` may be a folder inside a zip archive (see ArchivePath.h); an archive that
// can't be read holds none.
bool HoldsAircraftConfig(const std::wstring& folder, Simulator simulator);

// The full paths of the subfolders directly in `folder` that hold one, in listing order
// (inside a zip archive: by name ignoring case). A folder that can't be read gives none.
std::vector<std::wstring> SubfoldersHoldingAircraftConfig(const std::wstring& folder, Simulator simulator);

}  // namespace wingdock
