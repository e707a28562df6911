/*
 * Installs an add-on folder exactly as given: its tree is opened, PrepareInstall plans and checks
 * it, and RunInstall writes it. The second overload takes its steps from a simulator profile.
 */
#include "engine/install/InstallAddon.h"

#include "engine/addon/AddonTree.h"
#include "engine/install/PreparedInstall.h"

namespace wingdock {

InstallResult InstallAddon(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                           const std::vector<InstallStep>& steps, WorkProgress* progress,
                           const std::wstring& addonName) {
    // Declared before PrepareInstall runs, so its destructor runs even when the preparation
    // throws.
    const FinishedAtExit finished(progress);  // also when the install is refused before it runs
    return RunInstall(PrepareInstall(OpenAddonTree(addonFolder), simulatorRoot, steps, addonName), progress);
}

InstallResult InstallAddon(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                           const SimulatorProfile& profile, WorkProgress* progress) {
    // The add-on name is left empty here.
    return InstallAddon(addonFolder, simulatorRoot, InstallSteps(profile), progress);
}

}  // namespace wingdock
