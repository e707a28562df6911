#include "engine/plan/RunPlan.h"

#include "engine/journal/UndoableRun.h"
#include "engine/plan/RunStages.h"

namespace wingdock {

InstallResult RunPlan(const InstallationPlan& plan, WorkProgress* progress, const std::wstring& addonName) {
    if (progress != nullptr) {
        progress->SetTotals(plan.files.size(), plan.totalBytes);
    }
    RunState run(plan, progress);
    RunUndoable(Work::Install, plan.addon.Shown(), run.journal, progress, [&] {
        RemoveStaleTemporariesFound(plan);
        CreateFolders(run);
        CopyFiles(run);
        run.ThrowIfStopped();
        PutInPlace(run);
        RecordInstall(run, addonName);
    });
    if (progress != nullptr) {
        progress->MarkFinished();
    }
    return {plan.addonName, plan.files.size(), plan.totalBytes, {}};
}

}  // namespace wingdock
