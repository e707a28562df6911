#pragma once
// Shared by the installer's tests: running an install.

#include <optional>
#include <string>

#include "engine/FileError.h"
#include "engine/SimulatorProfile.h"

namespace wingdock::fixtures {

// Loads the profile into TheVariables() as its window would, then runs
// InstallAddon. Returns the error it threw, if any.
std::optional<FileError> Install(const SimulatorProfile& profile, const std::wstring& addonFolder,
                                 const std::wstring& simulatorRoot);

const char* NameOf(const SimulatorProfile& profile);

}  // namespace wingdock::fixtures
