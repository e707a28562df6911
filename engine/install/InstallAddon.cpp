#include "engine/install/InstallAddon.h"

#include "engine/addon/AddonTree.h"
#include "engine/install/PreparedInstall.h"
#include "engine/simulator/Variables.h"

namespace wingdock {

InstallResult InstallAddon(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                           const std::vector<InstallStep>& steps, WorkProgress* progress,
                           const std::wstring& addonName) {
    PreparedInstall prepared;
    try {
        prepared = PrepareInstall(OpenAddonTree(addonFolder), simulatorRoot, steps, addonName);
    } catch (...) {
        if (progress != nullptr) {
            progress->MarkFinished();
        }
        throw;
    }
    return RunInstall(prepared, progress);
}

InstallResult InstallAddon(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                           const SimulatorProfile& profile, WorkProgress* progress) {
    return InstallAddon(addonFolder, simulatorRoot, InstallSteps(profile), progress);
}

InstallResult InstallAddon(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                           WorkProgress* progress) {
    return InstallAddon(addonFolder, simulatorRoot, InstallSteps(TheVariables()), progress);
}

}  // namespace wingdock
