#pragma once
// The whole installation of one add-on into one simulator.

#include <string>

namespace wingdock {

// Copies the add-on's effect textures, effect files and gauges into the
// simulator's shared folders, then the add-on folder into its aircraft folder,
// in that order, with the segments held in TheVariables().
// Throws FileError at the first failure; copies made before it stay.
void InstallAddon(const std::wstring& addonFolder, const std::wstring& simulatorRoot);

}  // namespace wingdock
