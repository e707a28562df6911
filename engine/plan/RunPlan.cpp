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
        EditConfigs(run);
        RecordInstall(run, addonName);
    });
    // The originals of the edited aircraft.cfg files are no longer needed once it succeeded.
    // One that can't be deleted now stays beside its file under Wingdock's .orig name.
    for (const std::wstring& original : run.configOriginals) {
        DeleteFileW(original.c_str());
    }
    if (progress != nullptr) {
        progress->MarkFinished();
    }
    return {plan.addonName, plan.files.size(), plan.totalBytes, {}};
}

}  // namespace wingdock
