#pragma once
// Shared set-up for the installer's tests: simulator roots and running an install.

#include <optional>
#include <string>

#include "engine/FileError.h"
#include "engine/SimulatorProfile.h"

namespace wingdock::fixtures {

// Creates the Effects\texture, Gauges and aircraft folders of `profile` under `root`.
void MakeSimulatorFolders(const std::wstring& root, const SimulatorProfile& profile);

// root + the profile's aircraft segment, without the trailing backslash.
std::wstring AircraftFolder(const std::wstring& root, const SimulatorProfile& profile);

// Loads the profile into TheVariables() as its window would, then runs
// InstallAddon. Returns the error it threw, if any.
std::optional<FileError> Install(const SimulatorProfile& profile, const std::wstring& addonFolder,
                                 const std::wstring& simulatorRoot);

const char* NameOf(const SimulatorProfile& profile);

}  // namespace wingdock::fixtures
