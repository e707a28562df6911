#include "engine/install/InstallAddon.h"

#include "engine/install/InstallSteps.h"
#include "engine/simulator/Variables.h"

namespace wingdock {
namespace {

// Tells the window the install has ended, whichever way it ends.
class FinishedAtExit {
public:
    explicit FinishedAtExit(InstallProgress* progress) : progress_(progress) {}
    ~FinishedAtExit() {
        if (progress_ != nullptr) {
            progress_->SetStage(InstallStage::Finished);
        }
    }
    FinishedAtExit(const FinishedAtExit&) = delete;
    FinishedAtExit& operator=(const FinishedAtExit&) = delete;

private:
    InstallProgress* progress_;
};

}  // namespace

InstallResult InstallAddon(const std::wstring& addonFolder, const std::wstring& simulatorRoot,
                           InstallProgress* progress) {
    const FinishedAtExit finished(progress);
    if (progress != nullptr) {
        progress->SetStage(InstallStage::Planning);
    }
    const InstallationPlan plan =
        PlanInstallation(addonFolder, simulatorRoot, InstallSteps(TheVariables(), addonFolder, simulatorRoot));
    // Every check comes before the first byte is written.
    CheckPlan(plan);
    if (progress != nullptr && progress->StopRequested()) {
        throw InstallError(StopCause(plan.addonFolder), true, {});
    }
    return RunPlan(plan, progress);
}

}  // namespace wingdock
