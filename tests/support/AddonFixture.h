#pragma once
// Aircraft add-ons and simulator roots on disk, and a check that an install
// put everything where the simulator expects it.

#include "engine/simulator/SimulatorProfile.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace wingdock::fixtures {

// One entry of an add-on folder made by MakeAddon.
struct AddonFile {
    std::wstring path;  // inside the add-on folder; ending in "\" for an empty folder
    std::string content;
    DWORD attributes = 0;  // set once the file is written; 0 leaves the new file's own
};

// The files of a table (relative path -> content) as MakeAddon takes them, in the table's order.
std::vector<AddonFile> AsAddon(const std::map<std::wstring, std::string>& files);

// Creates the add-on folder `folder` (and any missing folders above it) holding `files`,
// in their order. A file that exists already is written over.
void MakeAddon(const std::wstring& folder, const std::vector<AddonFile>& files);

// Creates the add-on folder `folder`: aircraft.cfg, model and texture folders, an
// Effects folder with a texture subfolder, and a Gauges folder with a subfolder.
void MakeSampleAddon(const std::wstring& folder);

// root + the profile's aircraft segment, without the trailing backslash.
std::wstring AircraftFolder(const std::wstring& root, const SimulatorProfile& profile);

// Creates the stock layout of the profile's simulator under `root`: its aircraft folder,
// Effects\texture, Gauges and the other folders and program file its setup installs.
void MakeSimulatorRoot(const std::wstring& root, const SimulatorProfile& profile);

// What is missing or wrong under `root` for the add-on `addonFolder` to count as
// installed for `profile`; empty when the install is complete. Files of the add-on's
// Gauges subfolder must not have reached the simulator's Gauges folder.
std::wstring MissingFromInstall(const std::wstring& root, const SimulatorProfile& profile,
                                const std::wstring& addonFolder);

}  // namespace wingdock::fixtures
