#include "engine/install/InstallAddon.h"

#include "engine/addon/AddonTree.h"
#include "engine/simulator/Variables.h"

namespace wingdock {
namespace {

// Tells the window the install has ended, whichever way it ends.
class FinishedAtExit {
public:
    explicit FinishedAtExit(InstallProgress* progress) : progress_(progress) {}
    ~FinishedAtExit() {
        if (progress_ != nullptr) {
            progress_->MarkFinished();
        }
    }
    FinishedAtExit(const FinishedAtExit&) = delete;
    FinishedAtExit& operator=(const FinishedAtExit&) = delete;

private:
    InstallProgress* progress_;
};

}  // namespace

InstallResult InstallAddon(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                           const std::vector<InstallStep>& steps, InstallProgress* progress,
                           const std::wstring& addonName) {
    const FinishedAtExit finished(progress);
    const std::unique_ptr<AddonTree> addon = OpenAddonTree(addonFolder);
    const InstallationPlan plan = PlanInstallation(*addon, simulatorRoot, steps);
    // Every check comes before the first byte is written.
    CheckPlan(plan);
    if (progress != nullptr && progress->StopRequested()) {
        throw InstallError(StopCause(addonFolder.Shown()), true, {});
    }
    std::vector<ReplacedFrom> owners = RecordedOwners(plan);
    InstallResult result = RunPlan(plan, progress, addonName);
    result.replacedFrom = std::move(owners);
    return result;
}

InstallResult InstallAddon(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                           const SimulatorProfile& profile, InstallProgress* progress) {
    return InstallAddon(addonFolder, simulatorRoot, InstallSteps(profile), progress);
}

InstallResult InstallAddon(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                           InstallProgress* progress) {
    return InstallAddon(addonFolder, simulatorRoot, InstallSteps(TheVariables()), progress);
}

}  // namespace wingdock
