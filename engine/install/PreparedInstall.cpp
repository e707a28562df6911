/*
 * Splits an install into two calls. PrepareInstall only reads: it plans from the add-on tree that
 * was already read, checks the plan, and finds the recorded owners of the files it replaces.
 * RunInstall later runs that same plan.
 */
#include "engine/install/PreparedInstall.h"

#include "engine/install/RecordedOwners.h"
#include "engine/journal/WorkError.h"

namespace wingdock {

PreparedInstall PrepareInstall(std::shared_ptr<const AddonTree> tree, const std::wstring& simulatorRoot,
                               const std::vector<InstallStep>& steps, std::wstring name) {
    InstallationPlan plan = PlanInstallation(*tree, simulatorRoot, steps);
    // Every check comes before the first byte is written.
    CheckPlan(plan);
    std::vector<ReplacedFrom> owners = RecordedOwners(plan);
    return {std::move(tree), std::move(plan), std::move(owners), std::move(name)};
}

InstallResult RunInstall(const PreparedInstall& prepared, WorkProgress* progress) {
    // Declared first, so progress is marked finished on every way out, thrown or returned.
    const FinishedAtExit finished(progress);
    CheckUnchanged(prepared.plan);
    // A stop asked for at this point ends as a Stopped WorkError before anything is written, so
    // RunPlan never starts.
    if (progress != nullptr && progress->StopRequested()) {
        throw WorkError(StopCause(Work::Install, prepared.plan.addon.Shown()), WorkEnding::Stopped, {}, Work::Install);
    }
    InstallResult result = RunPlan(prepared.plan, progress, prepared.name);
    result.replacedFrom = prepared.owners;
    return result;
}

}  // namespace wingdock
