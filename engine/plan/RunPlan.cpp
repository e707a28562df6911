#include "engine/plan/RunPlan.h"

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/journal/InstallError.h"
#include "engine/plan/RunStages.h"

namespace wingdock {

InstallResult RunPlan(const InstallationPlan& plan, InstallProgress* progress, const std::wstring& addonName) {
    if (progress != nullptr) {
        progress->SetTotals(plan.files.size(), plan.totalBytes);
    }
    RunState run(plan, progress);
    const auto undone = [&](const SystemError& cause, bool stopped) {
        std::vector<UndoFailure> failures = run.journal.Undo();
        if (progress != nullptr) {
            progress->MarkFinished();
        }
        return InstallError(cause, stopped, std::move(failures));
    };
    try {
        RemoveStaleTemporariesFound(plan);
        CreateFolders(run);
        CopyFiles(run);
        run.ThrowIfStopped();
        PutInPlace(run);
        RecordInstall(run, addonName);
    } catch (const StopRequested&) {
        throw undone(StopCause(plan.addon.Shown()), true);
    } catch (const SystemError& error) {
        throw undone(error, false);
    } catch (const std::exception& error) {
        throw undone(SystemError(L"install the add-on", {plan.addon.Shown()}, FromUtf8(error.what())), false);
    }
    run.journal.Forget();
    if (progress != nullptr) {
        progress->MarkFinished();
    }
    return {plan.addonName, plan.files.size(), plan.totalBytes, {}};
}

}  // namespace wingdock
