#include "InstallFixture.h"

#include "engine/InstallAddon.h"
#include "engine/Variables.h"

namespace wingdock::fixtures {

std::optional<FileError> Install(const SimulatorProfile& profile, const std::wstring& addonFolder,
                                 const std::wstring& simulatorRoot) {
    LoadProfile(TheVariables(), profile);
    try {
        InstallAddon(addonFolder, simulatorRoot);
    } catch (const FileError& error) {
        return error;
    }
    return std::nullopt;
}

const char* NameOf(const SimulatorProfile& profile) {
    return profile.simulator == Simulator::FSX ? "FSX" : "FS2004";
}

}  // namespace wingdock::fixtures
