#include "InstallFixture.h"

#include "engine/InstallAddon.h"
#include "engine/Variables.h"
#include "support/TestFiles.h"

namespace wingdock::fixtures {

std::wstring AircraftFolder(const std::wstring& root, const SimulatorProfile& profile) {
    std::wstring folder = root + std::wstring(profile.AircraftTo);
    folder.pop_back();
    return folder;
}

void MakeSimulatorFolders(const std::wstring& root, const SimulatorProfile& profile) {
    MakeFolders(root + L"\\Effects\\texture");
    MakeFolders(root + L"\\Gauges");
    MakeFolders(AircraftFolder(root, profile));
}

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
