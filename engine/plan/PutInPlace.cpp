/*
 * Swaps each replacing copy over its target, keeping the original where run.originals records it.
 * It then renames each new folder from its temporary name to its planned path. Every move is
 * recorded in the journal so it can be undone.
 */
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"
#include "engine/files/FileOps.h"
#include "engine/files/TemporaryName.h"
#include "engine/journal/ReplaceFile.h"
#include "engine/plan/RunStages.h"

namespace wingdock {

void PutInPlace(RunState& run) {
    const InstallationPlan& plan = run.plan;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        if (plan.files[i].Replaces()) {
            // A stop request is checked before each swap, never in the middle of one.
            run.ThrowIfStopped();
            run.originals[i] = ReplaceKeepingOriginal(run.journal, plan.files[i].destination, run.temporaries[i]);
        }
    }
    for (const std::size_t i : run.movedIntoPlace) {
        run.ThrowIfStopped();
        const PlannedFolder& folder = plan.folders[i];
        MovePath(run.writtenAt[i], folder.path, AtDestination::MustBeFree, L"move into place the folder",
                 path::Display(folder.path));
        run.journal.Moved(run.writtenAt[i], folder.path);
    }
}

}  // namespace wingdock
